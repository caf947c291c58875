#include "driver/RunReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace driver {

std::string JsonEscape(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", std::round(v * 1000) / 1000);
    return buf;
}
std::string Timing(const TimingSummary& t) {
    return "{\"median\":" + Num(t.median) + ",\"p99\":" + Num(t.p99) + ",\"max\":" + Num(t.max) + "}";
}
template <class T, class F>
std::string Opt(const std::optional<T>& v, F fmt) {
    return v ? fmt(*v) : "null";
}
}  // namespace

std::string RunReport::ToJson() const {
    std::ostringstream o;
    o << "{\"scenes\":[";
    for (size_t i = 0; i < scenes.size(); ++i) o << (i ? "," : "") << JsonEscape(scenes[i]);
    o << "],\"game\":" << Opt(game, JsonEscape);
    o << ",\"players\":" << Opt(players, [](int v) { return std::to_string(v); });
    if (computerSeats) {
        o << ",\"computer_seats\":[";
        for (size_t i = 0; i < computerSeats->size(); ++i) o << (i ? "," : "") << (*computerSeats)[i];
        o << "]";
    }
    o << ",\"seed\":" << seed << ",\"frames\":" << frames << ",\"sim_seconds\":" << Num(simSeconds);
    o << ",\"tutorial_end_s\":" << Opt(tutorialEndSeconds, Num);
    o << ",\"clear_s\":" << Opt(clearSeconds, Num);
    o << ",\"result_views\":" << resultViews;
    o << ",\"winner\":" << Opt(winner, JsonEscape);
    o << ",\"red\":" << Opt(red, [](int v) { return std::to_string(v); });
    o << ",\"blue\":" << Opt(blue, [](int v) { return std::to_string(v); });
    o << ",\"se\":{";
    bool first = true;
    for (auto& [k, n] : se) {
        o << (first ? "" : ",") << JsonEscape(k) << ":" << n;
        first = false;
    }
    o << "}";
    o << ",\"startup_ms\":" << Opt(startupMs, Num);
    o << ",\"frame_ms\":" << Opt(frameMs, Timing);
    o << ",\"draw_ms\":" << Opt(drawMs, Timing);
    if (renderer) o << ",\"renderer\":" << JsonEscape(*renderer);
    if (cup) {
        o << ",\"cup\":{\"games\":[";
        for (size_t i = 0; i < cup->games.size(); ++i) o << (i ? "," : "") << JsonEscape(cup->games[i]);
        o << "],\"red_wins\":" << cup->redWins << ",\"blue_wins\":" << cup->blueWins
          << ",\"winner\":" << Opt(cup->winner, JsonEscape) << "}";
    }
    o << "}";
    return o.str();
}

}  // namespace driver
