/*
 * Drives the team select scene through the harness and checks what its buttons do to the shared
 * selection, the sounds and the scene loaded next. A test calls Open first, which writes the game
 * mode and player count, loads the scene and finds the script; only then can sc and Button be
 * used. Presses go in as taps on objects found by name, apart from one test that also calls the
 * script directly.
 */
#include <string>

#include "MenuTestSupport.h"
#include "driver/GameCatalog.h"
#include "menus/team_select/TeamSelectScript.h"

namespace {

using menutest::Selection;

// Google Test builds a new fixture for every test, so each starts with its own harness; within a
// test Open may run again and then replaces sc.
struct TeamSelectTest : ::testing::Test {
    harness::Harness h;
    TeamSelectScript* sc = nullptr;

    void SetUp() override { menutest::StubMatchScenes(h); }
    // The selection is written between the two scene loads, so it is in place before the team
    // select scene starts. With settle false the caller gets the scene while it is still fading
    // in. The return type has to stay void, since ASSERT_NE returns without a value.
    void Open(EN_GAME_MODE mode, int playerCt = 2, bool settle = true) {
        h.OpenScene("__services_only");
        Selection().GameMode = mode;
        Selection().PlayerCt = playerCt;
        h.OpenScene("TeamSelectScene");
        if (settle) h.RunSeconds(menutest::kSettle);
        sc = h.FindScript<TeamSelectScript>();
        ASSERT_NE(sc, nullptr);
    }
    engine::GameObject& Button(const std::string& name) {
        engine::GameObject* obj = h.Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }
};

TEST_F(TeamSelectTest, PressesDuringTheFadeInDoNothing) {
    // Three players is neither of the counts pressed below (5 and 6), so a press that got through
    // would show in PlayerCt.
    Open(RaceBattle, 3, false);
    h.ClearSounds();
    h.Tap(Button("CountButton5"));
    h.Tap(Button("BackButton"));
    sc->TouchButton6();  // the lock holds even for a press that gets past the fade layer
    sc->TouchButtonBack();
    // A second of running gives an accepted press time to take effect, so a late scene change
    // would be caught too.
    h.RunSeconds(1);
    EXPECT_EQ(h.scene().name(), "TeamSelectScene");
    EXPECT_EQ(Selection().PlayerCt, 3);
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 0);
    EXPECT_FALSE(sc->CheckButton());
}

TEST_F(TeamSelectTest, EachCountButtonSetsThePlayersAndLoadsTheGame) {
    for (int count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        // The scene opens with a count other than the one pressed (1 before button 6, otherwise
        // 6), so PlayerCt can match only through the press.
        Open(DomeBattle, count == 6 ? 1 : 6);
        h.ClearSounds();
        h.Tap(Button("CountButton" + std::to_string(count)));
        EXPECT_EQ(Selection().PlayerCt, count);
        EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
        EXPECT_TRUE(menutest::RunUntilScene(h, "DomeBattleScene"));
    }
}

TEST_F(TeamSelectTest, TheGameModePicksTheSceneAndAnythingPastDomeIsSoccer) {
    // Modes are held as int32_t because the last two rows, the catalogue's size and -1, are no
    // named games; they are cast only when the scene is opened.
    const std::pair<int32_t, const char*> cases[] = {
        {TapBattle, "TapBattleScene"},
        {QuickBattle, "QuickBattleScene"},
        {ColorDartsBattle, "ColorDartsBattleScene"},
        {RaceBattle, "RaceBattleScene"},
        {DomeBattle, "DomeBattleScene"},
        {SoccerBattle, "SoccerBattleScene"},
        {QuickDraw, "QuickDrawScene"},
        {SumoRing, "SumoRingScene"},
        {static_cast<int32_t>(driver::Games().size()), "SoccerBattleScene"},
        {-1, "SoccerBattleScene"}};
    for (const auto& [mode, scene] : cases) {
        SCOPED_TRACE(mode);
        Open(static_cast<EN_GAME_MODE>(mode));
        h.Tap(Button("CountButton2"));
        EXPECT_TRUE(menutest::RunUntilScene(h, scene));
    }
}

