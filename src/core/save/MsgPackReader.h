#pragma once
// Reads the few MessagePack values the settings record is made of, strictly: each Read accepts only
// the forms its type may take in the earlier edition and returns nothing for anything else, also
// when the data ends first. It never looks past the end of its input, whatever the bytes are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class MsgPackReader {
  public:
    explicit MsgPackReader(std::span<const uint8_t> data) : data_(data) {}

    // 0x80-0x8f, 0xde, 0xdf: the number of entries.
    std::optional<uint32_t> ReadMapHeader();
    // 0xa0-0xbf, 0xda, 0xdb: the bytes. (0xd9 is a newer form and not accepted.)
    std::optional<std::string> ReadRaw();
    // 0xc2, 0xc3.
    std::optional<bool> ReadBool();
    // Positive and negative fixnums, 0xd0, 0xd1, 0xd2; never the unsigned or 64-bit forms.
    std::optional<int32_t> ReadInt32();

    size_t Position() const { return pos_; }

  private:
    std::optional<uint8_t> Next();
    std::optional<uint32_t> BigEndian(size_t byteCount);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};
