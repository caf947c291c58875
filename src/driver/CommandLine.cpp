#include "driver/CommandLine.h"

#include <cstdlib>
#include <cstring>

namespace driver {

namespace {
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s && out >= 0;
}

bool ParseUInt(const char* s, uint64_t& out) {
    if (!*s) return false;
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    return end && *end == '\0' && s[0] != '-';
}
}  // namespace

int GameModeOfName(const std::string& name) {
    static const char* names[] = {"tap", "quick", "darts", "race", "dome", "soccer"};
    for (int i = 0; i < 6; ++i)
        if (name == names[i]) return i;
    return -1;
}

const char* UsageText() {
    return "usage:\n"
           "  tapparty [--lang en|ja] [--data-dir DIR] [--seed N] [--window WxH] [--fullscreen]\n"
           "           [--renderer auto|gpu|software] [--seconds T] [--report]\n"
           "  tapparty --headless [--game tap|quick|darts|race|dome|soccer --players 1..6]\n"
           "           [--autoplay confirm|play|visit] [--seconds T] [--screenshot FILE.png [--screenshot-at "
           "T]]\n"
           "           [--pause-at T] [--report] [--draw-all] [--window WxH] [--safe-area X,Y,W,H]\n"
           "  tapparty --export-sounds DIR\n"
           "\n"
           "options:\n"
           "  --lang en|ja          language of the texts (default: the system's)\n"
           "  --data-dir DIR        folder of the settings file (default: the user's data folder)\n"
           "  --seed N              seed of the random numbers (default 1)\n"
           "  --window WxH          window size in pixels; headless: the screen size (default 640x1136)\n"
           "  --fullscreen          start in fullscreen (F11 toggles)\n"
           "  --renderer MODE       how the window is drawn: gpu, by the graphics card through SDL's\n"
           "                        renderer; software, by the game's own pixel loops into the window;\n"
           "                        auto (default): gpu on a real graphics card, software without one\n"
           "                        (a software OpenGL such as llvmpipe counts as none); --report names\n"
           "                        the one used. Headless runs always draw in software\n"
           "  --headless            run without a window, at exactly 30 frames per simulated second\n"
           "  --game NAME           open that game's match directly (needs --players)\n"
           "  --players N           number of players, 1 to 6\n"
           "  --autoplay MODE       confirm: every seat confirms the how-to-play overlay;\n"
           "                        play: then bots play every seat through the real pads;\n"
           "                        visit: title, menus, the match with bots, home, back at game select\n"
           "  --seconds T           stop after T simulated seconds (in a window: T seconds)\n"
           "  --screenshot FILE     save a PNG of the screen (at the end, or at --screenshot-at T)\n"
           "  --pause-at T          with --autoplay play: press the pause button once the match is in play\n"
           "                        after T simulated seconds, and leave the pause view up\n"
           "  --report              print one JSON line describing the run\n"
           "  --draw-all            draw every frame headless (for timing the drawing)\n"
           "  --safe-area X,Y,W,H   the device's safe area in pixels (headless)\n"
           "  --physics-debug       draw every collider's outline\n"
           "  --export-sounds DIR   write every sound as a WAV file and exit\n"
           "  --help                this text\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine c;
    bool rendererGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) -> bool {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--report") {
            c.report = true;
        } else if (a == "--draw-all") {
            c.drawAll = true;
        } else if (a == "--physics-debug") {
            c.physicsDebug = true;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            c.lang = v;
            if (c.lang != "en" && c.lang != "ja") {
                error = "--lang takes en or ja";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            c.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v) || !ParseUInt(v, c.seed)) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                error = "--window takes WxH, e.g. 540x960";
                return std::nullopt;
            }
            c.windowW = w;
            c.windowH = h;
        } else if (a == "--game") {
            if (!value(v)) return std::nullopt;
            c.game = v;
            if (GameModeOfName(c.game) < 0) {
                error = "--game takes tap, quick, darts, race, dome or soccer";
                return std::nullopt;
            }
        } else if (a == "--players") {
            uint64_t n = 0;
            if (!value(v) || !ParseUInt(v, n) || n < 1 || n > 6) {
                if (error.empty()) error = "--players takes 1 to 6";
                return std::nullopt;
            }
            c.players = static_cast<int>(n);
        } else if (a == "--autoplay") {
            if (!value(v)) return std::nullopt;
            std::string m = v;
            if (m == "confirm") {
                c.autoplay = Autoplay::Confirm;
            } else if (m == "play") {
                c.autoplay = Autoplay::Play;
            } else if (m == "visit") {
                c.autoplay = Autoplay::Visit;
            } else {
                error = "--autoplay takes confirm, play or visit";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            double d = 0;
            if (!value(v) || !ParseDouble(v, d)) {
                if (error.empty()) error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
            c.seconds = d;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            c.screenshot = v;
        } else if (a == "--screenshot-at") {
            double d = 0;
            if (!value(v) || !ParseDouble(v, d)) {
                if (error.empty()) error = "--screenshot-at takes a number of seconds";
                return std::nullopt;
            }
            c.screenshotAt = d;
        } else if (a == "--pause-at") {
            double d = 0;
            if (!value(v) || !ParseDouble(v, d)) {
                if (error.empty()) error = "--pause-at takes a number of seconds";
                return std::nullopt;
            }
            c.pauseAt = d;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            c.safeArea = v;
            float x, y, w, h;
            char extra;
            if (std::sscanf(v, "%f,%f,%f,%f%c", &x, &y, &w, &h, &extra) != 4 || w <= 0 || h <= 0) {
                error = "--safe-area takes X,Y,W,H in pixels";
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            c.renderer = v;
            if (c.renderer != "auto" && c.renderer != "gpu" && c.renderer != "software") {
                error = "--renderer takes auto, gpu or software";
                return std::nullopt;
            }
            rendererGiven = true;
        } else if (a == "--export-sounds") {
            if (!value(v)) return std::nullopt;
            c.exportSounds = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!c.game.empty() && c.players == 0) {
        error = "--game needs --players";
        return std::nullopt;
    }
    if (c.game.empty() && c.players != 0) {
        error = "--players goes with --game";
        return std::nullopt;
    }
    if (rendererGiven && c.headless) {
        error = "--renderer goes with a window (headless runs draw in software)";
        return std::nullopt;
    }
    if (c.autoplay != Autoplay::None && !c.headless) {
        error = "--autoplay needs --headless";
        return std::nullopt;
    }
    if (c.autoplay == Autoplay::Visit && c.game.empty()) {
        error = "--autoplay visit needs --game and --players";
        return std::nullopt;
    }
    if (c.pauseAt && c.autoplay != Autoplay::Play) {
        error = "--pause-at goes with --autoplay play";
        return std::nullopt;
    }
    if (c.screenshotAt && c.screenshot.empty()) {
        error = "--screenshot-at goes with --screenshot";
        return std::nullopt;
    }
    return c;
}

}  // namespace driver
