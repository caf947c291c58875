#include "games/dome/DomeBattleBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Rigidbody2D.h"
#include "games/dome/DomeBattleScript.h"
#include "games/dome/DomeTable.h"
#include "games/dome/DomeTamaScript.h"

namespace {

class DomeBot : public SeatBot {
  public:
    explicit DomeBot(int playerNum) : team_(playerNum > 3 ? 1 : 0) {}

    void Tick(BotView& view, float dt) override {
        // Presses only count once the countdown's cover has gone.
        if (view.secondsInPlay < kCoverSeconds) return;
        auto* game = view.scene.FindObjectOfType<DomeBattleScript>();
        if (!game) return;
        if (view.pad.Held()) {
            holdLeft_ -= dt;
            if (holdLeft_ <= 0) {
                view.pad.Release();
                restLeft_ = view.random.Range(0.12f, 0.3f);
            }
            return;
        }
        if (restLeft_ > 0) {
            restLeft_ -= dt;
            return;
        }
        if (pressIn_ >= 0) {
            pressIn_ -= dt;
            if (pressIn_ <= 0) {
                pressIn_ = -1;
                view.pad.Press();
                holdLeft_ = view.random.Range(0.16f, 0.3f);
            }
            return;
        }
        // Seen now, acted on a reaction time later: aim the swing at when the ball will have arrived.
        const float arrive = SoonestArrival(view, *game);
        if (arrive > kLookAhead) return;
        if (view.random.Range(0.f, 1.f) < kMissChance) {
            restLeft_ = 0.4f;  // looked away
            return;
        }
        const float reaction = view.random.Range(0.14f, 0.26f) * view.skill.reactionScale;
        pressIn_ = std::max(reaction, arrive - kSwingLead + view.random.Range(-0.05f, 0.05f));
    }

  private:
    static constexpr double kCoverSeconds = 2.5;
    static constexpr float kLookAhead = 0.45f;  // seconds before a ball reaches the paddles
    static constexpr float kSwingLead = 0.04f;  // the paddle's swing takes about this long to meet it
    static constexpr float kMissChance = 0.12f;
    static constexpr float kMargin = 0.25f;

    // Seconds until the nearest ball in front of this seat's pairs reaches their paddles, or a large
    // value when none is coming.
    float SoonestArrival(BotView& view, DomeBattleScript& game) const {
        const DomePairs pairs = game.PairsOf(view.playerNum);
        float minX = std::numeric_limits<float>::max(), maxX = -minX;
        for (int i = 0; i < pairs.count; ++i)
            for (engine::GameObject* paddle : game.FripObj(pairs.pair[static_cast<size_t>(i)])) {
                if (!paddle) continue;
                const float x = paddle->transform().position().x;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        if (minX > maxX) return std::numeric_limits<float>::max();
        // Distances are measured from the paddles towards the centre line.
        const float towardsCentre = team_ == 0 ? 1.f : -1.f;
        const float hitLine = dome_table::AtEnd(team_, {0, dome_table::kPivotLineY + 0.1f}).y;
        float soonest = std::numeric_limits<float>::max();
        for (DomeTamaScript* tama : view.scene.FindObjectsOfType<DomeTamaScript>()) {
            if (!tama->Rb) continue;
            const engine::Vec2 p = tama->transform().position().xy();
            if (p.x < minX - kMargin || p.x > maxX + kMargin) continue;
            const float d = (p.y - hitLine) * towardsCentre;  // above the paddles, as this side sees it
            if (d < -0.15f || d > 2.5f) continue;
            const float closing = -tama->Rb->velocity().y * towardsCentre;  // speed towards the paddles
            float t = 0;
            if (d > 0) {
                if (closing <= 0.2f) continue;
                t = d / closing;
            }
            soonest = std::min(soonest, t);
        }
        return soonest;
    }

    int team_;
    float holdLeft_ = 0;
    float restLeft_ = 0;
    float pressIn_ = -1;
};

}  // namespace

std::unique_ptr<SeatBot> MakeDomeBot(int playerNum) { return std::make_unique<DomeBot>(playerNum); }
