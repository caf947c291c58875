// The block cipher against published known answers and against an independent implementation
// (libmcrypt's "rijndael-256", which has a 32-byte block), and the CBC mode with zero padding.
#include "core/save/Rijndael256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "SaveTestSupport.h"

#if TP_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace {

using save_test::Bytes;
using save_test::Hex;

// Returns the bytes as a fixed array of N. A wrong length is recorded with EXPECT_EQ, since
// ASSERT_EQ cannot be used in a function that returns a value, so the copy still runs.
template <size_t N>
std::array<uint8_t, N> Array(const Bytes& b) {
    std::array<uint8_t, N> a{};
    EXPECT_EQ(b.size(), N);
    // The smaller of the two sizes keeps the copy inside both buffers. With 31 bytes for N = 32,
    // the test fails, 31 bytes are copied and the last one stays 0.
    std::copy_n(b.begin(), std::min(N, b.size()), a.begin());
    return a;
}

Bytes ToBytes(const Rijndael256::Block& b) { return Bytes(b.begin(), b.end()); }

// One vector as hex text, 64 digits or 32 bytes per field. The digits may be in either case,
// because the tests compare the bytes Hex makes of them and not the text.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The example of the cipher's designers for a 256-bit block and key, and the NESSIE vectors of
// set 1 (one key bit set) and set 2 (one plaintext bit set) for Rijndael-256-256.
const KnownAnswer kKnownAnswers[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "E62ABCE069837B65309BE4EDA2C0E149FE56C07B7082D3287F592C4A4927A277"},
    {"4000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "1F00B4DD622C0B2951F25970B0ED47A65F513112DACA242B5292CA314917BF94"},
    {"2000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "2AA9F4BE159F9F8777561281C1CC4FCD7435E6E855E222426C309838ABD5FFEE"},
    {"1000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "B4ADF28C3A85C337AA3150E3032B941AA49F12F911221DD91A62919CAD447CFB"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "159A08E46E616E6E9978502010DAFF922EB362E77DCAAF02EAEB7354EB8B8DBA"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "4000000000000000000000000000000000000000000000000000000000000000",
     "2756DDECD7558B198962F092D7BA3EEF45D9E287380AAB8E852658092AA9DFA1"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "2000000000000000000000000000000000000000000000000000000000000000",
     "87B829FB7B0C16C408151D323FCB8B56EBC0573747D46C2B47BFD533ED3273C9"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "1000000000000000000000000000000000000000000000000000000000000000",
     "DB462EEC713D4CC89607DCA35C4FE6E8D618C8BDACD3DD1C0A1B14E6CA8C23C6"},
};

TEST(Rijndael256, KnownAnswersEncryptAndDecrypt) {
    for (const KnownAnswer& v : kKnownAnswers) {
        // The ciphertext differs in every entry, so it tells which vector failed.
        SCOPED_TRACE(v.cipher);
        const Rijndael256 cipher(Array<32>(Hex(v.key)));
        EXPECT_EQ(ToBytes(cipher.EncryptBlock(Array<32>(Hex(v.plain)))), Hex(v.cipher));
        EXPECT_EQ(ToBytes(cipher.DecryptBlock(Array<32>(Hex(v.cipher)))), Hex(v.plain));
    }
}

TEST(Rijndael256, NessieEncryptedAThousandTimes) {
    // Runs every round key and every table entry many times over, so a rarely used S-box value or a
    // late round key that is wrong shows here.
    const Rijndael256 cipher(Array<32>(Hex("80" + std::string(62, '0'))));
    Rijndael256::Block b{};
    // Each output is the next input, so an error in any round changes everything after it and the
    // final comparison catches it.
    for (int i = 0; i < 1000; ++i) b = cipher.EncryptBlock(b);
    EXPECT_EQ(ToBytes(b), Hex("16990D2F01F21A61678538BD10F1F231A1DCB8D4E73CDDF6A33B5B5FA2368E14"));
    // The same number of decryptions must lead back to the block the chain began with.
    for (int i = 0; i < 1000; ++i) b = cipher.DecryptBlock(b);
    EXPECT_EQ(b, Rijndael256::Block{});
}

// Encryption rounds the length up to a multiple of 32 with zeros. Data that already fills its
// blocks gets no extra one: 32 stays 32 and 0 stays 0, while 33 becomes 64.
TEST(Rijndael256, CbcZeroPadsToWholeBlocks) {
    const Rijndael256::Key key = Array<32>(Hex(kKnownAnswers[0].key));
    const Rijndael256::Block iv = Array<32>(Hex(kKnownAnswers[0].plain));
    struct Case {
        size_t length, cipherLength;
    };
    for (Case c :
         {Case{0, 0}, Case{1, 32}, Case{31, 32}, Case{32, 32}, Case{33, 64}, Case{50, 64}, Case{64, 64}}) {
        SCOPED_TRACE(c.length);
        Bytes data(c.length);
        // No data byte is zero at these lengths, so data and padding cannot be confused: i * 7 + 1
        // first wraps to 0 at i = 73 (512), and the longest case ends at i = 63.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
        Bytes out = Rijndael256::EncryptCbcZeroPadded(key, iv, data);
        ASSERT_EQ(out.size(), c.cipherLength);
        auto back = Rijndael256::DecryptCbc(key, iv, out);
        ASSERT_TRUE(back);
        Bytes padded = data;
        // Decryption does not strip the padding. For 33 bytes it gives back 64, the last 31 of
        // them zero, and the caller has to know the real length.
        padded.resize(c.cipherLength, 0);
        EXPECT_EQ(*back, padded);
    }
}

TEST(Rijndael256, CbcChainsTheBlocks) {
    // Two equal plaintext blocks give different ciphertext blocks; the first is E(P xor IV).
    const Rijndael256::Key key = Array<32>(Hex(kKnownAnswers[0].key));
    Rijndael256::Block iv{};
    // A nonzero IV is needed here: with a zero one, a mode that ignored the IV would give the same
    // first block.
    iv[0] = 0x80;
    // Two whole blocks of zeros, so no padding is involved. P xor IV is then the IV itself, which
    // is why encrypting iv alone below gives the expected first block.
    Bytes data(64, 0);
    Bytes out = Rijndael256::EncryptCbcZeroPadded(key, iv, data);
    ASSERT_EQ(out.size(), 64u);
    EXPECT_NE(Bytes(out.begin(), out.begin() + 32), Bytes(out.begin() + 32, out.end()));
    Rijndael256::Block first = Rijndael256(key).EncryptBlock(iv);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 32), ToBytes(first));
}

