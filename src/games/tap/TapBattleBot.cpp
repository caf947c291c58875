#include "games/tap/TapBattleBot.h"

#include <algorithm>

namespace {

// Taps a few times a second. The pace wanders from spell to spell, as a player's does, so that an even
// match drifts to one side and ends instead of see-sawing in the middle for ever.
class TapBattleBot : public SeatBot {
  public:
    void Tick(BotView& view, float dt) override {
        // Presses only count once the countdown's cover has gone.
        if (view.secondsInPlay < kCoverSeconds) return;
        spellLeft_ -= dt;
        wait_ -= dt;
        if (spellLeft_ <= 0) {
            tapsPerSecond_ = view.random.Range(2.5f, 6.5f);
            spellLeft_ = view.random.Range(1.5f, 4.f);
        }
        if (wait_ > 0) return;
        if (view.pad.Held()) {
            view.pad.Release();
            wait_ = std::max(0.f, period_ - hold_);
        } else {
            period_ = view.random.Range(0.75f, 1.25f) / tapsPerSecond_ * view.skill.reactionScale;
            hold_ = std::min(view.random.Range(0.04f, 0.1f), period_ * 0.5f);
            view.pad.Press();
            wait_ = hold_;
        }
    }

  private:
    static constexpr double kCoverSeconds = 2.5;
    float tapsPerSecond_ = 4;
    float spellLeft_ = 0;
    float wait_ = 0;
    float period_ = 0.25f;
    float hold_ = 0.06f;
};

}  // namespace

std::unique_ptr<SeatBot> MakeTapBattleBot(int /*playerNum*/) { return std::make_unique<TapBattleBot>(); }
