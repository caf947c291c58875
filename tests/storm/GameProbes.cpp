/*
 * Inspects a running match and adds a line to broken for each rule its state breaks. ProbeGame
 * picks the probe by mode, GameScript finds that mode's script in the scene, and the probe reads
 * its fields through a const reference. Games with points share ScoreLabels, and some add checks
 * of their own. State is only read at the moment of the call, so every rule here must hold at the
 * end of any frame, including those between rounds and after the decision.
 */
#include "storm/GameProbes.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "match/MatchGame.h"
#include "match/PointsText.h"
#include "match/dialog/DialogScript.h"

// The games are probed through their fields only (no calls into their code), so a game whose header
// is in the tree but whose library is still being written costs nothing here.
#include "games/tap/TapBattleScript.h"
#if __has_include("games/quick/QuickBattleScript.h")
#include "games/quick/QuickBattleScript.h"
// Set together with the include. Each of these macros also guards the matching case in ProbeGame,
// so without the header the mode falls through to the default and reports nothing.
#define TP_STORM_QUICK 1
#endif
#if __has_include("games/darts/ColorDartsBattleScript.h")
#include "games/darts/ColorDartsBattleScript.h"
#define TP_STORM_DARTS 1
#endif
#if __has_include("games/race/RaceBattleScript.h") && __has_include("games/race/RacePlayerScript.h")
#include "games/race/RaceBattleScript.h"
#include "games/race/RacePlayerScript.h"
// Both headers are needed, as the race probe reads fields of the cars as well as of the game.
#define TP_STORM_RACE 1
#endif
#if __has_include("games/dome/DomeBattleScript.h")
#include "games/dome/DomeBattleScript.h"
#define TP_STORM_DOME 1
#endif
#if __has_include("games/draw/QuickDrawScript.h")
#include "games/draw/QuickDrawScript.h"
#define TP_STORM_DRAW 1
#endif
#if __has_include("games/sumo/SumoRingScript.h")
#include "games/sumo/SumoDiscScript.h"
#include "games/sumo/SumoRing.h"
#include "games/sumo/SumoRingScript.h"
#define TP_STORM_SUMO 1
#endif
#if __has_include("games/soccer/SoccerBattleScript.h")
#include "games/soccer/SoccerBattleScript.h"
#define TP_STORM_SOCCER 1
#endif

