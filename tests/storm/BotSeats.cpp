/*
 * Plays the seats of a match with bots that press the pads through simulated touches. SceneStarted
 * makes a seat for every active pad, and Tick then hands each bot a view of the scene and the time
 * in play; the bot acts by calling Press and Release on its seat. Seats hold references to the
 * pads of one scene, so SceneStarted has to run again for each new match scene before the next
 * Tick.
 */
#include "storm/BotSeats.h"

#include <algorithm>

#include "driver/BotRegistry.h"
#include "engine/ui/UiGeometry.h"
#include "match/controller/ControllerScript.h"
#include "match/tutorial/TutorialScript.h"
#include "support/Harness.h"

namespace storm {

namespace {

// Returns the first match among objects not destroyed. Inactive ones count too, so callers that
// care check activeInHierarchy themselves.
template <class T>
T* FindAny(engine::Scene& s) {
    for (auto& o : s.objects())
        if (!o->IsDestroyed())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Finger ids of the seats, apart from the storm's own.
constexpr int64_t kSeatFingerBase = 2'000'000;

}  // namespace

// One seat: its bot and its pad, pressed with its own finger at the pad's middle.
class BotSeats::Seat : public SeatControl {
  public:
    Seat(harness::Harness& h, engine::GameObject& pad, int pnum, SeatBotFactory& factory, uint64_t seed,
         const std::function<bool()>& mayPress)
        : h_(h), pad_(pad), pnum_(pnum), bot_(factory(pnum)), random_(seed), mayPress_(mayPress) {}
    void Press() override {
        // A refused press leaves held_ false, so the bot can see it through Held and try again on
        // a later tick.
        if (held_ || !mayPress_()) return;
        // Kept for Release, so that the finger lifts where it went down even if the pad has moved
        // since.
        at_ = h_.ScreenPos(pad_);
        h_.Press(kSeatFingerBase + pnum_, at_);
        held_ = true;
    }
    void Release() override {
        if (!held_) return;
        h_.Release(kSeatFingerBase + pnum_, at_);
        held_ = false;
    }
    bool Held() const override { return held_; }
    void Tick(int players, double secondsInPlay, float dt) {
        if (!bot_) return;
        BotView view{h_.scene(), pnum_, players, secondsInPlay, random_, *this};
        bot_->Tick(view, dt);
    }

  private:
    harness::Harness& h_;
    engine::GameObject& pad_;
    int pnum_;
    std::unique_ptr<SeatBot> bot_;
    engine::Random random_;
    // Refers to the owner's mayPress_, so a seat must not outlive its BotSeats.
    const std::function<bool()>& mayPress_;
    engine::Vec2 at_{};
    bool held_ = false;
};

BotSeats::BotSeats(harness::Harness& h, EN_GAME_MODE mode, uint64_t seed, std::function<bool()> mayPress)
    : h_(h), factory_(driver::BotFactoryFor(mode)), seed_(seed), mayPress_(std::move(mayPress)) {}

// Defined here because destroying the seats needs the complete Seat class, which the header only
// declares.
BotSeats::~BotSeats() = default;

void BotSeats::SceneStarted(int players) {
    // The old scene's presses went with it; the engine has forgotten them.
    seats_.clear();
    players_ = players;
    secondsInPlay_ = 0;
    if (!factory_) return;
    auto* ctrl = FindAny<ControllerScript>(h_.scene());
    if (!ctrl) return;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* pad = ctrl->PlayerObj[static_cast<size_t>(i)];
        if (!pad || !pad->activeInHierarchy()) continue;
        // Gives every seat a random stream of its own that repeats for the same seed: seed 2
        // yields 209458 for the first pad and 209463 for the sixth.
        seats_.push_back(std::make_unique<Seat>(h_, *pad, i + 1, factory_,
                                                seed_ * 104729 + static_cast<uint64_t>(i), mayPress_));
    }
}

void BotSeats::Tick() {
    auto* tut = FindAny<TutorialScript>(h_.scene());
    if (tut && tut->gameObject().activeInHierarchy()) {
        // Held at zero under the overlay, so the bots' time in play starts when it goes away.
        secondsInPlay_ = 0;
        return;
    }
    const float dt = h_.eng().time.deltaTime();
    secondsInPlay_ += dt;
    for (auto& s : seats_) s->Tick(players_, secondsInPlay_, dt);
}

void BotSeats::LiftAll() {
    for (auto& s : seats_) s->Release();
}

int BotSeats::FingersDown() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s->Held(); }));
}

}  // namespace storm
