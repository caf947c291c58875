/*
 * Turns taps into rows. The state is two fronts, RedTileNum counting up from 0 and BlueTileNum
 * counting down from 14, plus the taps each side still owes for its next row. PlayerTapDown counts
 * a tap down and, when the quota is met, TileLightUp moves the fronts and recolours the row, then
 * AddLineLightUp sends a streak to it. Taking the far edge row sets ClearFlg, which stops further
 * taps and ends the game.
 */
#include "games/tap/TapBattleScript.h"

#include <array>

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "games/tap/TapBattleLineScript.h"
#include "match/MatchSound.h"
#include "match/MatchStats.h"
#include "match/TeamSize.h"

namespace {
// The outer edges of the end rows in the board's own frame: half a pitch, 31, beyond the row
// centres at -434 and 434.
constexpr float kRedEdgeY = -465;
constexpr float kBlueEdgeY = 465;
constexpr float kRowPitch = 62;
constexpr float kLineSeconds = 0.2f;
constexpr float kClashSeconds = 0.5f;

}  // namespace

// PlayerSet must run before the tap counters are filled, since it sets the quotas they copy. The
// scores callback captures this, so OnDestroy has to clear it.
void TapBattleScript::Start() {
    RedTileNum = 0;
    ClearFlg = false;
    BlueTileNum = 14;
    GameStartFlg = false;
    PlayerSet();
    RedTapNum = RedTapNorma;
    BlueTapNum = BlueTapNorma;
    SetUpController();
    MatchStats::Get().scores = [this] { return std::pair<int, int>{RedTileNum, BlueTileNum}; };
}

void TapBattleScript::OnDestroy() { MatchStats::Get().scores = nullptr; }

void TapBattleScript::PlayerSet() {
    // Each quota is the size of its side at this player count; alone, Blue is the computer.
    const int ct = PlayerCt();
    RedTapNorma = static_cast<int16_t>(TeamSizeOf(RedTeam, ct));
    BlueTapNorma = static_cast<int16_t>(TeamSizeOf(BlueTeam, ct));
    if (ct == 1) SoloTapTime = kSoloFirstDelay;
}

void TapBattleScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    SoloPressEvery(kSoloDelay, engine::Engine::Get().time.deltaTime());
}

// Seats 1 to 3 are Red and higher ones Blue. With a quota of 2 the first tap leaves 1 and returns,
// and the second reaches 0 and takes a row. TileLightUp goes first because AddLineLightUp aims at
// the front it has just moved; the winning tap still gets its streak.
void TapBattleScript::PlayerTapDown(int pnum) {
    if (ClearFlg) return;
    const EN_TEAM team = pnum > 3 ? BlueTeam : RedTeam;
    int16_t& counter = team == BlueTeam ? BlueTapNum : RedTapNum;
    --counter;
    if (counter > 0) return;
    TileLightUp(team);
    AddLineLightUp(team);
}

// Keeps Red's front below Blue's. With Red at 6 and Blue at 7, a Red gain makes 7 and 8; with free
// rows between them only the gaining front moves. A losing front ends off the board, Blue at 15 or
// Red at -1, which the score panel counts as no rows. The quota is refilled only when a row is
// actually taken.
void TapBattleScript::TileLightUp(EN_TEAM team) {
    if (ClearFlg) return;
    int row = 0;
    if (team == RedTeam) {
        if (RedTileNum > 13) return;
        ++RedTileNum;
        if (RedTileNum >= BlueTileNum) ++BlueTileNum;  // Red has taken Blue's front row
        RedTapNum = RedTapNorma;
        PlayMatchSE(SE_COLOR_R);
        if (RedTileNum == 14) ClearFlg = true;
        row = RedTileNum;
    } else {
        if (BlueTileNum < 1) return;
        --BlueTileNum;
        if (RedTileNum >= BlueTileNum) --RedTileNum;  // Blue has taken Red's front row
        BlueTapNum = BlueTapNorma;
        PlayMatchSE(SE_COLOR_B);
        if (BlueTileNum <= 0) ClearFlg = true;
        row = BlueTileNum;
    }
    if (row >= 0 && row < kRows && LineList[static_cast<size_t>(row)]) {
        if (auto* line = LineList[static_cast<size_t>(row)]->GetComponent<TapBattleLineScript>())
            line->LineLightUp(team);
    }
    if (ClearFlg) GameOver(team);
}

