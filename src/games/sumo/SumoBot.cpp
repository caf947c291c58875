#include "games/sumo/SumoBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "games/sumo/SumoDiscScript.h"
#include "games/sumo/SumoRing.h"
#include "match/hold_steering/HoldSteeringInput.h"
#include "match/hold_steering/SpinTimedFinger.h"

namespace {

using engine::Vec2;
using spin_aim::AngleOf;
using spin_aim::Dot;
using spin_aim::WrapDegrees;

constexpr const char* kRed[3] = {"R1", "R2", "R3"};
constexpr const char* kBlue[3] = {"B1", "B2", "B3"};

// Plays like a person. It looks at the table every fifth of a second or so and makes up its mind; a
// release then comes a reaction time later. A press is timed instead, as one times a tap to a turning
// pointer: for the moment the arrow will point the right way once the hold delay has run, give or take
// a human's few hundredths of a second.
//
// Where it wants to go: at the nearest rival still in the ring; back towards the centre when its own
// disc stands near the rope with no rival close. Between bouts it sometimes holds its pad down, to
// charge at the start. It lets go when its aim has drifted off the arrow,
// when the charge is about to carry it over the rope, or after a long charge.
class SumoBot : public SeatBot {
  public:
    explicit SumoBot(int playerNum)
        : pieceName_(HoldSteeringInput::PieceNameOf(playerNum)), red_(playerNum <= 3) {}

    void Tick(BotView& view, float dt) override {
        engine::GameObject* piece = view.scene.Find(pieceName_);
        if (!piece) return;
        const auto* disc = piece->GetComponent<SumoDiscScript>();
        if (!disc) return;
        if (view.secondsInPlay < kCoverSeconds) return;
        if (finger_.Step(view, dt)) return;
        finger_.look -= dt;
        if (finger_.look > 0) return;
        finger_.look = view.random.Range(0.1f, 0.18f);
        if (disc->Out || disc->Frozen) {
            // Waiting for the next bout, whose discs start facing the centre: a finger held down
            // through the break charges at the rivals the moment it begins.
            // Not every player thinks of it every time.
            if (!breakDecided_) {
                breakDecided_ = true;
                holdThroughBreak_ = view.random.Range(0.f, 1.f) < kHoldThroughBreak;
            }
            if (view.pad.Held() != holdThroughBreak_) {
                finger_.Plan(holdThroughBreak_, view.random.Range(0.15f, 0.3f));
            }
            return;
        }
        breakDecided_ = false;
        Decide(view, *piece, *disc);
    }

  private:
    // The nearest rival disc still in the ring, or false when there is none.
    bool NearestRival(engine::Scene& scene, Vec2 p, Vec2& out) const {
        float best = std::numeric_limits<float>::max();
        for (const char* name : red_ ? kBlue : kRed) {
            engine::GameObject* o = scene.Find(name);
            if (!o) continue;
            const auto* d = o->GetComponent<SumoDiscScript>();
            if (!d || d->Out) continue;
            const Vec2 at = o->transform().position().xy();
            const float dist = (at - p).Length();
            if (dist < best) {
                best = dist;
                out = at;
            }
        }
        return best < std::numeric_limits<float>::max();
    }

    void Decide(BotView& view, engine::GameObject& piece, const SumoDiscScript& disc) {
        using namespace sumo_ring;
        const Vec2 p = piece.transform().position().xy();
        Vec2 rival{};
        if (!NearestRival(view.scene, p, rival)) return;
        Vec2 aim = rival;
        const bool nearRope = p.Length() > kRingRadius * 0.72f;
        if (nearRope && (rival - p).Length() > 1.0f) aim = Vec2{0, 0};
        const float want = AngleOf(aim - p);
        const float heading = piece.transform().rotation() + 90;

        if (!view.pad.Held()) {
            // The arrow turns counter-clockwise at a steady rate: press so that the charge starts as it
            // comes round to the aim, unless that moment is beyond the next look.
            finger_.TimePress(view, want, heading, kSpinSpeed);
            return;
        }
        if (finger_.held < 0.2f) return;
        const Vec2 forward{std::cos(heading * engine::kDegToRad), std::sin(heading * engine::kDegToRad)};
        const bool drifted = std::fabs(WrapDegrees(want - heading)) > kReleaseDrift;
        // Heading out near the rope: where the charge ends up after a reaction time and the slide.
        const float speed = std::max(disc.MoveSpeed, 1.f);
        const Vec2 soon = p + forward * (speed * (0.3f + 1 / kDiscDrag));
        // A charge that is shoving a rival goes on to the rope: the rival goes over first.
        const float reach = kDiscRadius * (piece.transform().localScale().x + 1.5f) + 0.15f;
        const bool shoving = (rival - p).Length() < reach && Dot(rival - p, forward) > 0;
        const bool overRope = Dot(forward, p) > 0 && soon.Length() > kRingRadius * (shoving ? 1.1f : 0.92f);
        if (!(drifted || overRope || (finger_.held > kLongestCharge && !shoving))) return;
        finger_.Plan(false, view.random.Range(0.15f, 0.28f));
    }

    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kReleaseDrift = 25;
    static constexpr float kLongestCharge = 2.2f;
    static constexpr float kHoldThroughBreak = 0.35f;  // how often it holds through a break
    std::string pieceName_;
    bool red_;
    SpinTimedFinger finger_;
    bool breakDecided_ = false;
    bool holdThroughBreak_ = false;
};

}  // namespace

std::unique_ptr<SeatBot> MakeSumoBot(int playerNum) { return std::make_unique<SumoBot>(playerNum); }
