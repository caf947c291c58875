#include "driver/Autoplay.h"

#include <array>
#include <memory>
#include <vector>

#include "core/party/ComputerSeatsSetting.h"
#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "driver/BotRegistry.h"
#include "driver/GameCatalog.h"
#include "driver/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/UiGeometry.h"
#include "match/computer/ComputerSeatsScript.h"
#include "match/controller/ControllerScript.h"
#include "match/cup/CupResultScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"
#include "menus/game_select/GameSelectScript.h"
#include "menus/team_select/TeamSelectScript.h"

namespace driver {

namespace {

// Fingers of the driver never share an id with each other: seat n uses 1000 + n, buttons 2000.
constexpr int64_t kButtonFinger = 2000;

// Where the driver's fingers land: the headless platform's input, or a window's own event queue (the
// browser's page plays through the same pads as a person would).
class FingerSink {
  public:
    explicit FingerSink(Runtime& rt)
        : headless_(rt.headless()), window_(dynamic_cast<engine::SdlPlatform*>(&rt.platform())) {}
    engine::Vec2 Screen() const {
        if (headless_) return headless_->ScreenSize();
        return window_ ? window_->ScreenSize() : engine::Vec2{};
    }
    void Down(int64_t finger, engine::Vec2 at) { Send(engine::SimulatedInput::Kind::FingerDown, finger, at); }
    void Up(int64_t finger, engine::Vec2 at) { Send(engine::SimulatedInput::Kind::FingerUp, finger, at); }

  private:
    void Send(engine::SimulatedInput::Kind kind, int64_t finger, engine::Vec2 at) {
        using K = engine::SimulatedInput::Kind;
        if (headless_) {
            if (kind == K::FingerDown) {
                headless_->TouchDown(finger, at);
            } else {
                headless_->TouchUp(finger, at);
            }
            return;
        }
        if (!window_) return;
        // A window's fingers are fractions of the whole window, letterbox bars included.
        const engine::Rect box = window_->Letterbox();
        const engine::Vec2 pixels = window_->PixelSize();
        if (pixels.x <= 0 || pixels.y <= 0) return;
        engine::SimulatedInput in;
        in.kind = kind;
        in.finger = finger;
        in.position = {(at.x + box.x) / pixels.x, (at.y + box.y) / pixels.y};
        window_->Simulate(in);
    }

    engine::HeadlessPlatform* headless_;
    engine::SdlPlatform* window_;
};

class PadTouch : public SeatControl {
  public:
    PadTouch(FingerSink& sink, int pnum) : sink_(sink), finger_(1000 + pnum) {}
    void Aim(engine::Vec2 screen) { at_ = screen; }
    void Press() override {
        if (held_) return;
        held_ = true;
        sink_.Down(finger_, at_);
    }
    void Release() override {
        if (!held_) return;
        held_ = false;
        sink_.Up(finger_, at_);
    }
    bool Held() const override { return held_; }

  private:
    FingerSink& sink_;
    int64_t finger_;
    engine::Vec2 at_{};
    bool held_ = false;
};

struct Seat {
    int pnum;
    std::unique_ptr<PadTouch> pad;
    std::unique_ptr<SeatBot> bot;
    std::unique_ptr<engine::Random> random;
};

bool ResultButtonsShownIn(DialogScript& d) {
    return d.gameObject().activeInHierarchy() && d.HomeBtnObj && d.HomeBtnObj->activeInHierarchy() &&
           d.ResultObj && d.ResultObj->activeInHierarchy() && d.ResultBtnTime <= 0;
}

}  // namespace

struct AutoplayDirector::State {
    Runtime& runtime;
    CommandLine cmd;
    FingerSink fingers{runtime};
    std::vector<Seat> seats;
    const engine::Scene* seatsScene = nullptr;
    double secondsInPlay = 0;
    int frame = 0;
    int lastTapFrame = -100;
    bool pendingRelease = false;
    engine::Vec2 pendingAt{};
    bool finished = false;
    bool leftMatch = false;

    engine::Vec2 Screen() const { return fingers.Screen(); }

    // A tap is a press now and a release the next frame; one at a time, a few frames apart.
    bool TapObject(const engine::GameObject& obj) {
        if (pendingRelease || frame - lastTapFrame < 6) return false;
        auto at = engine::ScreenCenterOf(obj, Screen());
        if (!at) return false;
        fingers.Down(kButtonFinger, *at);
        pendingRelease = true;
        pendingAt = *at;
        lastTapFrame = frame;
        return true;
    }

    // A computer seat plays itself: the driver plays the people's seats only.
    bool ComputerPlays(int pnum) const {
        auto* cs = runtime.eng().scenes.active().FindObjectOfType<ComputerSeatsScript>();
        return cs && cs->IsComputerSeat(pnum);
    }

    void ConfirmTutorial(TutorialScript& tut) {
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* b = tut.PlayerObj[i];
            if (tut.TutorialOkFlg[i] || !b || !b->activeInHierarchy() || ComputerPlays(i + 1)) continue;
            TapObject(*b);
            return;
        }
    }