// Both sums come to -434 + 62 x row: for row 7, Red has -31 + 31 and Blue 31 - 31, so each streak
// stops at 0.
void TapBattleScript::AddLineLightUp(EN_TEAM team) {
    // Red's stops run from its edge past every row (16 entries), Blue's from the row above Red's edge
    // to its own edge (15); both land the line on the centre of the new front row.
    std::array<float, 16> redStops{};
    std::array<float, 15> blueStops{};
    for (size_t i = 0; i < redStops.size(); ++i) redStops[i] = kRedEdgeY + kRowPitch * static_cast<float>(i);
    for (size_t i = 0; i < blueStops.size(); ++i) blueStops[i] = -403 + kRowPitch * static_cast<float>(i);
    const size_t t = static_cast<size_t>(team);
    if (!TileObj || !LightLineObj[t]) return;
    float target = 0;
    if (team == RedTeam) {
        if (RedTileNum < 0 || static_cast<size_t>(RedTileNum) >= redStops.size()) return;
        target = redStops[static_cast<size_t>(RedTileNum)] + 31;
    } else {
        if (BlueTileNum < 0 || static_cast<size_t>(BlueTileNum) >= blueStops.size()) return;
        target = blueStops[static_cast<size_t>(BlueTileNum)] - 31;
    }
    engine::GameObject& line = engine::Instantiate(LightLineObj[t], {0, 0, 0}, 0, TileObj);
    line.transform().SetLocalPosition({0, team == RedTeam ? kRedEdgeY : kBlueEdgeY, 0});
    StartCoroutine(lightmove(&line, target, team));
}

engine::Routine TapBattleScript::lightmove(engine::GameObject* lineobj, float posy, EN_TEAM team) {
    // Read before the first wait, because taps during the flight can move the fronts. Touching
    // fronts differ by 1, such as Red 7 and Blue 8.
    const int gap = BlueTileNum - RedTileNum;
    engine::Tween::LocalMove(*lineobj, {0, posy, 0}, kLineSeconds);
    co_await engine::WaitForSeconds(kLineSeconds);
    // Looked up before the effects are added as children, so the search finds the streak's own
    // image and not one of theirs.
    if (auto* img = lineobj->GetComponentInChildren<engine::Image>())
        engine::Tween::Fade(*img, 0, kLineSeconds);
    if (gap >= -1 && gap <= 1) {
        // The two fronts touch: sparks where they meet.
        const size_t own = static_cast<size_t>(team);
        const size_t other = team == RedTeam ? 1 : 0;
        auto place = [lineobj](const engine::Template& tpl) -> engine::GameObject* {
            if (!tpl) return nullptr;
            engine::GameObject& fx = engine::Instantiate(tpl, lineobj);
            fx.transform().SetRotation(0);
            fx.transform().SetLocalPosition({0, 0, 0});
            return &fx;
        };
        // The shine takes the gaining team's colour and the fragments the other team's. Both hang
        // from the streak, so it has to outlive them and is destroyed a frame later.
        engine::GameObject* shine = place(LightParticlePre[own]);
        engine::GameObject* brk = place(BreakParticlePre[other]);
        co_await engine::WaitForSeconds(kClashSeconds);
        engine::Destroy(shine);
        engine::Destroy(brk);
        co_await engine::NextFrame();
        engine::Destroy(lineobj);
    } else {
        co_await engine::WaitForSeconds(kLineSeconds);
        engine::Destroy(lineobj);
    }
}
