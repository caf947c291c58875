#pragma once
// Rijndael with a 32-byte block and a 32-byte key (14 rounds), and the CBC mode with zero padding
// that the settings file uses. This is not AES: AES fixes the block at 16 bytes. Needs nothing but
// the standard library, so the save-file tool can build it too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class Rijndael256 {
  public:
    static constexpr size_t kBlockBytes = 32;
    static constexpr size_t kKeyBytes = 32;
    static constexpr int kRounds = 14;
    using Block = std::array<uint8_t, kBlockBytes>;
    using Key = std::array<uint8_t, kKeyBytes>;

    explicit Rijndael256(const Key& key);

    Block EncryptBlock(const Block& plain) const;
    Block DecryptBlock(const Block& cipher) const;

    // CBC; the data is extended with 0x00 bytes to the next multiple of the block (nothing is added
    // when it already is one, so empty data gives empty ciphertext).
    static std::vector<uint8_t> EncryptCbcZeroPadded(const Key& key, const Block& iv,
                                                     std::span<const uint8_t> data);
    // CBC; the result has the input's length and keeps the padding zeros. Nothing when the input is
    // not a whole number of blocks.
    static std::optional<std::vector<uint8_t>> DecryptCbc(const Key& key, const Block& iv,
                                                          std::span<const uint8_t> data);

  private:
    // One 32-byte round key per round and one for the initial key addition, in state byte order.
    std::array<Block, kRounds + 1> roundKeys_{};
};
