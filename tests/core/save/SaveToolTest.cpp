// The tapparty-save tool, run as a separate program: it reads what the game writes and writes what
// the game reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "SaveTestSupport.h"
#include "core/save/GameDataCodec.h"

#ifdef TP_SAVE_TOOL

namespace {

using save_test::Bytes;
using save_test::ReadFile;
using save_test::ServiceRun;
using save_test::TempDir;
using save_test::WriteFile;

// What one run of the tool left behind. An exitCode of -1 means that it could not be started or
// did not exit normally.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// One shell word, in single quotes.
std::string Quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
            // added and a new one opened: a'b becomes 'a'\''b'.
            q.append("'\\''");
        } else {
            q.push_back(c);
        }
    }
    q.push_back('\'');
    return q;
}

// Runs the tool with `args`, `input` on its standard input. The command line holds the key, so it
// is never printed.
Result RunTool(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "") {
    // popen captures only standard output, so the other two streams go through files in dir. Their
    // names are fixed and each call overwrites them, so runs sharing a folder must follow one
    // another.
    const std::string in = dir.File("stdin.txt"), err = dir.File("stderr.txt");
    // Written even for empty input: the tool then meets the end of the file at once instead of
    // waiting on the test's own standard input.
    WriteFile(in, Bytes(input.begin(), input.end()));
    std::string cmd = Quote(TP_SAVE_TOOL);
    for (const std::string& a : args) cmd.append(" ").append(Quote(a));
    cmd.append(" <").append(Quote(in)).append(" 2>").append(Quote(err));
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Waits for the command to end, so the error file is complete when it is read below. The
    // result is a wait status, from which the exit code must be extracted.
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Bytes e = ReadFile(err);
    r.err.assign(e.begin(), e.end());
    return r;
}

const std::string kKey = TP_TEST_AES_KEY;
const std::string kIv = TP_TEST_AES_IV;
// The record of a first run in an empty folder, in the form decode prints it: fixed field order,
// no spaces, a closing newline.
const std::string kFreshJson =
    "{\"SoundMute\":false,\"ZenmenAdCt\":6,\"ReviewCt\":20,\"TutorialOFFFlg\":false}\n";

TEST(SaveTool, DecodesTheFilesTheGameWrites) {
    // Starting the service in an empty folder is enough to create PDATA.bin. Each run sits in its
    // own scope, so the engine is gone before the tool opens the file.
    TempDir dir;
    { ServiceRun run(dir.path()); }
    Result fresh = RunTool(dir, {"decode", dir.File("PDATA.bin"), "--key", kKey, "--iv", kIv});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, kFreshJson);

    {
        ServiceRun run(dir.path());
        GameDataClass& g = run.Service().GameData;
        g.SoundMute = true;
        // These values leave the range of the defaults 6 and 20: 200 needs more than seven bits,
        // and -1 is negative.
        g.ZenmenAdCt = 200;
        g.ReviewCt = -1;
        g.TutorialOFFFlg = true;
        run.Service().SaveData();
    }
    Result changed = RunTool(dir, {"decode", dir.File("PDATA.bin"), "--key", kKey, "--iv", kIv});
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out,
              "{\"SoundMute\":true,\"ZenmenAdCt\":200,\"ReviewCt\":-1,\"TutorialOFFFlg\":true}\n");
}

