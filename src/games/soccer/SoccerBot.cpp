#include "games/soccer/SoccerBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "games/soccer/SoccerField.h"
#include "games/soccer/SoccerPlayerScript.h"
#include "match/hold_steering/HoldSteeringInput.h"

namespace {

using engine::Vec2;

float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) / engine::kDegToRad; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Plays like a person: it looks at the table, makes up its mind, and its finger moves a reaction time
// later. A press then still waits out the hold delay, so while spinning it presses when the arrow is
// that far short of where it wants to go.
//
// Where it wants to go: straight at the ball when it stands behind the ball as seen from the far goal
// (so the knock sends the ball goalwards), otherwise to a spot behind the ball, going round it on its
// own side. It lets go when it has reached that spot, when its aim has drifted well off the arrow, or
// once it has run past the ball.
class SoccerBot : public SeatBot {
  public:
    explicit SoccerBot(int playerNum)
        : pieceName_(HoldSteeringInput::PieceNameOf(playerNum)), attackUp_(playerNum <= 3) {}

    void Tick(BotView& view, float dt) override {
        if (view.secondsInPlay < kCoverSeconds) return;
        if (view.pad.Held()) held_ += dt;
        if (pending_ != Action::None) {
            wait_ -= dt;
            if (wait_ > 0) return;
            if (pending_ == Action::Press) {
                view.pad.Press();
                held_ = 0;
            } else {
                view.pad.Release();
            }
            pending_ = Action::None;
            return;
        }
        engine::GameObject* piece = view.scene.Find(pieceName_);
        engine::GameObject* ball = view.scene.Find("soccer_ball");
        if (!piece || !ball) return;
        const float reaction = view.random.Range(0.15f, 0.28f);
        pending_ = Decide(*piece, *ball, view.pad.Held(), reaction);
        wait_ = reaction;
    }

  private:
    enum class Action { None, Press, Release };

    Action Decide(engine::GameObject& piece, engine::GameObject& ball, bool held, float reaction) {
        using namespace soccer_field;
        const Vec2 p = piece.transform().position().xy();
        const Vec2 b = ball.transform().position().xy();
        const float reach = kBallRadius + kPieceRadius * piece.transform().localScale.x;
        const Vec2 goal{0, attackUp_ ? kHalfLength + 0.2f : -kHalfLength - 0.2f};
        // The way to knock the ball: at the goal, or along a wall when it lies against one, since nobody
        // can get between the ball and the wall: up a side wall, or out towards the corner along its
        // own end line.
        const float attack = attackUp_ ? 1.f : -1.f;
        Vec2 toGoal = (goal - b).Normalized();
        const float edge = kBallRadius + 0.3f;
        if (std::fabs(b.x) > kHalfWidth - edge) toGoal = Vec2{toGoal.x * 0.25f, toGoal.y}.Normalized();
        if (std::fabs(b.y) > kHalfLength - edge && b.y * attack < 0 && std::fabs(b.x) > kGoalHalfWidth)
            toGoal = Vec2{b.x > 0 ? 0.8f : -0.8f, 0.6f * attack};
        const Vec2 toBall = b - p;
        const bool behind = toBall.Length() > 0.01f && Dot(toBall.Normalized(), toGoal) > kLinedUp;
        Vec2 aim = b - toGoal * (reach * 0.8f);
        if (!behind) {
            // Round the ball on the piece's own side of the line through ball and goal.
            const Vec2 side{-toGoal.y, toGoal.x};
            const float s = Dot(p - b, side) >= 0 ? 1.f : -1.f;
            aim = b - toGoal * (reach + 0.35f) + side * (s * reach);
        }
        // Never a spot the piece cannot reach.
        const float r = reach - kBallRadius;
        aim = {std::clamp(aim.x, -kHalfWidth + r, kHalfWidth - r),
               std::clamp(aim.y, -kHalfLength + r, kHalfLength - r)};
        const float want = AngleOf(aim - p);
        const float heading = piece.transform().rotation() + 90;

        if (!held) {
            // Where the arrow will point when this press takes hold.
            const float turn =
                SoccerPlayerScript::kRotationSpeed * (reaction + HoldSteeringInput::kHoldDelay);
            return std::fabs(WrapDegrees(want - heading - turn)) < kPressWindow ? Action::Press
                                                                                : Action::None;
        }
        if (held_ < 0.2f) return Action::None;
        const Vec2 forward{std::cos(heading * engine::kDegToRad), std::sin(heading * engine::kDegToRad)};
        const bool arrived = !behind && (aim - p).Length() < 0.2f;
        const bool drifted = std::fabs(WrapDegrees(want - heading)) > kReleaseDrift;
        const bool passed = behind && Dot(toBall, forward) < 0;
        return arrived || drifted || passed || held_ > kLongestDash ? Action::Release : Action::None;
    }

    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kLinedUp = 0.85f;  // cos of about 30 degrees
    static constexpr float kPressWindow = 20;
    static constexpr float kReleaseDrift = 50;
    static constexpr float kLongestDash = 1.8f;
    std::string pieceName_;
    bool attackUp_;
    Action pending_ = Action::None;
    float wait_ = 0;
    float held_ = 0;
};

}  // namespace

std::unique_ptr<SeatBot> MakeSoccerBot(int playerNum) { return std::make_unique<SoccerBot>(playerNum); }
