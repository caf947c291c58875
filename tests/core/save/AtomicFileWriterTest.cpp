// Replacing a file through a temporary one: the target holds the old bytes or the new ones, never a
// mix, no temporary file is left behind, and no link planted in the folder redirects the write.
#include "core/save/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "SaveTestSupport.h"
#include "core/save/FileReader.h"

namespace {

using save_test::Bytes;
using save_test::FailingWriter;
using save_test::ReadFile;
using save_test::TempDir;
using save_test::TempFilesIn;
using save_test::WriteFile;

// The second write is shorter than the first, 32 bytes after 64, so writing over the old file
// without replacing it would leave a tail that the comparison catches.
TEST(AtomicFileWriter, CreatesAndReplacesTheWholeFile) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Write(path, Bytes(64, 0xab)));
    EXPECT_EQ(ReadFile(path), Bytes(64, 0xab));
    // A shorter file leaves nothing of the longer one behind.
    ASSERT_TRUE(writer.Write(path, Bytes(32, 0x01)));
    EXPECT_EQ(ReadFile(path), Bytes(32, 0x01));
    EXPECT_TRUE(TempFilesIn(dir.path()).empty());
    // The settings are the player's own.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AtomicFileWriter, ATemporaryFileLeftByACrashIsNotInTheWay) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    WriteFile(path + ".tmp", Bytes(100, 0x55));  // the one name older builds used
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Write(path, Bytes(32, 0x07)));
    EXPECT_EQ(ReadFile(path), Bytes(32, 0x07));
    // The leftover is neither reused nor deleted, so it is also the single entry the folder
    // listing reports.
    EXPECT_EQ(ReadFile(path + ".tmp"), Bytes(100, 0x55));
    EXPECT_EQ(TempFilesIn(dir.path()), std::vector<std::string>{"PDATA.bin.tmp"});
}

TEST(AtomicFileWriter, EachWriteUsesAFreshTemporaryName) {
    const std::string a = AtomicFileWriter::NewTempPathFor("/d/PDATA.bin");
    const std::string b = AtomicFileWriter::NewTempPathFor("/d/PDATA.bin");
    // A search that may only match at position 0 makes this a prefix test. Together with the size
    // check it fixes the form of the name: the target's path, ".tmp-" and 12 more characters.
    EXPECT_EQ(a.rfind("/d/PDATA.bin.tmp-", 0), 0u) << a;
    EXPECT_EQ(a.size(), std::string("/d/PDATA.bin.tmp-").size() + 12) << a;
    EXPECT_NE(a, b);
}

// A file is removed only if its name is the target's plus ".tmp-" and exactly 12 lower-case hex
// digits, it is old enough and it is not a link. Each row but the first breaks one of these
// conditions and must survive.
TEST(AtomicFileWriter, OnlyStaleTemporaryFilesOfItsOwnAreRemoved) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    WriteFile(path, Bytes(64, 0x11));
    // One hour is 3600 s, well past the age limit of 600 given below, while files written during
    // the test are far younger.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        std::string name;
        bool stale, link, removed;
    };
    const Case cases[] = {
        {"PDATA.bin.tmp-0123456789ab", true, false, true},
        {"PDATA.bin.tmp-fedcba987654", false, false, false},  // a writer at work now
        {"PDATA.bin.tmp-00000000000a", true, true, false},    // a link, whatever it points at
        {"PDATA.bin.tmp-0123456789abc", true, false, false},  // not a name the writer makes
        {"PDATA.bin.tmp-0123456789AB", true, false, false},
        {"PDATA.bin.tmp", true, false, false},
        {"other.tmp-0123456789ab", true, false, false},
    };
    for (const Case& c : cases) {
        if (c.link) {
            std::filesystem::create_symlink(path, dir.File(c.name));
        } else {
            WriteFile(dir.File(c.name), Bytes(8, 0x22));
            if (c.stale) std::filesystem::last_write_time(dir.File(c.name), old);
        }
    }
    EXPECT_EQ(AtomicFileWriter::RemoveStaleTemps(path, 600), 1);
    for (const Case& c : cases) {
        // symlink_status looks at the entry itself; a plain status would follow the link and
        // report on its target instead.
        EXPECT_EQ(
            std::filesystem::symlink_status(dir.File(c.name)).type() == std::filesystem::file_type::not_found,
            c.removed)
            << c.name;
    }
    EXPECT_EQ(ReadFile(path), Bytes(64, 0x11));
}

TEST(AtomicFileWriter, AFailedStepLeavesTheOldFileAndNoTemporary) {
    // Fails the write at each of its two stages in turn. In both, the target must keep its 0x11
    // bytes and the temporary file must be gone, whether it was only partly written or complete
    // and waiting for the rename.
    for (auto step : {FailingWriter::Step::WriteTemp, FailingWriter::Step::Replace}) {
        SCOPED_TRACE(step == FailingWriter::Step::WriteTemp ? "write" : "rename");
        TempDir dir;
        const std::string path = dir.File("PDATA.bin");
        WriteFile(path, Bytes(64, 0x11));
        FailingWriter writer(std::make_shared<FailingWriter::Step>(step));
        EXPECT_FALSE(writer.Write(path, Bytes(64, 0x22)));
        EXPECT_EQ(ReadFile(path), Bytes(64, 0x11));
        EXPECT_TRUE(TempFilesIn(dir.path()).empty());
    }
}

