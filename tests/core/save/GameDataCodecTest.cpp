// The settings record as MessagePack: the exact bytes written, and the reading rules.
#include "core/save/GameDataCodec.h"

#include <gtest/gtest.h>

#include <random>

#include "SaveTestSupport.h"

namespace {

using save_test::Bytes;
using save_test::Concat;
using save_test::Hex;
using save_test::Key;

// Sets the four fields of the record in the order they are written, so no default of GameDataClass
// slips into an expected value.
GameDataClass Record(bool mute, int32_t zenmen, int32_t review, bool tutorialOff) {
    GameDataClass g;
    g.SoundMute = mute;
    g.ZenmenAdCt = zenmen;
    g.ReviewCt = review;
    g.TutorialOFFFlg = tutorialOff;
    return g;
}

const GameDataClass kFresh = Record(false, 6, 20, false);

// One header byte, then four entries of key and value: 1 + 11 + 12 + 10 + 16 = 50 bytes. Each key
// carries one length byte in front of its text, as in a9 before the nine letters of SoundMute.
Bytes FreshPlaintext() {
    return Concat({Hex("84"), Key("SoundMute"), Hex("c2"), Key("ZenmenAdCt"), Hex("06"), Key("ReviewCt"),
                   Hex("14"), Key("TutorialOFFFlg"), Hex("c2")});
}

// Encode adds no padding. The zeros that fill the stored file up to 64 bytes come in with the
// encryption.
TEST(GameDataCodec, FreshRecordIsTheFiftyBytesOfTheFile) {
    Bytes expected = FreshPlaintext();
    ASSERT_EQ(expected.size(), 50u);
    EXPECT_EQ(GameDataCodec::Encode(kFresh), expected);
    // Spelled out once more so a slip in the helpers cannot hide one in the codec.
    EXPECT_EQ(GameDataCodec::Encode(kFresh),
              Hex("84 a9536f756e644d757465 c2 aa5a656e6d656e41644374 06 a85265766965774374 14"
                  " ae5475746f7269616c4f4646466c67 c2"));
}

// Values from -32 to -1 fit in the single byte of a negative fixnum, so this record is as long as
// the fresh one.
TEST(GameDataCodec, MinusOneIsOneByteAndReadsBack) {
    GameDataClass g = Record(true, 6, -1, true);
    Bytes b = GameDataCodec::Encode(g);
    Bytes expected = Concat({Hex("84"), Key("SoundMute"), Hex("c3"), Key("ZenmenAdCt"), Hex("06"),
                             Key("ReviewCt"), Hex("ff"), Key("TutorialOFFFlg"), Hex("c3")});
    EXPECT_EQ(b, expected);
    EXPECT_EQ(GameDataCodec::Decode(b), g);
}

TEST(GameDataCodec, RoundTripsExtremeValues) {
    for (int32_t v : {0, 127, 128, 200, -33, -32768, 65536, INT32_MAX, INT32_MIN}) {
        // One value of v sets all four fields: 200 gives ZenmenAdCt 200, ReviewCt -201, mute off
        // and tutorialOff on. The remainder is compared with 0 rather than 1 because -33 % 2 is -1
        // in C++.
        GameDataClass g = Record(v % 2 != 0, v, -v - 1, v > 0);
        EXPECT_EQ(GameDataCodec::Decode(GameDataCodec::Encode(g)), g) << v;
    }
}

struct ReadCase {
    const char* name;
    Bytes plaintext;
    std::optional<GameDataClass> expected;  // nothing: unreadable
};

// The fragments are whole key and value pairs, so the count in each map header has to match the
// number of pairs joined to it: 81 for one, 84 for four. The cases that decode come first, the
// unreadable ones after them. A new field in the record changes the counts and nearly every
// expected value here.
std::vector<ReadCase> ReadCases() {
    const Bytes mute = Concat({Key("SoundMute"), Hex("c3")});
    const Bytes zenmen = Concat({Key("ZenmenAdCt"), Hex("06")});
    const Bytes review = Concat({Key("ReviewCt"), Hex("14")});
    const Bytes tutorial = Concat({Key("TutorialOFFFlg"), Hex("c3")});
    const Bytes body = Concat({mute, zenmen, review, tutorial});
    const GameDataClass all = Record(true, 6, 20, true);
    const std::nullopt_t unreadable = std::nullopt;
    // Refused values are followed by padding as in a real file, so that running out of data is not
    // what refuses them.
    auto Padded = [](Bytes b) {
        // The 16 zeros would themselves read as integers, so a reader that skipped a refused value
        // would still find data to go on with. The cases about data running out are left without
        // padding, since there the end of the input is the point.
        b.resize(b.size() + 16, 0);
        return b;
    };
    // Integer fields take only the signed forms, whatever the value: d1 00c8 reads as 200, while
    // cc 14 is refused although it would be 20. A repeated key uses up one of the counted entries:
    // header 83 covers ReviewCt twice and ZenmenAdCt once, and 200 replaces the earlier 20. Fields
    // without an entry are 0 or false, never the 6 and 20 of a fresh record.
    return {
        {"fixmap", Concat({Hex("84"), body}), all},
        {"map16", Concat({Hex("de 0004"), body}), all},
        {"map32", Concat({Hex("df 00000004"), body}), all},
        {"fields in another order", Concat({Hex("84"), tutorial, review, zenmen, mute}), all},
        {"padding after the map is ignored", Concat({Hex("84"), body, Bytes(14, 0)}), all},
        {"anything after the map is ignored", Concat({Hex("84"), body, Hex("c1 ff 00 de")}), all},
        {"empty map gives zeros, not the defaults", Hex("80"), Record(false, 0, 0, false)},
        {"absent keys stay false or 0", Concat({Hex("81"), review}), Record(false, 0, 20, false)},
        {"raw16 key", Concat({Hex("81 da 0008"), Bytes{'R', 'e', 'v', 'i', 'e', 'w', 'C', 't'}, Hex("14")}),
         Record(false, 0, 20, false)},
        {"raw32 key",
         Concat({Hex("81 db 00000008"), Bytes{'R', 'e', 'v', 'i', 'e', 'w', 'C', 't'}, Hex("14")}),
         Record(false, 0, 20, false)},
        {"repeated key: the later value wins",
         Concat({Hex("83"), review, Key("ReviewCt"), Hex("d1 00c8"), zenmen}), Record(false, 6, 200, false)},
        {"d0 value", Concat({Hex("81"), Key("ZenmenAdCt"), Hex("d0 80")}), Record(false, -128, 0, false)},
        {"d2 value", Concat({Hex("81"), Key("ZenmenAdCt"), Hex("d2 00010000")}),
         Record(false, 65536, 0, false)},
        {"negative fixnum", Concat({Hex("81"), Key("ReviewCt"), Hex("ff")}), Record(false, 0, -1, false)},

        {"no bytes at all", Bytes{}, unreadable},
        {"all zeros (a nothing-but-padding plaintext)", Bytes(64, 0), unreadable},
        {"nil instead of a map", Padded(Hex("c0")), unreadable},
        {"array instead of a map", Padded(Concat({Hex("94"), Bytes(4, 0)})), unreadable},
        {"string instead of a map", Padded(Key("SoundMute")), unreadable},
        {"unknown key", Padded(Concat({Hex("85"), body, Key("Extra"), Hex("00")})), unreadable},
        {"wrongly cased key", Padded(Concat({Hex("81"), Key("soundMute"), Hex("c3")})), unreadable},
        {"key with a trailing space", Padded(Concat({Hex("81"), Key("ReviewCt "), Hex("14")})), unreadable},
        {"integer key", Padded(Hex("81 01 c3")), unreadable},
        {"str8 key (later edition)",
         Padded(Concat({Hex("81 d9 08"), Bytes{'R', 'e', 'v', 'i', 'e', 'w', 'C', 't'}, Hex("14")})),
         unreadable},
        {"unsigned 0xcc 20 for an integer", Padded(Concat({Hex("81"), Key("ReviewCt"), Hex("cc 14")})),
         unreadable},
        {"unsigned 0xcd for an integer", Padded(Concat({Hex("81"), Key("ReviewCt"), Hex("cd 0014")})),
         unreadable},
        {"64-bit 0xd3 for an integer",
         Padded(Concat({Hex("81"), Key("ReviewCt"), Hex("d3 0000000000000014")})), unreadable},
        {"nil for an integer", Padded(Concat({Hex("81"), Key("ReviewCt"), Hex("c0")})), unreadable},
        {"bool for an integer", Padded(Concat({Hex("81"), Key("ZenmenAdCt"), Hex("c3")})), unreadable},
        {"integer for a bool", Padded(Concat({Hex("81"), Key("SoundMute"), Hex("01")})), unreadable},
        {"nil for a bool", Padded(Concat({Hex("81"), Key("TutorialOFFFlg"), Hex("c0")})), unreadable},
        {"map ends after three of four entries", Concat({Hex("84"), mute, zenmen, review}), unreadable},
        {"data ends inside a key", Concat({Hex("81 a9"), Bytes{'S', 'o', 'u', 'n'}}), unreadable},
        {"data ends after a key", Concat({Hex("81"), Key("SoundMute")}), unreadable},
        {"data ends inside a value", Concat({Hex("81"), Key("ReviewCt"), Hex("d1 00")}), unreadable},
        {"map16 header cut short", Hex("de 00"), unreadable},
        {"huge count with few entries", Concat({Hex("df ffffffff"), body}), unreadable},
    };
}

TEST(GameDataCodec, ReadingRules) {
    for (const ReadCase& c : ReadCases()) {
        // An expected nullopt equals only a result without a record, so one bad entry has to
        // refuse the whole map. A record filled up to the bad entry would fail here.
        EXPECT_EQ(GameDataCodec::Decode(c.plaintext), c.expected) << c.name;
    }
}

TEST(GameDataCodec, NeverReadsPastItsInput) {
    // Every cut of a valid plaintext, and random bytes, each in a buffer of exactly its size (the
    // address sanitizer flags a single byte read beyond it).
    Bytes full = FreshPlaintext();
    // The header promises four entries and the last byte is the value of the fourth, so each cut
    // from 0 to 49 bytes lacks something. The full 50 bytes are left out because they do decode.
    for (size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(GameDataCodec::Decode(cut)) << "cut to " << n;
    }
    // The fixed seed gives the same inputs on every run, so a failing input comes back. The
    // results are ignored, since some random bytes may well be a valid map; what counts is that
    // each call returns without a bad access.
    std::mt19937 rng(1234);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 39, so the empty input is among them.
        Bytes b(static_cast<size_t>(rng() % 40));
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        // For even i the first byte becomes 80 to 8f, a map header with 0 to 15 entries. Left to
        // chance, only one first byte in 16 would be such a header, and few inputs would get as
        // far as the keys and values.
        if (!b.empty() && i % 2 == 0) b[0] = static_cast<uint8_t>(0x80 + rng() % 16);  // a map more often
        (void)GameDataCodec::Decode(b);
    }
}

}  // namespace
