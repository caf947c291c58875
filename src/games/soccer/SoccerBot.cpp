#include "games/soccer/SoccerBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "games/soccer/SoccerField.h"
#include "games/soccer/SoccerPlayerScript.h"
#include "match/hold_steering/HoldSteeringInput.h"
#include "match/hold_steering/SpinTimedFinger.h"

namespace {

using engine::Vec2;
using spin_aim::AngleOf;
using spin_aim::Dot;
using spin_aim::WrapDegrees;

// Plays like a person. It looks at the table every fifth of a second or so and makes up its mind; a
// release then comes a reaction time later. A press is timed instead, as one times a tap to a turning
// pointer: for the moment the arrow will point the right way once the hold delay has run, give or take
// a human's few hundredths of a second.
//
// Where it wants to go: at the ball, where the ball will be by the time the piece gets there, when it
// stands behind the ball as seen from the far goal (so the knock sends the ball goalwards); otherwise to
// a spot behind the ball, going round it on its own side. It lets go when it has reached that spot,
// when its aim has drifted well off the arrow, or once it has run past the ball.
class SoccerBot : public SeatBot {
  public:
    explicit SoccerBot(int playerNum)
        : pieceName_(HoldSteeringInput::PieceNameOf(playerNum)), attackUp_(playerNum <= 3) {}

    void Tick(BotView& view, float dt) override {
        engine::GameObject* piece = view.scene.Find(pieceName_);
        engine::GameObject* ball = view.scene.Find("soccer_ball");
        if (!piece || !ball) return;
        // How the ball moves, as an eye follows it.
        const Vec2 b = ball->transform().position().xy();
        if (seenBall_ && dt > 0) ballVelocity_ = ballVelocity_ * 0.5f + (b - lastBall_) * (0.5f / dt);
        lastBall_ = b;
        seenBall_ = true;

        if (view.secondsInPlay < kCoverSeconds) return;
        if (finger_.Step(view, dt)) return;
        finger_.look -= dt;
        if (finger_.look > 0) return;
        finger_.look = view.random.Range(0.15f, 0.25f) * view.skill.reactionScale;
        Decide(view, *piece, b);
    }

  private:
    void Decide(BotView& view, engine::GameObject& piece, Vec2 ballNow) {
        using namespace soccer_field;
        const auto* script = piece.GetComponent<SoccerPlayerScript>();
        const float speed = script ? std::max(script->MoveSpeed, 1.f) : 3.f;
        const Vec2 p = piece.transform().position().xy();
        const float reach = kBallRadius + kPieceRadius * piece.transform().localScale().x;
        // Where the ball will be when the piece could reach it, kept on the pitch.
        const float lead = std::min((ballNow - p).Length() / speed + 0.3f, 1.2f);
        Vec2 b = ballNow + ballVelocity_ * lead;
        b = {std::clamp(b.x, -kHalfWidth + kBallRadius, kHalfWidth - kBallRadius),
             std::clamp(b.y, -kHalfLength + kBallRadius, kHalfLength - kBallRadius)};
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
            // A straight run there that would clip the ball first goes beside the ball instead, so
            // that the piece does not knock it the wrong way.
            const Vec2 run = aim - p;
            const float t = Dot(b - p, run) / std::max(Dot(run, run), 1e-6f);
            if (t > 0 && t < 1 && (p + run * t - b).Length() < reach + 0.05f)
                aim = b + side * (s * (reach + 0.3f)) - toGoal * 0.1f;
        }
        // Never a spot the piece cannot reach.
        const float r = reach - kBallRadius;
        aim = {std::clamp(aim.x, -kHalfWidth + r, kHalfWidth - r),
               std::clamp(aim.y, -kHalfLength + r, kHalfLength - r)};
        const float want = AngleOf(aim - p);
        const float heading = piece.transform().rotation() + 90;

        if (!view.pad.Held()) {
            // The arrow turns counter-clockwise at a steady rate: press so that the dash starts as it
            // comes round to the aim, unless that moment is beyond the next look.
            finger_.TimePress(view, want, heading, SoccerPlayerScript::kRotationSpeed);
            return;
        }
        if (finger_.held < 0.2f) return;
        const Vec2 forward{std::cos(heading * engine::kDegToRad), std::sin(heading * engine::kDegToRad)};
        const bool arrived = !behind && (aim - p).Length() < 0.2f;
        const bool drifted = std::fabs(WrapDegrees(want - heading)) > kReleaseDrift;
        const bool passed = behind && Dot(toBall, forward) < 0;
        if (!(arrived || drifted || passed || finger_.held > kLongestDash)) return;
        finger_.Plan(false, view.random.Range(0.15f, 0.28f) * view.skill.reactionScale);
    }

    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kLinedUp = 0.85f;  // cos of about 30 degrees
    static constexpr float kReleaseDrift = 50;
    static constexpr float kLongestDash = 1.8f;
    std::string pieceName_;
    bool attackUp_;
    SpinTimedFinger finger_;
    Vec2 lastBall_{};
    Vec2 ballVelocity_{};
    bool seenBall_ = false;
};

}  // namespace

std::unique_ptr<SeatBot> MakeSoccerBot(int playerNum) { return std::make_unique<SoccerBot>(playerNum); }
