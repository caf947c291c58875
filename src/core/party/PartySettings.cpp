/*
 * Turns the party settings into text and back. Decoding starts from the defaults and lets each
 * recognised line overwrite one field, so the parsers must leave their output alone when they
 * refuse a value. Both directions take the key names and strength spellings from the same place,
 * which keeps them in step.
 */
#include "core/party/PartySettings.h"

#include <array>

namespace {

constexpr std::string_view kComputerPlayersKey = "computer_players";
constexpr std::string_view kStrengthKey = "computer_strength";

// Carriage return counts as blank so that lines ending in "\r\n" parse too. The result is a view
// into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseOnOff(std::string_view v, bool& out) {
    if (v == "on") return out = true, true;
    if (v == "off") return out = false, true;
    return false;
}

}  // namespace

const char* StrengthName(ComputerStrength s) {
    switch (s) {
        case ComputerStrength::Easy:
            return "easy";
        case ComputerStrength::Hard:
            return "hard";
        // Normal shares the final return with any value outside the enumerators.
        case ComputerStrength::Normal:
            break;
    }
    return "normal";
}

// Compares with StrengthName's own spellings; a new strength must also join this list to be
// readable.
bool ParseStrength(std::string_view name, ComputerStrength& out) {
    for (ComputerStrength s : {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard}) {
        if (name == StrengthName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

std::string EncodePartySettings(const PartySettings& s) {
    std::string out;
    out += std::string(kComputerPlayersKey) + "=" + (s.computerPlayers ? "on" : "off") + "\n";
    out += std::string(kStrengthKey) + "=" + StrengthName(s.strength) + "\n";
    return out;
}

PartySettings DecodePartySettings(std::string_view text) {
    PartySettings s;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline needs its own case: npos + 1 wraps to 0, and the loop
        // would take the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // Splits at the first '=', so "computer_strength=hard=1" has the value "hard=1", which
        // matches no strength.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        if (key == kComputerPlayersKey) {
            // The result is not needed: a refused value leaves the field as it was, so a repeated
            // key ends with its last valid value.
            ParseOnOff(value, s.computerPlayers);
        } else if (key == kStrengthKey) {
            ParseStrength(value, s.strength);
        }
    }
    return s;
}
