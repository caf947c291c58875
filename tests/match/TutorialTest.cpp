/*
 * Checks that the tutorial ends exactly once, when the last seat in play has confirmed, and that
 * its overlay keeps touches from the game. The probe game records the calls it receives, so the
 * tests can count tutorial ends and look for stray taps. Seats are numbered 1 to 6, while the
 * tutorial's arrays start at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeGame.h"
#include "engine/ui/Graphic.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::Confirm;
using match_test::Tutorial;

// Each comparison adds 1 when true, so a tutorial that ended twice gives 2 and is noticed.
int TutorialEnds(const ProbeGame& p) {
    int n = 0;
    for (auto& c : p.Calls) n += c == "TutorialEnd";
    return n;
}

// The seats must be exactly those in play, each once, in the order they confirm. Red fills from 1
// up and Blue from 6 down, so four players are 1, 2, 6 and 5.
struct Order {
    int players;
    std::vector<int> seats;
};

class TutorialOrder : public ::testing::TestWithParam<Order> {};

TEST_P(TutorialOrder, EndsOnceWhenTheLastSeatInPlayConfirms) {
    const Order& c = GetParam();
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, c.players);
    for (size_t k = 0; k < c.seats.size(); ++k) {
        // Checking before each confirmation proves that no earlier seat ended the tutorial,
        // whatever the order.
        EXPECT_EQ(TutorialEnds(probe), 0) << "before seat " << c.seats[k];
        EXPECT_TRUE(Tutorial(h).gameObject().activeInHierarchy());
        Confirm(h, c.seats[k]);
    }
    EXPECT_EQ(TutorialEnds(probe), 1);
    EXPECT_FALSE(Tutorial(h).gameObject().activeInHierarchy());
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), static_cast<int>(c.seats.size()));
}

INSTANTIATE_TEST_SUITE_P(Orders, TutorialOrder,
                         ::testing::Values(Order{1, {1}}, Order{2, {6, 1}}, Order{3, {2, 6, 1}},
                                           Order{4, {5, 1, 6, 2}}, Order{6, {1, 2, 3, 4, 5, 6}},
                                           Order{6, {6, 5, 4, 3, 2, 1}}, Order{6, {4, 1, 6, 2, 5, 3}}));

TEST(Tutorial, AConfirmedButtonStaysConfirmedSilently) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 4);
    TutorialScript& tut = Tutorial(h);
    engine::GameObject& button = *tut.PlayerObj[4];
    // Taken before the press, so that the check below can show the picture has really changed.
    const engine::Sprite ready = button.GetComponent<engine::Image>()->sprite;
    Confirm(h, 5);
    EXPECT_TRUE(tut.TutorialOkFlg[4]);
    EXPECT_EQ(button.GetComponent<engine::Image>()->sprite, tut.checkImage[4]);
    EXPECT_NE(tut.checkImage[4], ready);
    EXPECT_FALSE(tut.readyLabelObj[4]->activeInHierarchy()) << "\"READY?\" has turned into the check mark";
    h.ClearSounds();
    Confirm(h, 5);
    EXPECT_TRUE(h.SoundsStarted().empty());
    // Seats 1, 2 and 6 are still open. A repeated press by seat 5 must not count for one of them.
    EXPECT_EQ(TutorialEnds(probe), 0);
}

TEST(Tutorial, SeatsNotInPlayCountAsConfirmedFromTheStart) {
    harness::Harness h;
    OpenProbeMatch(h, 1);
    // Alone against the computer: only player 1 has a button; the computer's number 6 is done.
    EXPECT_EQ(Tutorial(h).TutorialOkFlg, (std::array<bool, 6>{false, true, true, true, true, true}));
}

TEST(Tutorial, TheOverlayCoversThePadsSoConfirmingReachesNoGame) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2);
    // The touch is aimed at the pad's place on the screen, where seat 6's tutorial button lies
    // above it.
    h.Tap(match_test::Pad(h, 6));
    EXPECT_TRUE(probe.Taps().empty());
    EXPECT_TRUE(Tutorial(h).TutorialOkFlg[5]) << "the press on the seat confirmed instead";
}

// Collects the texts directly under Red's block in child order, which puts the title first.
// Children without a text are passed over.
std::vector<std::string> OverlayTexts(harness::Harness& h) {
    std::vector<std::string> out;
    engine::GameObject* red = Tutorial(h).gameObject().Child("RedText");
    for (auto* c : red->transform().children())
        if (auto* t = c->gameObject().GetComponent<engine::Text>()) out.push_back(t->text);
    return out;
}

TEST(Tutorial, TextsFollowTheDeviceLanguage) {
    for (const char* language : {"English", "Japanese"}) {
        harness::Options options;
        options.language = language;
        harness::Harness h(options);  // one engine at a time
        h.OpenMatch(TapBattle, 2);
        std::vector<std::string> texts = OverlayTexts(h);
        ASSERT_EQ(texts.size(), 4u) << "a title and three lines";
        EXPECT_EQ(texts.front(), std::string(language) == "Japanese" ? "タップバトル" : "TAP BATTLE");
    }
}

}  // namespace