TEST(AtomicFileWriter, FailsInAMissingFolder) {
    TempDir dir;
    const std::string path = dir.File("gone/PDATA.bin");
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write(path, Bytes(32, 0)));
    // The writer must not create the folder on its own; it reports failure and leaves the disk as
    // it was.
    EXPECT_FALSE(std::filesystem::exists(dir.File("gone")));
}

TEST(AtomicFileWriter, CannotReplaceAFolder) {
    // Renaming a file over a folder fails; the temporary file must not stay behind.
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    std::filesystem::create_directory(path);
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write(path, Bytes(32, 0)));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(TempFilesIn(dir.path()).empty());
}

// A writer whose first temporary name is one a test can plant something at.
class PredictableWriter : public AtomicFileWriter {
  public:
    static std::string FirstTemp(const std::string& path) { return path + ".tmp-planted"; }

  protected:
    // Only the first attempt gets the fixed name. Later attempts fall back to the writer's own
    // names, so a write that finds the planted name taken can still succeed under another one.
    std::string TempPathFor(const std::string& path, int attempt) override {
        return attempt == 0 ? FirstTemp(path) : AtomicFileWriter::TempPathFor(path, attempt);
    }
};

TEST(AtomicFileWriter, ALinkPlantedAtAnyNameItUsesIsNeverFollowed) {
    struct Case {
        const char* name;
        const char* at;  // PDATA.bin, the old fixed temporary name, or the first temporary name tried
        bool hardLink = false;
        bool dangling = false;  // the link points at a file that does not exist yet
    };
    const Case cases[] = {
        {"a link at the settings file", "PDATA.bin"},
        {"a hard link at the settings file", "PDATA.bin", true},
        {"a link at the old temporary name", "PDATA.bin.tmp"},
        {"a link at the temporary name", "PDATA.bin.tmp-planted"},
        {"a hard link at the temporary name", "PDATA.bin.tmp-planted", true},
        {"a dangling link at the temporary name", "PDATA.bin.tmp-planted", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The linked file lives in a second folder, so a write that followed the link would show
        // up outside the folder being written to.
        TempDir dir, elsewhere;
        const std::string path = dir.File("PDATA.bin");
        const std::string victim = elsewhere.File("victim");
        // For the dangling case the victim is not created, so its existence after the write would
        // prove that the link was followed.
        if (!c.dangling) WriteFile(victim, Bytes(10, 0x77));
        const std::string planted = dir.File(c.at);
        if (c.hardLink) {
            // A hard link shares its contents with the victim, so overwriting the planted name in
            // place would change the victim too. Only a new file put in its place leaves the
            // victim's bytes alone.
            std::filesystem::create_hard_link(victim, planted);
        } else {
            std::filesystem::create_symlink(victim, planted);
        }
        PredictableWriter writer;
        ASSERT_TRUE(writer.Write(path, Bytes(64, 0x42)));
        EXPECT_EQ(ReadFile(path), Bytes(64, 0x42));
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << "the settings file is a file of its own";
        if (c.dangling) {
            EXPECT_FALSE(std::filesystem::exists(victim)) << "nothing was made where the link points";
        } else {
            EXPECT_EQ(ReadFile(victim), Bytes(10, 0x77)) << "the linked file is untouched";
        }
        // At the settings path the link is itself replaced by the new file, so it is not expected
        // to remain. At the other names the writer has to step around what it finds.
        if (std::string(c.at) != "PDATA.bin") {
            EXPECT_TRUE(std::filesystem::is_symlink(planted) || c.hardLink) << "what was planted stays";
        }
    }
}

TEST(AtomicFileWriter, TwoProcessesWritingAtOnceLeaveOneWholeRecord) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    // Records of different lengths, so that a mix or a cut shows.
    const Bytes old(48, 0x00), a(64, 0xaa), b(32, 0xbb);
    WriteFile(path, old);
    constexpr int kWritesEach = 300;
    // Empties the stdio buffers before forking, so that the children do not start with copies of
    // pending output.
    std::fflush(nullptr);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            AtomicFileWriter writer;
            int failed = 0;
            // The first child writes the 64-byte record and the second the 32-byte one, each
            // counting its failed writes.
            for (int i = 0; i < kWritesEach; ++i) failed += writer.Write(path, w == 0 ? a : b) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    // Reads as the game does while both write; every read finds one whole record.
    int reads = 0, bad = 0, running = 2;
    // -1 marks a writer that has not been collected yet, so each child is waited for successfully
    // just once.
    int status[2] = {-1, -1};
    while (running > 0) {
        const FileRead r = FileReader().Read(path);
        ++reads;
        // A failed read counts as bad too: the target exists before the writers start, and a
        // replacement must leave no moment without it.
        if (!r.ok() || (r.bytes != old && r.bytes != a && r.bytes != b)) ++bad;
        for (int w = 0; w < 2; ++w) {
            int st = 0;
            // WNOHANG returns at once with 0 while the child is still running, so the parent goes
            // on reading during the writes instead of blocking.
            if (status[w] == -1 && ::waitpid(writers[w], &st, WNOHANG) == writers[w]) {
                status[w] = st;
                --running;
            }
        }
    }
    // WIFEXITED has to hold before the exit code means anything; it is false for a child ended by
    // a signal.
    for (int st : status) EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "a writer failed a write";
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    const Bytes last = ReadFile(path);
    // Both writers have finished by now, so the starting record must be gone and the last rename
    // decides which of the two remains.
    EXPECT_TRUE(last == a || last == b);
    EXPECT_TRUE(TempFilesIn(dir.path()).empty());
}

}  // namespace
