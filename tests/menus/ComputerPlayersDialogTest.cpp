// The computer players switch and the three strengths in the settings dialog: what they show in both
// languages, and that each press is saved to party.ini at once while PDATA.bin keeps its bytes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "MenuTestSupport.h"
#include "core/party/PartySettingsScript.h"
#include "menus/dialogs/SettingDialogScript.h"

namespace {

// Binary mode keeps the line ends as they are, so files compare byte for byte. A file that cannot
// be opened gives an empty string, which is why a caller must rule that out before comparing two
// reads.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ComputerPlayersDialogTest : ::testing::Test {
    std::unique_ptr<harness::Harness> h;

    // Starts a new run in the given language and leaves the settings dialog open. The old harness
    // is destroyed first, because make_unique would otherwise build the second one while the first
    // still exists.
    void Open(const std::string& language) {
        harness::Options o;
        o.language = language;
        h.reset();
        h = std::make_unique<harness::Harness>(o);
        menutest::OpenSettled(*h, "GameSelectScene");
        Tap("MenuButton");
        ASSERT_NE(h->Find("SettingDialog(Clone)"), nullptr);
    }
    void Tap(const std::string& name) {
        engine::GameObject* obj = h->Find(name);
        // The assertion leaves this helper before the null pointer is used, but the calling test
        // itself goes on.
        ASSERT_NE(obj, nullptr) << name;
        h->Tap(*obj);
    }
    std::string Caption() {
        return h->Find("ComputerButton")->Child("Caption")->GetComponent<engine::Text>()->text;
    }
    // Which strength button is lit: 0 EASY, 1 NORMAL, 2 HARD; -1 none or more than one.
    int Lit() {
        const std::array<const char*, 3> names{"EasyButton", "NormalButton", "HardButton"};
        int lit = -1;
        for (int i = 0; i < 3; ++i) {
            const engine::Color c =
                h->Find(names[static_cast<size_t>(i)])->GetComponent<engine::Image>()->color;
            const engine::Color chosen = SettingDialogScript::kChosenColor;
            // The first match stores its index and a further one turns it into -2, where it stays.
            // With EASY and HARD both lit, the value goes 0, then -2, and the method returns -1.
            // Alpha is not compared.
            if (c.r == chosen.r && c.g == chosen.g && c.b == chosen.b) lit = lit == -1 ? i : -2;
        }
        return lit < 0 ? -1 : lit;
    }
    std::string PartyFile() const { return h->dataDir() + "/party.ini"; }
    std::string DataFile() const { return h->dataDir() + "/PDATA.bin"; }
};

TEST_F(ComputerPlayersDialogTest, SwitchAndStrengthsShowTheirStateAndAreSavedAtOnce) {
    struct Case {
        const char* language;
        const char* off;
        const char* on;
        const char* easy;
    };
    const Case cases[] = {
        {"English", "COMPUTER PLAYERS  OFF", "COMPUTER PLAYERS  ON", "EASY"},
        {"Japanese", "コンピューター  OFF", "コンピューター  ON", "よわい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Open(c.language);
        // Kept from before the first press, to be compared at the end. The check that it is not
        // empty stops two failed reads from passing as equal.
        const std::string pdata = ReadText(DataFile());
        ASSERT_FALSE(pdata.empty());
        EXPECT_FALSE(std::filesystem::exists(PartyFile()));  // nothing written until a setting changes
        EXPECT_EQ(Caption(), c.off);
        // With no settings file the strength starts at NORMAL, index 1, and the switch at off.
        EXPECT_EQ(Lit(), 1);
        EXPECT_EQ(h->Find("EasyButton")->Child("Caption")->GetComponent<engine::Text>()->text, c.easy);

        h->ClearSounds();
        Tap("ComputerButton");
        EXPECT_EQ(Caption(), c.on);
        EXPECT_EQ(h->SoundCount(SE_PIKO_OK), 1);
        // The whole text is compared, so the switch writes the strength as well, and the order of
        // the two lines counts.
        EXPECT_EQ(ReadText(PartyFile()), "computer_players=on\ncomputer_strength=normal\n");

        // Starting from NORMAL, every press in this order changes the strength, so a press that
        // saved nothing would leave the previous name in the file. The last one is HARD, not the
        // starting value.
        const std::pair<const char*, const char*> strengths[] = {{"HardButton", "hard"},
                                                                 {"EasyButton", "easy"},
                                                                 {"NormalButton", "normal"},
                                                                 {"HardButton", "hard"}};
        for (const auto& [button, name] : strengths) {
            Tap(button);
            EXPECT_EQ(ReadText(PartyFile()),
                      std::string("computer_players=on\ncomputer_strength=") + name + "\n");
            EXPECT_EQ(Lit(), std::string(button) == "EasyButton"   ? 0
                             : std::string(button) == "HardButton" ? 2
                                                                   : 1);
        }
        Tap("ComputerButton");
        EXPECT_EQ(Caption(), c.off);
        // Switching off keeps the chosen strength: it still reads hard and does not fall back to
        // normal.
        EXPECT_EQ(ReadText(PartyFile()), "computer_players=off\ncomputer_strength=hard\n");
        EXPECT_EQ(ReadText(DataFile()), pdata);  // the old file is untouched by the new settings
    }
}

TEST_F(ComputerPlayersDialogTest, TheDialogShowsTheSettingsAsTheyStandWhenItOpens) {
    Open("English");
    Tap("CloseButton");
    // Set on the service while the dialog is closed, without any press. The new dialog can show
    // these values only if it reads the service when it opens.
    PartySettingsScript::Instance()->Settings = {true, ComputerStrength::Easy};
    Tap("MenuButton");
    EXPECT_EQ(Caption(), "COMPUTER PLAYERS  ON");
    EXPECT_EQ(Lit(), 0);
}

}  // namespace