TEST_F(TeamSelectTest, TheTargetIsReadAfterMemoryHasBeenFreed) {
    Open(TapBattle);
    // Whatever the game is when memory has been freed decides the scene.
    engine::SceneManager& scenes = h.eng().scenes;
    // The earlier hook still runs first inside the new one. It is put back at the end because the
    // lambda refers to locals of this test, while the harness outlives them.
    auto previous = scenes.onUnloadUnused;
    bool freed = false;
    scenes.onUnloadUnused = [&] {
        if (previous) previous();
        // Only the first call switches the game. The scene was opened for TapBattle, so reaching
        // QuickBattleScene shows that the mode was read after this hook and not at the press.
        if (!freed) Selection().GameMode = QuickBattle;
        freed = true;
    };
    h.Tap(Button("CountButton4"));
    EXPECT_TRUE(freed);
    EXPECT_TRUE(menutest::RunUntilScene(h, "QuickBattleScene"));
    scenes.onUnloadUnused = previous;
}

TEST_F(TeamSelectTest, TwoCountButtonsInTheSameFrameUseTheFirst) {
    Open(SoccerBattle, 6);
    engine::Vec2 three = h.ScreenPos(Button("CountButton3"));
    engine::Vec2 five = h.ScreenPos(Button("CountButton5"));
    // Two finger ids keep the presses apart. Both go down before one frame and come up before the
    // next, so both clicks fall into the same frame, with button 3 released first.
    h.Press(1, three);
    h.Press(2, five);
    h.RunFrames(1);
    h.ClearSounds();
    h.Release(1, three);
    h.Release(2, five);
    h.RunFrames(1);
    EXPECT_EQ(Selection().PlayerCt, 3);
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
    EXPECT_TRUE(menutest::RunUntilScene(h, "SoccerBattleScene"));
    // Checked again after the load, in case the second button's count arrives late.
    EXPECT_EQ(Selection().PlayerCt, 3);
}

TEST_F(TeamSelectTest, BackKeepsThePlayerCountAndAnotherGameCanBeChosen) {
    Open(ColorDartsBattle, 4);
    h.ClearSounds();
    h.Tap(Button("BackButton"));
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
    ASSERT_TRUE(menutest::RunUntilScene(h, "GameSelectScene"));
    EXPECT_EQ(Selection().PlayerCt, 4);
    EXPECT_EQ(Selection().GameMode, ColorDartsBattle);
    // The game select scene has just been loaded, so it gets its own settling time before the tap.
    h.RunSeconds(menutest::kSettle);
    h.Tap(Button("GameButton_RaceBattle"));
    ASSERT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
    EXPECT_EQ(Selection().GameMode, RaceBattle);
    EXPECT_EQ(Selection().PlayerCt, 4);
}

TEST_F(TeamSelectTest, ButtonsShowHowThePlayersSplitIntoTeams) {
    Open(TapBattle);
    // Indexed by count - 1, with the odd player going to red: five players read red[4] = 3 and
    // blue[4] = 2. A single player has no blue marker but a Computer child instead.
    const int red[] = {1, 1, 2, 2, 3, 3};
    const int blue[] = {0, 1, 1, 2, 2, 3};
    for (int count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        engine::GameObject& b = Button("CountButton" + std::to_string(count));
        int reds = 0, blues = 0;
        for (int k = 1; k <= 3; ++k) {
            // Each comparison adds 1 if a child of that name is found and 0 if not.
            reds += b.Child("Red" + std::to_string(k)) != nullptr;
            blues += b.Child("Blue" + std::to_string(k)) != nullptr;
        }
        EXPECT_EQ(reds, red[count - 1]);
        EXPECT_EQ(blues, blue[count - 1]);
        EXPECT_EQ(b.Child("Computer") != nullptr, count == 1);
    }
}

}  // namespace
