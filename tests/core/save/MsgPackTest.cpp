// The MessagePack forms the settings file uses: what the writer picks, and what the reader takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "SaveTestSupport.h"
#include "core/save/MsgPackReader.h"
#include "core/save/MsgPackWriter.h"

namespace {

using save_test::Bytes;
using save_test::Hex;

struct IntCase {
    int32_t value;
    const char* bytes;
};

// Every boundary of the smallest signed form; the unsigned forms never appear.
const IntCase kIntCases[] = {
    {0, "00"},
    {1, "01"},
    {6, "06"},
    {20, "14"},
    {127, "7f"},
    {128, "d1 0080"},
    {200, "d1 00c8"},
    {255, "d1 00ff"},
    {256, "d1 0100"},
    {32767, "d1 7fff"},
    {32768, "d2 00008000"},
    {65535, "d2 0000ffff"},
    {std::numeric_limits<int32_t>::max(), "d2 7fffffff"},
    {-1, "ff"},
    {-32, "e0"},
    {-33, "d0 df"},
    {-128, "d0 80"},
    {-129, "d1 ff7f"},
    {-32768, "d1 8000"},
    {-32769, "d2 ffff7fff"},
    {std::numeric_limits<int32_t>::min(), "d2 80000000"},
};

TEST(MsgPackWriter, IntegersTakeTheSmallestSignedForm) {
    for (const IntCase& c : kIntCases) {
        MsgPackWriter w;
        w.WriteInt(c.value);
        EXPECT_EQ(w.Bytes(), Hex(c.bytes)) << c.value;
    }
}

TEST(MsgPackReader, ReadsBackEveryIntegerForm) {
    for (const IntCase& c : kIntCases) {
        Bytes b = Hex(c.bytes);
        MsgPackReader r(b);
        EXPECT_EQ(r.ReadInt32(), c.value) << c.bytes;
        EXPECT_EQ(r.Position(), b.size());
    }
    // Longer forms than needed are still integers of their value.
    for (auto [bytes, value] :
         {std::pair{"d0 05", 5}, std::pair{"d1 0005", 5}, std::pair{"d2 ffffffff", -1}}) {
        Bytes b = Hex(bytes);
        EXPECT_EQ(MsgPackReader(b).ReadInt32(), value) << bytes;
    }
}

TEST(MsgPackReader, RefusesTheFormsAnIntegerFieldMayNotTake) {
    for (const char* bytes : {"cc 14", "cd 0014", "ce 00000014", "cf 0000000000000014", "d3 0000000000000014",
                              "c0", "c2", "c3", "a1 31", "ca 41a00000", "cb 4034000000000000", "90", "80"}) {
        Bytes b = Hex(bytes);
        b.resize(b.size() + 16, 0);  // enough data after it: the form itself is what is refused
        EXPECT_FALSE(MsgPackReader(b).ReadInt32()) << bytes;
    }
}

TEST(MsgPackWriter, MapAndRawHeadersAtTheirBoundaries) {
    struct Case {
        uint32_t n;
        const char* header;
    };
    for (Case c : {Case{0, "80"}, Case{4, "84"}, Case{15, "8f"}, Case{16, "de 0010"}, Case{65535, "de ffff"},
                   Case{65536, "df 00010000"}}) {
        MsgPackWriter w;
        w.WriteMapHeader(c.n);
        EXPECT_EQ(w.Bytes(), Hex(c.header)) << c.n;
    }
    for (Case c : {Case{0, "a0"}, Case{9, "a9"}, Case{31, "bf"}, Case{32, "da 0020"}, Case{65535, "da ffff"},
                   Case{65536, "db 00010000"}}) {
        MsgPackWriter w;
        std::string text(c.n, 'x');
        w.WriteRaw(text);
        Bytes header = Hex(c.header);
        ASSERT_EQ(w.Bytes().size(), header.size() + c.n);
        EXPECT_EQ(Bytes(w.Bytes().begin(), w.Bytes().begin() + static_cast<std::ptrdiff_t>(header.size())),
                  header)
            << c.n;
        Bytes all = w.Bytes();
        EXPECT_EQ(MsgPackReader(all).ReadRaw(), text) << c.n;
    }
}

TEST(MsgPackReader, RawFormsOfTheEarlierEditionOnly) {
    for (const char* bytes : {"a3 616263", "da 0003 616263", "db 00000003 616263"}) {
        Bytes b = Hex(bytes);
        EXPECT_EQ(MsgPackReader(b).ReadRaw(), "abc") << bytes;
    }
    // str8 and bin came with the later edition.
    for (const char* bytes : {"d9 03 616263", "c4 03 616263", "c0", "03"}) {
        Bytes b = Hex(bytes);
        b.resize(b.size() + 16, 0);
        EXPECT_FALSE(MsgPackReader(b).ReadRaw()) << bytes;
    }
}

TEST(MsgPackReader, StopsAtTheEndOfItsInput) {
    // A length or a count longer than what is left is refused, not read past; each input lives in
    // a buffer of exactly its size, so an overread would show under the address sanitizer.
    for (const char* bytes : {"", "d0", "d1 00", "d2 000000", "da 00", "db 000000", "a5 6162", "da 0005 6162",
                              "db ffffffff 61", "de 00", "df 000000"}) {
        Bytes b = Hex(bytes);
        MsgPackReader ints(b), raws(b), maps(b), bools(b);
        EXPECT_FALSE(ints.ReadInt32()) << bytes;
        EXPECT_FALSE(raws.ReadRaw()) << bytes;
        EXPECT_FALSE(maps.ReadMapHeader()) << bytes;
        EXPECT_FALSE(bools.ReadBool()) << bytes;
        for (auto* r : {&ints, &raws, &maps, &bools}) EXPECT_LE(r->Position(), b.size()) << bytes;
    }
}

TEST(MsgPackReader, MapHeaderForms) {
    for (auto [bytes, n] :
         {std::pair{"80", 0u}, std::pair{"84", 4u}, std::pair{"8f", 15u}, std::pair{"de 0004", 4u},
          std::pair{"df 00000004", 4u}, std::pair{"df ffffffff", 0xffffffffu}}) {
        Bytes b = Hex(bytes);
        EXPECT_EQ(MsgPackReader(b).ReadMapHeader(), n) << bytes;
    }
    for (const char* bytes : {"c0", "90", "94", "dc 0004", "a4", "00"}) {
        Bytes b = Hex(bytes);
        b.resize(b.size() + 16, 0);
        EXPECT_FALSE(MsgPackReader(b).ReadMapHeader()) << bytes;
    }
}

}  // namespace
