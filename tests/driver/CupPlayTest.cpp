// A cup played through the real screens: the driver's bots press the pads and the result's buttons
// as fingers would, and the test watches each result view, each scene change and the cup's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/services/Cup.h"
#include "driver/Autoplay.h"
#include "driver/CommandLine.h"
#include "driver/GameCatalog.h"
#include "engine/ui/Graphic.h"
#include "match/cup/CupResultScript.h"
#include "match/cup/CupStandingScript.h"
#include "match/dialog/DialogScript.h"
#include "menus/game_select/GameSelectScript.h"
#include "menus/team_select/TeamSelectScript.h"
#include "support/Harness.h"

namespace {

constexpr double kCupSeconds = 1500;

bool IsGameScene(const std::string& name) {
    for (const GameEntry& g : driver::Games())
        if (name == g.sceneName) return true;
    return false;
}

// The match dialog, shown or not (it is hidden until the how-to-play overlay ends).
DialogScript* MatchDialog(harness::Harness& h) {
    for (auto& o : h.scene().objects())
        if (auto* d = o->GetComponent<DialogScript>()) return d;
    return nullptr;
}

// Plays the cup open on screen with bots until its result screen offers its buttons, checking the
// standing on every result view and where each NEXT leads.
void PlayCupToItsEnd(harness::Harness& h, int players, uint64_t seed) {
    driver::CommandLine cmd;
    cmd.headless = true;
    cmd.cup = true;
    cmd.players = players;
    cmd.autoplay = driver::Autoplay::Play;
    cmd.seed = seed;
    driver::AutoplayDirector bots(h.runtime(), cmd);
    const Cup& cup = Cup::Get();
    size_t standingsSeen = 0;
    std::string scene = h.scene().name();
    const double end = h.eng().time.unscaledTime() + kCupSeconds;
    while (!bots.Finished() && h.eng().time.unscaledTime() < end) {
        bots.BeforeFrame();
        h.RunFrames(1);
        // Each game is played once in a cup, so every match is a change of scene.
        if (h.scene().name() != scene) {
            const std::string next = h.scene().name();
            if (IsGameScene(next)) {
                // NEXT leads to the next game of the cup, and only after its match has been seen out.
                EXPECT_EQ(next, cup.CurrentGame()->sceneName);
                EXPECT_EQ(cup.currentIndex(), standingsSeen);
                EXPECT_FALSE(cup.Decided());
            } else {
                EXPECT_EQ(next, "CupResultScene");
                EXPECT_TRUE(cup.Decided()) << "the cup result before the deciding match";
            }
            scene = next;
        }
        // A result view not seen yet (NEXT moves the cup on while the old view fades out).
        if (!driver::MatchResultButtonsShown(h.runtime()) || !cup.CurrentPlayed() ||
            standingsSeen > cup.currentIndex())
            continue;
        ++standingsSeen;
        auto* dialog = h.FindScript<DialogScript>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->cupStanding, nullptr);
        SCOPED_TRACE("match " + std::to_string(standingsSeen));
        EXPECT_TRUE(dialog->cupStanding->gameObject().activeInHierarchy());
        for (EN_TEAM team : {RedTeam, BlueTeam}) {
            EXPECT_EQ(dialog->cupStanding->FilledSlots(team), std::min(cup.Wins(team), cup.WinsNeeded()));
            EXPECT_EQ(dialog->cupStanding->countText[team]->text,
                      std::to_string(cup.Wins(team)) + " / " + std::to_string(cup.WinsNeeded()));
        }
        ASSERT_EQ(dialog->cupStanding->nextLabels.size(), 2u);
        for (engine::GameObject* label : dialog->cupStanding->nextLabels)
            EXPECT_TRUE(label->activeInHierarchy());
    }
    ASSERT_TRUE(bots.Finished()) << "the cup did not end";
    EXPECT_EQ(h.scene().name(), "CupResultScene");
    EXPECT_EQ(standingsSeen, cup.currentIndex() + 1) << "a match without its standing";
    const auto winner = cup.Winner();
    ASSERT_TRUE(cup.Decided());
    if (winner) {
        const int won = cup.Wins(*winner), lost = cup.Wins(*winner == RedTeam ? BlueTeam : RedTeam);
        EXPECT_TRUE(won >= cup.WinsNeeded() ||
                    (cup.currentIndex() + 1 == cup.matches().size() && won > lost));
    }
    // Every match played is listed, on both halves, and the fanfare sounded.
    size_t lists = 0;
    for (auto& o : h.scene().objects()) {
        if (o->name != "Matches" || !o->activeInHierarchy()) continue;
        ++lists;
        EXPECT_EQ(o->transform().children().size(), cup.currentIndex() + 1);
    }
    EXPECT_EQ(lists, 2u) << "one list on each half";
    const auto sounds = h.SoundsStarted();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SE_CUP_FANFARE"), 1);
}

