#pragma once
// Writes MessagePack in its earlier edition: strings are "raw" values, there is no str8, bin or ext,
// and integers always take the smallest signed form (never 0xcc to 0xcf), so that a record gives
// the same bytes as the files already written.
#include <cstdint>
#include <string_view>
#include <vector>

class MsgPackWriter {
  public:
    void WriteMapHeader(uint32_t entries);
    void WriteRaw(std::string_view bytes);
    void WriteBool(bool value);
    void WriteInt(int32_t value);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    void Put(uint8_t b) { bytes_.push_back(b); }
    void PutBigEndian(uint32_t value, int byteCount);

    std::vector<uint8_t> bytes_;
};
