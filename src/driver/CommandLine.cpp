/*
 * Turns argv into a CommandLine in two stages and holds the usage text that Main prints for --help
 * or after an error. The first stage reads the words in turn, with small parsers that check the
 * whole text of a number, size or rectangle, so 12abc is refused rather than read as 12. The
 * second stage tests how the options fit together, which has to wait until the words are all read
 * because options may come in any order. The first problem found puts its reason in the error text
 * and ends the parse. Game names come from the catalog.
 */
#include "driver/CommandLine.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "driver/GameCatalog.h"
#include "driver/MenuKeyScript.h"
#include "driver/Runtime.h"

namespace driver {

namespace {

// The longest run a time option may ask for.
constexpr double kMaxSeconds = 24 * 60 * 60;

// A plain decimal number, the whole text: no spaces, no hexadecimal, inf or nan, in [0, kMaxSeconds].
bool ParseSeconds(const char* s, double& out) {
    // strtod by itself skips leading spaces and reads 0x10, inf and nan, so the characters are
    // checked first. An exponent stays allowed: 1e3 gives 1000.
    if (!*s || std::strspn(s, "0123456789.eE+-") != std::strlen(s)) return false;
    char* end = nullptr;
    // strtod sets errno for a value out of range but does not clear it on success, so a value left
    // by an earlier call would look like a failure here.
    errno = 0;
    out = std::strtod(s, &end);
    // Allowed characters can still form no number: 1-2 stops at the minus sign, so end is not at
    // the terminator. 1e5 is a number, but 100000 is over the limit of 86400. Once past the
    // character check, out is written even if the result is false.
    return end && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// Decimal digits only, the whole text, within 64 bits.
bool ParseUInt(const char* s, uint64_t& out) {
    // strtoull accepts a minus sign and wraps the result, so without the digit check -1 would come
    // back as 18446744073709551615.
    if (!*s || std::strspn(s, "0123456789") != std::strlen(s)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s, &end, 10);
    // One more than the 64-bit maximum, 18446744073709551616, passes the digit check and is caught
    // by errno.
    return end && *end == '\0' && errno == 0;
}

// A finite decimal number, the whole text, sign allowed.
bool ParseFloat(const std::string& s, float& out) {
    // The set has no comma, which ParseRect relies on to refuse surplus numbers.
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    // 1e39 has only allowed characters but overflows a float, and is refused here.
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

// "X,Y,W,H": four finite numbers.
bool ParseRect(const std::string& s, std::array<float, 4>& out) {
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The first three numbers must end at a comma and the last runs to the end of the text.
        // 1,2,3 fails because its third number finds no comma; 1,2,3,4,5 fails because its last
        // piece is 4,5, which ParseFloat refuses.
        const size_t comma = i + 1 < out.size() ? s.find(',', start) : s.size();
        if (comma == std::string::npos || !ParseFloat(s.substr(start, comma - start), out[i])) return false;
        start = comma + 1;
    }
    return true;
}

// "WxH", each a whole number of pixels from 64 to 16384.
bool ParseWindow(const std::string& s, int& w, int& h) {
    // Splits at the first x, so in 640x1136x2 the height text is 1136x2 and fails the digit check.
    // An empty side, as in 640x, fails there as well.
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUInt(s.substr(0, x).c_str(), a) || !ParseUInt(s.substr(x + 1).c_str(), b)) return false;
    // The range is tested on the 64-bit values, before the casts, so a huge number cannot turn
    // into a size that looks valid. On failure w and h keep their old values.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// ParseCommandLine takes a negative result as an unknown name, so the modes in the catalog must be
// 0 or more.
int GameModeOfName(const std::string& name) {
    const GameEntry* g = GameNamed(name);
    return g ? g->mode : -1;
}

// "{games}" stands for the games' command-line names.
static const char* UsageWithoutGames() {
    // Only the game names are filled in from a table. The other values here, such as seed 1, 4.5 s
    // and 86400, are plain text and have to be changed by hand together with CommandLine.h and
    // kMaxSeconds.
    return "usage:\n"
           "  tapparty [--lang en|ja] [--data-dir DIR] [--seed N] [--window WxH] [--fullscreen]\n"
           "           [--renderer auto|gpu|software] [--seconds T] [--report]\n"
           "  tapparty --headless [--game {games} --players 1..6 | --cup --players 1..6]\n"
           "           [--autoplay confirm|play|visit] [--seconds T] [--screenshot FILE.png [--screenshot-at "
           "T]]\n"
           "           [--pause-at T] [--keys K,K,... [--keys-at T]] [--report] [--draw-all] [--window WxH]\n"
           "           [--safe-area X,Y,W,H] [--computer-seats [easy|normal|hard]]\n"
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
           "  --cup                 play a cup: every game once, first team to a majority of wins\n"
           "                        (needs --players and --autoplay; visit starts at the title)\n"
           "  --autoplay MODE       confirm: every seat confirms the how-to-play overlay;\n"
           "                        play: then bots play every seat through the real pads;\n"
           "                        visit: title, menus, the match with bots, home, back at game select\n"
           "  --seconds T           stop after T simulated seconds, 0 to 86400 (in a window: T seconds)\n"
           "  --screenshot FILE     save a PNG of the screen (at the end, or at --screenshot-at T)\n"
           "  --pause-at T          with --autoplay play: press the pause button once the match is in play\n"
           "                        after T simulated seconds, and leave the pause view up\n"
           "  --keys K,K,...        press these menu keys one after another, half a second apart: left, "
           "right,\n"
           "                        up, down, enter, space, escape, backspace\n"
           "  --keys-at T           when the first of them is pressed (default 4.5 s, game select shown)\n"
           "  --report              print one JSON line describing the run\n"
           "  --computer-seats [S]  computer players take every seat the players leave (six seats,\n"
           "                        three against three) at strength S, easy, normal (default) or hard\n"
           "  --draw-all            draw every frame headless (for timing the drawing)\n"
           "  --safe-area X,Y,W,H   the device's safe area in pixels (headless)\n"
           "  --physics-debug       draw every collider's outline\n"
           "  --export-sounds DIR   write every sound as a WAV file and exit\n"
           "  --help                this text\n";
}

const char* UsageText() {
    // Built on the first call and kept in a static, so the returned pointer stays valid for later
    // callers.
    static const std::string text = [] {
        std::string t = UsageWithoutGames();
        const std::string mark = "{games}";
        // Replaces the first mark only, and the mark must exist: replace throws when find returns
        // npos. The names come out as tap|quick|darts and so on, in catalog order.
        t.replace(t.find(mark), mark.size(), CommandNameList("|", "|"));
        return t;
    }();
    return text.c_str();
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine c;
    // c.renderer starts as auto, so its value cannot tell an explicit --renderer auto from no
    // option at all; the headless check below needs to know.
    bool rendererGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word as the option's value, whatever it looks like, and moves i onto it
        // so that the loop does not read it again as an option. It captures a and i by reference,
        // so it belongs to this turn of the loop.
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
            // Parsing goes on after --help, so a bad option elsewhere on the line still gives an
            // error instead of the help.
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--report") {
            c.report = true;
        } else if (a == "--cup") {
            c.cup = true;
        } else if (a == "--draw-all") {
            c.drawAll = true;
        } else if (a == "--physics-debug") {
            c.physicsDebug = true;
        } else if (a == "--computer-seats") {
            // The strength is optional: the next word is taken only when it is one.
            ComputerStrength s = ComputerStrength::Normal;
            // The bounds test comes first because argv[argc] is a null pointer. In
            // --computer-seats --report the second word is no strength, so i stays put and the
            // next turn reads it as an option.
            if (i + 1 < argc && ParseStrength(argv[i + 1], s)) ++i;
            c.computerSeats = s;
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
            if (c.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v) || !ParseUInt(v, c.seed)) {
                // When the value is missing, value() has already given the reason, and this
                // general message must not replace it. That works only if the caller passes in an
                // empty error, as Main does.
                if (error.empty()) error = "--seed takes a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            if (!ParseWindow(v, w, h)) {
                error = "--window takes WxH from 64 to 16384 pixels each, e.g. 540x960";
                return std::nullopt;
            }
            c.windowW = w;
            c.windowH = h;
        } else if (a == "--game") {
            if (!value(v)) return std::nullopt;
            c.game = v;
            if (GameModeOfName(c.game) < 0) {
                error = "--game takes " + CommandNameList(", ", " or ");
                return std::nullopt;
            }
        } else if (a == "--players") {
            uint64_t n = 0;
            // The tests run left to right, so n is compared only once it has been parsed. Refusing
            // 0 leaves players == 0 free to mean that the option was not given, which the checks
            // after the loop use.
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
            if (!value(v) || !ParseSeconds(v, d)) {
                if (error.empty()) error = "--seconds takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
            c.seconds = d;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            c.screenshot = v;
            if (c.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (a == "--screenshot-at") {
            double d = 0;
            if (!value(v) || !ParseSeconds(v, d)) {
                if (error.empty()) error = "--screenshot-at takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
            // Kept as an optional, so a time of 0 still counts as given when the checks below ask
            // for it.
            c.screenshotAt = d;
        } else if (a == "--pause-at") {
            double d = 0;
            if (!value(v) || !ParseSeconds(v, d)) {
                if (error.empty()) error = "--pause-at takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
            c.pauseAt = d;
        } else if (a == "--keys") {
            if (!value(v)) return std::nullopt;
            std::optional<std::vector<int>> keys = ParseMenuKeys(v);
            if (!keys) {
                error = "--keys takes a list of left, right, up, down, enter, space, escape, backspace";
                return std::nullopt;
            }
            c.keys = std::move(*keys);
        } else if (a == "--keys-at") {
            double d = 0;
            if (!value(v) || !ParseSeconds(v, d)) {
                if (error.empty()) error = "--keys-at takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
            c.keysAt = d;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            c.safeArea = v;
            std::array<float, 4> r{};
            // r serves only this check; the text itself is kept and parsed again below. Whether it
            // fits the screen cannot be tested yet, since --window may still follow.
            if (!ParseRect(c.safeArea, r) || r[2] <= 0 || r[3] <= 0) {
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
            if (c.exportSounds.empty()) {
                error = "--export-sounds needs a folder";
                return std::nullopt;
            }
        } else {
            // A bare word that no option took as its value ends up here too: there are no
            // positional arguments.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Tested before the --game and --players pairing below, so a cup gets its own messages.
    if (c.cup) {
        if (!c.game.empty()) {
            error = "--cup plays every game: it takes no --game";
            return std::nullopt;
        }
        if (c.players == 0 || c.autoplay == Autoplay::None) {
            error = "--cup needs --players and --autoplay";
            return std::nullopt;
        }
    }
    if (!c.game.empty() && c.players == 0) {
        error = "--game needs --players";
        return std::nullopt;
    }
    // A cup is the one case where a player count stands without a game.
    if (c.game.empty() && c.players != 0 && !c.cup) {
        error = "--players goes with --game";
        return std::nullopt;
    }
    // These mean something only headless (a window run takes --seconds and --report too).
    if (!c.headless) {
        // Picks the first option in this order that was given, so the message names just one. With
        // --game tap --players 2 --autoplay play and no --headless, it is --game. A new option for
        // headless runs only needs a row here.
        const char* headlessOnly = !c.game.empty()                ? "--game"
                                   : c.cup                        ? "--cup"
                                   : c.autoplay != Autoplay::None ? "--autoplay"
                                   : !c.screenshot.empty()        ? "--screenshot"
                                   : c.screenshotAt               ? "--screenshot-at"
                                   : c.pauseAt                    ? "--pause-at"
                                   : !c.keys.empty()              ? "--keys"
                                   : c.drawAll                    ? "--draw-all"
                                   : !c.safeArea.empty()          ? "--safe-area"
                                   : c.computerSeats              ? "--computer-seats"
                                                                  : nullptr;
        if (headlessOnly) {
            error = std::string(headlessOnly) + " needs --headless";
            return std::nullopt;
        }
    }
    if (!c.safeArea.empty()) {
        // Inside the screen the run has: the window size given, or the headless default.
        std::array<float, 4> r{};
        // The result can be ignored: the same text already passed ParseRect in the loop, or the
        // function would have returned there.
        ParseRect(c.safeArea, r);
        // windowH can be read whenever windowW is set, because --window stores both together.
        const engine::Vec2 screen =
            c.windowW ? engine::Vec2{static_cast<float>(*c.windowW), static_cast<float>(*c.windowH)}
                      : RuntimeOptions{}.screen;
        // Touching the edge is allowed. With --window 540x960, the area 0,40,540,920 ends at 40 +
        // 920 = 960 and passes, while 0,41,540,920 ends at 961 and is refused.
        if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > screen.x || r[1] + r[3] > screen.y) {
            error = "--safe-area must lie inside the screen";
            return std::nullopt;
        }
    }
    if (rendererGiven && c.headless) {
        error = "--renderer goes with a window (headless runs draw in software)";
        return std::nullopt;
    }
    // Testing the game is enough: a game without players was refused above, and a cup has had its
    // players checked.
    if (c.autoplay == Autoplay::Visit && c.game.empty() && !c.cup) {
        error = "--autoplay visit needs --game and --players";
        return std::nullopt;
    }
    if (c.pauseAt && c.autoplay != Autoplay::Play) {
        error = "--pause-at goes with --autoplay play";
        return std::nullopt;
    }
    // A time alone would have no file to save to.
    if (c.screenshotAt && c.screenshot.empty()) {
        error = "--screenshot-at goes with --screenshot";
        return std::nullopt;
    }
    return c;
}

}  // namespace driver
