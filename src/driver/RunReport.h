#pragma once
// The one-line JSON report of a headless run.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace driver {

struct RunReport {
    std::vector<std::string> scenes;
    std::optional<std::string> game;
    std::optional<int> players;
    unsigned long long seed = 1;
    long long frames = 0;
    double simSeconds = 0;
    std::optional<double> tutorialEndSeconds;
    std::optional<double> clearSeconds;
    int resultViews = 0;
    std::optional<std::string> winner;
    std::optional<int> red, blue;
    std::map<std::string, int> se;

    std::string ToJson() const;
};

std::string JsonEscape(const std::string& s);

}  // namespace driver
