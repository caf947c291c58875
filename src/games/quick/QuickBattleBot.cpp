#include "games/quick/QuickBattleBot.h"

#include "engine/ui/Graphic.h"
#include "games/quick/QuickBattleScript.h"

namespace {

// What a player at the table sees in the middle: whether items are lying there, and which kind.
struct Middle {
    bool items = false;
    bool bombs = false;
};

Middle LookAtMiddle(const QuickBattleScript& game) {
    Middle m;
    for (const engine::GameObject* item : game.DropObj) {
        // Items already in a hand are on their way home, not up for grabs.
        if (!item || !item->activeInHierarchy() || item->parent() != game.DropOyaObj) continue;
        m.items = true;
        if (const auto* img = item->GetComponent<engine::Image>())
            m.bombs = m.bombs || (img->sprite && img->sprite == game.PreItemSprite[1]);
    }
    return m;
}

// Grabs each drop of stars once, a human reaction time after it shows; mostly leaves bombs alone but
// now and then snatches one on reflex, and now and then jumps at nothing.
class QuickBattleBot : public SeatBot {
  public:
    void Tick(BotView& view, float dt) override {
        if (view.pad.Held()) {
            hold_ -= dt;
            if (hold_ <= 0) view.pad.Release();
            return;
        }
        // Presses only count once the countdown's cover has gone.
        if (view.secondsInPlay < kCoverSeconds) return;
        auto* game = view.scene.FindObjectOfType<QuickBattleScript>();
        if (!game || game->ClearFlg) return;
        const Middle middle = LookAtMiddle(*game);
        if (middle.items && !seen_) {
            // A new drop: decide once whether to go for it, and how quickly the hand reacts.
            const bool slip = view.random.Range(0.f, 1.f) < kBombSlip;
            going_ = !middle.bombs || slip;
            reaction_ = (middle.bombs ? view.random.Range(kSlipMin, kSlipMax)
                                      : view.random.Range(kReactionMin, kReactionMax)) *
                        view.skill.reactionScale;
        }
        seen_ = middle.items;
        if (!middle.items) {
            going_ = false;
            if (view.random.Range(0.f, 1.f) < kMistakesPerSecond * dt) Press(view);
            return;
        }
        if (!going_) return;
        reaction_ -= dt;
        if (reaction_ > 0) return;
        going_ = false;
        Press(view);
    }

  private:
    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kReactionMin = 0.25f;
    static constexpr float kReactionMax = 0.6f;
    static constexpr float kBombSlip = 0.12f;  // chance of grabbing at a drop of bombs
    static constexpr float kSlipMin = 0.2f;
    static constexpr float kSlipMax = 0.4f;
    static constexpr float kMistakesPerSecond = 0.05f;

    void Press(BotView& view) {
        view.pad.Press();
        hold_ = view.random.Range(0.05f, 0.12f);
    }

    bool seen_ = false;
    bool going_ = false;
    float reaction_ = 0;
    float hold_ = 0;
};

}  // namespace

std::unique_ptr<SeatBot> MakeQuickBattleBot(int /*playerNum*/) { return std::make_unique<QuickBattleBot>(); }
