// The save service in a running engine: first run, loading, replacing unusable files, restarts and
// failed writes.
#include "core/save/PlayerDataManagerScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"
#include "core/save/GameDataCodec.h"
#include "core/save/Rijndael256.h"

#if TP_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace {

using save_test::Bytes;
using save_test::Concat;
using save_test::FailingWriter;
using save_test::Hex;
using save_test::Key;
using save_test::ReadFile;
using save_test::ServiceRun;
using save_test::TempDir;
using save_test::WriteFile;

// The arguments follow the order of the fields in the file: SoundMute, ZenmenAdCt, ReviewCt,
// TutorialOFFFlg.
GameDataClass Record(bool mute, int32_t zenmen, int32_t review, bool tutorialOff) {
    GameDataClass g;
    g.SoundMute = mute;
    g.ZenmenAdCt = zenmen;
    g.ReviewCt = review;
    g.TutorialOFFFlg = tutorialOff;
    return g;
}

// What the service has to hold after a first run, and also after a start that finds nothing it can
// use.
const GameDataClass kFresh = Record(false, 6, 20, false);

Bytes FreshPlaintext() {
    return Concat({Hex("84"), Key("SoundMute"), Hex("c2"), Key("ZenmenAdCt"), Hex("06"), Key("ReviewCt"),
                   Hex("14"), Key("TutorialOFFFlg"), Hex("c2")});
}

// Tests compare this result with the file the service wrote, byte for byte. That works only while
// the same plaintext always encrypts to the same bytes.
Bytes Encrypt(const Bytes& plaintext) { return AesCryptography().Encrypt(plaintext); }

// A refused file becomes an empty plaintext, so the checks that follow fail instead of reading an
// optional without a value. The zero padding stays in the result: a fresh file gives 64 bytes, not
// 50.
Bytes Decrypt(const Bytes& file) {
    auto plain = AesCryptography().Decrypt(file);
    return plain ? *plain : Bytes{};
}

std::string DataFile(const TempDir& dir) { return dir.File("PDATA.bin"); }

// Starting the service is enough to create the file; no frame has to run and SaveData is not
// called here.
TEST(PlayerDataManagerScript, FirstRunWritesTheFreshRecord) {
    TempDir dir;
    ServiceRun run(dir.path());
    PlayerDataManagerScript& svc = run.Service();
    EXPECT_EQ(svc.getDataFileName(), dir.path() + "/PDATA.bin");
    EXPECT_EQ(svc.GameData, kFresh);

    Bytes file = ReadFile(DataFile(dir));
    ASSERT_EQ(file.size(), 64u);
    Bytes expected = FreshPlaintext();
    ASSERT_EQ(expected.size(), 50u);
    // The 50 bytes are filled with zeros up to whole blocks of 32, which makes 64.
    expected.resize(64, 0);
    EXPECT_EQ(Decrypt(file), expected);
    EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
    // Now that the file exists, loading finds a stored record.
    EXPECT_TRUE(svc.DataLoad());
    EXPECT_EQ(svc.GameData, kFresh);
}

