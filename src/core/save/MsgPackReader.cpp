/*
 * Walks the input with one position that only moves forward. Each Read method takes a type byte
 * through Next, decides from it what follows, and fetches lengths and wider integers through
 * BigEndian. A type byte that does not fit is consumed all the same.
 */
#include "core/save/MsgPackReader.h"

// A failed read may leave the position anywhere: the caller gives up on the whole value then.

std::optional<uint8_t> MsgPackReader::Next() {
    if (pos_ >= data_.size()) return std::nullopt;
    return data_[pos_++];
}

std::optional<uint32_t> MsgPackReader::BigEndian(size_t byteCount) {
    // pos_ never passes the end, so this difference cannot wrap below zero.
    if (data_.size() - pos_ < byteCount) return std::nullopt;
    uint32_t value = 0;
    // The most significant byte comes first: 0x01 0x02 gives 258. More than four bytes would push
    // the first ones out of the result.
    for (size_t i = 0; i < byteCount; ++i) value = (value << 8) | data_[pos_++];
    return value;
}

std::optional<uint32_t> MsgPackReader::ReadMapHeader() {
    auto b = Next();
    if (!b) return std::nullopt;
    if (*b >= 0x80 && *b <= 0x8f) return static_cast<uint32_t>(*b - 0x80);
    if (*b == 0xde) return BigEndian(2);
    if (*b == 0xdf) return BigEndian(4);
    return std::nullopt;
}

std::optional<std::string> MsgPackReader::ReadRaw() {
    auto b = Next();
    if (!b) return std::nullopt;
    // Stays empty for a wrong type byte or a length that is cut short; the check below refuses
    // both.
    std::optional<uint32_t> length;
    if (*b >= 0xa0 && *b <= 0xbf) {
        // The low five bits are the length: 0xa9 announces nine bytes, as for "SoundMute".
        length = static_cast<uint32_t>(*b - 0xa0);
    } else if (*b == 0xda) {
        length = BigEndian(2);
    } else if (*b == 0xdb) {
        length = BigEndian(4);
    }
    // Checked before anything is allocated, so a huge length in a short file costs nothing.
    if (!length || data_.size() - pos_ < *length) return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(data_.data() + pos_), *length);
    pos_ += *length;
    return bytes;
}

std::optional<bool> MsgPackReader::ReadBool() {
    auto b = Next();
    // At the end of the data `b` is empty and equals neither number, so no separate check is
    // needed.
    if (b == 0xc2) return false;
    if (b == 0xc3) return true;
    return std::nullopt;
}

std::optional<int32_t> MsgPackReader::ReadInt32() {
    auto b = Next();
    if (!b) return std::nullopt;
    if (*b <= 0x7f) return static_cast<int32_t>(*b);
    // The byte is its own two's complement value: 0xff is -1 and 0xe0 is -32.
    if (*b >= 0xe0) return static_cast<int32_t>(static_cast<int8_t>(*b));
    std::optional<uint32_t> bits;
    switch (*b) {
        case 0xd0:
            // The condition tests whether the byte was there, not its value, so zero passes.
            // Narrowing to the signed width first restores the sign: 0x80 becomes -128, not 128.
            if ((bits = BigEndian(1))) return static_cast<int32_t>(static_cast<int8_t>(*bits));
            break;
        case 0xd1:
            if ((bits = BigEndian(2))) return static_cast<int32_t>(static_cast<int16_t>(*bits));
            break;
        case 0xd2:
            if ((bits = BigEndian(4))) return static_cast<int32_t>(*bits);
            break;
        default:
            break;
    }
    return std::nullopt;
}
