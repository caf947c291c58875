/*
 * Writes a run's results as one line of JSON, appended piece by piece in a fixed order. Text goes
 * through JsonEscape, which also adds the quotes, and fractional values go through Num. Opt
 * chooses between a value's formatter and null. Unset values show as null, except that
 * computer_seats, renderer and cup are left out altogether, so a reader must allow for both.
 */
#include "driver/RunReport.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace driver {

std::string JsonEscape(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that the bytes of UTF-8 text from 0x80 up pass through unchanged; where char is
    // signed they would be negative and be taken for control characters.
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
    // 1.23456 is written as 1.235, and 2 as 2.000.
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

// Built as a string: the browser build has no C++ streams (their locale machinery is a tenth of its
// download).
std::string RunReport::ToJson() const {
    const auto number = [](auto v) { return std::to_string(v); };
    std::string o = "{\"scenes\":[";
    for (size_t i = 0; i < scenes.size(); ++i) o += (i ? "," : "") + JsonEscape(scenes[i]);
    o += "],\"game\":" + Opt(game, JsonEscape);
    o += ",\"players\":" + Opt(players, number);
    if (computerSeats) {
        o += ",\"computer_seats\":[";
        for (size_t i = 0; i < computerSeats->size(); ++i) o += (i ? "," : "") + number((*computerSeats)[i]);
        o += "]";
    }
    o +=
        ",\"seed\":" + number(seed) + ",\"frames\":" + number(frames) + ",\"sim_seconds\":" + Num(simSeconds);
    o += ",\"tutorial_end_s\":" + Opt(tutorialEndSeconds, Num);
    o += ",\"clear_s\":" + Opt(clearSeconds, Num);
    o += ",\"result_views\":" + number(resultViews);
    o += ",\"winner\":" + Opt(winner, JsonEscape);
    o += ",\"red\":" + Opt(red, number);
    o += ",\"blue\":" + Opt(blue, number);
    o += ",\"se\":{";
    bool first = true;
    // The map is walked in key order, so equal counts give equal text; with no index here, first
    // decides where the commas go.
    for (auto& [k, n] : se) {
        o += (first ? "" : ",") + JsonEscape(k) + ":" + number(n);
        first = false;
    }
    o += "}";
    o += ",\"startup_ms\":" + Opt(startupMs, Num);
    o += ",\"frame_ms\":" + Opt(frameMs, Timing);
    o += ",\"draw_ms\":" + Opt(drawMs, Timing);
    if (renderer) o += ",\"renderer\":" + JsonEscape(*renderer);
    if (cup) {
        o += ",\"cup\":{\"games\":[";
        for (size_t i = 0; i < cup->games.size(); ++i) o += (i ? "," : "") + JsonEscape(cup->games[i]);
        o += "],\"red_wins\":" + number(cup->redWins) + ",\"blue_wins\":" + number(cup->blueWins) +
             ",\"winner\":" + Opt(cup->winner, JsonEscape) + "}";
    }
    o += "}";
    return o;
}

}  // namespace driver
