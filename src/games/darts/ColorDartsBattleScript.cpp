/*
 * Runs the match by player count: `Start` clears the tiles and mounts each seat's dart, presses
 * become shots, and the launchers report their hits back to `PlayerTamaGoal`. There the tile
 * owners in `MatoMode` are rewritten and both scores are recounted from them, so that array is the
 * one source of the points. The tile images cached in `Start` have to be there before the first
 * hit, or the tiles change owner without changing picture.
 */
#include "games/darts/ColorDartsBattleScript.h"

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "games/darts/ColorDartsPlayerScript.h"
#include "match/PointsText.h"

ColorDartsBattleScript::ColorDartsBattleScript() {
    ClearRedPoint = kClearPoint;
    ClearBluePoint = kClearPoint;
}

// The band is not centred when its length is even. A hit on tile 10 paints 8 to 13 for a team of
// one, 9 to 11 for a team of two, and 10 and 11 for a team of three.
ColorDartsBattleScript::Band ColorDartsBattleScript::BandFor(int teamSize) {
    if (teamSize <= 1) return {-2, 6};
    if (teamSize == 2) return {-1, 3};
    return {0, 2};
}

// As the set-up's chain on the player count, any count outside 1 to 5 takes the six-player sizes.
int ColorDartsBattleScript::RedTeamSize(int playerCt) {
    if (playerCt == 1 || playerCt == 2) return 1;
    if (playerCt == 3 || playerCt == 4) return 2;
    return 3;
}

int ColorDartsBattleScript::BlueTeamSize(int playerCt) {
    if (playerCt >= 1 && playerCt <= 3) return 1;
    if (playerCt == 4 || playerCt == 5) return 2;
    return 3;
}

void ColorDartsBattleScript::Start() {
    GameStartFlg = false;
    ClearFlg = false;
    for (int i = 0; i < kTiles; ++i) {
        const size_t k = static_cast<size_t>(i);
        MatoMode[k] = -1;
        TileListImage[k] = MatoListObj[k] ? MatoListObj[k]->GetComponent<engine::Image>() : nullptr;
    }
    PlayerSet();
    SetUpController();
    ReportPoints();
}

void ColorDartsBattleScript::PlayerSet() {
    ResetPoints(kClearPoint);
    SetPointLabel(ScoreTeamRedClearPoint, ClearRedPoint);
    SetPointLabel(ScoreTeamBlueClearPoint, ClearBluePoint);
    for (size_t i = 0; i < TamaSc.size(); ++i)
        TamaSc[i] = PlayerPosObj[i] ? PlayerPosObj[i]->GetComponent<ColorDartsPlayerScript>() : nullptr;

    // Dart number per launcher; -1: the launcher is not in play. A side's dart is its team size - 1,
    // counted from 0 for Red and from 3 for Blue.
    std::array<int, 6> darts{};
    const int ct = PlayerCt();
    // One player uses the same seats as two: launcher 1 against launcher 6. Only the delay before
    // the first solo press is added.
    if (ct == 1) {
        darts = {0, -1, -1, -1, -1, 3};
        SoloTapTime = kSoloFirstDelay;
    } else if (ct == 2) {
        darts = {0, -1, -1, -1, -1, 3};
    } else if (ct == 3) {
        darts = {1, 1, -1, -1, -1, 3};
    } else if (ct == 4) {
        darts = {1, 1, -1, -1, 4, 4};
    } else if (ct == 5) {
        darts = {2, 2, 2, -1, 4, 4};
    } else {
        darts = {2, 2, 2, 5, 5, 5};
    }
    // Launchers out of play are switched off and get no dart. With five players launcher 4 is the
    // one left out, so Blue plays with 5 and 6.
    for (size_t i = 0; i < darts.size(); ++i) {
        if (!PlayerPosObj[i]) continue;
        PlayerPosObj[i]->SetActive(darts[i] >= 0);
        if (darts[i] >= 0 && TamaSc[i]) TamaSc[i]->SetTamaObj(darts[i]);
    }
}

void ColorDartsBattleScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    SoloPressEvery(kSoloDelay, engine::Engine::Get().time.deltaTime());
}

// `pnum` counts from 1, hence the shift to index `PlayerPosObj`. Presses during a launcher's
// cooldown are passed on too; `TamaJump` drops them.
void ColorDartsBattleScript::PlayerTapDown(int pnum) {
    if (ClearFlg || pnum < 1 || pnum > 6) return;
    if (engine::GameObject* launcher = PlayerPosObj[static_cast<size_t>(pnum - 1)])
        if (auto* player = launcher->GetComponent<ColorDartsPlayerScript>()) player->TamaJump();
}

void ColorDartsBattleScript::PlayerTamaGoal(int pnum, int matono) {
    if (HitParticlePre && Canvas) {
        engine::GameObject& fx = engine::Instantiate(HitParticlePre, Canvas);
        fx.transform().SetLocalPosition({0, 0, 0});
        StartCoroutine(ParticleDel(&fx));
    }

    const int c = pnum < 4 ? RedTeam : BlueTeam;
    const int ct = PlayerCt();
    const Band band = BandFor(c == RedTeam ? RedTeamSize(ct) : BlueTeamSize(ct));
    for (int k = 0; k < band.length; ++k) {
        // The remainder of a negative number is negative in C++, so 30 is added before the second
        // remainder. For a team of one hitting tile 1, the first step gives -1, which becomes tile
        // 29.
        const size_t t = static_cast<size_t>(((matono + band.offset + k) % kTiles + kTiles) % kTiles);
        if (engine::Image* img = TileListImage[t]) {
            img->sprite = MatoSpritePre[static_cast<size_t>(c)];
            img->color = {1, 1, 1, 1};
        }
        MatoMode[t] = c;
        if (MatoParticleRObj[t]) MatoParticleRObj[t]->SetActive(c == RedTeam);
        if (MatoParticleBObj[t]) MatoParticleBObj[t]->SetActive(c == BlueTeam);
    }

    // Counting afresh keeps the scores right when a band covers the team's own tiles or takes the
    // other side's. If Red has 17 and paints three tiles, two of them Blue's and one nobody's, Red
    // gets 20 and Blue loses 2.
    TeamRedPoint = 0;
    TeamBluePoint = 0;
    for (int32_t mode : MatoMode) {
        if (mode == RedTeam) ++TeamRedPoint;
        if (mode == BlueTeam) ++TeamBluePoint;
    }
    SetPointLabel(ScoreTeamRedNowPoint, TeamRedPoint);
    SetPointLabel(ScoreTeamBlueNowPoint, TeamBluePoint);

    // With 20 of 30 tiles needed, both sides cannot be at the goal together, so testing Red first
    // gives it no advantage.
    if (TeamRedPoint >= ClearRedPoint)
        GameOver(RedTeam);
    else if (TeamBluePoint >= ClearBluePoint)
        GameOver(BlueTeam);
}

// The 2 s wait outlasts the effect's longest tween, 0.5 s, so the flash has faded before its
// object goes.
engine::Routine ColorDartsBattleScript::ParticleDel(engine::GameObject* pobj) {
    co_await engine::WaitForSeconds(kHitEffectSeconds);
    engine::Destroy(pobj);
}
