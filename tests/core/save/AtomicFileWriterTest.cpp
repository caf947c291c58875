// Replacing a file through a temporary one: the target holds the old bytes or the new ones, never a
// mix, and no temporary file is left behind.
#include "core/save/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"

namespace {

using save_test::Bytes;
using save_test::FailingWriter;
using save_test::ReadFile;
using save_test::TempDir;
using save_test::WriteFile;

TEST(AtomicFileWriter, CreatesAndReplacesTheWholeFile) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Write(path, Bytes(64, 0xab)));
    EXPECT_EQ(ReadFile(path), Bytes(64, 0xab));
    // A shorter file leaves nothing of the longer one behind.
    ASSERT_TRUE(writer.Write(path, Bytes(32, 0x01)));
    EXPECT_EQ(ReadFile(path), Bytes(32, 0x01));
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(path)));
}

TEST(AtomicFileWriter, OverwritesATemporaryFileLeftByACrash) {
    TempDir dir;
    const std::string path = dir.File("PDATA.bin");
    WriteFile(AtomicFileWriter::TempPathFor(path), Bytes(100, 0x55));
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Write(path, Bytes(32, 0x07)));
    EXPECT_EQ(ReadFile(path), Bytes(32, 0x07));
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(path)));
}

TEST(AtomicFileWriter, AFailedStepLeavesTheOldFileAndNoTemporary) {
    for (auto step : {FailingWriter::Step::WriteTemp, FailingWriter::Step::Replace}) {
        SCOPED_TRACE(step == FailingWriter::Step::WriteTemp ? "write" : "rename");
        TempDir dir;
        const std::string path = dir.File("PDATA.bin");
        WriteFile(path, Bytes(64, 0x11));
        FailingWriter writer(std::make_shared<FailingWriter::Step>(step));
        EXPECT_FALSE(writer.Write(path, Bytes(64, 0x22)));
        EXPECT_EQ(ReadFile(path), Bytes(64, 0x11));
        EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(path)));
    }
}

TEST(AtomicFileWriter, FailsInAMissingFolder) {
    TempDir dir;
    const std::string path = dir.File("gone/PDATA.bin");
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write(path, Bytes(32, 0)));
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
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(path)));
}

}  // namespace
