// Fuzzes reading the settings file as the game does at start-up: decrypt the whole file, then decode
// the record from the plaintext. Whatever the bytes, neither may read out of bounds, overflow or hang;
// a record that decodes must write back to a file that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/save/AesCryptography.h"
#include "core/save/GameDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const AesCryptography aes;
    const auto plain = aes.Decrypt(std::span<const uint8_t>(data, size));
    if (!plain) return 0;
    if (plain->size() != size) __builtin_trap();  // the plaintext keeps its padding
    const auto record = GameDataCodec::Decode(*plain);
    if (!record) return 0;
    const auto file = aes.Encrypt(GameDataCodec::Encode(*record));
    const auto again = aes.Decrypt(file);
    if (!again) __builtin_trap();
    const auto reread = GameDataCodec::Decode(*again);
    if (!reread || !(*reread == *record)) __builtin_trap();
    return 0;
}