    void MakeSeats(ControllerScript& ctl, int mode) {
        seats.clear();
        seatsScene = &runtime.eng().scenes.active();
        secondsInPlay = 0;
        SeatBotFactory factory = BotFactoryFor(mode);
        if (!factory) return;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* pad = ctl.PlayerObj[i];
            if (!pad || !pad->activeInHierarchy() || ComputerPlays(i + 1)) continue;
            Seat s;
            s.pnum = i + 1;
            s.pad = std::make_unique<PadTouch>(fingers, s.pnum);
            s.bot = factory(s.pnum);
            s.random =
                std::make_unique<engine::Random>(cmd.seed * 7919 + static_cast<uint64_t>(s.pnum) * 104729);
            seats.push_back(std::move(s));
        }
    }

    void PlaySeats(ControllerScript& ctl, int playerCt) {
        float dt = runtime.eng().time.deltaTime();
        secondsInPlay += dt;
        // The touches of one frame reach the game in the order they are made, and a game may settle a
        // tie by it (Quick Battle's hands reaching the middle in the same frame): Red's seats going
        // first every frame would win every such tie, so the two ends take turns to go first.
        const bool blueFirst = frame % 2 == 1;
        for (size_t k = 0; k < seats.size(); ++k) {
            Seat& s = seats[blueFirst ? seats.size() - 1 - k : k];
            engine::GameObject* pad = ctl.PlayerObj[s.pnum - 1];
            if (auto at = engine::ScreenCenterOf(*pad, Screen())) s.pad->Aim(*at);
            BotView view{runtime.eng().scenes.active(), s.pnum, playerCt, secondsInPlay, *s.random, *s.pad};
            s.bot->Tick(view, dt);
        }
    }

    void ReleaseSeats() {
        for (Seat& s : seats) s.pad->Release();
    }

    void Step() {
        ++frame;
        if (pendingRelease) {
            fingers.Up(kButtonFinger, pendingAt);
            pendingRelease = false;
            return;
        }
        engine::SceneManager& scenes = runtime.eng().scenes;
        if (auto* cupResult = scenes.active().FindObjectOfType<CupResultScript>()) {
            // The cup's end: a run of the cup stops here; a visit goes home to game select.
            if (cupResult->ButtonLock) return;
            if (cmd.autoplay != Autoplay::Visit) {
                finished = true;
            } else if (cupResult->HomeBtnObj && TapObject(*cupResult->HomeBtnObj)) {
                leftMatch = true;
            }
            return;
        }
        auto* ctl = scenes.active().FindObjectOfType<ControllerScript>();
        if (!ctl) {
            VisitMenus();
            return;
        }
        if (&scenes.active() != seatsScene) seats.clear(), seatsScene = nullptr;
        if (auto* tut = scenes.active().FindObjectOfType<TutorialScript>()) {
            ConfirmTutorial(*tut);
            return;
        }
        auto* dialog = scenes.active().FindObjectOfType<DialogScript>();
        const bool resultShown = dialog && ResultButtonsShownIn(*dialog);
        if (resultShown && dialog->cupStanding && Cup::Get().Active()) {
            // NEXT, on through the cup, in every mode (confirm too: its pads stay alone, not the menus).
            ReleaseSeats();
            TapObject(*dialog->RestartBtnObj);
            return;
        }
        if (cmd.autoplay == Autoplay::Confirm) return;
        auto* mm = MainManagerScript::Instance();
        if (!seatsScene) MakeSeats(*ctl, mm ? mm->GameMode : -1);
        if (resultShown) {
            ReleaseSeats();
            if (cmd.autoplay == Autoplay::Visit) {
                if (TapObject(*dialog->HomeBtnObj)) leftMatch = true;
            } else {
                finished = true;
            }
            return;
        }
        if (cmd.pauseAt && runtime.eng().time.unscaledTime() >= *cmd.pauseAt) {
            // Pressed again until it takes: the countdown's backdrop covers the button at first.
            ReleaseSeats();
            if (runtime.eng().time.timeScale > 0 && ctl->pauseObj) TapObject(*ctl->pauseObj);
            return;
        }
        PlaySeats(*ctl, mm ? MatchSeatCount(mm->PlayerCt) : 1);
    }

    void VisitMenus();
};

void AutoplayDirector::State::VisitMenus() {
    if (cmd.autoplay != Autoplay::Visit) return;
    engine::Scene& scene = runtime.eng().scenes.active();
    // A short look at each menu before choosing, as a person would take.
    if (auto* gs = scene.FindObjectOfType<GameSelectScript>()) {
        if (gs->ButtonLock) return;
        if (leftMatch) {
            finished = true;
            return;
        }
        const std::string button =
            cmd.cup ? "CupButton" : "GameButton_" + GameNameOf(GameModeOfName(cmd.game));
        if (engine::GameObject* b = scene.Find(button)) TapObject(*b);
    } else if (auto* ts = scene.FindObjectOfType<TeamSelectScript>()) {
        if (ts->ButtonLock) return;
        if (engine::GameObject* b = scene.Find("CountButton" + std::to_string(cmd.players))) TapObject(*b);
    }
}

AutoplayDirector::AutoplayDirector(Runtime& runtime, const CommandLine& cmd)
    : state_(std::make_unique<State>(State{runtime, cmd})) {}

AutoplayDirector::~AutoplayDirector() = default;

void AutoplayDirector::BeforeFrame() {
    if (state_->cmd.autoplay == Autoplay::None || state_->finished) return;
    state_->Step();
}

bool AutoplayDirector::Finished() const { return state_->finished; }

bool MatchResultButtonsShown(Runtime& runtime) {
    auto* dialog = runtime.eng().scenes.active().FindObjectOfType<DialogScript>();
    return dialog && ResultButtonsShownIn(*dialog);
}

}  // namespace driver
