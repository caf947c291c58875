#include "games/darts/ColorDartsBot.h"

#include <cmath>

#include "engine/core/Math.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsLayout.h"
#include "games/darts/ColorDartsPlayerScript.h"

namespace {

namespace cd = color_darts;

// Angle of a point about the board's centre, in degrees from 0 to 360.
float AngleOf(float x, float y) {
    float a = std::atan2(y, x) / engine::kDegToRad;
    return a < 0 ? a + 360 : a;
}

float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}

// The tile a shot fired now would meet: the one that will face the launcher's home when the dart
// reaches the ring a moment later.
int TileInFront(const ColorDartsBattleScript& game, const ColorDartsPlayerScript& launcher) {
    constexpr float kLeadSeconds = 0.08f;
    const float home = AngleOf(launcher.MotoPos.x, launcher.MotoPos.y);
    int best = -1;
    float bestGap = 360;
    for (int i = 0; i < cd::kTileCount; ++i) {
        const engine::GameObject* tile = game.MatoListObj[static_cast<size_t>(i)];
        if (!tile) continue;
        const engine::Vec3 at = tile->transform().localPosition();
        const float ring = tile->parent() ? tile->parent()->transform().localRotation() : 0;
        const float a = AngleOf(at.x, at.y) + ring + cd::kRingDegreesPerSecond * kLeadSeconds;
        const float gap = AngleBetween(a, home);
        if (gap < bestGap) bestGap = gap, best = i;
    }
    return best;
}

class ColorDartsBot : public SeatBot {
  public:
    explicit ColorDartsBot(int playerNum) : team_(playerNum > 3 ? BlueTeam : RedTeam) {}

    void Tick(BotView& view, float dt) override {
        if (view.pad.Held()) {
            hold_ -= dt;
            if (hold_ <= 0) view.pad.Release(), rest_ = view.random.Range(0.15f, 0.3f);
            return;
        }
        rest_ -= dt;
        spellLeft_ -= dt;
        if (spellLeft_ <= 0) {
            // Players go through keen and slack spells; an even match then tips one way and ends instead
            // of see-sawing about 15 tiles each for ever.
            keen_ = view.random.Range(0.f, 1.f) < 0.5f;
            spellLeft_ = view.random.Range(3.f, 6.f);
        }
        // Presses only count once the countdown's cover has gone.
        if (view.secondsInPlay < kCoverSeconds || rest_ > 0) return;
        auto* game = view.scene.FindObjectOfType<ColorDartsBattleScript>();
        if (!game || game->ClearFlg) return;
        const ColorDartsPlayerScript* launcher = game->TamaSc[static_cast<size_t>(view.playerNum - 1)];
        if (!launcher || !launcher->TapOnFlg) {
            readyFor_ = -1;
            return;
        }
        if (readyFor_ < 0) {
            // The dart has just come back: a moment to notice, and some patience for a better tile.
            readyFor_ = 0;
            reaction_ = (keen_ ? view.random.Range(0.12f, 0.3f) : view.random.Range(0.8f, 2.f)) *
                        view.skill.reactionScale;
            patience_ = reaction_ + view.random.Range(0.3f, 0.9f);
        }
        readyFor_ += dt;
        if (readyFor_ < reaction_) return;
        const int front = TileInFront(*game, *launcher);
        const bool worthIt = front >= 0 && game->MatoMode[static_cast<size_t>(front)] != team_;
        if (!worthIt && readyFor_ < patience_) return;
        view.pad.Press();
        hold_ = view.random.Range(0.05f, 0.1f);
        readyFor_ = -1;
    }

  private:
    static constexpr double kCoverSeconds = 2.5;
    int team_;
    float readyFor_ = -1;  // seconds since the dart was seen ready; -1 while it is not
    float reaction_ = 0;
    float patience_ = 0;
    float hold_ = 0;
    float rest_ = 0;
    bool keen_ = true;
    float spellLeft_ = 0;
};

}  // namespace

std::unique_ptr<SeatBot> MakeColorDartsBot(int playerNum) {
    return std::make_unique<ColorDartsBot>(playerNum);
}
