#pragma once
// The frame times a headless run collects for its report.
#include <optional>
#include <vector>

namespace engine {
class App;
}

namespace driver {

struct RunTimings {
    std::optional<double> startupMs;      // process start to the end of the first frame
    std::vector<double> frameMs, drawMs;  // frames after the tutorial; the drawing of those drawn

    // Called after every frame with whether the tutorial had ended before the frame began (a frame in
    // which it ends is still partly the tutorial's).
    void AfterFrame(const engine::App& app, bool afterTutorial);
};

}  // namespace driver
