#include "driver/Autoplay.h"

#include <array>
#include <memory>
#include <vector>

#include "driver/BotRegistry.h"
#include "core/services/MainManagerScript.h"
#include "driver/Runtime.h"
#include "engine/ui/UiGeometry.h"
#include "match/controller/ControllerScript.h"
#include "menus/game_select/GameSelectScript.h"
#include "menus/team_select/TeamSelectScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"

namespace driver {

namespace {

// Fingers of the driver never share an id with each other: seat n uses 1000 + n, buttons 2000.
constexpr int64_t kButtonFinger = 2000;

class PadTouch : public SeatControl {
public:
    PadTouch(engine::HeadlessPlatform& p, int pnum) : platform_(p), finger_(1000 + pnum) {}
    void Aim(engine::Vec2 screen) { at_ = screen; }
    void Press() override {
        if (held_) return;
        held_ = true;
        platform_.TouchDown(finger_, at_);
    }
    void Release() override {
        if (!held_) return;
        held_ = false;
        platform_.TouchUp(finger_, at_);
    }
    bool Held() const override { return held_; }

private:
    engine::HeadlessPlatform& platform_;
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

}  // namespace

struct AutoplayDirector::State {
    Runtime& runtime;
    CommandLine cmd;
    std::vector<Seat> seats;
    const engine::Scene* seatsScene = nullptr;
    double secondsInPlay = 0;
    int frame = 0;
    int lastTapFrame = -100;
    bool pendingRelease = false;
    engine::Vec2 pendingAt{};
    bool finished = false;
    bool leftMatch = false;

    engine::HeadlessPlatform& platform() { return *runtime.headless(); }
    engine::Vec2 Screen() { return platform().ScreenSize(); }

    // A tap is a press now and a release the next frame; one at a time, a few frames apart.
    bool TapObject(const engine::GameObject& obj) {
        if (pendingRelease || frame - lastTapFrame < 6) return false;
        auto at = engine::ScreenCenterOf(obj, Screen());
        if (!at) return false;
        platform().TouchDown(kButtonFinger, *at);
        pendingRelease = true;
        pendingAt = *at;
        lastTapFrame = frame;
        return true;
    }

    void ConfirmTutorial(TutorialScript& tut) {
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* b = tut.PlayerObj[i];
            if (tut.TutorialOkFlg[i] || !b || !b->activeInHierarchy()) continue;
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
            if (!pad || !pad->activeInHierarchy()) continue;
            Seat s;
            s.pnum = i + 1;
            s.pad = std::make_unique<PadTouch>(platform(), s.pnum);
            s.bot = factory(s.pnum);
            s.random = std::make_unique<engine::Random>(cmd.seed * 7919 + static_cast<uint64_t>(s.pnum) * 104729);
            seats.push_back(std::move(s));
        }
    }

    void PlaySeats(ControllerScript& ctl, int playerCt) {
        float dt = runtime.eng().time.deltaTime();
        secondsInPlay += dt;
        for (Seat& s : seats) {
            engine::GameObject* pad = ctl.PlayerObj[s.pnum - 1];
            if (auto at = engine::ScreenCenterOf(*pad, Screen())) s.pad->Aim(*at);
            BotView view{runtime.eng().scenes.active(), s.pnum, playerCt, secondsInPlay, *s.random, *s.pad};
            s.bot->Tick(view, dt);
        }
    }

    void ReleaseSeats() {
        for (Seat& s : seats) s.pad->Release();
    }

    static bool ResultButtonsShown(DialogScript& d) {
        return d.gameObject().activeInHierarchy() && d.HomeBtnObj && d.HomeBtnObj->activeInHierarchy() &&
               d.ResultObj && d.ResultObj->activeInHierarchy() && d.ResultBtnTime <= 0;
    }

    void Step() {
        ++frame;
        if (pendingRelease) {
            platform().TouchUp(kButtonFinger, pendingAt);
            pendingRelease = false;
            return;
        }
        engine::SceneManager& scenes = runtime.eng().scenes;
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
        if (cmd.autoplay == Autoplay::Confirm) return;
        auto* mm = MainManagerScript::Instance();
        if (!seatsScene) MakeSeats(*ctl, mm ? mm->GameMode : -1);
        auto* dialog = scenes.active().FindObjectOfType<DialogScript>();
        if (dialog && ResultButtonsShown(*dialog)) {
            ReleaseSeats();
            if (cmd.autoplay == Autoplay::Visit) {
                if (TapObject(*dialog->HomeBtnObj)) leftMatch = true;
            } else {
                finished = true;
            }
            return;
        }
        PlaySeats(*ctl, mm ? mm->PlayerCt : 1);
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
        if (engine::GameObject* b = scene.Find("GameButton_" + GameNameOf(GameModeOfName(cmd.game)))) TapObject(*b);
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

}  // namespace driver
