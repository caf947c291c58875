/*
 * Plays the seats no person takes by sending touches into the engine's event system.
 * AddComputerSeats sets the script up, and its first Update gives each computer seat a pad, a bot
 * and a random generator. After that a frame takes one of three paths: tap the how-to-play
 * buttons, let go of the pads while time stands still or a result is up, or tick the bots, which
 * press through their Pad. A finger put down in one frame is lifted in a later one, so Pad and
 * Seat remember what is held and where.
 */
#include "match/computer/ComputerSeatsScript.h"

#include "core/party/ComputerSeatsSetting.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiGeometry.h"
#include "match/MatchUi.h"
#include "match/art/MatchArt.h"
#include "match/computer/PeopleSeats.h"
#include "match/controller/ControllerScript.h"
#include "match/controller/GamepadSeats.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"

namespace {

engine::Vec2 ScreenSize() { return engine::Engine::Get().platform.ScreenSize(); }

// The point to touch `target` at, when a touch there lands on `target` itself and nothing else.
std::optional<engine::Vec2> TouchPointOn(const engine::GameObject& target) {
    engine::Engine& eng = engine::Engine::Get();
    if (!target.activeInHierarchy()) return std::nullopt;
    // Only the centre is tried: a target covered there gives no point, even if its edges are free.
    auto at = engine::ScreenCenterOf(target, ScreenSize());
    if (!at) return std::nullopt;
    const engine::EventSystem::Hit hit = eng.events.HitTest(eng.scenes, *at, ScreenSize());
    if (!hit.handler || &hit.handler->gameObject() != &target) return std::nullopt;
    return at;
}

// A dialog open without its result part does not count.
bool ResultShown(engine::Scene& scene) {
    auto* d = scene.FindObjectOfType<DialogScript>();
    return d && d->gameObject().activeInHierarchy() && d->ResultObj && d->ResultObj->activeInHierarchy();
}

}  // namespace

// One computer seat's pad under its own finger.
class ComputerSeatsScript::Pad : public SeatControl {
  public:
    Pad(engine::GameObject& pad, int64_t finger, BotSkill skill, uint64_t seed)
        : pad_(pad), finger_(finger), skill_(skill), misses_(seed) {}
    void Press() override {
        // A press while already held puts no second touch down and draws no second chance of a
        // miss.
        if (held_) return;
        // Drawn only for a strength that misses, so the other strengths keep the bots' own numbers.
        // A missed press: the hand goes through the motion but no touch lands, so the bot lets go as
        // usual and has lost the whole press.
        if (skill_.missRate > 0 && misses_.Range(0.f, 1.f) < skill_.missRate) {
            held_ = missed_ = true;
            return;
        }
        auto at = TouchPointOn(pad_);
        // `held_` stays false, so the bot can see that the press did not land.
        if (!at) return;
        engine::Engine& eng = engine::Engine::Get();
        eng.events.PointerDown(eng.scenes, finger_, *at, ScreenSize());
        eng.events.PointerMove(finger_, *at);
        at_ = *at;
        held_ = true;
    }
    void Release() override {
        if (!held_) return;
        held_ = false;
        if (missed_) {
            missed_ = false;
            return;
        }
        engine::Engine& eng = engine::Engine::Get();
        // Lifted where it went down, with no new hit test, so the finger comes up even if the pad
        // has since moved, been hidden or been covered.
        eng.events.PointerUp(eng.scenes, finger_, at_, ScreenSize());
    }
    bool Held() const override { return held_; }
    engine::GameObject& object() { return pad_; }

  private:
    engine::GameObject& pad_;
    int64_t finger_;
    BotSkill skill_;
    // Separate from the seat's generator, so drawing misses does not shift the numbers the bot
    // gets.
    engine::Random misses_;
    engine::Vec2 at_{};
    bool held_ = false;
    bool missed_ = false;
};

struct ComputerSeatsScript::Seat {
    int pnum;
    std::unique_ptr<Pad> pad;
    std::unique_ptr<SeatBot> bot;
    std::unique_ptr<engine::Random> random;
    // True from the frame the confirm finger goes down until the frame that lifts it at
    // `confirmAt`.
    bool confirmHeld = false;
    engine::Vec2 confirmAt{};
};

void ComputerSeatsScript::TakeSeats() {
    // Set before the lookup, so seating is tried once; without a controller the seats stay empty.
    seated_ = true;
    auto* ctl = gameObject().scene().FindObjectOfType<ControllerScript>();
    if (!ctl) return;
    // A copy, so blanking the computers' entries leaves the controller's own list whole.
    std::array<engine::GameObject*, 6> peoplePads = ctl->PlayerObj;
    for (size_t i = 0; i < 6; ++i) {
        engine::GameObject* pad = ctl->PlayerObj[i];
        if (!computerSeat[i] || !pad) continue;
        peoplePads[i] = nullptr;
        auto s = std::make_unique<Seat>();
        s->pnum = static_cast<int>(i) + 1;
        // Gives each seat its own numbers, repeatable for the same run seed. With seed 10, seat 2
        // gets 79190 + 209458 = 288648, and its misses use 288649.
        const uint64_t seatSeed = seed * 7919 + static_cast<uint64_t>(s->pnum) * 104729;
        s->pad = std::make_unique<Pad>(*pad, kFingerBase + s->pnum, skill, seatSeed + 1);
        // Without a factory the seat still confirms the tutorial but never plays.
        s->bot = makeBot ? makeBot(s->pnum) : nullptr;
        s->random = std::make_unique<engine::Random>(seatSeed);
        seats_[i] = std::move(s);
    }
    // The gamepads sit on the people's seats only, in their usual order.
    BindGamepadSeats(gameObject().scene(), peoplePads, ctl->pauseObj);
}

