// Where the game looks for its fonts: a build tree, an installed game, or where TP_ASSETS says.
#include "engine/render/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test builds a throwaway installation tree under a fresh temporary root and compares the
// string that AssetsDirectoryFor returns with the folder expected to win. SetUp makes the root and
// its usr/bin before the test body, the body adds only the asset folders its case needs, and
// TearDown deletes the tree.
struct AssetsDirectoryTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tapparty-assets-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in this buffer, so root may be taken from it
        // only afterwards.
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root = tmpl;
        fs::create_directories(root / "usr/bin");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The slash at the end stays, so Bin() + "assets" is a whole path.
    std::string Bin() const { return (root / "usr/bin/").string(); }
};

TEST_F(AssetsDirectoryTest, InstalledGameFindsItsSharedFolder) {
    fs::create_directories(root / "usr/share/tapparty/assets/fonts");
    EXPECT_EQ(engine::AssetsDirectoryFor(Bin(), nullptr), (root / "usr/share/tapparty/assets").string());
}

TEST_F(AssetsDirectoryTest, FolderNextToTheProgramComesFirst) {
    fs::create_directories(root / "usr/share/tapparty/assets");
    fs::create_directories(root / "usr/bin/assets");
    EXPECT_EQ(engine::AssetsDirectoryFor(Bin(), nullptr), Bin() + "assets");
}

TEST_F(AssetsDirectoryTest, EnvironmentOverridesBoth) {
    fs::create_directories(root / "usr/bin/assets");
    // The test creates no folder here: the override comes back without its trailing slashes.
    EXPECT_EQ(engine::AssetsDirectoryFor(Bin(), "/opt/tp/assets//"), "/opt/tp/assets");
    EXPECT_EQ(engine::AssetsDirectoryFor(Bin(), ""), Bin() + "assets") << "empty counts as unset";
}

TEST_F(AssetsDirectoryTest, NothingFoundNamesTheFolderNextToTheProgram) {
    EXPECT_EQ(engine::AssetsDirectoryFor(Bin(), nullptr), Bin() + "assets");
    EXPECT_EQ(engine::AssetsDirectoryFor((root / "usr/bin").string(), nullptr), Bin() + "assets")
        << "a folder given without its slash";
}

}  // namespace
