// Writes the seed corpus of the fuzz targets into DIR: DIR/file holds settings files as the game
// writes them, DIR/record their plaintexts, one for each of a few records (fresh, muted, counters at
// their edges, every flag set); DIR/reader the same files behind the reader target's header (the
// game's cap, reads of 64, interrupted, 7 and 255 bytes).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/save/AesCryptography.h"
#include "core/save/GameDataCodec.h"

namespace {

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_save_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "file");
    std::filesystem::create_directories(dir / "record");
    std::filesystem::create_directories(dir / "reader");

    std::vector<GameDataClass> records;
    GameDataClass fresh;
    fresh.ReviewCt = 20;
    fresh.ZenmenAdCt = 6;
    records.push_back(fresh);
    GameDataClass muted = fresh;
    muted.SoundMute = true;
    muted.TutorialOFFFlg = true;
    records.push_back(muted);
    for (int32_t v : {-1, 0, 1, 127, 128, -32, -33, 255, 65535, -32768, std::numeric_limits<int32_t>::max(),
                      std::numeric_limits<int32_t>::min()}) {
        GameDataClass r = fresh;
        r.ReviewCt = v;
        r.ZenmenAdCt = -v;
        records.push_back(r);
    }

    const AesCryptography aes;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<uint8_t> plain = GameDataCodec::Encode(records[i]);
        const std::string name = "seed" + std::to_string(i);
        const std::vector<uint8_t> file = aes.Encrypt(plain);
        std::vector<uint8_t> readerInput{0x00, 0x10, 64, 0, 7, 255};
        readerInput.insert(readerInput.end(), file.begin(), file.end());
        if (!WriteBytes(dir / "file" / name, file) || !WriteBytes(dir / "record" / name, plain) ||
            !WriteBytes(dir / "reader" / name, readerInput)) {
            std::fprintf(stderr, "make_save_seeds: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    std::printf("%zu seed files and records in %s\n", records.size(), dir.c_str());
    return 0;
}
