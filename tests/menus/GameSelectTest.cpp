#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/ui/Graphic.h"
#include "menus/MenuLinks.h"
#include "menus/game_select/GameSelectScript.h"

namespace {

using menutest::Data;
using menutest::Selection;

struct GameSelectTest : ::testing::Test {
    harness::Harness h;
    GameSelectScript* sc = nullptr;

    void Open(bool settle = true) {
        h.OpenScene("GameSelectScene");
        if (settle) h.RunSeconds(menutest::kSettle);
        sc = h.FindScript<GameSelectScript>();
        ASSERT_NE(sc, nullptr);
    }
    engine::GameObject& Button(const std::string& name) {
        engine::GameObject* obj = h.Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }
    void Tap(const std::string& name) { h.Tap(Button(name)); }
};

const std::vector<std::string> kAllButtons = {"GameButton_TapBattle",
                                              "GameButton_QuickBattle",
                                              "GameButton_ColorDartsBattle",
                                              "GameButton_RaceBattle",
                                              "GameButton_DomeBattle",
                                              "GameButton_SoccerBattle",
                                              "RandomButton",
                                              "MenuButton",
                                              "SpecialButton"};

TEST_F(GameSelectTest, PressesDuringTheFadeInDoNothing) {
    h.platform().SetKind(engine::PlatformKind::Android);
    Open(false);
    h.RunFrames(1);
    Selection().GameMode = SoccerBattle;
    int draws = 0;
    sc->RandomDraw = [&draws] {
        ++draws;
        return 0.f;
    };
    h.ClearSounds();
    // Every button at once, with a finger each, while the screen fades in.
    for (size_t i = 0; i < kAllButtons.size(); ++i) h.Press(static_cast<int64_t>(i), Button(kAllButtons[i]));
    h.RunFrames(1);
    for (size_t i = 0; i < kAllButtons.size(); ++i)
        h.Release(static_cast<int64_t>(i), Button(kAllButtons[i]));
    h.RunFrames(1);
    // The lock holds even for a press that gets past the fade layer.
    sc->TouchButton2();
    sc->TouchButton7();
    sc->MenuView();
    h.RunSeconds(1);
    EXPECT_EQ(h.scene().name(), "GameSelectScene");
    EXPECT_EQ(Selection().GameMode, SoccerBattle);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 0);
    EXPECT_EQ(h.Find("SettingDialog(Clone)"), nullptr);
    EXPECT_TRUE(h.platform().openedUrls().empty());
    // Once the fade has ended the same buttons work.
    EXPECT_FALSE(sc->CheckButton());
}

struct CardCase {
    const char* button;
    EN_GAME_MODE mode;
};

TEST_F(GameSelectTest, EachCardChoosesItsGameAndGoesToTeamSelect) {
    const CardCase cases[] = {{"GameButton_TapBattle", TapBattle},
                              {"GameButton_QuickBattle", QuickBattle},
                              {"GameButton_ColorDartsBattle", ColorDartsBattle},
                              {"GameButton_RaceBattle", RaceBattle},
                              {"GameButton_DomeBattle", DomeBattle},
                              {"GameButton_SoccerBattle", SoccerBattle}};
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.button);
        Open();
        Selection().GameMode = c.mode == SoccerBattle ? TapBattle : SoccerBattle;
        h.ClearSounds();
        Tap(c.button);
        EXPECT_EQ(Selection().GameMode, c.mode);
        EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
        EXPECT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
    }
}

