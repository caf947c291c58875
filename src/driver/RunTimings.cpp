/*
 * Takes the start-up time on the first call, then gathers samples past the tutorial; drawMs can be
 * shorter than frameMs.
 */
#include "driver/RunTimings.h"

#include "driver/TimingSummary.h"
#include "engine/App.h"

namespace driver {

void RunTimings::AfterFrame(const engine::App& app, bool afterTutorial) {
    if (!startupMs) startupMs = MsSinceProcessStart();
    if (!afterTutorial) return;
    frameMs.push_back(app.lastFrameMs);
    if (app.DrewLastFrame()) drawMs.push_back(app.lastDrawMs);
}

}  // namespace driver