// Lengths just beside a block boundary must be refused with an empty optional. Empty input is no
// error: it succeeds with an empty result, so callers can tell the two apart.
TEST(Rijndael256, CbcDecryptRefusesPartBlocks) {
    const Rijndael256::Key key{};
    const Rijndael256::Block iv{};
    for (size_t n : {1u, 31u, 33u, 63u}) EXPECT_FALSE(Rijndael256::DecryptCbc(key, iv, Bytes(n))) << n;
    auto empty = Rijndael256::DecryptCbc(key, iv, Bytes{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

#if TP_HAVE_MCRYPT

// libmcrypt, block by block or in CBC; false when it refuses.
bool McryptEncrypt(const char* mode, const Rijndael256::Key& key, const Rijndael256::Block& iv, Bytes& data,
                   bool decrypt = false) {
    // mcrypt_module_open takes non-const char pointers, hence the local array here and the string
    // copy of the mode.
    char algorithm[] = "rijndael-256";
    std::string modeName = mode;
    MCRYPT td = mcrypt_module_open(algorithm, nullptr, modeName.data(), nullptr);
    if (td == MCRYPT_FAILED) return false;
    // The init call also takes non-const pointers, so it gets copies of the key and IV.
    Rijndael256::Key k = key;
    Rijndael256::Block v = iv;
    // The block size is checked first, so the key and IV are only handed over when the module
    // really works on 32-byte blocks. A negative return from the init means failure.
    bool ok = mcrypt_enc_get_block_size(td) == 32 && mcrypt_generic_init(td, k.data(), 32, v.data()) >= 0;
    if (ok) {
        // Both calls work in place: data is the input and afterwards the result. Its size must be
        // a multiple of 32.
        int r = decrypt ? mdecrypt_generic(td, data.data(), static_cast<int>(data.size()))
                        : mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        ok = r == 0;
        // Only a successful init is undone here, and before the module is closed. The close below
        // runs on both paths once the module is open.
        mcrypt_generic_deinit(td);
    }
    mcrypt_module_close(td);
    return ok;
}

TEST(Rijndael256, MatchesLibmcryptBlockByBlock) {
    // A fixed seed gives the same keys and blocks on every run, so a failure at a given block
    // number can be repeated.
    std::mt19937 rng(20240501);
    auto randomBytes = [&rng](auto& a) {
        for (auto& b : a) b = static_cast<uint8_t>(rng());
    };
    for (int i = 0; i < 200; ++i) {
        Rijndael256::Key key;
        Rijndael256::Block plain;
        randomBytes(key);
        randomBytes(plain);
        Bytes theirs(plain.begin(), plain.end());
        // ECB handles each block on its own, which makes one 32-byte call comparable to
        // EncryptBlock. The IV plays no part in that mode.
        ASSERT_TRUE(McryptEncrypt("ecb", key, Rijndael256::Block{}, theirs))
            << "libmcrypt refused rijndael-256";
        const Rijndael256 cipher(key);
        ASSERT_EQ(ToBytes(cipher.EncryptBlock(plain)), theirs) << "block " << i;
        // Decrypts libmcrypt's ciphertext rather than our own, so an error shared by our two
        // directions cannot cancel out.
        ASSERT_EQ(ToBytes(cipher.DecryptBlock(Array<32>(theirs))), ToBytes(plain)) << "block " << i;
    }
}

TEST(Rijndael256, MatchesLibmcryptInCbcWithZeroPadding) {
    std::mt19937 rng(7);
    // Covers every remainder modulo 32, from no block at all up to four blocks (100 bytes pad to
    // 128).
    for (size_t length = 0; length <= 100; ++length) {
        Rijndael256::Key key;
        Rijndael256::Block iv;
        for (auto& b : key) b = static_cast<uint8_t>(rng());
        for (auto& b : iv) b = static_cast<uint8_t>(rng());
        Bytes data(length);
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        Bytes theirs = data;
        // The integer division rounds up: 33 gives 64 / 32 * 32 = 64, 32 gives 63 / 32 * 32 = 32,
        // and 0 stays 0.
        theirs.resize((length + 31) / 32 * 32, 0);  // libmcrypt wants whole blocks: pad as the game does
        if (!theirs.empty()) {
            ASSERT_TRUE(McryptEncrypt("cbc", key, iv, theirs));
        }
        ASSERT_EQ(Rijndael256::EncryptCbcZeroPadded(key, iv, data), theirs) << "length " << length;

        // libmcrypt decrypts its own ciphertext for the comparison, so the expected plaintext
        // still holds the zero padding.
        Bytes plainAgain = theirs;
        if (!plainAgain.empty()) {
            ASSERT_TRUE(McryptEncrypt("cbc", key, iv, plainAgain, true));
        }
        auto ours = Rijndael256::DecryptCbc(key, iv, theirs);
        ASSERT_TRUE(ours);
        ASSERT_EQ(*ours, plainAgain) << "length " << length;
    }
}

#else

// Has the name of the real cross-check, so a build without the library reports it as skipped
// instead of silently leaving it out.
TEST(Rijndael256, MatchesLibmcryptBlockByBlock) {
    GTEST_SKIP() << "libmcrypt not found at configure time (install libmcrypt-dev): cross-check skipped";
}

#endif

}  // namespace
