// Fuzzes the record's decoder on plaintexts directly (through the cipher almost every input is noise
// that fails on its first byte), and the cipher's round trip on them: any plaintext, encrypted and
// decrypted, comes back with only zero padding added, and decodes as the plaintext itself does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/save/AesCryptography.h"
#include "core/save/GameDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> plain(data, size);
    const auto record = GameDataCodec::Decode(plain);
    if (record) {
        const auto reread = GameDataCodec::Decode(GameDataCodec::Encode(*record));
        if (!reread || !(*reread == *record)) __builtin_trap();
    }

    const AesCryptography aes;
    const auto file = aes.Encrypt(plain);
    if (file.size() % 32 != 0 || file.size() < size) __builtin_trap();
    const auto back = aes.Decrypt(file);
    if (!back || back->size() != file.size()) __builtin_trap();
    if (!std::equal(plain.begin(), plain.end(), back->begin())) __builtin_trap();
    if (!std::all_of(back->begin() + static_cast<std::ptrdiff_t>(size), back->end(),
                     [](uint8_t b) { return b == 0; }))
        __builtin_trap();
    // Padding follows the map, so the file decodes as its plaintext did (a plaintext that ends inside
    // the map may decode once zeros follow; zeros are valid small numbers).
    const auto fromFile = GameDataCodec::Decode(*back);
    if (record && (!fromFile || !(*fromFile == *record))) __builtin_trap();
    return 0;
}
