#pragma once
// The party settings of our own, kept in party.ini beside PDATA.bin (whose record is fixed byte for
// byte): plain `key=value` lines. Reading is lenient: an unknown key, a bad value or a bad line is
// passed over and the default kept, so an old, newer or hand-edited file never stops the game.
#include <string>
#include <string_view>

enum class ComputerStrength { Easy, Normal, Hard };

struct PartySettings {
    bool computerPlayers = false;  // computer players in the seats no person takes
    ComputerStrength strength = ComputerStrength::Normal;

    bool operator==(const PartySettings&) const = default;
};

// "easy", "normal", "hard": as the file and the command line spell them.
const char* StrengthName(ComputerStrength s);
// The strength spelt `name`, or false when `name` is none of them.
bool ParseStrength(std::string_view name, ComputerStrength& out);

// The file's text: one `key=value` line per setting.
std::string EncodePartySettings(const PartySettings& s);
// The settings in `text`; the defaults for anything missing or unreadable.
PartySettings DecodePartySettings(std::string_view text);