TEST(CupPlay, TwoPlayersPlayToTheEndAndAgainStartsANewCup) {
    harness::Harness h({.seed = 4});
    Cup::Get().Start(driver::Games(), h.eng().random);
    h.OpenMatch(Cup::Get().CurrentGame()->mode, 2);
    PlayCupToItsEnd(h, 2, 4);

    auto* result = h.FindScript<CupResultScript>();
    ASSERT_NE(result, nullptr);
    h.Tap(*result->AgainBtnObj);
    ASSERT_TRUE(h.RunUntil([&] { return IsGameScene(h.scene().name()); }, 3));
    const Cup& cup = Cup::Get();
    EXPECT_TRUE(cup.Active());
    EXPECT_EQ(cup.currentIndex(), 0u);
    EXPECT_EQ(cup.Wins(RedTeam) + cup.Wins(BlueTeam), 0);
    EXPECT_EQ(h.scene().name(), cup.CurrentGame()->sceneName);
    ASSERT_NE(MatchDialog(h), nullptr);
    EXPECT_NE(MatchDialog(h)->cupStanding, nullptr);
}

TEST(CupPlay, SixPlayersPlayToTheEndAndHomeLeavesTheCup) {
    harness::Harness h({.seed = 9});
    Cup::Get().Start(driver::Games(), h.eng().random);
    h.OpenMatch(Cup::Get().CurrentGame()->mode, 6);
    PlayCupToItsEnd(h, 6, 9);

    h.Tap(*h.FindScript<CupResultScript>()->HomeBtnObj);
    ASSERT_TRUE(h.RunUntil([&] { return h.scene().name() == "GameSelectScene"; }, 3));
    EXPECT_FALSE(Cup::Get().Active());
}

TEST(CupPlay, CupButtonLeadsThroughTeamSelectAndBackLeavesIt) {
    harness::Harness h({.seed = 2});
    auto settleOn = [&](const std::string& name) {
        ASSERT_TRUE(h.RunUntil([&] { return h.scene().name() == name; }, 3)) << name;
        h.RunSeconds(0.7);  // the fade-in
    };
    h.OpenScene("GameSelectScene");
    h.RunSeconds(0.7);
    h.Tap(*h.Find("CupButton"));
    settleOn("TeamSelectScene");
    EXPECT_TRUE(Cup::Get().Active());
    h.Tap(*h.Find("BackButton"));
    settleOn("GameSelectScene");
    EXPECT_FALSE(Cup::Get().Active()) << "back at game select, still in the cup";

    h.Tap(*h.Find("CupButton"));
    settleOn("TeamSelectScene");
    h.Tap(*h.Find("CountButton3"));
    ASSERT_TRUE(h.RunUntil([&] { return IsGameScene(h.scene().name()); }, 3));
    EXPECT_EQ(h.scene().name(), Cup::Get().CurrentGame()->sceneName);
    ASSERT_NE(MatchDialog(h), nullptr);
    EXPECT_NE(MatchDialog(h)->cupStanding, nullptr);
}

TEST(CupPlay, CupButtonSitsBesideRandomInEachLanguage) {
    for (auto [language, label] : {std::pair{"English", "CUP"}, std::pair{"Japanese", "カップ"}}) {
        SCOPED_TRACE(language);
        harness::Harness h({.language = language});
        h.OpenScene("GameSelectScene");
        h.RunSeconds(0.7);
        engine::GameObject* cup = h.Find("CupButton");
        engine::GameObject* random = h.Find("RandomButton");
        ASSERT_NE(cup, nullptr);
        ASSERT_NE(random, nullptr);
        const engine::Vec2 c = h.ScreenPos(*cup), r = h.ScreenPos(*random);
        EXPECT_NEAR(c.y, r.y, 1) << "on RANDOM's row";
        EXPECT_GT(c.x, r.x);
        std::string text;
        for (engine::Transform* child : cup->transform().children())
            if (auto* t = child->gameObject().GetComponent<engine::Text>()) text = t->text;
        EXPECT_EQ(text, label);
    }
}

TEST(CupPlay, AMatchOutsideACupHasNoStanding) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 2);
    ASSERT_NE(MatchDialog(h), nullptr);
    EXPECT_EQ(MatchDialog(h)->cupStanding, nullptr);
    for (auto& o : h.scene().objects()) EXPECT_NE(o->name, "CupStanding");
}

}  // namespace