namespace storm {

namespace {

// Looks for the MatchGame whose ownMode is the wanted one and ends the search there. The result is
// null if no such script lives in the scene, or if the one found is not a T.
template <class T>
T* GameScript(engine::Scene& scene, EN_GAME_MODE mode) {
    for (auto& o : scene.objects()) {
        if (o->IsDestroyed()) continue;
        for (auto& c : o->components())
            if (auto* game = dynamic_cast<MatchGame*>(c.get()); game && game->ownMode == mode)
                return dynamic_cast<T*>(game);
    }
    return nullptr;
}

// A missing label is itself a broken rule, and returning then avoids reading its text. Otherwise
// the text must equal what PointsText makes of the value, so the label has to be updated in the
// same frame as the points.
void Label(const engine::Text* label, int32_t value, const char* name, std::vector<std::string>& broken) {
    if (!label) {
        broken.push_back(std::string(name) + " is not set");
        return;
    }
    const std::string want = PointsText(value);
    if (label->text != want)
        broken.push_back(std::string(name) + " shows \"" + label->text + "\" for " + std::to_string(value));
}

// The four running score labels of the games that keep points.
template <class T>
void ScoreLabels(const T& g, std::vector<std::string>& broken) {
    // Fields are matched by name, so a game can use this template only if it has all four labels
    // and all four point fields under these names.
    Label(g.ScoreTeamRedNowPoint, g.TeamRedPoint, "ScoreTeamRedNowPoint", broken);
    Label(g.ScoreTeamBlueNowPoint, g.TeamBluePoint, "ScoreTeamBlueNowPoint", broken);
    Label(g.ScoreTeamRedClearPoint, g.ClearRedPoint, "ScoreTeamRedClearPoint", broken);
    Label(g.ScoreTeamBlueClearPoint, g.ClearBluePoint, "ScoreTeamBlueClearPoint", broken);
}

void ProbeTap(const TapBattleScript& g, std::vector<std::string>& broken) {
    std::ostringstream s;
    s << "fronts Red " << g.RedTileNum << ", Blue " << g.BlueTileNum << ", presses left Red " << g.RedTapNum
      << "/" << g.RedTapNorma << ", Blue " << g.BlueTapNum << "/" << g.BlueTapNorma
      << (g.ClearFlg ? " (decided)" : "");
    // Built before the checks because each message below ends with it.
    const std::string state = s.str();
    if (!g.ClearFlg) {
        // Read as one chain: 0 <= Red < Blue <= 14. The fronts may stand next to each other, as at
        // 6 and 7, but never on the same row or past one another.
        const bool fronts = g.RedTileNum >= 0 && g.BlueTileNum <= 14 && g.RedTileNum < g.BlueTileNum;
        // A counter runs from its norma down to 1. A frame that ends with 0 presses left is
        // reported.
        const bool counters = g.RedTapNum >= 1 && g.RedTapNum <= g.RedTapNorma && g.BlueTapNum >= 1 &&
                              g.BlueTapNum <= g.BlueTapNorma;
        if (!fronts || !counters) broken.push_back("Tap Battle out of range: " + state);
    } else {
        // The two endings differ: a red win needs exactly 14 and 15, while after a blue win Red's
        // front may stand at 0 or at -1.
        const bool redWon = g.RedTileNum == 14 && g.BlueTileNum == 15;
        const bool blueWon = g.BlueTileNum == 0 && (g.RedTileNum == 0 || g.RedTileNum == -1);
        if (!redWon && !blueWon) broken.push_back("Tap Battle decided with neither front home: " + state);
    }
    // The result's panel shows the rows each side holds.
    const DialogScript* dlg = g.DialogSc;
    // The texts are compared only while the panel is visible.
    if (dlg && dlg->ScoreObj && dlg->ScoreObj->activeInHierarchy()) {
        // Fronts count from 0, so Red at 4 holds five rows, 0 to 4, and Blue holds those from its
        // front upwards. After a blue win Red can be at -1, which gives 0 rows.
        const int red = std::clamp(g.RedTileNum + 1, 0, TapBattleScript::kRows);
        const int blue = std::clamp(TapBattleScript::kRows - g.BlueTileNum, 0, TapBattleScript::kRows);
        // A text that is not set counts as a mismatch, and testing it first keeps the comparison
        // from reading through null.
        if (!dlg->RedScoreText || dlg->RedScoreText->text != std::to_string(red) || !dlg->BlueScoreText ||
            dlg->BlueScoreText->text != std::to_string(blue))
            broken.push_back("Tap Battle's result panel does not show the rows held: " + state);
    }
}

#ifdef TP_STORM_RACE
// Player number to car, as the race drives them: 1 R1, 2 R2, 3 R3, 4 B3, 5 B2, 6 B1.
const RacePlayerScript* RaceCar(const RaceBattleScript& g, int pnum) {
    switch (pnum) {
        case 1:
            return g.PlayerR1Sc;
        case 2:
            return g.PlayerR2Sc;
        case 3:
            return g.PlayerR3Sc;
        case 4:
            return g.PlayerB3Sc;
        case 5:
            return g.PlayerB2Sc;
        default:
            return g.PlayerB1Sc;
    }
}

void ProbeRace(const RaceBattleScript& g, const ProbeContext& ctx, std::vector<std::string>& broken) {
    ScoreLabels(g, broken);
    // With a finger down a car may rightly be turning, so the steering is judged only when nothing
    // is held. The labels above are checked either way.
    if (!ctx.nothingHeld) return;
    for (int pnum : PlayersInPlay(ctx.players)) {
        if (ctx.players == 1 && pnum == 6) continue;  // the computer's car steers by itself
        const RacePlayerScript* car = RaceCar(g, pnum);
        // Players are numbered from 1, MoveFlg from 0.
        const size_t k = static_cast<size_t>(pnum - 1);
        // Either flag is enough for a report. If the car is missing, the game's own MoveFlg is
        // still checked.
        if ((car && car->TapFlg) || g.MoveFlg[k])
            broken.push_back("Race: player " + std::to_string(pnum) +
                             "'s car still turns clockwise with no finger on the screen");
    }
}
#endif

}  // namespace

// Seats fill from both ends in turn: 1, 6, 2, 5, 3, 4, with 1 to 3 on red and 4 to 6 on blue.
// Three players are therefore 1, 2 and 6. For one player the list holds the human only, and a
// count outside 1 to 5 gives all six.
std::vector<int> PlayersInPlay(int players) {
    switch (players) {
        case 1:
            return {1};
        case 2:
            return {1, 6};
        case 3:
            return {1, 2, 6};
        case 4:
            return {1, 2, 5, 6};
        case 5:
            return {1, 2, 3, 5, 6};
        default:
            return {1, 2, 3, 4, 5, 6};
    }
}

#ifdef TP_STORM_DRAW
// The score as every points game; a lock only on a pad in play and shown with it; the star shown exactly
// while a round waits for its winner; no team locked out of a round still running.
void ProbeDraw(const QuickDrawScript& g, std::vector<std::string>& broken) {
    ScoreLabels(g, broken);
    using Phase = QuickDrawScript::Phase;
    if (g.TeamRedPoint > g.kRoundsToWin || g.TeamBluePoint > g.kRoundsToWin)
        broken.push_back("rounds won past " + std::to_string(g.kRoundsToWin));
    // Pads in play and not locked, red in [0] and blue in [1]. With pads 1, 2 and 6 in play and
    // pad 6 locked this ends as 2 and 0, which is reported while the round runs.
    std::array<int, 2> open{};
    for (size_t i = 0; i < 6; ++i) {
        // A lock object that is not set counts as hidden, so a locked pad without one is reported
        // as not shown.
        const bool shown = g.LockObj[i] && g.LockObj[i]->activeSelf();
        if (g.Locked[i] && !g.InPlay[i])
            broken.push_back("pad " + std::to_string(i + 1) + " locked, not in play");
        if (g.Locked[i] != shown) broken.push_back("pad " + std::to_string(i + 1) + " lock not as shown");
        if (g.InPlay[i] && !g.Locked[i]) ++open[i < 3 ? 0 : 1];
    }
    // Outside these two phases, or once the match is decided, a whole team may be locked.
    const bool running = g.phase == Phase::Ready || g.phase == Phase::Signal;
    if (running && !g.ClearFlg && (open[0] == 0 || open[1] == 0))
        broken.push_back("a team locked out, round on");
    const bool star = g.StarObj && g.StarObj->activeSelf();
    // Signal demands the star and Ready forbids it; in other phases it may be either.
    if (g.phase == Phase::Signal && !star) broken.push_back("waiting for a press without the star");
    if (g.phase == Phase::Ready && star) broken.push_back("the star during READY");
}
#endif
#ifdef TP_STORM_SUMO
void ProbeSumo(const SumoRingScript& g, std::vector<std::string>& broken) {
    ScoreLabels(g, broken);
    // Reaching the needed number is the win itself, so only a value above it is wrong.
    if (g.TeamRedPoint > g.ClearRedPoint || g.TeamBluePoint > g.ClearBluePoint)
        broken.push_back("Sumo Ring: a team has more bouts than it needs");
    // The tenth of a second leaves room for the frame in which the time crosses the limit.
    if (g.BoutTime > sumo_ring::kBoutSeconds + 0.1f)
        broken.push_back("Sumo Ring: the bout runs past its " + std::to_string(sumo_ring::kBoutSeconds) +
                         " s");
    // Before the start, in the break between bouts and after the decision the discs need not be in
    // the ring, so only the checks above apply.
    if (!g.GameStartFlg || g.ClearFlg || g.BoutBreak) return;
    // A running bout has discs of both teams in the ring, each with its centre inside the rope.
    std::array<int, 2> in{};
    for (size_t i = 0; i < g.pieces.size(); ++i) {
        const SumoDiscScript* disc = g.pieces[i];
        if (!disc || disc->Out) continue;
        // Pieces 0 to 2 are red and 3 to 5 blue. Missing discs and those already out were skipped,
        // so a count of 0 means the team has nobody left in the ring.
        ++in[i < 3 ? 0 : 1];
        // Measured from the origin of the disc's parent, in the plane. The extra 0.3 means that a
        // disc just over the edge and not yet marked out is no fault.
        if (disc->transform().localPosition().xy().Length() > sumo_ring::kOutRadius + 0.3f)
            broken.push_back(std::string("Sumo Ring: disc ") + disc->gameObject().name +
                             " is far outside the ring but not out");
    }
    if (in[0] == 0 || in[1] == 0) broken.push_back("Sumo Ring: the bout goes on with a team out of the ring");
}
#endif

// Finding no script for the mode is not an error: nothing is added to broken.
void ProbeGame(EN_GAME_MODE mode, const ProbeContext& ctx, std::vector<std::string>& broken) {
    switch (mode) {
        case TapBattle:
            if (auto* g = GameScript<TapBattleScript>(ctx.scene, mode)) ProbeTap(*g, broken);
            return;
#ifdef TP_STORM_QUICK
        case QuickBattle:
            if (auto* g = GameScript<QuickBattleScript>(ctx.scene, mode)) ScoreLabels(*g, broken);
            return;
#endif
#ifdef TP_STORM_DARTS
        case ColorDartsBattle:
            if (auto* g = GameScript<ColorDartsBattleScript>(ctx.scene, mode)) ScoreLabels(*g, broken);
            return;
#endif
#ifdef TP_STORM_RACE
        case RaceBattle:
            if (auto* g = GameScript<RaceBattleScript>(ctx.scene, mode)) ProbeRace(*g, ctx, broken);
            return;
#endif
#ifdef TP_STORM_DOME
        case DomeBattle:
            if (auto* g = GameScript<DomeBattleScript>(ctx.scene, mode)) ScoreLabels(*g, broken);
            return;
#endif
#ifdef TP_STORM_SOCCER
        case SoccerBattle:
            if (auto* g = GameScript<SoccerBattleScript>(ctx.scene, mode)) ScoreLabels(*g, broken);
            return;
#endif
#ifdef TP_STORM_DRAW
        case QuickDraw:
            if (auto* g = GameScript<QuickDrawScript>(ctx.scene, mode)) ProbeDraw(*g, broken);
            return;
#endif
#ifdef TP_STORM_SUMO
        case SumoRing:
            if (auto* g = GameScript<SumoRingScript>(ctx.scene, mode)) ProbeSumo(*g, broken);
            return;
#endif
        default:
            return;
    }
}

}  // namespace storm
