#pragma once
// The one-line JSON report of a run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/TimingSummary.h"

namespace driver {

struct RunReport {
    std::vector<std::string> scenes;
    std::optional<std::string> game;
    std::optional<int> players;
    // The seats computer players took, only in a run with computer seats.
    std::optional<std::vector<int>> computerSeats;
    unsigned long long seed = 1;
    long long frames = 0;
    double simSeconds = 0;
    std::optional<double> tutorialEndSeconds;
    std::optional<double> clearSeconds;
    int resultViews = 0;
    std::optional<std::string> winner;
    std::optional<int> red, blue;
    std::map<std::string, int> se;
    // Process start to the end of the first frame (drawn when the run draws every frame).
    std::optional<double> startupMs;
    // CPU milliseconds of the frames after the tutorial, and of the drawing of those that were drawn.
    std::optional<TimingSummary> frameMs, drawMs;
    // How a window was drawn ("gpu" or "software"); headless reports leave it out.
    std::optional<std::string> renderer;
    // Only in a run of the cup (--cup): the games whose match ended, in order, and the cup's standing.
    struct CupPart {
        std::vector<std::string> games;
        int redWins = 0;
        int blueWins = 0;
        std::optional<std::string> winner;  // null while undecided or when tied
    };
    std::optional<CupPart> cup;

    std::string ToJson() const;
};

std::string JsonEscape(const std::string& s);

}  // namespace driver
