/*
 * Appends each value in the shortest form that MsgPackReader accepts. A map header only announces
 * a number of entries; the caller must then write that many keys, each followed by its value.
 */
#include "core/save/MsgPackWriter.h"

void MsgPackWriter::PutBigEndian(uint32_t value, int byteCount) {
    // Sends the highest of the chosen bytes first and drops anything above them: 258 in two bytes
    // is 0x01 0x02.
    for (int i = byteCount - 1; i >= 0; --i) Put(static_cast<uint8_t>(value >> (8 * i)));
}

void MsgPackWriter::WriteMapHeader(uint32_t entries) {
    if (entries < 16) {
        Put(static_cast<uint8_t>(0x80 + entries));
    } else if (entries < 65536) {
        Put(0xde);
        PutBigEndian(entries, 2);
    } else {
        Put(0xdf);
        PutBigEndian(entries, 4);
    }
}

void MsgPackWriter::WriteRaw(std::string_view bytes) {
    auto length = static_cast<uint32_t>(bytes.size());
    if (length < 32) {
        Put(static_cast<uint8_t>(0xa0 + length));
    } else if (length < 65536) {
        // Lengths from 32 to 255 also take two bytes, as the reader refuses the one-byte form
        // 0xd9.
        Put(0xda);
        PutBigEndian(length, 2);
    } else {
        Put(0xdb);
        PutBigEndian(length, 4);
    }
    for (char c : bytes) Put(static_cast<uint8_t>(c));
}

void MsgPackWriter::WriteBool(bool value) { Put(value ? 0xc3 : 0xc2); }

void MsgPackWriter::WriteInt(int32_t value) {
    auto bits = static_cast<uint32_t>(value);  // two's complement, as the wire wants it
    if (value >= 0 && value <= 127) {
        Put(static_cast<uint8_t>(value));
    } else if (value >= -32 && value < 0) {
        Put(static_cast<uint8_t>(bits));  // 0xe0 to 0xff
    } else if (value >= -128 && value < -32) {
        Put(0xd0);
        // Only the low byte is sent, and the reader extends its sign: -100 goes out as 0xd0 0x9c.
        PutBigEndian(bits, 1);
    } else if (value >= -32768 && value <= 32767) {
        // 128 to 255 land here too, being too big for a signed byte: 200 goes out as 0xd1 0x00
        // 0xc8.
        Put(0xd1);
        PutBigEndian(bits, 2);
    } else {
        Put(0xd2);
        PutBigEndian(bits, 4);
    }
}
