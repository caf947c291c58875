// Whole-file reads report failures as nothing; the save service and the tool rely on it not throwing.
#include "core/save/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"

namespace {

using save_test::Bytes;
using save_test::TempDir;
using save_test::WriteFile;

TEST(FileReader, ReadsWholeFilesOfAnySize) {
    TempDir dir;
    for (size_t size : {0u, 1u, 64u, 4096u, 4097u, 100000u}) {
        Bytes b(size);
        for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 31 + size);
        WriteFile(dir.File("f"), b);
        EXPECT_EQ(FileReader::Read(dir.File("f")), b) << size;
    }
}

TEST(FileReader, NothingForWhatCannotBeRead) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    EXPECT_FALSE(FileReader::Read(dir.File("missing")));
    EXPECT_FALSE(FileReader::Read(dir.File("folder")));
    EXPECT_FALSE(FileReader::Read(""));
}

}  // namespace