TEST_F(GameSelectTest, TwoGameButtonsInTheSameFrameStartOneSceneChange) {
    Open();
    engine::Vec2 quick = h.ScreenPos(Button("GameButton_QuickBattle"));
    engine::Vec2 race = h.ScreenPos(Button("GameButton_RaceBattle"));
    h.Press(1, quick);
    h.Press(2, race);
    h.RunFrames(1);
    h.ClearSounds();
    h.Release(1, quick);
    h.Release(2, race);
    h.RunFrames(1);
    EXPECT_EQ(Selection().GameMode, QuickBattle);
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
    auto first = sc->Async;
    ASSERT_NE(first, nullptr);
    // A later press finds the screen locked for good and starts nothing.
    sc->TouchButton6();
    EXPECT_EQ(sc->Async, first);
    EXPECT_EQ(Selection().GameMode, QuickBattle);
    EXPECT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
    int visits = 0;
    for (const auto& name : h.eng().scenes.history()) visits += name == "TeamSelectScene";
    EXPECT_EQ(visits, 1);
}

TEST_F(GameSelectTest, RandomButtonDrawsNothingWhileLocked) {
    Open();
    int draws = 0;
    sc->RandomDraw = [&draws] {
        ++draws;
        return 2.5f;
    };
    // Locked by an open dialog...
    Tap("MenuButton");
    ASSERT_NE(h.Find("SettingDialog(Clone)"), nullptr);
    sc->TouchButton7();
    EXPECT_EQ(draws, 0);
    h.Tap(*h.Find("CloseButton"));
    // ...open again, one draw...
    Tap("RandomButton");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Selection().GameMode, ColorDartsBattle);
    // ...and locked for good once a game has been chosen.
    sc->TouchButton7();
    EXPECT_EQ(draws, 1);
}

struct DrawCase {
    float r;
    EN_GAME_MODE mode;
};

TEST(GameSelectRandom, TheDrawPicksTheButtonOfItsSixth) {
    const DrawCase cases[] = {{0.f, TapBattle},        {0.999f, TapBattle}, {1.f, QuickBattle},
                              {2.f, ColorDartsBattle}, {3.5f, DomeBattle},  {4.999f, SoccerBattle},
                              {5.f, RaceBattle},       {6.f, RaceBattle}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.r);
        harness::Harness h;
        menutest::OpenSettled(h, "GameSelectScene");
        auto* sc = h.FindScript<GameSelectScript>();
        ASSERT_NE(sc, nullptr);
        float r = c.r;
        sc->RandomDraw = [r] { return r; };
        h.ClearSounds();
        h.Tap(*h.Find("RandomButton"));
        EXPECT_EQ(Selection().GameMode, c.mode);
        EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1) << "one click, the chosen button's";
        // A Tap Battle reached by chance ends the tutorial arrow too.
        EXPECT_EQ(Data().GameData.TutorialOFFFlg, c.mode == TapBattle);
    }
}

TEST(GameSelectRandom, TheEngineDrawCoversAllSixGames) {
    harness::Harness h;
    menutest::OpenSettled(h, "GameSelectScene");
    auto* sc = h.FindScript<GameSelectScript>();
    ASSERT_NE(sc, nullptr);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        float r = sc->RandomDraw();
        ASSERT_GE(r, 0.f);
        ASSERT_LE(r, 6.f);
        ++seen[std::min(5, static_cast<int>(r))];
    }
    for (int n : seen) EXPECT_GT(n, 60);
}

TEST(GameSelectTutorial, ArrowShowsUntilTapBattleIsChosenAndNeverAgainAfterARestart) {
    std::string dir;
    {
        harness::Harness h;
        menutest::OpenSettled(h, "GameSelectScene");
        ASSERT_NE(h.Find("TutorialArrow"), nullptr) << "a fresh record shows the arrow";
        // Another game does not end it.
        h.Tap(*h.Find("GameButton_QuickBattle"));
        EXPECT_FALSE(Data().GameData.TutorialOFFFlg);
        ASSERT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
        menutest::OpenSettled(h, "GameSelectScene");
        ASSERT_NE(h.Find("TutorialArrow"), nullptr);

        h.Tap(*h.Find("GameButton_TapBattle"));
        EXPECT_TRUE(Data().GameData.TutorialOFFFlg);
        EXPECT_TRUE(menutest::SavedRecord().TutorialOFFFlg) << "saved at once";
        EXPECT_NE(h.Find("TutorialArrow"), nullptr) << "the arrow stays until the screen is left";
        ASSERT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
        menutest::OpenSettled(h, "GameSelectScene");
        EXPECT_EQ(h.Find("TutorialArrow"), nullptr);
        dir = h.dataDir();
        // Keep the folder for the second run.
        std::filesystem::copy(dir, dir + "-again");
    }
    harness::Options again;
    again.dataDir = dir + "-again";
    {
        harness::Harness h(again);
        h.StartAtTitle();
        ASSERT_TRUE(menutest::RunUntilScene(h, "GameSelectScene", 5));
        h.RunSeconds(menutest::kSettle);
        EXPECT_TRUE(Data().GameData.TutorialOFFFlg);
        EXPECT_EQ(h.Find("TutorialArrow"), nullptr);
    }
    std::filesystem::remove_all(again.dataDir);
}

