/*
 * Hands the build's key and initialisation vector to the Rijndael256 routines. Both texts are
 * checked at compile time and copied into byte arrays for each call. Encrypt and Decrypt use the
 * same pair, so a file can be read back only by a build with the settings that wrote it.
 */
#include "core/save/AesCryptography.h"

#include <algorithm>
#include <string_view>

#include "core/save/Rijndael256.h"

namespace {

// The build settings must be 32 ASCII letters and digits each: their bytes are the key and the IV.
constexpr bool IsKeyText(std::string_view text) {
    if (text.size() != Rijndael256::kKeyBytes) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}
static_assert(IsKeyText(TP_AES_KEY), "TP_AES_KEY must be 32 ASCII letters and digits");
static_assert(IsKeyText(TP_AES_IV), "TP_AES_IV must be 32 ASCII letters and digits");
// Ties the header's sizes in bits to the cipher's sizes in bytes: 256 = 8 * 32.
static_assert(AesCryptography::KeySize == 8 * Rijndael256::kKeyBytes);
static_assert(AesCryptography::BlockSize == 8 * Rijndael256::kBlockBytes);

// Copies 32 bytes without looking for a terminator, so `text` must be at least that long; the
// checks above ensure it.
std::array<uint8_t, 32> BytesOf(const char* text) {
    std::array<uint8_t, 32> bytes{};
    std::copy_n(reinterpret_cast<const uint8_t*>(text), bytes.size(), bytes.begin());
    return bytes;
}

}  // namespace

const char* const AesCryptography::AesKey = TP_AES_KEY;
const char* const AesCryptography::AesInitVector = TP_AES_IV;

std::vector<uint8_t> AesCryptography::Encrypt(std::span<const uint8_t> binData) const {
    return Rijndael256::EncryptCbcZeroPadded(BytesOf(AesKey), BytesOf(AesInitVector), binData);
}

// Zero padding carries no length, so the caller must find the end itself, as GameDataCodec::Decode
// does by stopping after its map.
std::optional<std::vector<uint8_t>> AesCryptography::Decrypt(std::span<const uint8_t> binData) const {
    return Rijndael256::DecryptCbc(BytesOf(AesKey), BytesOf(AesInitVector), binData);
}
