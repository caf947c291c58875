/*
 * Checks Sumo's computer-driven discs, from the aim rule alone up to whole matches. The facing
 * cases call the rule directly with hand-placed rivals, the solo test watches frame by frame the
 * disc the game itself drives against an idle player, and the last test seats a bot on each open
 * pad and plays until the clear flag is set. There the bots act before each frame runs, so that
 * frame handles their presses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SumoTestKit.h"
#include "games/sumo/SumoBot.h"
#include "games/sumo/SumoOpponent.h"
#include "match/BotSeatKit.h"

namespace {

using engine::Vec2;

// Brings an angle into the range from -180 up to, but not including, 180. 350 gives fmod(530, 360)
// = 170, then -10. The negative check is needed because fmod keeps the sign: -190 gives -10, which
// becomes 350 and then 170.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

struct FacingCase {
    const char* name;
    float heading;
    std::vector<Vec2> rivals;
    bool faces;
};

class SumoFacing : public ::testing::TestWithParam<FacingCase> {};

// The computer looks at the nearest rival only, within 25 degrees either side of its arrow.
TEST_P(SumoFacing, FacesTheNearestRivalWithin25Degrees) {
    const FacingCase& c = GetParam();
    EXPECT_EQ(sumo_opponent::FacesNearest({0, 0}, c.heading, c.rivals), c.faces);
}

// Headings are degrees anticlockwise from +x, so 90 looks at {0, 1}. In AcrossTheWrap the rival
// lies at about 5.7 degrees, which is within 25 of 350 only once the difference is wrapped. In
// OnlyTheNearestCounts the rival dead ahead is at distance 2, and the nearer one is a right angle
// away.
INSTANTIATE_TEST_SUITE_P(Cases, SumoFacing,
                         ::testing::Values(FacingCase{"Straight", 90, {{0, 1}}, true},
                                           FacingCase{"JustInside", 90 + 24.5f, {{0, 1}}, true},
                                           FacingCase{"JustOutside", 90 - 25.5f, {{0, 1}}, false},
                                           FacingCase{"AcrossTheWrap", 350, {{1, 0.1f}}, true},
                                           FacingCase{"OnlyTheNearestCounts", 0, {{2, 0}, {0, -1}}, false},
                                           FacingCase{"NearestAhead", 0, {{1, 0}, {0, -2}}, true},
                                           FacingCase{"NoRival", 0, {}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// One player who never presses: the computer charges only when its arrow faces Red's disc within 25
// degrees (judged ahead for the hold delay) and, once the aim has gone, lets go within a human
// reaction time, never at once.
TEST(SumoSoloOpponent, ChargesWhenFacingTheRivalAndLetsGoAReactionLater) {
    harness::Harness h;
    SumoRingScript& game = sumo_test::OpenSumoInPlay(h, 1);
    SumoDiscScript& me = *game.PlayerSc(6);
    int charges = 0;
    double offAim = 0, longestOffAim = 0, shortestOffAim = 1e9;
    bool was = false;
    for (int frame = 0; frame < 30 * 20 && !game.ClearFlg; ++frame) {
        h.RunFrames(1);
        // Between bouts, or with a disc out, the running count is dropped, so a hold cut short
        // there is not taken for a reaction.
        if (game.BoutBreak || me.Out || !game.PlayerSc(1) || game.PlayerSc(1)->Out) {
            was = false;
            offAim = 0;
            continue;
        }
        const Vec2 to = game.PlayerSc(1)->transform().position().xy() - me.transform().position().xy();
        // At rotation 0 the arrow points up, so 90 is added to compare it with a bearing measured
        // from +x.
        const float error =
            WrapDegrees(std::atan2(to.y, to.x) / engine::kDegToRad - (me.transform().rotation() + 90));
        if (me.TapFlg && !was) {
            ++charges;
            EXPECT_LE(std::fabs(error), sumo_opponent::kAimDegrees + 12) << "a charge away from the rival";
        }
        if (me.TapFlg && std::fabs(error) > sumo_opponent::kAimDegrees) {
            offAim += 1.0 / 30;
        } else if (offAim > 0) {
            // Only letting go gives a reaction time. If the aim came back during the hold, the
            // spell counts towards the longest alone.
            if (!me.TapFlg) shortestOffAim = std::min(shortestOffAim, offAim);
            longestOffAim = std::max(longestOffAim, offAim);
            offAim = 0;
        }
        was = me.TapFlg;
    }
    EXPECT_GE(charges, 2);
    EXPECT_LE(longestOffAim, sumo_opponent::kMaxReaction + 0.1) << "held on long after the aim had gone";
    // Still 1e9 when no release followed a lost aim, which leaves nothing to compare.
    if (shortestOffAim < 1e9) {
        EXPECT_GE(shortestOffAim, sumo_opponent::kMinReaction - 0.05) << "let go quicker than a person";
    }
}

using Finger = match_test::PadFinger;
using Seat = match_test::BotSeat;

class SumoBotsOnEverySeat : public ::testing::TestWithParam<int> {};

// Bots push each other out at a person's pace, and the match comes to a result with the winner on
// three bouts.
TEST_P(SumoBotsOnEverySeat, PlayToAResult) {
    const int players = GetParam();
    harness::Harness h;
    SumoRingScript& game = sumo_test::OpenSumo(h, players);
    match_test::ConfirmAll(h);
    std::vector<Seat> seats;
    for (int p = 1; p <= 6; ++p) {
        if (!match_test::Pad(h, p).activeInHierarchy()) continue;
        // The seed is different for each player count and seat, 32 for seat 2 of 3 players, so a
        // failing run can be repeated.
        seats.push_back({p, std::make_unique<Finger>(h, p), MakeSumoBot(p),
                         std::make_unique<engine::Random>(static_cast<uint64_t>(players * 10 + p))});
    }
    h.ClearSounds();
    double played = 0;
    while (!game.ClearFlg && played < 400) {
        const float dt = 1.f / 30;
        played += dt;
        for (Seat& s : seats) {
            BotView view{h.scene(), s.pnum, players, played, *s.random, *s.finger};
            s.bot->Tick(view, dt);
        }
        h.RunFrames(1);
    }
    ASSERT_TRUE(game.ClearFlg) << "no result after " << played << " s";
    EXPECT_EQ(std::max(game.TeamRedPoint, game.TeamBluePoint), 3);
    EXPECT_LT(std::min(game.TeamRedPoint, game.TeamBluePoint), 3);
    EXPECT_GE(h.SoundCount(SE_SUMO_BOUT), 3);
    EXPECT_GE(h.SoundCount(SE_SUMO_OUT), 3) << "bouts are won by pushing out, not only on time";
    for (Seat& s : seats) {
        const double perSecond = s.finger->presses / played;
        EXPECT_GT(perSecond, 0.1) << "seat " << s.pnum;
        EXPECT_LT(perSecond, 3.0) << "seat " << s.pnum << " taps faster than a person";
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, SumoBotsOnEverySeat, ::testing::Range(1, 7));

}  // namespace
