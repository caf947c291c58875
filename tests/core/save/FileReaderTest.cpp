// Reading a small file whole without trusting what is at the path: whatever is there (a FIFO, a link to
// an endless device, a huge file, a folder, a file we may not read), the read ends at once and says
// whether the content is unusable or the file cannot be read now; nothing throws.
#include "core/save/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"

namespace {

using save_test::Bytes;
using save_test::FailingReader;
using save_test::TempDir;
using save_test::WriteFile;
using Outcome = FileReadOutcome;

// Each byte depends on its position and on the file size, so a shifted read or the content of
// another case does not pass for the expected one. The cast wraps modulo 256: Pattern(64) starts
// 64, 95, 126, and Pattern(1) is the single byte 1.
Bytes Pattern(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 31 + size);
    return b;
}

// The cap is inclusive: 100000 bytes pass a cap of 100000 and 100001 do not. The pair 4096 and
// 4097 pins kDefaultCap to 4096 in the same way. An empty file counts as read, with no bytes.
TEST(FileReader, ReadsWholeFilesUpToTheCap) {
    TempDir dir;
    struct Case {
        size_t size, cap;
        Outcome outcome;
    };
    for (const Case& c :
         {Case{0, FileReader::kDefaultCap, Outcome::Read}, Case{1, FileReader::kDefaultCap, Outcome::Read},
          Case{64, FileReader::kDefaultCap, Outcome::Read},
          Case{4096, FileReader::kDefaultCap, Outcome::Read},
          Case{4097, FileReader::kDefaultCap, Outcome::TooBig}, Case{100000, 100000, Outcome::Read},
          Case{100001, 100000, Outcome::TooBig}}) {
        SCOPED_TRACE(c.size);
        WriteFile(dir.File("f"), Pattern(c.size));
        const FileRead r = FileReader().Read(dir.File("f"), c.cap);
        EXPECT_EQ(r.outcome, c.outcome);
        // Above the cap the result has to be empty, not the first bytes of the file, so a caller
        // cannot take a part for the whole.
        EXPECT_EQ(r.bytes, c.outcome == Outcome::Read ? Pattern(c.size) : Bytes{});
    }
}

// Every case here ends without bytes, either because the kind of thing at the path is refused or
// because it is too big for the default cap.
TEST(FileReader, WhatIsAtThePathDecidesTheOutcome) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;  // puts something at `path`
        Outcome outcome;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, Outcome::Missing},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         Outcome::NotARegularFile},
        {"a FIFO with no writer", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Outcome::NotARegularFile},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         Outcome::NotARegularFile},
        {"a link to a good file",
         [](const std::string& p) {
             // The target is a good file of 64 bytes, well under the cap, so only the link itself
             // can be what is refused.
             WriteFile(p + ".real", Pattern(64));
             std::filesystem::create_symlink(p + ".real", p);
         },
         Outcome::NotARegularFile},
        {"a dangling link", [](const std::string& p) { std::filesystem::create_symlink(p + ".none", p); },
         Outcome::NotARegularFile},
        {"a sparse file of a gigabyte",
         [](const std::string& p) {
             // resize_file needs a file that exists, so an empty one is made first. Growing it to
             // 1073741824 bytes writes no data, and the size alone has to lead to TooBig.
             WriteFile(p, {});
             std::filesystem::resize_file(p, 1ull << 30);
         },
         Outcome::TooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a folder of its own, because mkfifo and create_symlink fail when the
        // name is already taken.
        TempDir dir;
        const std::string path = dir.File("PDATA.bin");
        c.make(path);
        const FileRead r = FileReader().Read(path);
        EXPECT_EQ(r.outcome, c.outcome) << r.Reason();
        EXPECT_TRUE(r.bytes.empty());
    }
    // Devices named directly are no regular files either: nothing is read from them.
    EXPECT_EQ(FileReader().Read("/dev/zero").outcome, Outcome::NotARegularFile);
    // Reading /dev/null would give zero bytes, just like an empty file, which counts as Read. Only
    // the kind of file tells the two apart.
    EXPECT_EQ(FileReader().Read("/dev/null").outcome, Outcome::NotARegularFile);
    EXPECT_EQ(FileReader().Read("").outcome, Outcome::Missing);
}

// The difference matters to the save service: it replaces unusable content with a fresh record,
// but leaves a file alone that it cannot read now. An errno put in the wrong group would therefore
// cost a player the stored settings.
TEST(FileReader, ErrorsOfTheSystemTellUnusableContentFromAPassingFault) {
    struct Case {
        int error;
        Outcome outcome;
    };
    for (const Case& c : {Case{ENOENT, Outcome::Missing}, Case{ELOOP, Outcome::NotARegularFile},
                          Case{EISDIR, Outcome::NotARegularFile}, Case{ENXIO, Outcome::NotARegularFile},
                          Case{EOVERFLOW, Outcome::TooBig}, Case{EACCES, Outcome::CannotReadNow},
                          Case{EPERM, Outcome::CannotReadNow}, Case{EIO, Outcome::CannotReadNow},
                          Case{EMFILE, Outcome::CannotReadNow}, Case{ENFILE, Outcome::CannotReadNow},
                          Case{ENOMEM, Outcome::CannotReadNow}, Case{ENOTDIR, Outcome::CannotReadNow}}) {
        EXPECT_EQ(FileReader::OutcomeOfError(c.error), c.outcome) << std::strerror(c.error);
    }
    // Failing calls reach the outcome with their errno, for the open and for the read.
    TempDir dir;
    WriteFile(dir.File("f"), Pattern(64));
    // Zero means that this call is not made to fail. The pair {0, EIO} lets the open succeed and
    // fails the read after it.
    for (auto [openError, readError] : {std::pair{EACCES, 0}, std::pair{EMFILE, 0}, std::pair{0, EIO}}) {
        const FileRead r = FailingReader(openError, readError).Read(dir.File("f"));
        EXPECT_EQ(r.outcome, Outcome::CannotReadNow);
        EXPECT_EQ(r.error, openError ? openError : readError);
        EXPECT_EQ(r.Reason(), std::strerror(r.error));
        EXPECT_TRUE(r.bytes.empty());
    }
}

// The child does the read and reports by exit status: 0 for the expected outcome, 1 for any other,
// 77 if it could not give up root. The parent makes the assertions, since a failure recorded in
// the child would not reach this test run.
TEST(FileReader, AFileWithoutReadPermissionCannotBeReadNow) {
    // Root reads any file, so a test run as root checks this as an unprivileged user in a child.
    TempDir dir;
    // The other user needs the execute right on the folder to reach the file. Without it the open
    // would fail with EACCES because of the folder, and the file's own rights would go untested.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    const std::string path = dir.File("PDATA.bin");
    WriteFile(path, Pattern(64));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. _exit skips destructors, so the child's copy of dir cleans up nothing.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
        const FileRead r = FileReader().Read(path);
        ::_exit(r.outcome == Outcome::CannotReadNow && r.error == EACCES ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal has to
    // stop the test here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the file read, or failed some other way";
    // The owner gets the rights back so that the parent can check that the refused read left the
    // content as it was.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(save_test::ReadFile(path), Pattern(64));
}

}  // namespace
