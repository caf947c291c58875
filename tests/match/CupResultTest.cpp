/*
 * Checks the cup's result scene from the score to the screen. A table gives each cup as a string
 * of match results; the cup is started, played through to a decision, and only then is the scene
 * opened and its texts, background colour and the rotation of its halves compared with the row.
 * The cup is shared state reached through Cup::Get(), so it has to be decided before the scene
 * opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/Palette.h"
#include "core/services/Cup.h"
#include "driver/GameCatalog.h"
#include "engine/ui/Graphic.h"
#include "match/cup/CupResultScript.h"
#include "support/Harness.h"

namespace {

// Plays the open cup's matches on paper: one result per letter (R, B, or D for a draw).
void Decide(const std::string& results) {
    Cup& cup = Cup::Get();
    for (char c : results) {
        // Any letter but R and B counts as a draw, passed on as an empty optional.
        cup.NoteResult(c == 'R' ? std::optional(RedTeam) : c == 'B' ? std::optional(BlueTeam) : std::nullopt);
        cup.Advance();
    }
}

// Collects only texts that are shown, in the order of the scene's object list, so the expected
// lists must follow that order too. An object at the root has no parent and is passed over.
std::vector<std::string> TextsOf(harness::Harness& h, const std::string& parent) {
    std::vector<std::string> out;
    for (auto& o : h.scene().objects()) {
        if (!o->activeInHierarchy() || o->name != "Text") continue;
        engine::Transform* up = o->transform().parent();
        if (up && up->gameObject().name == parent)
            if (auto* t = o->GetComponent<engine::Text>()) out.push_back(t->text);
    }
    return out;
}

TEST(CupResult, ShowsTheWinnerOrTheTieInEachLanguage) {
    struct Case {
        std::string results;
        const char* language;
        const char* title;
        engine::Color background;
        std::vector<std::string> chips;  // who won each match, as listed
    };
    // BRBBB needs its fifth match: Blue leads 3 to 1 after four. RRRDDD runs to the sixth, and
    // three wins to none still make Red the winner.
    const std::vector<Case> cases = {
        {"RRRR", "English", "RED WINS THE CUP!", art::palette::RedDark, {"RED", "RED", "RED", "RED"}},
        {"BRBBB",
         "English",
         "BLUE WINS THE CUP!",
         art::palette::BlueDark,
         {"BLUE", "RED", "BLUE", "BLUE", "BLUE"}},
        {"RBRBRB",
         "English",
         "IT'S A TIE!",
         art::palette::Navy,
         {"RED", "BLUE", "RED", "BLUE", "RED", "BLUE"}},
        {"RRRDDD",
         "English",
         "RED WINS THE CUP!",
         art::palette::RedDark,
         {"RED", "RED", "RED", "DRAW", "DRAW", "DRAW"}},
        {"BBBB",
         "Japanese",
         "ブルーの優勝!",
         art::palette::BlueDark,
         {"ブルー", "ブルー", "ブルー", "ブルー"}},
        {"BRBRBR",
         "Japanese",
         "引き分け",
         art::palette::Navy,
         {"ブルー", "レッド", "ブルー", "レッド", "ブルー", "レッド"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results + " " + c.language);
        harness::Harness h({.language = c.language});
        // A cup of the first six games, so that each case decides it whatever games join the catalog.
        Cup::Get().Start(driver::Games().first(6), h.eng().random);
        Decide(c.results);
        // A failure here ends the whole test, so the rows after it don't run.
        ASSERT_TRUE(Cup::Get().Decided());
        h.OpenScene("CupResultScene");
        h.RunSeconds(0.7);
        // The same title on both halves, one turned to face Blue.
        EXPECT_EQ(TextsOf(h, "Banner"), (std::vector<std::string>{c.title, c.title}));
        // Both halves list every match, so RRRR expects eight chips: the four of one half, then
        // the four of the other.
        std::vector<std::string> chips = c.chips;
        chips.insert(chips.end(), c.chips.begin(), c.chips.end());
        EXPECT_EQ(TextsOf(h, "Winner"), chips);
        const engine::Color bg = h.Find("Background")->GetComponent<engine::Image>()->color;
        EXPECT_EQ(bg.r, c.background.r);
        EXPECT_EQ(bg.b, c.background.b);
        engine::GameObject* blue = h.Find("BlueHalf");
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(blue->transform().localRotation(), 180);
        EXPECT_EQ(h.Find("RedHalf")->transform().localRotation(), 0);
    }
}

}  // namespace
