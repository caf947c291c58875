#include "driver/Main.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "art/sound/SoundBank.h"
#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "driver/Autoplay.h"
#include "driver/CommandLine.h"
#include "driver/GameCatalog.h"
#include "driver/MenuKeyScript.h"
#include "driver/RunReport.h"
#include "driver/RunTimings.h"
#include "driver/Runtime.h"
#include "engine/core/AllocatorSettings.h"
#include "engine/render/AssetError.h"
#include "match/MatchStats.h"
#include "match/computer/PeopleSeats.h"
#include "menus/art/MenuArt.h"

namespace driver {

RuntimeOptions OptionsFrom(const CommandLine& c) {
    RuntimeOptions o;
    o.headless = c.headless;
    if (c.windowW) {
        o.screen = {static_cast<float>(*c.windowW), static_cast<float>(*c.windowH)};
        o.windowSize = true;
    }
    o.fullscreen = c.fullscreen;
    o.dataDir = c.dataDir;
    o.language = c.lang;
    o.seed = c.seed;
    o.draw = !c.headless || !c.screenshot.empty() || c.drawAll;
    o.physicsDebug = c.physicsDebug;
    o.safeArea = c.safeArea;
    if (c.renderer == "gpu") o.windowDrawing = engine::WindowDrawing::Gpu;
    if (c.renderer == "software") o.windowDrawing = engine::WindowDrawing::Software;
    o.computerSeats = c.computerSeats;
    return o;
}

RunReport MakeReport(Runtime& rt, const CommandLine& c, long long frames, const RunTimings& t) {
    RunReport r;
    r.scenes = rt.eng().scenes.history();
    r.seed = c.seed;
    r.frames = frames;
    r.simSeconds = rt.eng().time.unscaledTime();
    MatchStats& m = MatchStats::Get();
    int mode = m.gameMode >= 0 ? m.gameMode : (c.game.empty() ? -1 : GameModeOfName(c.game));
    if (mode >= 0) r.game = GameNameOf(mode);
    if (c.players) r.players = c.players;
    if (c.computerSeats) {
        MainManagerScript* mm = MainManagerScript::Instance();
        const std::array<bool, 6> people = PeopleSeats(c.players ? c.players : (mm ? mm->PlayerCt : 1));
        std::vector<int> seats;
        for (int i = 0; i < 6; ++i)
            if (!people[static_cast<size_t>(i)]) seats.push_back(i + 1);
        r.computerSeats = seats;
    }
    r.tutorialEndSeconds = m.tutorialEndSeconds;
    r.clearSeconds = m.clearSeconds;
    r.resultViews = m.resultViews;
    if (m.lastWinner) r.winner = *m.lastWinner == RedTeam ? "Red" : "Blue";
    r.se = rt.EffectCounts();
    if (m.scores) {
        auto [red, blue] = m.scores();
        r.red = red;
        r.blue = blue;
    }
    r.startupMs = t.startupMs;
    r.frameMs = Summarize(t.frameMs);
    r.drawMs = Summarize(t.drawMs);
    if (const char* drawing = rt.WindowDrawingUsed()) r.renderer = drawing;
    if (c.cup) {
        const Cup& cup = Cup::Get();
        RunReport::CupPart part;
        for (const Cup::Match& match : cup.matches())
            if (match.played) part.games.push_back(GameNameOf(match.mode));
        part.redWins = cup.Wins(RedTeam);
        part.blueWins = cup.Wins(BlueTeam);
        if (auto w = cup.Winner()) part.winner = *w == RedTeam ? "Red" : "Blue";
        r.cup = part;
    }
    return r;
}

namespace {

constexpr double kDefaultHeadlessSeconds = 600;
// A cup is up to one match per game.
constexpr double kDefaultCupSeconds = 3600;

// The stop signal a headless run has received, or 0. The handler only sets it: the frame loop ends
// the run after its current frame and reports what it did.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

// SIGINT and SIGTERM stop a headless run for as long as it lives; the old handlers come back after.
// A signal the run was started ignoring (SIGINT in a shell's background job) stays ignored.
class StopSignals {
  public:
    StopSignals() {
        gStopSignal = 0;
        struct sigaction stop {};
        stop.sa_handler = OnStopSignal;
        sigemptyset(&stop.sa_mask);
        for (auto [signal, old] : {std::pair{SIGINT, &oldInt_}, std::pair{SIGTERM, &oldTerm_}}) {
            ::sigaction(signal, nullptr, old);
            if (old->sa_handler != SIG_IGN) ::sigaction(signal, &stop, nullptr);
        }
    }
    ~StopSignals() {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static int Received() { return gStopSignal; }

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

int RunHeadless(const CommandLine& c) {
    StopSignals signals;
    Runtime rt(OptionsFrom(c));
    MatchStats::Get().Reset();
    rt.app().drawEveryFrame = c.drawAll;
    if (c.cup && c.autoplay != Autoplay::Visit) {
        Cup::Get().Start(Games(), rt.eng().random);
        rt.OpenMatch(Cup::Get().CurrentGame()->mode, c.players);
    } else if (!c.game.empty() && c.autoplay != Autoplay::Visit) {
        rt.OpenMatch(GameModeOfName(c.game), c.players);
    } else {
        rt.StartAtTitle();
    }
    AutoplayDirector autoplay(rt, c);
    const MenuKeyScript keyScript(c.keys, c.keysAt);
    const double limit = c.seconds.value_or(c.cup ? kDefaultCupSeconds : kDefaultHeadlessSeconds);
    const long long maxFrames = static_cast<long long>(limit * 30 + 0.5);
    const long long shotFrame = c.screenshotAt ? static_cast<long long>(*c.screenshotAt * 30 + 0.5) : -1;
    long long frames = 0;
    bool shotTaken = false;
    RunTimings timings;
    while (frames < maxFrames && !rt.platform().QuitRequested() && !StopSignals::Received()) {
        autoplay.BeforeFrame();
        if (!c.keys.empty() && rt.headless()) keyScript.BeforeFrame(frames, *rt.headless());
        bool shootNow = !c.screenshot.empty() && frames + 1 == shotFrame;
        if (shootNow) rt.app().RequestDraw();
        const bool afterTutorial = MatchStats::Get().tutorialEndSeconds.has_value();
        rt.app().RunFrame(engine::App::kHeadlessFrameTicks);
        timings.AfterFrame(rt.app(), afterTutorial);
        ++frames;
        if (shootNow) shotTaken = rt.SaveScreenshot(c.screenshot);
        if (c.autoplay != Autoplay::None && autoplay.Finished()) break;
    }
    if (const int signal = StopSignals::Received()) {
        // Stopped from outside: the report of the frames that ran, no picture, the shell's exit code.
        if (c.report) std::printf("%s\n", MakeReport(rt, c, frames, timings).ToJson().c_str());
        std::fflush(stdout);
        return 128 + signal;
    }
    if (!c.screenshot.empty() && !shotTaken) {
        rt.app().RequestDraw();
        rt.app().RunFrame(0);  // draws the final picture without moving game time on
        if (!rt.SaveScreenshot(c.screenshot)) return 1;
    }
    if (c.report) std::printf("%s\n", MakeReport(rt, c, frames, timings).ToJson().c_str());
    return 0;
}

int RunWindow(const CommandLine& c) {
    Runtime rt(OptionsFrom(c));
    rt.StartAtTitle();
    // --seconds ends a window run after that much real time (for measuring it); the report covers
    // every frame. Read from the steady clock: the process start time is a file read, too dear a frame.
    const double limitMs = c.seconds ? *c.seconds * 1000 : -1;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    long long frames = 0;
    RunTimings timings;
    while (!rt.platform().QuitRequested()) {
        rt.RunWindowFrame();
        // Taken before the wait for the next frame: the first frame's time is when it was shown.
        if (c.report) timings.AfterFrame(rt.app(), true);
        ++frames;
        rt.WaitForNextFrame();
        if (limitMs >= 0 && elapsedMs() >= limitMs) break;
    }
    if (c.report) std::printf("%s\n", MakeReport(rt, c, frames, timings).ToJson().c_str());
    return 0;
}

}  // namespace

int Main(int argc, char** argv) {
    engine::TuneAllocator();
    std::string error;
    auto cmd = ParseCommandLine(argc, argv, error);
    if (!cmd) {
        std::fprintf(stderr, "tapparty: %s\n\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (cmd->help) {
        std::printf("%s", UsageText());
        return 0;
    }
    // Work started on other threads ends before the program does, whichever way it returns: the
    // statics that work uses are destroyed after main.
    struct BackgroundWork {
        bool sound = false, pictures = false;
        ~BackgroundWork() {
            if (sound) art::SoundBank::Get();
            if (pictures) menus::BackgroundSprite();
        }
    } background;
    try {
        if (!cmd->exportSounds.empty()) return ExportSoundsTo(cmd->exportSounds) ? 0 : 1;
        // Made on other threads while the window opens and the first scene is built.
        art::SoundBank::Prefetch();
        background.sound = true;
        const bool startsAtTitle = !cmd->headless || cmd->game.empty() || cmd->autoplay == Autoplay::Visit;
        if (startsAtTitle) {
            menus::PrefetchArt();
            background.pictures = true;
        }
        return cmd->headless ? RunHeadless(*cmd) : RunWindow(*cmd);
    } catch (const StartupError& e) {
        std::fprintf(stderr, "tapparty: %s\n", e.what());
        return 2;
    } catch (const engine::AssetError& e) {
        // A shipped file that reads only when it is first used (a font cut off after its header).
        std::fprintf(stderr, "tapparty: %s\n", e.what());
        return 2;
    }
}

}  // namespace driver
