// The game's binary against what comes from outside: stop signals in a headless run, pictures that
// cannot be written whole, options and folders it cannot use, and files in place of fonts that are
// no files at all. Each ends at once with a clear message and the documented exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/save/SaveTestSupport.h"
#include "storm/GameProcess.h"

namespace {

using save_test::TempDir;

// Keeps the child off the real sound card and the user's own data folder. Variables not named here
// are left as they are.
storm::EnvChanges QuietEnv(const TempDir& data) {
    return {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", data.path()}};
}

// Gives -1 when the report has no frame count, which then fails the caller's check for more than 0
// instead of throwing. The pattern allows no space after the colon.
long long FramesIn(const std::string& report) {
    std::smatch m;
    return std::regex_search(report, m, std::regex("\"frames\":([0-9]+)")) ? std::stoll(m[1]) : -1;
}

TEST(OutsideInput, AStopSignalEndsAHeadlessRunWithTheReportSoFar) {
    struct Case {
        int signal, exitCode;
    };
    // The exit codes follow the shell's custom of 128 plus the signal's number: SIGINT is 2,
    // SIGTERM is 15. The child must return them itself, so run.signal has to stay 0.
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        TempDir data;
        // A day of game time: far longer than the test waits.
        const storm::GameRun run =
            storm::RunGame({"--headless", "--report", "--seconds", "86400", "--data-dir", data.path()},
                           QuietEnv(data), 60, {c.signal, 2.0});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.signal, 0) << "the signal killed it instead of ending the run";
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const long long frames = FramesIn(run.out);
        EXPECT_GT(frames, 0) << run.out;
        // A whole day at 30 frames a second is 2,592,000 frames; fewer shows that the run was cut
        // short.
        EXPECT_LT(frames, 86400LL * 30) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one report line: " << run.out;
    }
}

TEST(OutsideInput, APictureThatCannotBeWrittenWholeIsExitOneAndNoFile) {
    TempDir data, shots;
    const std::string fifo = shots.File("fifo.png");
    // Opening a FIFO for writing normally blocks until someone reads it, so a plain open would
    // hang here and show up as a timeout.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        long long fileSizeLimit = -1;
    };
    std::vector<Case> cases = {
        {"a FIFO nobody reads", fifo},
        {"a missing folder", shots.File("missing/shot.png")},
        {"a disk that fills up after 2000 bytes", shots.File("full.png"), 2000},
    };
    // Linux's /dev/full opens like any file but fails writes as if the disk were full. Systems
    // without it skip the case.
    if (std::filesystem::exists("/dev/full")) cases.push_back({"/dev/full", "/dev/full"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path that does not exist has the type not_found and does not throw. Comparing types
        // before and after covers both kinds of case: new files must not appear, and the FIFO and
        // the device must neither vanish nor be replaced by a regular file.
        const auto typeBefore = std::filesystem::symlink_status(c.path).type();
        // The zeros mean no signal is sent; only the size limit varies, and -1 leaves it off.
        const storm::GameRun run =
            storm::RunGame({"--headless", "--game", "tap", "--players", "2", "--seconds", "0.5",
                            "--screenshot", c.path, "--data-dir", data.path()},
                           QuietEnv(data), 60, {0, 0, c.fileSizeLimit});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot write " + c.path), std::string::npos) << run.err;
        EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), typeBefore) << "no file is left behind";
    }
}

TEST(OutsideInput, OptionsAndFoldersItCannotUseAreExitTwo) {
    TempDir data;
    const std::string file = data.File("a-file");
    save_test::WriteFile(file, {1, 2, 3});
    struct Case {
        std::vector<std::string> args;
        std::string mustSay;
        // Whether the usage text must come too: it does for a wrong command line, not for a folder
        // that fails.
        bool usage;
    };
    // The C number parsers accept "inf" and skip a leading space, so these two values pass unless
    // the game checks more strictly. The last path lies below a regular file, where no folder can
    // be made.
    const Case cases[] = {
        {{"--game", "tap", "--players", "2"}, "--game needs --headless", true},
        {{"--draw-all"}, "--draw-all needs --headless", true},
        {{"--headless", "--renderer", "gpu"}, "--renderer goes with a window", true},
        {{"--export-sounds", ""}, "--export-sounds", true},
        {{"--headless", "--seconds", "inf"}, "--seconds", true},
        {{"--headless", "--seed", " 7"}, "--seed", true},
        {{"--headless", "--seconds", "0", "--data-dir", file}, file + " is not a folder", false},
        {{"--headless", "--seconds", "0", "--data-dir", file + "/below"}, "cannot create", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mustSay);
        const storm::GameRun run = storm::RunGame(c.args, QuietEnv(data));
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.mustSay), std::string::npos) << run.err;
        // Compared both ways, so usage text printed for a folder error fails as well.
        EXPECT_EQ(run.err.find("usage:") != std::string::npos, c.usage) << run.err;
    }
    // A data folder that is missing is made, with the settings in it.
    const std::string fresh = data.File("new/deeper");
    // Both "new" and "deeper" are missing, so one level of folder creation would not be enough.
    const storm::GameRun run =
        storm::RunGame({"--headless", "--seconds", "0", "--data-dir", fresh}, QuietEnv(data));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh + "/PDATA.bin"));
}

TEST(OutsideInput, NoRegularFileInPlaceOfAFontIsAClearErrorNotAHang) {
    const std::filesystem::path shipped =
        std::filesystem::path(TP_GAME_BINARY).parent_path() / "assets/fonts";
    struct Case {
        const char* name;
        const char* font;  // the face replaced; the other is the real one
        bool fifo;         // else a link to /dev/zero
    };
    // Reading these would not end by itself: a FIFO without a writer blocks, and /dev/zero never
    // runs out. RunGame's default limit of 20 seconds turns such a hang into a failure.
    for (const Case& c : {Case{"a FIFO as the Latin face", "DejaVuSans-Bold.ttf", true},
                          Case{"a link to /dev/zero as the Latin face", "DejaVuSans-Bold.ttf", false},
                          Case{"a FIFO as the Japanese face", "VL-Gothic-Regular.ttf", true}}) {
        SCOPED_TRACE(c.name);
        TempDir data, assets;
        const std::filesystem::path fonts = std::filesystem::path(assets.path()) / "fonts";
        std::filesystem::create_directories(fonts);
        for (const char* face : {"DejaVuSans-Bold.ttf", "VL-Gothic-Regular.ttf"}) {
            const std::string at = (fonts / face).string();
            // Compared as a string, since two char pointers would compare addresses. The other
            // face is a real copy, so the error can only be about the replaced one.
            if (std::string(face) != c.font) {
                std::filesystem::copy_file(shipped / face, at);
            } else if (c.fifo) {
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            } else {
                std::filesystem::create_symlink("/dev/zero", at);
            }
        }
        storm::EnvChanges env = QuietEnv(data);
        env["TP_ASSETS"] = assets.path();
        // Japanese texts bring the Japanese face into use, which the third case depends on.
        const storm::GameRun run =
            storm::RunGame({"--headless", "--lang", "ja", "--game", "tap", "--players", "2", "--seconds", "1",
                            "--screenshot", data.File("shot.png"), "--data-dir", data.path()},
                           env);
        EXPECT_FALSE(run.timedOut) << "start-up hung on the font";
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // The full path is looked for, so the message must point at the replaced file in this
        // folder and not just at some font.
        EXPECT_NE(run.err.find((fonts / c.font).string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
}

}  // namespace
