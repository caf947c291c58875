// Where the settings live: the user's data folder from the environment or the account entry, never a
// shared or root folder; and a folder named by the player is made when missing, refused when it
// cannot be one.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DataFolder, TheFirstUsableHomeDecides) {
    struct Case {
        const char *xdg, *home, *account;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/home/acct", "/x/data/tapparty/tapparty"},
        {"/x/data/", nullptr, nullptr, "/x/data/tapparty/tapparty"},
        {"", "/home/p", "/home/acct", "/home/p/.local/share/tapparty/tapparty"},
        {nullptr, "/home/p/", nullptr, "/home/p/.local/share/tapparty/tapparty"},
        {"relative/data", "/home/p", nullptr, "/home/p/.local/share/tapparty/tapparty"},
        {nullptr, nullptr, "/home/acct", "/home/acct/.local/share/tapparty/tapparty"},
        {"", "", "/home/acct", "/home/acct/.local/share/tapparty/tapparty"},
        {nullptr, "~", "/home/acct", "/home/acct/.local/share/tapparty/tapparty"},
        {nullptr, "/", nullptr, "/.local/share/tapparty/tapparty"},
        {"/", nullptr, nullptr, "/tapparty/tapparty"},
        // No home at all: no folder (the settings stay in memory), not one under /tmp or the root.
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
        {"data", "home", "acct", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DataFolderFrom(c.xdg, c.home, c.account, "tapparty", "tapparty"), c.expected)
            << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null") << " "
            << (c.account ? c.account : "null");
    }
}

TEST(DataFolder, TheEnvironmentOfThisProcessIsRead) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(engine::DefaultDataFolder("tapparty", "tapparty"), "/somewhere/data/tapparty/tapparty");
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST(DataFolder, ANamedFolderIsMadeOrRefused) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("tp-datafolder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    std::ofstream(base / "file") << "x";
    std::filesystem::create_directory(base / "real");
    std::filesystem::create_directory_symlink(base / "real", base / "link");
    struct Case {
        std::string dir;
        bool ok;
    };
    const Case cases[] = {
        {(base / "real").string(), true},
        {(base / "real/").string(), true},
        {(base / "new/deeper/folder").string(), true},
        {(base / "link").string(), true},
        {(base / "file").string(), false},
        {(base / "file/below").string(), false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::PrepareDataFolder(c.dir, error), c.ok) << c.dir << ": " << error;
        if (c.ok) {
            EXPECT_TRUE(std::filesystem::is_directory(c.dir)) << c.dir;
        } else {
            EXPECT_FALSE(error.empty()) << c.dir;
        }
    }
    // Folders it makes are the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat((base / "new/deeper").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::filesystem::remove_all(base);
}

}  // namespace
