// The game in a browser page. The browser owns the loop: every animation frame runs the game's next
// frame (or, for tests, a fixed number of simulated frames) and returns. The page turns its address
// into command-line options (web/shell/page.js), so a page run takes the headless driver's options:
// a game and a player count, autoplay, a seed, a time cap and the report. The page also hears when a
// match is under way, to keep the screen awake.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver/Autoplay.h"
#include "driver/CommandLine.h"
#include "driver/Main.h"
#include "driver/RunReport.h"
#include "driver/RunTimings.h"
#include "driver/Runtime.h"
#include "match/MatchStats.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"

namespace {

struct BrowserRun {
    driver::CommandLine cmd;
    int fast = 0;  // 0: real time; N: N simulated frames of 1/30 s per browser frame
    std::unique_ptr<driver::Runtime> runtime;
    std::unique_ptr<driver::AutoplayDirector> autoplay;
    long long frames = 0;
    long long maxFrames = -1;
    double lastFrameMs = -1;
    bool ended = false;
    driver::RunTimings timings;
    int matchRunning = -1;  // as last told to the page; -1 before the first frame
};

std::unique_ptr<BrowserRun> gRun;

// clang-format off
// The report for whoever watches the page (a test): the console, Module.tpReport, then the title.
EM_JS(void, ShowReport, (const char* json), {
    var text = UTF8ToString(json);
    Module.tpReport = text;
    console.log(text);
    document.title = 'tapparty: done';
});
// A match runs from its how-to-play overlay to its result view, and not while paused.
EM_JS(void, TellMatchRunning, (int running), {
    if (Module.tpMatchRunning) Module.tpMatchRunning(!!running);
});
// clang-format on

bool MatchRunning(driver::Runtime& rt) {
    engine::Scene& scene = rt.eng().scenes.active();
    if (!scene.FindObjectOfType<ControllerScript>() || !(rt.eng().time.timeScale > 0)) return false;
    const DialogScript* dialog = scene.FindObjectOfType<DialogScript>();
    return !(dialog && dialog->ResultObj && dialog->ResultObj->activeInHierarchy());
}

// Where a run with a report stops: the time cap, the autoplay's end, or, when people play a match,
// its result buttons. Without a report nothing stops: the bots leave the match to the players.
bool RunOver(BrowserRun& r) {
    if (r.runtime->platform().QuitRequested()) return true;
    if (r.cmd.seconds) {
        // Simulated frames count exactly as headless; real-time ones by the clock they ran on.
        if (r.fast > 0 ? r.frames >= r.maxFrames : r.runtime->eng().time.unscaledTime() >= *r.cmd.seconds)
            return true;
    }
    if (r.cmd.autoplay != driver::Autoplay::None) return r.autoplay->Finished();
    return !r.cmd.game.empty() && driver::MatchResultButtonsShown(*r.runtime);
}

void EndRun(BrowserRun& r) {
    r.ended = true;
    const std::string json = driver::MakeReport(*r.runtime, r.cmd, r.frames, r.timings).ToJson();
    ShowReport(json.c_str());
    emscripten_cancel_main_loop();
}

// The report's figures by the browser's clock: start-up from the page's navigation (performance.now()
// counts from there) to the end of the first drawn frame, then the frames after the tutorial (kept
// only for a report: a party's evening of frames would grow without end).
void AfterFrame(BrowserRun& r, bool afterTutorial) {
    engine::App& app = r.runtime->app();
    if (!r.timings.startupMs && app.DrewLastFrame()) r.timings.startupMs = emscripten_get_now();
    if (r.cmd.report && r.timings.startupMs) r.timings.AfterFrame(app, afterTutorial);
    const int running = MatchRunning(*r.runtime) ? 1 : 0;
    if (running != r.matchRunning) {
        r.matchRunning = running;
        TellMatchRunning(running);
    }
}

void OneFrame(BrowserRun& r, int64_t ticks) {
    if (r.autoplay) r.autoplay->BeforeFrame();
    const bool afterTutorial = MatchStats::Get().tutorialEndSeconds.has_value();
    r.runtime->app().RunFrame(ticks);
    ++r.frames;
    AfterFrame(r, afterTutorial);
}

void BrowserFrame() {
    BrowserRun& r = *gRun;
    if (r.ended) return;
    engine::App& app = r.runtime->app();
    if (r.fast > 0) {
        // Only the last of the batch is drawn: the page shows one picture per browser frame anyway.
        for (int i = 0; i < r.fast && !r.ended; ++i) {
            if (i + 1 == r.fast) app.RequestDraw();
            OneFrame(r, engine::App::kHeadlessFrameTicks);
            if (r.cmd.report && RunOver(r)) EndRun(r);
        }
        return;
    }
    // Animation frames come at the display's rate (60, 120 Hz); the game runs at its own.
    const double now = emscripten_get_now();
    const int fps = r.runtime->eng().time.targetFrameRate > 0 ? r.runtime->eng().time.targetFrameRate : 30;
    constexpr double kEarlyMs = 4;  // a frame that comes a little early still counts as due
    if (r.lastFrameMs >= 0 && now - r.lastFrameMs < 1000.0 / fps - kEarlyMs) return;
    r.lastFrameMs = now;
    if (r.autoplay) r.autoplay->BeforeFrame();
    const bool afterTutorial = MatchStats::Get().tutorialEndSeconds.has_value();
    app.RunFrameRealTime();
    ++r.frames;
    AfterFrame(r, afterTutorial);
    if (r.cmd.report && RunOver(r)) EndRun(r);
}

// The page's options, less the browser's own --fast N, parsed as the headless driver's: the browser
// always has its window, but takes autoplay, the time cap and the report like a headless run.
bool ParseOptions(int argc, char** argv, BrowserRun& r) {
    std::vector<std::string> args{"tapparty", "--headless"};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fast" && i + 1 < argc) {
            r.fast = std::atoi(argv[++i]);
            if (r.fast < 1 || r.fast > 1000) {
                std::fprintf(stderr, "tapparty: fast takes 1 to 1000 frames\n");
                return false;
            }
            continue;
        }
        args.push_back(a);
    }
    std::vector<char*> ptrs;
    for (auto& a : args) ptrs.push_back(a.data());
    std::string error;
    auto cmd = driver::ParseCommandLine(static_cast<int>(ptrs.size()), ptrs.data(), error);
    if (!cmd) {
        std::fprintf(stderr, "tapparty: %s\n", error.c_str());
        return false;
    }
    r.cmd = *cmd;
    r.cmd.headless = false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    gRun = std::make_unique<BrowserRun>();
    BrowserRun& r = *gRun;
    if (!ParseOptions(argc, argv, r)) return 2;
    r.runtime = std::make_unique<driver::Runtime>(driver::OptionsFrom(r.cmd));
    MatchStats::Get().Reset();
    if (r.fast > 0) r.runtime->app().drawEveryFrame = false;
    if (!r.cmd.game.empty() && r.cmd.autoplay != driver::Autoplay::Visit) {
        r.runtime->OpenMatch(driver::GameModeOfName(r.cmd.game), r.cmd.players);
    } else {
        r.runtime->StartAtTitle();
    }
    if (r.cmd.autoplay != driver::Autoplay::None)
        r.autoplay = std::make_unique<driver::AutoplayDirector>(*r.runtime, r.cmd);
    if (r.cmd.seconds) r.maxFrames = static_cast<long long>(*r.cmd.seconds * 30 + 0.5);
    // Keeps the run alive after main returns; the browser calls BrowserFrame from now on.
    emscripten_set_main_loop(BrowserFrame, 0, false);
    return 0;
}