#if TP_HAVE_MCRYPT
// Reads the file with a second implementation, so an error that Encrypt and Decrypt share cannot
// cancel itself out. It also ties the file to the key and IV set by the build.
TEST(PlayerDataManagerScript, FirstRunFileReadsWithLibmcryptAndTheBuildKey) {
    TempDir dir;
    { ServiceRun run(dir.path()); }
    Bytes file = ReadFile(DataFile(dir));
    ASSERT_EQ(file.size(), 64u);
    // The library takes plain char pointers, so the names are arrays that may be written to rather
    // than string literals.
    char algorithm[] = "rijndael-256";
    char mode[] = "cbc";
    std::string key = TP_TEST_AES_KEY, iv = TP_TEST_AES_IV;
    MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    ASSERT_TRUE(td != MCRYPT_FAILED);
    // The key is passed as 32 bytes, and the IV has to be as long as one block, also 32. This call
    // must come before any decrypting, and it reports an error as a negative number.
    ASSERT_GE(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
    // Decrypts in place, so from here on file holds the plaintext. The length has to be a multiple
    // of the block size, which 64 is.
    ASSERT_EQ(mdecrypt_generic(td, file.data(), static_cast<int>(file.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    Bytes expected = FreshPlaintext();
    expected.resize(64, 0);
    EXPECT_EQ(file, expected);
}
#endif

TEST(PlayerDataManagerScript, MinusOneIsWrittenAsFfAndReadBack) {
    TempDir dir;
    {
        ServiceRun run(dir.path());
        run.Service().GameData.ReviewCt = -1;
        run.Service().SaveData();
    }
    Bytes plain = Decrypt(ReadFile(DataFile(dir)));
    Bytes key = Key("ReviewCt");
    // The value follows its key directly, so finding the key gives the place of the value wherever
    // the entry stands in the map.
    auto at = std::search(plain.begin(), plain.end(), key.begin(), key.end());
    ASSERT_NE(at, plain.end());
    // Makes sure that a byte follows the key before the next line reads it.
    ASSERT_LT(static_cast<size_t>(at - plain.begin()) + key.size(), plain.size());
    EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(key.size())), 0xff);

    // The first service ended with its scope, so this one can have the -1 only from the file.
    ServiceRun again(dir.path());
    EXPECT_EQ(again.Service().GameData.ReviewCt, -1);
}

TEST(PlayerDataManagerScript, SoundSwitchedOffSurvivesARestart) {
    TempDir dir;
    {
        ServiceRun run(dir.path());
        run.RunFrames(3);
        run.Service().GameData.SoundMute = true;
        run.Service().SaveData();
        run.RunFrames(3);
    }
    ServiceRun again(dir.path());
    // Only the sound was changed, so the other three fields have to come back with their fresh
    // values.
    EXPECT_EQ(again.Service().GameData, Record(true, 6, 20, false));
}

// The file is in place before the service starts, and expected is what GameData holds right after
// the start.
struct StartCase {
    const char* name;
    Bytes file;
    GameDataClass expected;
    bool replacedByFresh;  // else the file is left as it was
};

std::vector<StartCase> StartCases() {
    const Bytes freshFile = Encrypt(FreshPlaintext());
    // Leaves 63 bytes, which are no longer whole blocks of 32.
    Bytes cut = freshFile;
    cut.pop_back();
    Rijndael256::Key otherKey{};
    // A well-formed file of whole blocks under a different key and IV. Its length gives no hint,
    // so it has to be refused for what it holds.
    otherKey.fill('k');
    Rijndael256::Block otherIv{};
    otherIv.fill('v');
    // Differs from the fresh record in every field, so a loaded record and a fallback to the
    // defaults cannot be confused.
    const Bytes stored = GameDataCodec::Encode(Record(true, 3, 7, true));
    // One refused value drops the whole record: in the 0xcc case SoundMute is stored as on, yet
    // the service ends up with kFresh, where it is off. The empty map is a valid record, so it
    // loads as zeros and its file stays.
    return {
        {"a stored record loads as it is", Encrypt(stored), Record(true, 3, 7, true), false},
        {"only an empty map: zeros, not the defaults", Encrypt(Hex("80")), Record(false, 0, 0, false), false},
        {"20 in the unsigned form 0xcc 0x14",
         Encrypt(Concat({Hex("84"), Key("SoundMute"), Hex("c3"), Key("ZenmenAdCt"), Hex("06"),
                         Key("ReviewCt"), Hex("cc 14"), Key("TutorialOFFFlg"), Hex("c3")})),
         kFresh, true},
        {"cut short by one byte", cut, kFresh, true},
        {"empty file", Bytes{}, kFresh, true},
        {"one byte more than a block", Bytes(33, 0x5a), kFresh, true},
        {"another key's file", Rijndael256::EncryptCbcZeroPadded(otherKey, otherIv, stored), kFresh, true},
        {"plaintext that was never encrypted", Concat({stored, Bytes(64 - stored.size(), 0)}), kFresh, true},
    };
}

TEST(PlayerDataManagerScript, StartUpWithAFileOnDisk) {
    for (const StartCase& c : StartCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(DataFile(dir), c.file);
        ServiceRun run(dir.path());
        EXPECT_EQ(run.Service().GameData, c.expected);
        Bytes after = ReadFile(DataFile(dir));
        // A file that loads must not be saved back at start-up. The empty map shows this best:
        // writing it again would store all four entries and change the bytes.
        EXPECT_EQ(after, c.replacedByFresh ? Encrypt(FreshPlaintext()) : c.file);
    }
}

TEST(PlayerDataManagerScript, AnUnreadablePathStillStartsWithDefaults) {
    // A folder where the file should be cannot be read nor replaced; the game starts anyway.
    TempDir dir;
    std::filesystem::create_directory(DataFile(dir));
    ServiceRun run(dir.path());
    EXPECT_EQ(run.Service().GameData, kFresh);
    // The start could not write its fresh record over the folder, and the engine still has to run
    // on without it.
    run.RunFrames(5);
    EXPECT_TRUE(std::filesystem::is_directory(DataFile(dir)));
    EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
}

// What is at the path, as far as a start-up can change it: its kind and, for a file, its bytes.
std::string Fingerprint(const std::string& path) {
    // With an error code the call does not throw. symlink_status looks at the link and not its
    // target, so a link replaced by a file changes the result.
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    std::string out = std::to_string(static_cast<int>(type));
    // Only a regular file is opened. Reading a FIFO without a writer would wait forever, and a
    // link to /dev/zero has no end.
    if (type == std::filesystem::file_type::regular) {
        const Bytes b = ReadFile(path);
        out.append(":").append(b.begin(), b.end());
    }
    return out;
}

// Three results are told apart. Unusable content is replaced, and later saves reach the file. A
// folder stays as it is, though the service still counts as saving to a file. After a system error
// the stored record may be perfectly good, so the service runs on defaults and stops writing for
// this run, and not even an explicit SaveData may touch the file.
TEST(PlayerDataManagerScript, StartUpWithAFileThatCannotBeReadAsARecord) {
    const Bytes stored = Encrypt(GameDataCodec::Encode(Record(true, 3, 7, true)));
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        int openError = 0, readError = 0;  // a failing system call, however the test is run
        bool leftAlone = false;            // else replaced by the fresh record
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a file far too big", [](const std::string& p) { WriteFile(p, Bytes(5000, 0x5a)); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, 0, 0, true},
        {"permission denied", [&](const std::string& p) { WriteFile(p, stored); }, EACCES, 0, true},
        {"out of file handles", [&](const std::string& p) { WriteFile(p, stored); }, EMFILE, 0, true},
        {"an input/output error", [&](const std::string& p) { WriteFile(p, stored); }, 0, EIO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = DataFile(dir);
        c.make(path);
        const std::string before = Fingerprint(path);
        // Capturing begins before the service starts and ends after the save and the frames, so
        // the count of one line below also shows that the later save does not repeat the message.
        testing::internal::CaptureStderr();
        // The failing reader has to be in place before the service first loads, or the start would
        // read the good file and the case would test nothing.
        ServiceRun run(dir.path(), [&c](PlayerDataManagerScript& svc) {
            if (c.openError || c.readError)
                svc.SetFileReader(std::make_unique<save_test::FailingReader>(c.openError, c.readError));
        });
        PlayerDataManagerScript& svc = run.Service();
        svc.GameData.SoundMute = true;  // a later save in the same run
        svc.SaveData();
        run.RunFrames(3);
        const std::string said = testing::internal::GetCapturedStderr();
        // The fresh values with the sound off. The good file in the error cases holds 3 and 7, so
        // this also shows that nothing of it was loaded.
        EXPECT_EQ(svc.GameData, Record(true, 6, 20, false));
        const bool cannotReadNow = c.openError || c.readError;
        EXPECT_EQ(svc.SavesToFile(), !cannotReadNow);
        if (c.leftAlone) {
            EXPECT_EQ(Fingerprint(path), before) << "the file is as it was";
        } else {
            // The record from the later save, not just the fresh one from the start, so saving
            // works again once the unusable file is gone.
            EXPECT_EQ(ReadFile(path), Encrypt(GameDataCodec::Encode(Record(true, 6, 20, false))));
        }
        if (cannotReadNow) {
            // One line, naming the file and the reason.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            // One of the two errors is 0 in each case, so their sum is the errno that was set: 0 +
            // EIO is EIO.
            EXPECT_NE(
                said.find("cannot read " + path + " (" + std::strerror(c.openError + c.readError) + ")"),
                std::string::npos)
                << said;
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
    }
}

TEST(PlayerDataManagerScript, AStartRemovesTemporaryFilesLeftByAKilledGame) {
    // Leaves a good data file, so the clean-up is seen on a start that loads a record and has
    // nothing to replace.
    TempDir dir;
    { ServiceRun first(dir.path()); }
    const std::string left = DataFile(dir) + ".tmp-00112233aabb";
    WriteFile(left, Bytes(32, 0x33));
    // Set back two hours, so the test covers old leftovers only. It does not tell what happens to
    // a temporary file written a moment ago.
    std::filesystem::last_write_time(left,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ServiceRun again(dir.path());
    EXPECT_EQ(again.Service().GameData, kFresh);
    EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
}

// An empty folder name has to give an empty file name. Simply joining the two would give
// /PDATA.bin at the root of the file system, which the last check rules out.
TEST(PlayerDataManagerScript, WithoutADataFolderTheSettingsLiveInMemory) {
    ServiceRun run("");
    PlayerDataManagerScript& svc = run.Service();
    EXPECT_EQ(svc.getDataFileName(), "");
    EXPECT_EQ(svc.GameData, kFresh);
    EXPECT_FALSE(svc.SavesToFile());
    svc.GameData.SoundMute = true;
    svc.SaveData();
    EXPECT_TRUE(svc.GameData.SoundMute);
    EXPECT_FALSE(std::filesystem::exists("/PDATA.bin"));
}

TEST(PlayerDataManagerScript, FirstRunWithAFailingDiskKeepsTheFreshRecordInMemory) {
    // A save first writes a temporary file and then puts it in the place of the real one. Failing
    // at either step must leave neither of them behind.
    for (auto step : {FailingWriter::Step::WriteTemp, FailingWriter::Step::Replace}) {
        TempDir dir;
        auto failAt = std::make_shared<FailingWriter::Step>(step);
        ServiceRun run(dir.path(), [failAt](PlayerDataManagerScript& svc) {
            svc.SetFileWriter(std::make_unique<FailingWriter>(failAt));
        });
        run.RunFrames(10);
        EXPECT_EQ(run.Service().GameData, kFresh);
        EXPECT_FALSE(std::filesystem::exists(DataFile(dir)));
        EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
    }
}

// The new file replaces the old one only when it is complete, so after a failure at either step
// the old record is still there whole. GameData keeps the new values, and the next SaveData writes
// them without their being set again.
TEST(PlayerDataManagerScript, AFailedSaveChangesNothingAndTheNextOneTriesAgain) {
    for (auto step : {FailingWriter::Step::WriteTemp, FailingWriter::Step::Replace}) {
        TempDir dir;
        // The test and the writer share this value, so the step can change after the writer has
        // been handed over. It starts as None to let the first run create its file.
        auto failAt = std::make_shared<FailingWriter::Step>(FailingWriter::Step::None);
        ServiceRun run(dir.path(), [failAt](PlayerDataManagerScript& svc) {
            svc.SetFileWriter(std::make_unique<FailingWriter>(failAt));
        });
        const Bytes before = ReadFile(DataFile(dir));
        ASSERT_EQ(before.size(), 64u);

        PlayerDataManagerScript& svc = run.Service();
        svc.GameData.SoundMute = true;
        svc.GameData.ReviewCt = 19;
        *failAt = step;
        // The failed save must neither remove the service nor take back the change in memory. The
        // checks below look at both after five more frames.
        svc.SaveData();
        run.RunFrames(5);
        EXPECT_EQ(PlayerDataManagerScript::Instance(), &svc);
        EXPECT_EQ(svc.GameData, Record(true, 6, 19, false));
        EXPECT_EQ(ReadFile(DataFile(dir)), before);
        EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());

        *failAt = FailingWriter::Step::None;
        svc.SaveData();
        // The decrypted bytes still end in padding. Decode stops after the fourth entry, so they
        // need no trimming.
        EXPECT_EQ(GameDataCodec::Decode(Decrypt(ReadFile(DataFile(dir)))), Record(true, 6, 19, false));
    }
}

// Only one service may exist, and the first one outlives the change of scene. A copy placed in a
// later scene has to give way before it touches GameData or the file.
TEST(PlayerDataManagerScript, ACopyInALaterSceneDestroysItselfWithoutLoading) {
    TempDir dir;
    ServiceRun run(dir.path());
    PlayerDataManagerScript& first = run.Service();
    // Memory now holds 3 and the file still 20, so a load by the copy would bring back 20 and a
    // save would store the 3. The checks at the end rule out both.
    first.GameData.ReviewCt = 3;  // in memory only
    run.app().engine().scenes.Register(
        "Later", [](engine::Scene& s) { s.CreateObject("Copy").AddComponent<PlayerDataManagerScript>(); });
    run.app().engine().scenes.LoadScene("Later");
    // Gives the scene change and the removal of the copy time to take effect before the checks.
    run.RunFrames(3);
    EXPECT_EQ(run.app().engine().scenes.active().name(), "Later");
    EXPECT_EQ(PlayerDataManagerScript::Instance(), &first);
    EXPECT_EQ(run.app().engine().scenes.Find("Copy"), nullptr);
    EXPECT_EQ(first.GameData.ReviewCt, 3);
    EXPECT_EQ(Decrypt(ReadFile(DataFile(dir))).size(), 64u);
    EXPECT_EQ(GameDataCodec::Decode(Decrypt(ReadFile(DataFile(dir)))), kFresh);
}

}  // namespace
