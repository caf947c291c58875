/*
 * Plays one match under random touches, a frame at a time at 30 frames to the simulated second,
 * until the time runs out or an invariant breaks. In each pass TouchStorm sends its touches, the
 * harness runs one frame, and MatchWatch then checks what came of it. Growth of the scene history
 * tells that a scene opened, after which both helpers must be told of the new scene before they go
 * on.
 */
#include "storm/StormRun.h"

#include <chrono>
#include <sstream>

#include "driver/GameCatalog.h"
#include "driver/SceneRegistry.h"
#include "engine/scene/SceneManager.h"
#include "match/MatchStats.h"
#include "support/Harness.h"

namespace storm {

bool SceneRegistered(EN_GAME_MODE mode) {
    engine::SceneManager scenes;
    driver::RegisterScenes(scenes);
    return scenes.Has(driver::SceneNameOf(mode));
}

StormResult RunStorm(EN_GAME_MODE mode, int players, double simulatedSeconds, uint64_t seed) {
    const auto wallStart = std::chrono::steady_clock::now();
    StormResult r;
    harness::Options options;
    options.seed = seed;
    harness::Harness h(options);
    MatchStats::Get().Reset();
    h.OpenMatch(mode, players);

    TouchStorm touches(h, mode, players, seed * 7919 + 17);
    MatchWatch watch(h, mode, players);
    const std::string matchScene = driver::SceneNameOf(mode);
    const auto& history = h.eng().scenes.history();
    size_t scenesShown = history.size();
    // The first frame of every start runs without touches; the scene's shape is taken after it.
    bool fresh = true;
    // Half a frame is added so that the cast rounds to the nearest frame: 0.99 s gives 29.7 + 0.5
    // = 30.2, so 30 frames.
    const int frames = static_cast<int>(simulatedSeconds * 30 + 0.5);

    // The loop breaks before its increment, so for a fault found there r.frames is the zero-based
    // number of the frame that broke.
    auto fail = [&](const char* when) {
        std::ostringstream s;
        s << when << " at frame " << r.frames << " (" << r.frames / 30.0 << " s, seed " << seed
          << "), the last touches:\n"
          << touches.RecentLog();
        r.broken = watch.broken();
        r.brokenAt = s.str();
    };

    for (; r.frames < frames; ++r.frames) {
        if (!fresh) touches.BeforeFrame();
        h.RunFrames(1);
        if (history.size() != scenesShown) {
            scenesShown = history.size();
            if (h.scene().name() != matchScene) {
                // Home: on the way back at game select. Open the match again, as the players would.
                watch.AfterFrameOutside();
                ++r.homes;
                h.OpenMatch(mode, players);
                // Opening the match shows scenes too; without this new count the next pass would
                // take them for a restart.
                scenesShown = history.size();
            } else {
                ++r.restarts;
            }
            fresh = true;
            if (!watch.broken().empty()) break;
            // The frame of a scene change still counts towards the simulated time, as continue
            // goes through the increment.
            continue;
        }
        if (fresh) {
            touches.SceneStarted(h.scene());
            watch.SceneStarted();
            fresh = false;
        }
        watch.AfterFrame(touches.FingersDown());
        if (!watch.broken().empty()) break;
    }

    // After a fault no finger is lifted, since each lift adds a line to the log and could push out
    // the touches that led there.
    if (watch.broken().empty()) {
        // Every finger up at the end: nothing may stay held.
        // (A lift that lands on restart or home starts the scene over; there is nothing left to look at.)
        touches.LiftAll();
        h.RunFrames(1);
        // With fresh still set, the last scene's shape was never taken, so there is nothing to
        // compare with.
        if (!fresh && history.size() == scenesShown) watch.AfterFrame(0);
    }
    if (!watch.broken().empty()) fail("broken");
    r.touches = touches.counts();
    r.watch = watch.counts();
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

std::string Summary(EN_GAME_MODE mode, int players, const StormResult& r) {
    std::ostringstream s;
    s << driver::GameNameOf(mode) << " " << players << "p: " << r.frames / 30.0 << " s simulated in "
      << r.wallSeconds << " s; " << r.touches.downs << " downs (";
    for (int a = 0; a < kAimCount; ++a) {
        if (a) s << ", ";
        s << AimName(static_cast<Aim>(a)) << " " << r.touches.downsByAim[static_cast<size_t>(a)];
    }
    s << "), " << r.touches.repeatedDowns << " repeated downs, " << r.touches.strayUps << " stray ups, "
      << r.touches.moves << " moves, up to " << r.touches.maxFingers << " fingers, "
      << r.touches.skilledFrames / 30.0 << " s of bots on the seats; " << r.watch.starts << " starts ("
      << r.restarts << " restarts, " << r.homes << " homes), " << r.watch.pauses << " pauses, "
      << r.watch.results << " results; objects " << r.watch.firstStartObjects << " at start, at most "
      << r.watch.maxObjects << " (" << r.watch.maxOwnObjectsBeyondStart
      << " beyond start besides timed effects, up to " << r.watch.maxTapEffects << " tap effects), up to "
      << r.watch.maxRoutines << " routines; effects of a fixed life: " << r.watch.timedEffects;
    return s.str();
}

}  // namespace storm