void ComputerSeatsScript::ConfirmTutorial() {
    auto* tut = gameObject().scene().FindObjectOfType<TutorialScript>();
    const bool shown = tut && tut->gameObject().activeInHierarchy();
    engine::Engine& eng = engine::Engine::Get();
    for (auto& s : seats_) {
        if (!s) continue;
        // Kept apart from the playing finger: seat 2 plays with kFingerBase + 2 and confirms with
        // kFingerBase + 102.
        const int64_t finger = kFingerBase + 100 + s->pnum;
        if (s->confirmHeld) {
            // A tap: pressed one frame, lifted the next where it went down.
            s->confirmHeld = false;
            eng.events.PointerUp(eng.scenes, finger, s->confirmAt, ScreenSize());
            continue;
        }
        const size_t i = static_cast<size_t>(s->pnum - 1);
        // Null unless the tutorial exists and is shown, so the check below reads `tut` only when
        // it is there.
        engine::GameObject* button = shown ? tut->PlayerObj[i] : nullptr;
        if (!button || tut->TutorialOkFlg[i]) continue;
        if (auto at = TouchPointOn(*button)) {
            eng.events.PointerDown(eng.scenes, finger, *at, ScreenSize());
            s->confirmHeld = true;
            s->confirmAt = *at;
        }
    }
}

void ComputerSeatsScript::PlaySeats(float dt) {
    // Grows only in frames that reach play, so tutorial, pause and result time are left out.
    secondsInPlay_ += dt;
    for (auto& s : seats_) {
        if (!s || !s->bot) continue;
        // Computers fill the seats people leave, so the bots are told of six players however many
        // people take part.
        BotView view{gameObject().scene(), s->pnum, 6, secondsInPlay_, *s->random, *s->pad, skill};
        s->bot->Tick(view, dt);
    }
}

// Can be called every frame, since releasing a pad that is not held does nothing.
void ComputerSeatsScript::ReleaseAll() {
    for (auto& s : seats_)
        if (s) s->pad->Release();
}

void ComputerSeatsScript::Update() {
    if (!seated_) TakeSeats();
    engine::Scene& scene = gameObject().scene();
    bool confirming = false;
    // A confirm tap may close the tutorial while its finger is still down; this sends one more
    // frame through ConfirmTutorial to lift it.
    for (auto& s : seats_) confirming = confirming || (s && s->confirmHeld);
    auto* tut = scene.FindObjectOfType<TutorialScript>();
    if (confirming || (tut && tut->gameObject().activeInHierarchy())) {
        ConfirmTutorial();
        return;
    }
    const engine::GameTime& time = engine::Engine::Get().time;
    if (!(time.timeScale > 0) || ResultShown(scene)) {
        ReleaseAll();
        return;
    }
    PlaySeats(time.deltaTime());
}

// A reaction of 0.5 seconds becomes 0.9 on Easy, which also loses about three presses in ten, and
// 0.3 on Hard.
BotSkill SkillOf(ComputerStrength s) {
    switch (s) {
        case ComputerStrength::Easy:
            return {1.8f, 0.3f};
        case ComputerStrength::Hard:
            return {0.6f, 0.f};
        case ComputerStrength::Normal:
            break;
    }
    return {};
}

void AddComputerSeats(engine::Scene& scene, SeatBotFactory makeBot, int people) {
    const PartySettings settings = CurrentPartySettings();
    if (!settings.computerPlayers) return;
    auto* ctl = scene.FindObjectOfType<ControllerScript>();
    // The controller and its pads must be in the scene before this call, or no computer seats are
    // added.
    if (!ctl) return;
    engine::GameObject& obj = scene.CreateObject("ComputerSeats");
    auto& sc = obj.AddComponent<ComputerSeatsScript>();
    // TakeSeats reads these fields once, on the first Update, so they have to be filled in before
    // it.
    sc.makeBot = std::move(makeBot);
    sc.skill = SkillOf(settings.strength);
    sc.seed = engine::Engine::Get().random.seed();
    // With two people, seats 1 and 6 are theirs and the computers get 2 to 5; with none, the
    // computers get all six.
    const std::array<bool, 6> people_ = PeopleSeats(people);
    for (size_t i = 0; i < 6; ++i) {
        sc.computerSeat[i] = !people_[i];
        engine::GameObject* pad = ctl->PlayerObj[i];
        if (!sc.computerSeat[i] || !pad) continue;
        // The chip in the pad's corner says a computer plays here; it takes no touches.
        engine::GameObject& chip = match_ui::Ui(scene, "ComputerChip", pad, {68, 48}, {48, 48});
        match_ui::AddImage(chip, match_art::ComputerChip());
    }
}
