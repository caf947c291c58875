// tapparty-save: reads and writes the game's settings file with a given key and IV.
//   tapparty-save decode FILE --key K --iv IV    prints the record as one line of JSON
//   tapparty-save encode --key K --iv IV FILE    writes the record given as that JSON on stdin
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "RecordJson.h"
#include "core/save/AtomicFileWriter.h"
#include "core/save/FileReader.h"
#include "core/save/GameDataCodec.h"
#include "core/save/Rijndael256.h"

namespace {

constexpr int kUnreadable = 1;
constexpr int kBadArguments = 2;
// A record's JSON is about 80 bytes; room for any spacing a person types, and no more.
constexpr size_t kMaxInput = 4096;

const char* const kUsage =
    "usage: tapparty-save decode FILE --key K --iv IV\n"
    "       tapparty-save encode --key K --iv IV FILE   (record as JSON on standard input)\n"
    "K and IV: the game's build settings, 32 bytes each.\n"
    "decode prints {\"SoundMute\":false,\"ZenmenAdCt\":6,\"ReviewCt\":20,\"TutorialOFFFlg\":false}\n"
    "or \"unreadable\" and exits 1; encode exits 1 when the input or the write fails;\n"
    "bad arguments exit 2.\n";

struct Arguments {
    std::string command;
    std::string file;
    Rijndael256::Key key{};
    Rijndael256::Block iv{};
};

// The texts' bytes are the key and the IV, as in the game.
bool ToBytes(const std::string& text, std::array<uint8_t, 32>& out) {
    if (text.size() != out.size()) return false;
    std::copy(text.begin(), text.end(), out.begin());
    return true;
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Arguments a;
    a.command = argv[1];
    if (a.command != "decode" && a.command != "encode") return std::nullopt;
    std::optional<std::string> key, iv, file;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--key" || arg == "--iv") {
            auto& slot = arg == "--key" ? key : iv;
            if (slot || i + 1 >= argc) return std::nullopt;
            slot = argv[++i];
        } else if (!file && !(arg.size() > 1 && arg[0] == '-')) {
            file = arg;
        } else {
            return std::nullopt;
        }
    }
    if (!key || !iv || !file || file->empty()) return std::nullopt;
    if (!ToBytes(*key, a.key) || !ToBytes(*iv, a.iv)) return std::nullopt;
    a.file = *file;
    return a;
}

int Decode(const Arguments& a) {
    std::optional<GameDataClass> record;
    const FileRead file = FileReader().Read(a.file);
    if (file.ok()) {
        if (auto plainText = Rijndael256::DecryptCbc(a.key, a.iv, file.bytes))
            record = GameDataCodec::Decode(*plainText);
    } else {
        std::cerr << "tapparty-save: " << a.file << ": " << file.Reason() << "\n";
    }
    if (!record) {
        std::cout << "unreadable\n";
        return kUnreadable;
    }
    std::cout << RecordJson::Format(*record) << "\n";
    return 0;
}

// Reads standard input up to `cap` bytes; false when there is more.
bool ReadInput(size_t cap, std::string& out) {
    std::vector<char> chunk(4096);
    while (std::cin.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || std::cin.gcount() > 0) {
        out.append(chunk.data(), static_cast<size_t>(std::cin.gcount()));
        if (out.size() > cap) return false;
    }
    return true;
}

int Encode(const Arguments& a) {
    std::string input;
    if (!ReadInput(kMaxInput, input)) {
        std::cerr << "tapparty-save: the record on standard input is longer than " << kMaxInput << " bytes\n";
        return 1;
    }
    std::string error;
    auto record = RecordJson::Parse(input, error);
    if (!record) {
        std::cerr << "tapparty-save: " << error << "\n";
        return 1;
    }
    auto cipherText = Rijndael256::EncryptCbcZeroPadded(a.key, a.iv, GameDataCodec::Encode(*record));
    AtomicFileWriter writer;
    if (!writer.Write(a.file, cipherText)) {
        std::cerr << "tapparty-save: cannot write " << a.file << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = ParseArguments(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return kBadArguments;
    }
    return args->command == "decode" ? Decode(*args) : Encode(*args);
}
