#include "games/race/RaceBot.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "games/race/RaceTrack.h"
#include "match/hold_steering/HoldSteeringInput.h"

namespace {

float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

// Looks at its car, waits a human reaction time, then holds or lets go. It aims at a point on a line a
// little inside the middle of the lane, some way ahead of the car, and judges the car's heading as it
// will be when the change takes hold: the pad's hold delay makes a press slower to act than a release.
class RaceBot : public SeatBot {
  public:
    explicit RaceBot(int playerNum) : carName_(HoldSteeringInput::PieceNameOf(playerNum)) {}

    void Tick(BotView& view, float dt) override {
        // The countdown's cover takes presses for its first 2.5 s, and the cars are held as long.
        if (view.secondsInPlay < kCoverSeconds) return;
        engine::GameObject* car = view.scene.Find(carName_);
        if (!car) return;
        const float rotation = car->transform().rotation();
        if (haveLast_ && dt > 0) turnRate_ = WrapDegrees(rotation - lastRotation_) / dt;
        lastRotation_ = rotation;
        haveLast_ = true;

        wait_ -= dt;
        if (wait_ > 0) return;
        const float reaction = view.random.Range(0.12f, 0.24f) * view.skill.reactionScale;
        wait_ = reaction;

        const engine::Vec3 p = car->transform().position();
        const race_track::Loop line(kLineRadius);
        const engine::Vec2 target = line.PointAt(line.DistanceAt(p.xy()) + kLookAhead);
        const float want = std::atan2(target.y - p.y, target.x - p.x) / engine::kDegToRad;
        const float heading = rotation + 90;
        // Until this decision acts the car goes on turning the way it turns now.
        const float horizon = reaction + (view.pad.Held() ? 0.f : HoldSteeringInput::kHoldDelay);
        const float error = WrapDegrees(want - (heading + turnRate_ * horizon));
        if (error < 0)
            view.pad.Press();  // the target lies to the right: turn clockwise
        else
            view.pad.Release();
    }

  private:
    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kLineRadius = 1.6f;
    static constexpr float kLookAhead = 0.8f;
    std::string carName_;
    float wait_ = 0;
    float lastRotation_ = 0;
    float turnRate_ = 0;
    bool haveLast_ = false;
};

}  // namespace

std::unique_ptr<SeatBot> MakeRaceBot(int playerNum) { return std::make_unique<RaceBot>(playerNum); }
