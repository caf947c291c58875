#pragma once
// The cipher of the settings file: Rijndael with a 256-bit key and a 256-bit block, CBC, zero
// padding, with the key and initialisation vector of this build. Holds no state; every call sets
// up its own cipher.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class AesCryptography {
  public:
    static constexpr int KeySize = 256;    // bits
    static constexpr int BlockSize = 256;  // bits

    // The ciphertext of `binData` extended with zeros to a whole number of 32-byte blocks.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> binData) const;
    // The plaintext with its padding zeros, as long as `binData`; nothing when `binData` is not a
    // whole number of blocks.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> binData) const;

  private:
    // Build settings. Kept out of this header on purpose, and never to be printed, logged or shown.
    static const char* const AesKey;
    static const char* const AesInitVector;
};
