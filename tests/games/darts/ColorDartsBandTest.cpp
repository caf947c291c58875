/*
 * Fires launchers at chosen tiles of a running darts match and checks which tiles change colour,
 * what the counts and labels show, and when the match ends. A shot goes through FaceTile, Fire and
 * LetItLand in that order, and the game's state is read only after the launcher has landed, since
 * that is when the band is painted. The late-hit test presses the pads itself, to have two
 * launchers in flight at once. Tiles are numbered 0 to 29 round the ring, so a band can run from
 * 29 on to 0. Seats 1 to 3 play Red and 4 to 6 Blue.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ColorDartsTestKit.h"
#include "engine/ui/Graphic.h"
#include "match/dialog/DialogScript.h"

namespace {

using darts_test::FaceTile;
using darts_test::Fire;
using darts_test::Game;
using darts_test::LetItLand;
using darts_test::OpenPlaying;
using darts_test::TilesOf;

// One shot on an empty ring: the number of players sets the team sizes, pnum is the seat that
// fires and tile the one in front of it. The painted set is complete, so a tile too many fails
// like one missing; being a set, it does not care where the band wraps.
struct BandCase {
    const char* name;
    int players;
    int pnum;
    int tile;
    std::set<int> painted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BandCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class Bands : public ::testing::TestWithParam<BandCase> {};

// A shot at the tile in front paints the band that the shooter's team size gives, wrapping round the
// ring, and nothing else; tiles, their team marks, the counts and the labels all follow.
TEST_P(Bands, PaintTheTeamSizesBandAroundTheTileHit) {
    const BandCase& c = GetParam();
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, c.players);
    const int team = c.pnum > 3 ? BlueTeam : RedTeam;
    // Relies on the two team values being 0 and 1; the team also serves as an index into
    // MatoSpritePre below.
    const int other = 1 - team;
    FaceTile(h, c.tile, c.pnum);
    // Opening the match and turning the ring come first, so the count at the end holds this shot
    // alone.
    h.ClearSounds();
    Fire(h, c.pnum);
    LetItLand(h);

    EXPECT_EQ(TilesOf(game, team), c.painted);
    EXPECT_TRUE(TilesOf(game, other).empty());
    const int n = static_cast<int>(c.painted.size());
    EXPECT_EQ(team == RedTeam ? game.TeamRedPoint : game.TeamBluePoint, n);
    EXPECT_EQ(team == RedTeam ? game.TeamBluePoint : game.TeamRedPoint, 0);
    EXPECT_EQ((team == RedTeam ? game.ScoreTeamRedNowPoint : game.ScoreTeamBlueNowPoint)->text,
              std::to_string(n));
    EXPECT_EQ((team == RedTeam ? game.ScoreTeamBlueNowPoint : game.ScoreTeamRedNowPoint)->text, "0");
    for (int t = 0; t < ColorDartsBattleScript::kTiles; ++t) {
        const size_t k = static_cast<size_t>(t);
        const bool ours = c.painted.count(t) > 0;
        // Compares two truths, so it fails both for a painted tile without the team's sprite and
        // for an unpainted tile that has it.
        EXPECT_EQ(game.TileListImage[k]->sprite == game.MatoSpritePre[static_cast<size_t>(team)], ours) << t;
        EXPECT_EQ((team == RedTeam ? game.MatoParticleRObj : game.MatoParticleBObj)[k]->activeSelf(), ours)
            << t;
        EXPECT_FALSE((team == RedTeam ? game.MatoParticleBObj : game.MatoParticleRObj)[k]->activeSelf()) << t;
    }
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 1);
    // The widest band has six tiles, far from the twenty that win.
    EXPECT_FALSE(game.ClearFlg);
}

// With an odd number of players Red has the extra one: 3 players are two against one, 5 are three
// against two. A team of one paints six tiles from two before the hit, a team of two paints three
// from one before, and a team of three paints two from the hit itself. So a lone player hitting
// tile 0 gets 28, 29, 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(TeamSizes, Bands,
                         ::testing::Values(BandCase{"RedOfOneAtTile0", 2, 1, 0, {28, 29, 0, 1, 2, 3}},
                                           BandCase{
                                               "RedOfOneAloneAtTile14", 1, 1, 14, {12, 13, 14, 15, 16, 17}},
                                           BandCase{"RedOfTwoAtTile0", 3, 2, 0, {29, 0, 1}},
                                           BandCase{"RedOfTwoAtTile7", 4, 1, 7, {6, 7, 8}},
                                           BandCase{"RedOfThreeAtTile29", 6, 1, 29, {29, 0}},
                                           BandCase{"RedOfThreeOfFiveAtTile29", 5, 3, 29, {29, 0}},
                                           BandCase{"BlueOfOneAtTile1", 3, 6, 1, {29, 0, 1, 2, 3, 4}},
                                           BandCase{"BlueOfTwoAtTile29", 5, 5, 29, {28, 29, 0}},
                                           BandCase{"BlueOfTwoAtTile0", 4, 6, 0, {29, 0, 1}},
                                           BandCase{"BlueOfThreeAtTile15", 6, 4, 15, {15, 16}},
                                           BandCase{"BlueOfThreeAtTile29", 6, 6, 29, {29, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A band takes tiles of the other colour too: their count drops and their marks change sides.
TEST(Bands, TakeOverLowersTheOtherCount) {
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, 2);
    FaceTile(h, 0, 1);
    Fire(h, 1);
    LetItLand(h);
    ASSERT_EQ(game.TeamRedPoint, 6);

    // Red holds 28, 29 and 0 to 3. Blue's band around tile 3 is 1 to 6 and takes 1, 2 and 3 from
    // it, leaving Red 6 - 3 = 3 tiles and giving Blue 6.
    FaceTile(h, 3, 6);
    Fire(h, 6);
    LetItLand(h);
    EXPECT_EQ(TilesOf(game, RedTeam), (std::set<int>{28, 29, 0}));
    EXPECT_EQ(TilesOf(game, BlueTeam), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(game.TeamRedPoint, 3);
    EXPECT_EQ(game.TeamBluePoint, 6);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "3");
    EXPECT_EQ(game.ScoreTeamBlueNowPoint->text, "6");
    // Tile 2 has changed hands and tile 0, outside Blue's band, has not: the old mark must go out
    // where the new one lights, and stay lit elsewhere.
    EXPECT_FALSE(game.MatoParticleRObj[2]->activeSelf());
    EXPECT_TRUE(game.MatoParticleBObj[2]->activeSelf());
    EXPECT_EQ(game.TileListImage[2]->sprite, game.MatoSpritePre[BlueTeam]);
    EXPECT_TRUE(game.MatoParticleRObj[0]->activeSelf());
}

struct ClearCase {
    const char* name;
    int pnum;
    int held;  // tiles the shooter's team holds before the shot; the shot adds 6 new ones
    bool ends;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

// Both teams are tried on either side of the limit: 14 held tiles and a band of 6 make 20, 13 make
// 19.
class WinAtTwenty : public ::testing::TestWithParam<ClearCase> {};

// 20 tiles win at once, with the result view facing the winner and both counts on the score panel;
// 19 do not. Once won, the pads fire nothing more.
TEST_P(WinAtTwenty, ExactlyTwentyEndsTheMatch) {
    const ClearCase& c = GetParam();
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, 2);
    const int team = c.pnum > 3 ? BlueTeam : RedTeam;
    std::vector<int> held;
    // Starts at 8 to keep clear of the band: 14 held tiles are 8 to 21. An overlap would add fewer
    // than six new tiles and spoil the sum.
    for (int t = 8; t < 8 + c.held; ++t) held.push_back(t);
    darts_test::Hold(game, team, held);
    FaceTile(h, 2, c.pnum);  // paints 0 to 5, none of them held
    h.ClearSounds();
    Fire(h, c.pnum);
    LetItLand(h);

    const int32_t points = team == RedTeam ? game.TeamRedPoint : game.TeamBluePoint;
    EXPECT_EQ(points, c.held + 6);
    EXPECT_EQ(game.ClearFlg, c.ends);
    DialogScript& dialog = match_test::Dialog(h);
    EXPECT_EQ(dialog.ResultObj->activeInHierarchy(), c.ends);
    EXPECT_EQ(h.SoundCount(SE_RISULT), c.ends ? 1 : 0);
    EXPECT_EQ(MatchStats::Get().resultViews, c.ends ? 1 : 0);
    // With 19 there is no winner and no result view, so the remaining checks do not apply.
    if (!c.ends) return;
    EXPECT_EQ(MatchStats::Get().lastWinner, static_cast<EN_TEAM>(team));
    // The view is turned by half a turn for Blue, whose seats are on the opposite side.
    EXPECT_FLOAT_EQ(dialog.ResultObj->transform().localRotation(), team == BlueTeam ? 180.f : 0.f);
    EXPECT_EQ(dialog.RedScoreText->text, team == RedTeam ? "20" : "0");
    EXPECT_EQ(dialog.BlueScoreText->text, team == BlueTeam ? "20" : "0");

    // The result view covers the pads; the game itself turns presses away too.
    h.RunSeconds(0.5);
    h.ClearSounds();
    // Calls the game directly, since a press on the pad would stop at the result view and prove
    // nothing about the game's own check. The launcher must still be ready afterwards, as it was
    // never sent off.
    game.PlayerTapDown(c.pnum);
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 0);
    EXPECT_TRUE(darts_test::Launcher(h, c.pnum).TapOnFlg);
}

INSTANTIATE_TEST_SUITE_P(Counts, WinAtTwenty,
                         ::testing::Values(ClearCase{"RedAtTwenty", 1, 14, true},
                                           ClearCase{"RedAtNineteen", 1, 13, false},
                                           ClearCase{"BlueAtTwenty", 6, 14, true},
                                           ClearCase{"BlueAtNineteen", 6, 13, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct LateHitCase {
    const char* name;
    std::vector<int> redHeld;  // 18 tiles; Red's winning band is 20 and 21, Blue's late band 5 and 6
    // What is left to Red once Blue's late band is painted, and how often the result has been
    // shown by then.
    int redAfter;
    int resultViews;
};

void PrintTo(const LateHitCase& c, std::ostream* os) { *os << c.name; }

class HitAfterTheWin : public ::testing::TestWithParam<LateHitCase> {};

// A launcher already flying when the other side wins still paints and the counts are recounted; the
// result is shown again only if the winner still holds 20.
TEST_P(HitAfterTheWin, StillPaintsItsBand) {
    const LateHitCase& c = GetParam();
    harness::Harness h;
    // Six players make two teams of three, whose bands are two tiles: the hit tile and the next
    // one.
    ColorDartsBattleScript& game = OpenPlaying(h, 6);
    darts_test::Hold(game, RedTeam, c.redHeld);
    // Players 2 and 5 sit opposite each other, so they face tiles 15 apart.
    FaceTile(h, 20, 2);
    h.ClearSounds();
    // Red presses one frame ahead of Blue, so its launcher arrives first and wins while Blue's is
    // still flying. Player 5 then faces tile 20 - 15 = 5.
    h.Press(72, match_test::Pad(h, 2));
    h.RunFrames(1);
    h.Press(75, match_test::Pad(h, 5));
    h.RunFrames(1);
    h.Release(72, match_test::Pad(h, 2));
    h.Release(75, match_test::Pad(h, 5));
    ASSERT_TRUE(h.RunUntil([&] { return game.ClearFlg; }, 0.5));
    const ColorDartsPlayerScript& blue = darts_test::Launcher(h, 5);
    // Makes sure the case is the intended one: Blue's launcher has left its place but has not hit
    // yet. Otherwise the checks below would not be about a late hit.
    ASSERT_FALSE(blue.TapOnFlg);
    ASSERT_FALSE(blue.TrrigerOnFlg) << "Blue's launcher should still be on its way in";
    EXPECT_EQ(game.TeamRedPoint, 20);

    LetItLand(h);
    EXPECT_EQ(game.MatoMode[5], BlueTeam);
    EXPECT_EQ(game.MatoMode[6], BlueTeam);
    EXPECT_EQ(game.TeamBluePoint, 2);
    EXPECT_EQ(game.TeamRedPoint, c.redAfter);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, std::to_string(c.redAfter));
    EXPECT_EQ(game.ScoreTeamBlueNowPoint->text, "2");
    EXPECT_EQ(MatchStats::Get().resultViews, c.resultViews);
    EXPECT_EQ(h.SoundCount(SE_RISULT), c.resultViews);
    // Blue painted last, yet the winner on record stays Red and the view keeps facing Red's side.
    EXPECT_EQ(MatchStats::Get().lastWinner, RedTeam);
    EXPECT_FLOAT_EQ(match_test::Dialog(h).ResultObj->transform().localRotation(), 0.f);
}

// Both cases start with 18 tiles and win with 20 and 21. In the first, Red holds 5 and 6, so
// Blue's hit brings it down to 18 and the result is not shown again. In the second those two are
// free, so Red keeps 20 and the recount shows the result a second time.
INSTANTIATE_TEST_SUITE_P(
    LateBands, HitAfterTheWin,
    ::testing::Values(LateHitCase{"TakesTwoOfTheWinnersTiles",
                                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                  18,
                                  1},
                      LateHitCase{"PaintsFreeTilesAndTheWinShowsAgain",
                                  {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                                  20,
                                  2}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
