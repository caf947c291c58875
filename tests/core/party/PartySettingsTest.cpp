// party.ini: the lenient reading of its text, and the service that loads and saves it beside PDATA.bin.
#include "core/party/PartySettingsScript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../save/SaveTestSupport.h"

namespace {

using save_test::ReadFile;
using save_test::TempDir;

// The cases below fix what the defaults are: computer players off, strength Normal.
constexpr PartySettings kDefaults{};
constexpr PartySettings kOnHard{true, ComputerStrength::Hard};

TEST(PartySettingsText, ReadsEachValueAndKeepsTheDefaultsForAnythingElse) {
    struct Case {
        const char* text;
        PartySettings want;
    };
    // Spaces, tabs and carriage returns around keys and values are dropped, and lines starting
    // with # or holding unknown keys are skipped. Values must match exactly, including case:
    // "HARD", "hardest", "yes" and "1" leave the default in place. The last line needs no newline.
    const Case cases[] = {
        {"", kDefaults},
        {"\x01\xff garbage\n==\n=on\n", kDefaults},
        {"computer_players=on\n", {true, ComputerStrength::Normal}},
        {"computer_players=off\ncomputer_strength=easy\n", {false, ComputerStrength::Easy}},
        {"computer_strength=normal", kDefaults},
        {"computer_players=on\r\ncomputer_strength=hard\r\n", kOnHard},
        {"  computer_players =  on \n# computer_strength=easy\ncomputer_strength\t=\thard", kOnHard},
        {"volume=7\ncomputer_players=on\nfuture_key=x\ncomputer_strength=hard\n", kOnHard},
        {"computer_players=yes\ncomputer_strength=HARD\n", kDefaults},
        {"computer_players=on\ncomputer_players=off\n", kDefaults},  // the last line wins
        {"computer_strength=hardest\ncomputer_players=1\n", kDefaults},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodePartySettings(c.text), c.want) << c.text;
}

TEST(PartySettingsText, EveryValueComesBackFromItsText) {
    for (bool on : {false, true})
        for (ComputerStrength s :
             {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard}) {
            const PartySettings want{on, s};
            EXPECT_EQ(DecodePartySettings(EncodePartySettings(want)), want);
        }
    // A round trip alone would also pass if both directions changed together, so this pins the
    // exact text, including key order and line endings, that files already on disk contain.
    EXPECT_EQ(EncodePartySettings(kOnHard), "computer_players=on\ncomputer_strength=hard\n");
}

// The service alone in a headless engine whose data folder is `dir`.
class PartyRun {
  public:
    explicit PartyRun(const std::string& dir, std::unique_ptr<FileReader> reader = nullptr)
        : platform_({640, 1136}, dir), app_(std::make_unique<engine::App>(platform_)) {
        // A lambda holding the unique_ptr itself could not be copied. The shared_ptr around it
        // makes the lambda copyable and still lets the reader be moved out when the scene is
        // built.
        std::shared_ptr<std::unique_ptr<FileReader>> r =
            std::make_shared<std::unique_ptr<FileReader>>(std::move(reader));
        app_->engine().scenes.Register("T", [r](engine::Scene& s) {
            auto& svc = s.CreateObject("Party").AddComponent<PartySettingsScript>();
            // Without a given reader the service keeps the one it has. The reader is handed over
            // inside the scene builder, so it is in place before the constructor returns.
            if (*r) svc.SetFileReader(std::move(*r));
        });
        app_->engine().scenes.LoadSceneNow("T");
    }
    // The service is reached through its global instance, so only one PartyRun should be alive at
    // a time.
    PartySettingsScript& Service() { return *PartySettingsScript::Instance(); }

  private:
    // The order matters: app_ is built from platform_, and members are destroyed in reverse, so
    // the app goes first while its platform still exists.
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::App> app_;
};

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the bytes as given, including the carriage returns and zero bytes.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PartySettingsFile, WhatIsThereGivesTheSettingsAndIsNotWrittenAtStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> place;
        PartySettings want;
    };
    // The garbage text starts with a zero byte, so its length of 6 is given explicitly; otherwise
    // the string would end up empty. The huge file is 20 + 9000 bytes and opens with a valid line,
    // yet the defaults are expected: an oversized file is refused as a whole and not read up to
    // some limit.
    const Case cases[] = {
        {"missing", [](const std::string&) {}, kDefaults},
        {"garbage", [](const std::string& p) { WriteText(p, std::string("\0\x93\xff\n\n=", 6)); }, kDefaults},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, kDefaults},
        {"huge", [](const std::string& p) { WriteText(p, "computer_players=on\n" + std::string(9000, '#')); },
         kDefaults},
        {"unknown keys",
         [](const std::string& p) { WriteText(p, "colour=red\ncomputer_strength=easy\n"); },
         {false, ComputerStrength::Easy}},
        {"on, hard", [](const std::string& p) { WriteText(p, EncodePartySettings(kOnHard)); }, kOnHard},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File("party.ini");
        c.place(path);
        // Both facts must be taken before the run starts, as they are what the file is compared
        // with afterwards. A missing file or a folder has no bytes to read, so an empty value
        // stands in.
        const auto before = std::filesystem::is_regular_file(path) ? ReadFile(path) : save_test::Bytes{};
        const bool existed = std::filesystem::exists(path);
        PartyRun run(dir.path());
        EXPECT_EQ(run.Service().Settings, c.want) << c.name;
        // A missing file has to stay missing: starting up must not create one holding the
        // defaults.
        EXPECT_EQ(std::filesystem::exists(path), existed) << c.name;
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(ReadFile(path), before) << c.name;
        }
    }
}

TEST(PartySettingsFile, SavedSettingsAreReadByTheNextRun) {
    TempDir dir;
    {
        // The inner block ends the first run before the next one starts, so the settings can only
        // reach the second run through the file.
        PartyRun run(dir.path());
        run.Service().Settings = kOnHard;
        run.Service().Save();
    }
    PartyRun next(dir.path());
    EXPECT_EQ(next.Service().Settings, kOnHard);
    EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
}

// Imitates a file that exists but cannot be opened, which the service must tell apart from a
// missing one: after a missing file saving is fine, here it would overwrite settings nobody has
// read.
class DeniedReader : public FileReader {
  protected:
    int Open(const char*, int) override {
        errno = EACCES;
        return -1;
    }
};

TEST(PartySettingsFile, AFileThatCannotBeReadNowIsLeftAloneForTheRun) {
    TempDir dir;
    const std::string path = dir.File("party.ini");
    WriteText(path, EncodePartySettings(kOnHard));
    PartyRun run(dir.path(), std::make_unique<DeniedReader>());
    EXPECT_EQ(run.Service().Settings, kDefaults);
    EXPECT_FALSE(run.Service().SavesToFile());
    // The change holds in memory only. Save must leave the file alone, so the text read back below
    // is still the on-and-hard one written at the beginning.
    run.Service().Settings.strength = ComputerStrength::Easy;
    run.Service().Save();
    const save_test::Bytes after = ReadFile(path);
    EXPECT_EQ(DecodePartySettings(std::string(after.begin(), after.end())), kOnHard);
}

}  // namespace
