/*
 * Tests the game select screen from its fade-in until it hands over to team select: when presses
 * count, where the cards, the random button and the store button lead, and how cards are laid out
 * for different numbers of games. Most tests tap buttons through the harness and read the outcome
 * from the chosen GameMode, the click sounds, the scene name or the saved record. The fixture's
 * tests share helpers that open the screen and fetch its script; the others build their own
 * harness, some with a given language, platform, save folder or list of games. A tap counts only
 * once the fade-in is over, so screens are left to settle first, and sounds are cleared just
 * before the action whose clicks are counted.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "driver/GameCatalog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScenes.h"
#include "menus/game_select/GameSelectScript.h"

namespace {

using menutest::Data;
using menutest::Selection;

struct GameSelectTest : ::testing::Test {
    harness::Harness h;
    GameSelectScript* sc = nullptr;

    // With `settle` false the screen is left in its fade-in, when it is still locked. The script
    // is looked up anew at each call, because an opened scene brings its own and a pointer kept
    // from the previous one must not be used.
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

// The index in this list serves as the finger number in the test below, so every button gets a
// finger of its own.
const std::vector<std::string> kAllButtons = {"GameButton_TapBattle",
                                              "GameButton_QuickBattle",
                                              "GameButton_ColorDartsBattle",
                                              "GameButton_RaceBattle",
                                              "GameButton_DomeBattle",
                                              "GameButton_SoccerBattle",
                                              "RandomButton",
                                              "MenuButton",
                                              "SpecialButton",
                                              "GameButton_QuickDraw"};

TEST_F(GameSelectTest, PressesDuringTheFadeInDoNothing) {
    // On Android a tap on SpecialButton opens a store page, whereas on the desktop it opens
    // nothing. Only with such a platform does the empty list of opened pages below show that the
    // press was ignored.
    h.platform().SetKind(engine::PlatformKind::Android);
    Open(false);
    h.RunFrames(1);
    // Any card but soccer's would change this value, and so would a draw of 0, which picks Tap
    // Battle.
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
    // TouchButton7 draws a game when the screen is open, so `draws` staying 0 shows that the lock
    // is checked before the draw.
    sc->TouchButton7();
    sc->MenuView();
    // Long enough for the fade to end and for a scene change, had one begun, to show in the scene
    // name.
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
                              {"GameButton_SoccerBattle", SoccerBattle},
                              {"GameButton_QuickDraw", QuickDraw}};
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.button);
        // A chosen card locks the screen and leaves it, so each case needs a newly opened one.
        Open();
        // The mode starts out different from the expected one, so that only the tap can produce
        // it: soccer for the other cards, Tap Battle for the soccer card.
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
    // Both fingers are already down and both lift before the next frame runs. The finger lifted
    // first wins, so QuickBattle is chosen and the race card's release must change neither mode,
    // sound nor scene load.
    h.Release(1, quick);
    h.Release(2, race);
    h.RunFrames(1);
    EXPECT_EQ(Selection().GameMode, QuickBattle);
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1);
    // The load in progress is kept to compare with later: if another press began a second one,
    // `Async` would no longer be the same.
    auto first = sc->Async;
    ASSERT_NE(first, nullptr);
    // A later press finds the screen locked for good and starts nothing.
    sc->TouchButton6();
    EXPECT_EQ(sc->Async, first);
    EXPECT_EQ(Selection().GameMode, QuickBattle);
    EXPECT_TRUE(menutest::RunUntilScene(h, "TeamSelectScene"));
    int visits = 0;
    // The comparison adds 1 for each entry that matches, so a doubled scene change would give 2
    // even though the final scene looks right.
    for (const auto& name : h.eng().scenes.history()) visits += name == "TeamSelectScene";
    EXPECT_EQ(visits, 1);
}

TEST_F(GameSelectTest, RandomButtonDrawsNothingWhileLocked) {
    Open();
    int draws = 0;
    sc->RandomDraw = [&draws] {
        ++draws;
        // 2.5 lies in the share from 2 up to 3, which belongs to ColorDartsBattle.
        return 2.5f;
    };
    // Locked by an open dialog...
    Tap("MenuButton");
    ASSERT_NE(h.Find("SettingDialog(Clone)"), nullptr);
    sc->TouchButton7();
    EXPECT_EQ(draws, 0);
    // The random button is tapped next without any extra wait, so closing the dialog has to lift
    // the lock by the time this tap is done.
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

// The first six games keep their old shares of the draw; every further game takes the next whole
// number, and the top end itself is the last game's.
TEST(GameSelectRandom, TheDrawPicksTheButtonOfItsShare) {
    // The values sit on both sides of the share borders: 0.999 is still TapBattle and 1 already
    // QuickBattle. The draw's order is not that of the cards, as RaceBattle comes after
    // SoccerBattle, at 5. The value 8 lies past SumoRing's share from 7 and must still pick
    // SumoRing rather than nothing.
    const DrawCase cases[] = {{0.f, TapBattle},        {0.999f, TapBattle},  {1.f, QuickBattle},
                              {2.f, ColorDartsBattle}, {3.5f, DomeBattle},   {4.999f, SoccerBattle},
                              {5.f, RaceBattle},       {5.999f, RaceBattle}, {6.f, QuickDraw},
                              {6.999f, QuickDraw},     {7.f, SumoRing},      {8.f, SumoRing}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.r);
        // A new harness per value starts with a fresh record. The tutorial flag is therefore off
        // at first, and a Tap Battle drawn in an earlier case cannot have set it.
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

TEST(GameSelectRandom, TheEngineDrawCoversEveryGameOfTheCatalog) {
    harness::Harness h;
    menutest::OpenSettled(h, "GameSelectScene");
    auto* sc = h.FindScript<GameSelectScript>();
    ASSERT_NE(sc, nullptr);
    const int games = static_cast<int>(driver::Games().size());
    ASSERT_EQ(sc->GameCount(), games);
    std::vector<int> seen(static_cast<size_t>(games), 0);
    // A hundred draws per game, so with eight games 800 draws and about 100 expected for each. The
    // limit of 60 leaves wide room for chance but catches a game that is left out or drawn far too
    // seldom.
    for (int i = 0; i < 100 * games; ++i) {
        float r = sc->RandomDraw();
        ASSERT_GE(r, 0.f);
        ASSERT_LE(r, static_cast<float>(games));
        // The draw may return the number of games itself, which would index past the end: with
        // eight games, 8 is counted under index 7.
        ++seen[static_cast<size_t>(std::min(games - 1, static_cast<int>(r)))];
    }
    for (int n : seen) EXPECT_GT(n, 60);
}

// Game select built with `rows` games: the catalog's, with copies of its last row under new modes.
struct CardScreen {
    harness::Harness h;
    std::vector<GameEntry> games;
    explicit CardScreen(size_t rows) {
        const GameList catalog = driver::Games();
        games.assign(catalog.begin(), catalog.end());
        // Each copy is made from the row added before it, so the modes keep rising and none
        // repeats. The two names alternate, which keeps up to two extra rows apart; cards are
        // looked up by that name, so a third would clash with the first.
        while (games.size() < rows) {
            GameEntry extra = games.back();
            extra.mode = static_cast<EN_GAME_MODE>(static_cast<int>(extra.mode) + 1);
            extra.reportName = games.size() % 2 ? "ExtraOdd" : "ExtraEven";
            games.push_back(extra);
        }
        // Also cuts the list when fewer rows are wanted than the catalog has, as with six.
        games.resize(rows);
        // The builder reads `games` through `this` when the scene opens. The list must be complete
        // before OpenScene, and the object must not be copied or moved afterwards.
        h.eng().scenes.Register("CardScreen",
                                [this](engine::Scene& scene) { BuildGameSelectScene(scene, games); });
        h.OpenScene("CardScreen");
        h.RunSeconds(menutest::kSettle);
    }
    // The element's rectangle on the screen (left, top, right, bottom).
    std::array<float, 4> Box(const engine::GameObject& o) {
        const engine::Rect r = o.rectTransform()->LocalRect();
        // Two opposite corners are mapped to a 640 by 1136 screen. Taking the smaller and the
        // larger value of each axis puts the edges in order whichever way the local axes run.
        const engine::Vec2 a = *engine::ScreenPointOf(o, {r.x, r.y}, {640, 1136});
        const engine::Vec2 b = *engine::ScreenPointOf(o, {r.x + r.width, r.y + r.height}, {640, 1136});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // 300 and one starting at 300 are apart.
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Every row of the catalog gets a card, all of one size, none over another, over the random card or
// off the screen; six keep their old places, more rows shrink all cards alike.
TEST(GameSelectCards, OneCardPerCatalogRowAllAlikeAndApart) {
    // Six is the old layout and the catalog's size is the one players get; 8 and 9 are tested
    // whatever the catalog holds, so there is a check on how the layout grows.
    for (size_t rows : {size_t{6}, driver::Games().size(), size_t{8}, size_t{9}}) {
        SCOPED_TRACE(rows);
        CardScreen screen(rows);
        std::vector<std::array<float, 4>> boxes;
        // Goes by the screen's own list, not the catalog, so cut rows are not looked for and added
        // ones are.
        for (const GameEntry& g : screen.games) {
            engine::GameObject* card = screen.h.Find(std::string("GameButton_") + g.reportName);
            ASSERT_NE(card, nullptr) << g.reportName;
            boxes.push_back(screen.Box(*card));
        }
        engine::GameObject* random = screen.h.Find("RandomButton");
        ASSERT_NE(random, nullptr);
        const auto randomBox = screen.Box(*random);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& b = boxes[i];
            EXPECT_NEAR(b[2] - b[0], boxes[0][2] - boxes[0][0], 0.5f);
            EXPECT_NEAR(b[3] - b[1], boxes[0][3] - boxes[0][1], 0.5f);
            EXPECT_GE(b[0], 0.f);
            EXPECT_LE(b[2], 640.f);
            EXPECT_GT(b[1], 100.f) << "below the header";
            EXPECT_FALSE(Overlap(b, randomBox)) << i;
            // Comparing only with earlier cards takes each pair once; nine cards make 36 pairs.
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(b, boxes[j])) << i << " over " << j;
        }
        // y grows downwards here, so the random card must end at 1016 or above.
        EXPECT_LE(randomBox[3], 1136.f - 120.f) << "clear of the round buttons at the bottom";
        const float width = boxes[0][2] - boxes[0][0];
        // Up to six cards keep the full width of 272. Beyond that the cards may shrink, but must
        // stay wider than 190 at seven or eight rows and wider than 150 at nine.
        if (rows <= 6) {
            EXPECT_NEAR(width, 272.f, 0.5f);
        } else {
            EXPECT_GT(width, rows <= 8 ? 190.f : 150.f) << "still a large card";
        }
    }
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
    // The first harness is gone by now, so the second run can learn of the choice only from the
    // copied folder.
    harness::Options again;
    again.dataDir = dir + "-again";
    {
        harness::Harness h(again);
        h.StartAtTitle();
        // This run goes through the title as a real start does, so it gets 5 seconds instead of
        // the usual 2 to reach game select.
        ASSERT_TRUE(menutest::RunUntilScene(h, "GameSelectScene", 5));
        h.RunSeconds(menutest::kSettle);
        EXPECT_TRUE(Data().GameData.TutorialOFFFlg);
        EXPECT_EQ(h.Find("TutorialArrow"), nullptr);
    }
    // The test made this copy itself, so it clears it away, after the second harness has ended.
    std::filesystem::remove_all(again.dataDir);
}

TEST(GameSelectLanguage, MessagingAppButtonOnlyOnJapaneseDevices) {
    // French stands for a language other than the two the app has card names checked for, and must
    // be treated like English here.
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
    // On the desktop and the web the button still clicks but opens no page.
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
        // Unlike a card, this button must not leave the screen locked, so the tap on DomeBattle
        // that follows has to be accepted.
        EXPECT_FALSE(sc->CheckButton());
        h.Tap(*h.Find("GameButton_DomeBattle"));
        EXPECT_EQ(Selection().GameMode, DomeBattle);
    }
}

TEST(GameSelectSound, StartAppliesTheSavedMuteWithoutSavingAndRequestsTheMusic) {
    // Both values are tried, so that a default that happens to match cannot pass for the saved
    // one.
    for (bool mute : {true, false}) {
        SCOPED_TRACE(mute);
        harness::Harness h;
        // Brings up the services first, so that the record can be changed and saved before game
        // select reads it.
        h.OpenScene("__services_only");
        Data().GameData.SoundMute = mute;
        Data().SaveData();
        int writes = 0;
        // Installed after the save above, so `writes` counts only what opening the screen causes,
        // which must be nothing.
        Data().SetFileWriter(std::make_unique<menutest::CountingWriter>(writes));
        menutest::OpenSettled(h, "GameSelectScene");
        SoundManager& sound = menutest::Sound();
        // Checks the setting and the playing source separately, as the first could be right while
        // the second was never told.
        EXPECT_EQ(sound.volume.Mute, mute);
        EXPECT_EQ(sound.BGMLoopsource->mute(), mute);
        EXPECT_EQ(writes, 0);
        ASSERT_FALSE(sound.BGM.empty());
        EXPECT_EQ(sound.BGMLoopsource->clip(), sound.BGM[BGM_MAIN]);
        EXPECT_TRUE(sound.BGMLoopsource->isPlaying());
    }
}

}  // namespace