TEST(GameSelectLanguage, MessagingAppButtonOnlyOnJapaneseDevices) {
    const std::pair<const char*, bool> cases[] = {{"English", false}, {"Japanese", true}, {"French", false}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        harness::Options o;
        o.language = language;
        harness::Harness h(o);
        menutest::OpenSettled(h, "GameSelectScene");
        EXPECT_EQ(h.Find("LineButton") != nullptr, shown);
    }
}

TEST(GameSelectLanguage, CardNamesFollowTheDeviceLanguage) {
    for (const char* language : {"English", "Japanese"}) {
        harness::Options o;
        o.language = language;
        harness::Harness h(o);
        menutest::OpenSettled(h, "GameSelectScene");
        engine::GameObject* card = h.Find("GameButton_SoccerBattle");
        ASSERT_NE(card, nullptr);
        auto* label = card->Child("NamePlate")->Child("Name")->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, std::string(language) == "Japanese" ? "サッカー" : "SOCCER");
    }
}

struct StoreCase {
    engine::PlatformKind kind;
    const char* url;  // nullptr: nothing is opened
};

TEST(GameSelectLinks, OtherAppsOpensThePlatformsStoreAndKeepsTheScreenOpen) {
    const StoreCase cases[] = {{engine::PlatformKind::IPhone, menus::kUrlAppStore},
                               {engine::PlatformKind::Android, menus::kUrlGooglePlay},
                               {engine::PlatformKind::Desktop, nullptr},
                               {engine::PlatformKind::Web, nullptr}};
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        harness::Harness h;
        h.platform().SetKind(c.kind);
        menutest::OpenSettled(h, "GameSelectScene");
        auto* sc = h.FindScript<GameSelectScript>();
        h.ClearSounds();
        h.Tap(*h.Find("SpecialButton"));
        EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
        if (c.url) {
            EXPECT_EQ(h.platform().openedUrls(), std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(h.platform().openedUrls().empty());
        }
        EXPECT_FALSE(sc->CheckButton());
        h.Tap(*h.Find("GameButton_DomeBattle"));
        EXPECT_EQ(Selection().GameMode, DomeBattle);
    }
}

TEST(GameSelectSound, StartAppliesTheSavedMuteWithoutSavingAndRequestsTheMusic) {
    for (bool mute : {true, false}) {
        SCOPED_TRACE(mute);
        harness::Harness h;
        h.OpenScene("__services_only");
        Data().GameData.SoundMute = mute;
        Data().SaveData();
        int writes = 0;
        Data().SetFileWriter(std::make_unique<menutest::CountingWriter>(writes));
        menutest::OpenSettled(h, "GameSelectScene");
        SoundManager& sound = menutest::Sound();
        EXPECT_EQ(sound.volume.Mute, mute);
        EXPECT_EQ(sound.BGMLoopsource->mute(), mute);
        EXPECT_EQ(writes, 0);
        ASSERT_FALSE(sound.BGM.empty());
        EXPECT_EQ(sound.BGMLoopsource->clip(), sound.BGM[BGM_MAIN]);
        EXPECT_TRUE(sound.BGMLoopsource->isPlaying());
    }
}

}  // namespace