TEST(SaveTool, EncodesExactlyTheBytesTheGameWrites) {
    TempDir dir;
    {
        ServiceRun run(dir.path());
        // Only two fields change. The other two keep their defaults, which the JSON below has to
        // spell out because the tool takes no incomplete record.
        run.Service().GameData.SoundMute = true;
        run.Service().GameData.ReviewCt = 12345;
        run.Service().SaveData();
    }
    const std::string toolFile = dir.File("tool.bin");
    // The fields come in another order and with extra white space. The file must still match byte
    // for byte, so neither may influence what is written.
    Result r = RunTool(
        dir, {"encode", "--key", kKey, "--iv", kIv, toolFile},
        " { \"ReviewCt\": 12345, \"SoundMute\": true,\n \"TutorialOFFFlg\": false, \"ZenmenAdCt\": 6 }\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(toolFile), ReadFile(dir.File("PDATA.bin")));
    // And the game loads what the tool wrote.
    std::filesystem::rename(toolFile, dir.File("PDATA.bin"));
    // A new service on the same folder has to load the file that was just renamed into place.
    ServiceRun run(dir.path());
    EXPECT_EQ(run.Service().GameData.ReviewCt, 12345);
    EXPECT_TRUE(run.Service().GameData.SoundMute);
}

TEST(SaveTool, RoundTripWithAnyKey) {
    TempDir dir;
    // Key and IV are 32 plain characters each, not hex: 'K' is no hex digit. The options are also
    // given in both orders and on either side of the command's file name.
    const std::string key(32, 'K'), iv = "0123456789abcdefABCDEF0123456789";
    // Both ends of the 32-bit range must survive the round trip.
    const std::string json =
        "{\"SoundMute\":false,\"ZenmenAdCt\":-2147483648,\"ReviewCt\":2147483647,"
        "\"TutorialOFFFlg\":true}\n";
    ASSERT_EQ(RunTool(dir, {"encode", "--iv", iv, "--key", key, dir.File("f.bin")}, json).exitCode, 0);
    EXPECT_EQ(ReadFile(dir.File("f.bin")).size(), 64u);
    Result r = RunTool(dir, {"decode", "--key", key, "--iv", iv, dir.File("f.bin")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, json);
}

// Whatever the reason, decode prints the one word "unreadable" and exits with 1, which keeps bad
// files apart from bad arguments (2).
TEST(SaveTool, UnreadableFiles) {
    TempDir dir;
    { ServiceRun run(dir.path()); }
    Bytes good = ReadFile(dir.File("PDATA.bin"));
    Bytes cut(good.begin(), good.end() - 1);
    WriteFile(dir.File("cut.bin"), cut);
    WriteFile(dir.File("empty.bin"), {});
    // Has the right length, so the refusal must come from the decrypted data and not from the
    // argument check.
    const std::string otherKey(32, 'x');
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);
    // This device never reports an end, so reading until the end of the file would not finish.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.bin"));
    // A whole number of 32-byte blocks (32768), so a check for part blocks alone would not refuse
    // it.
    WriteFile(dir.File("big.bin"), Bytes(1 << 20, 0));
    struct Case {
        const char* name;
        std::string file, key;
    };
    for (const Case& c :
         {Case{"cut by a byte", dir.File("cut.bin"), kKey}, Case{"empty", dir.File("empty.bin"), kKey},
          Case{"missing", dir.File("none.bin"), kKey}, Case{"a folder", dir.path(), kKey},
          Case{"wrong key", dir.File("PDATA.bin"), otherKey}, Case{"a FIFO", dir.File("fifo.bin"), kKey},
          Case{"a link to /dev/zero", dir.File("zero.bin"), kKey},
          Case{"a megabyte", dir.File("big.bin"), kKey}}) {
        Result r = RunTool(dir, {"decode", c.file, "--key", c.key, "--iv", kIv});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(r.out, "unreadable\n") << c.name;
    }
}

TEST(SaveTool, BadArgumentsShowUsageAndExitTwo) {
    TempDir dir;
    const std::string f = dir.File("f.bin");
    // Apart from the empty command line, each case has one defect: an unknown command, an absent
    // option or file, a key one character too short or too long, a second file, a repeated option,
    // an option without its value, an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"show", f, "--key", kKey, "--iv", kIv},
        {"decode", f, "--key", kKey},
        {"decode", "--key", kKey, "--iv", kIv},
        {"decode", f, "--key", kKey.substr(1), "--iv", kIv},
        {"decode", f, "--key", kKey + "x", "--iv", kIv},
        {"decode", f, "--key", kKey, "--iv", kIv, "second"},
        {"decode", f, "--key", kKey, "--key", kKey, "--iv", kIv},
        {"decode", f, "--key", kKey, "--iv"},
        {"encode", "--key", kKey, "--iv", kIv, "--force", f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The input is a valid record, so the encode case can fail only through its arguments.
        Result r = RunTool(dir, cases[i], kFreshJson);
        // Messages name the case by index, because the arguments contain the key. The tool's own
        // error text must not repeat it either.
        EXPECT_EQ(r.exitCode, 2) << "case " << i;
        EXPECT_TRUE(r.out.empty()) << "case " << i;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << "case " << i;
        EXPECT_EQ(r.err.find(kKey), std::string::npos) << "case " << i;
    }
    EXPECT_FALSE(std::filesystem::exists(f));
}

TEST(SaveTool, EncodeRefusesARecordItCannotRead) {
    TempDir dir;
    const std::string f = dir.File("f.bin");
    // Completes a record after its first two fields, so the inputs built with it differ from a
    // valid one in a single place.
    const std::string tail = R"("ReviewCt":20,"TutorialOFFFlg":false})";
    const std::vector<std::string> inputs = {
        "",
        "{}",
        "[]",
        R"({"SoundMute":false,"ZenmenAdCt":6,"ReviewCt":20})",            // a field missing
        R"({"SoundMute":0,"ZenmenAdCt":6,)" + tail,                       // number for a bool
        R"({"SoundMute":false,"ZenmenAdCt":6.5,)" + tail,                 // not an integer
        R"({"SoundMute":false,"ZenmenAdCt":2147483648,)" + tail,          // beyond 32 bits
        R"({"soundMute":false,"ZenmenAdCt":6,)" + tail,                   // wrongly cased name
        R"({"SoundMute":false,"SoundMute":true,"ZenmenAdCt":6,)" + tail,  // a field twice
        R"({"SoundMute":false,"ZenmenAdCt":6,"Extra":1,)" + tail,         // unknown field
        R"({"SoundMute":false,"ZenmenAdCt":6,)" + tail + " x",            // text after it
        std::string(5000, ' ') + kFreshJson,                              // more than a record needs
    };
    // All inputs share one output path, and none may create it. Once a file appears, the checks
    // for the inputs after it fail too, so the first failure is the one to look at.
    for (const std::string& json : inputs) {
        Result r = RunTool(dir, {"encode", "--key", kKey, "--iv", kIv, f}, json);
        EXPECT_EQ(r.exitCode, 1) << json;
        EXPECT_FALSE(std::filesystem::exists(f)) << json;
    }
}

}  // namespace

#endif
