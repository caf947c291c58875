#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/party/PartySettings.h"

namespace driver {

enum class Autoplay { None, Confirm, Play, Visit };

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string lang;  // "", "en" or "ja"
    std::string dataDir;
    uint64_t seed = 1;
    std::optional<int> windowW, windowH;
    bool fullscreen = false;
    std::string game;  // tap|quick|darts|race|dome|soccer
    int players = 0;
    Autoplay autoplay = Autoplay::None;
    std::optional<double> seconds;
    std::string screenshot;
    std::optional<double> screenshotAt;
    std::optional<double> pauseAt;
    std::vector<int> keys;  // --keys: menu keys to press, from keysAt on
    double keysAt = 4.5;
    bool report = false;
    bool drawAll = false;
    bool physicsDebug = false;
    std::string safeArea;
    std::string exportSounds;
    std::string renderer = "auto";  // how a window is drawn: auto, gpu or software
    std::optional<ComputerStrength> computerSeats;
    // Headless: a cup of every game with --players, from its first match (play, confirm) or through
    // the menus (visit).
    bool cup = false;
};

// Parses argv; on a bad or unknown option returns nothing and puts the reason in `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
// The game mode of a --game name, or -1.
int GameModeOfName(const std::string& name);

}  // namespace driver
