#include "games/draw/QuickDrawBot.h"

#include "games/draw/QuickDrawScript.h"

namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// What a player sees in the centre of the table.
enum class Centre { Nothing, Ready, Decoy, Star };

Centre LookAtCentre(const QuickDrawScript& game) {
    if (Shown(game.StarObj)) return Centre::Star;
    if (Shown(game.DecoyObj)) return Centre::Decoy;
    for (const engine::GameObject* o : game.ReadyObj)
        if (Shown(o)) return Centre::Ready;
    return Centre::Nothing;
}

class QuickDrawBot : public SeatBot {
  public:
    void Tick(BotView& view, float dt) override {
        if (view.pad.Held()) {
            hold_ -= dt;
            if (hold_ <= 0) view.pad.Release();
            return;
        }
        auto* game = view.scene.FindObjectOfType<QuickDrawScript>();
        if (!game || game->ClearFlg) return;
        const Centre now = LookAtCentre(*game);
        if (now != seen_) Notice(view, now);
        seen_ = now;
        if (wait_ < 0) return;
        wait_ -= dt;
        if (wait_ > 0) return;
        wait_ = -1;
        Press(view);
    }

  private:
    static constexpr float kReactionMin = 0.2f;
    static constexpr float kReactionMax = 0.5f;
    // Now and then a player at a party table looks away and is slow to the star.
    static constexpr float kDistractedChance = 0.15f;
    static constexpr float kDistractedMin = 0.55f;
    static constexpr float kDistractedMax = 1.0f;
    static constexpr float kJumpChance = 0.05f;  // per round, a press in the middle of the wait
    static constexpr float kDecoyChance = 0.2f;  // falls for the decoy
    static constexpr float kJumpMin = 0.4f;      // into the wait; the wait is at least 1.5 s
    static constexpr float kJumpMax = 1.3f;

    // Something new shows in the centre: decide once whether, and how soon, to press.
    void Notice(BotView& view, Centre now) {
        wait_ = -1;
        const float roll = view.random.Range(0.f, 1.f);
        switch (now) {
            case Centre::Ready:
                if (roll < kJumpChance) wait_ = view.random.Range(kJumpMin, kJumpMax);
                break;
            case Centre::Decoy:
                if (roll < kDecoyChance) wait_ = view.random.Range(kReactionMin, kReactionMax);
                break;
            case Centre::Star:
                wait_ = roll < kDistractedChance ? view.random.Range(kDistractedMin, kDistractedMax)
                                                 : view.random.Range(kReactionMin, kReactionMax);
                break;
            case Centre::Nothing:
                break;
        }
    }

    void Press(BotView& view) {
        view.pad.Press();
        hold_ = view.random.Range(0.05f, 0.12f);
    }

    Centre seen_ = Centre::Nothing;
    float wait_ = -1;
    float hold_ = 0;
};

}  // namespace

std::unique_ptr<SeatBot> MakeQuickDrawBot(int /*playerNum*/) { return std::make_unique<QuickDrawBot>(); }
