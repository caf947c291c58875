/*
 * Runs a match between two teams on a shared table: a countdown in Update drops balls, pad presses
 * set one flag per flipper pair, and FixedUpdate turns raised flags into torque on that pair's two
 * paddles. Awake calls PlayerSet, which fills the bodies and team sizes that taps and torque
 * depend on. Update and FixedUpdate stay idle until GameStartFlg is set. Once ClearFlg is set,
 * ticks, taps and goals are ignored, and only then does GameOver show a result.
 */
#include "games/dome/DomeBattleScript.h"

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/TeamSize.h"

namespace {

constexpr float kTamaImpulse = 4;
constexpr float kTamaAreaX = 1.6f;
constexpr float kTamaAreaY = 1;

}  // namespace

// Returns the member itself, not a copy. Numbers outside 1 to 5 land on pair 6, here and in the
// two lookups below, so callers must pass 1 to 6.
std::array<engine::GameObject*, 2>& DomeBattleScript::FripObj(int pair) {
    switch (pair) {
        case 1:
            return Frip1Obj;
        case 2:
            return Frip2Obj;
        case 3:
            return Frip3Obj;
        case 4:
            return Frip4Obj;
        case 5:
            return Frip5Obj;
        default:
            return Frip6Obj;
    }
}

// PlayerSet writes the bodies through this reference, so it has to stay a reference.
std::array<engine::Rigidbody2D*, 2>& DomeBattleScript::FripRb(int pair) {
    switch (pair) {
        case 1:
            return Frip1Rb;
        case 2:
            return Frip2Rb;
        case 3:
            return Frip3Rb;
        case 4:
            return Frip4Rb;
        case 5:
            return Frip5Rb;
        default:
            return Frip6Rb;
    }
}

bool& DomeBattleScript::FripFlg(int pair) {
    switch (pair) {
        case 1:
            return Frip1Flg;
        case 2:
            return Frip2Flg;
        case 3:
            return Frip3Flg;
        case 4:
            return Frip4Flg;
        case 5:
            return Frip5Flg;
        default:
            return Frip6Flg;
    }
}

// Each team's three pairs are shared out by team size. Red alone: player 1 gets 2, 1 and 3. Red
// with two: player 1 gets 2 and 1, player 2 gets 3. Red with three: one pair each. No player gets
// more than three, which is the room in DomePairs.
DomePairs DomeBattleScript::PairsOf(int pnum, int redNum, int blueNum) {
    DomePairs out;
    auto add = [&out](int pair) { out.pair[static_cast<size_t>(out.count++)] = pair; };
    switch (pnum) {
        case 1:
            // Player 1 covers the Red pairs that have no player of their own.
            add(2);
            if (redNum <= 2) add(1);
            if (redNum == 1) add(3);
            break;
        case 2:
            add(3);
            break;
        case 3:
            add(1);
            break;
        case 4:
            add(6);
            break;
        case 5:
            add(4);
            break;
        case 6:
            // Player 6 is Blue's counterpart of player 1: always pair 5, also 6 up to two players,
            // and 4 as well when alone.
            add(5);
            if (blueNum <= 2) add(6);
            if (blueNum == 1) add(4);
            break;
        default:
            break;
    }
    return out;
}

void DomeBattleScript::Awake() {
    // Set up as the scene is made, so that whatever the framework calls first, however early, finds the
    // table ready and is never undone by a later set-up.
    ClearFlg = false;
    GameStartFlg = false;
    TamaAddCt = kFirstTamaDelay;
    PlayerSet();
    SetUpController();
    ReportPoints();
}

void DomeBattleScript::PlayerSet() {
    ResetPoints(kClearPoint);
    for (int pair = 1; pair <= 6; ++pair) {
        const auto& objs = FripObj(pair);
        auto& bodies = FripRb(pair);
        // An empty paddle slot gives a null body, which AddTorque later skips.
        for (size_t i = 0; i < 2; ++i)
            bodies[i] = objs[i] ? objs[i]->GetComponent<engine::Rigidbody2D>() : nullptr;
    }
    for (int pair = 1; pair <= 6; ++pair) FripFlg(pair) = false;

    const int ct = PlayerCt();
    // PairsOf(pnum) reads these sizes on each tap, so they must be set before pads are handled.
    PlayerRNum = TeamSizeOf(RedTeam, ct);
    PlayerBNum = TeamSizeOf(BlueTeam, ct);
    if (ct == 1) SoloTapTime = kSoloFirstDelay;
    FlipperSet();
    SetPointLabel(ScoreTeamRedClearPoint, ClearRedPoint);
    SetPointLabel(ScoreTeamBlueClearPoint, ClearBluePoint);
}

// `k` is the player number minus 1, not the pair number: PaintPair(6, 3) gives pair 6 the colour
// of player 4.
void DomeBattleScript::PaintPair(int pair, size_t k) {
    const auto& objs = FripObj(pair);
    const std::array<const engine::Sprite*, 2> pictures{&FripLImagePre[k], &FripRImagePre[k]};
    for (size_t i = 0; i < 2; ++i) {
        if (!objs[i]) continue;
        if (auto* sr = objs[i]->GetComponent<engine::SpriteRenderer>()) sr->sprite = *pictures[i];
    }
}

void DomeBattleScript::FlipperSet() {
    // A pair not painted here keeps the scene's pictures: those of player 1 or player 6, who hold it.
    const int ct = PlayerCt();
    // The thresholds follow the order in which players get a pair of their own: player 2 from
    // three players, 5 from four, 3 from five and 4 at six. With four players, pairs 3 and 4 are
    // repainted while 1 and 6 keep the scene's pictures.
    if (ct == 6) PaintPair(6, 3);
    if (ct > 4) PaintPair(1, 2);
    if (ct > 3) PaintPair(4, 4);
    if (ct > 2) PaintPair(3, 1);
    PaintPair(5, 5);
    PaintPair(2, 0);
}

void DomeBattleScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    engine::Engine& eng = engine::Engine::Get();
    const float dt = eng.time.deltaTime();

    TamaAddCt -= dt;
    if (TamaAddCt <= 0) {
        // About one ball in five is the rare kind.
        const int r = eng.random.Range(0, 100);
        const engine::Template& tpl = r >= 80 ? TamaRareObjPre : TamaNormalObjPre;
        const float x = eng.random.Range(-kTamaAreaX, kTamaAreaX);
        const float y = eng.random.Range(-kTamaAreaY, kTamaAreaY);
        TamaTuika(tpl, x, y);
        // The countdown is replaced rather than added to, so a long frame still drops only one
        // ball.
        TamaAddCt = eng.random.Range(1.f, 2.f);
    }

    // The computer does not aim: it holds all of Blue's pairs up briefly, rests, and again.
    if (!SoloTurnDue(dt)) return;
    // Pair 6's flag stands for the computer's whole hold, since player 6 raises that pair whenever
    // Blue has at most two players. A hold lasts 0.2 to 0.5 seconds and a rest 2 to 3.
    if (Frip6Flg) {
        PlayerTapUp(6);
        SoloTapTime = eng.random.Range(2.f, 3.f);
    } else {
        PlayerTapDown(6);
        SoloTapTime = eng.random.Range(0.2f, 0.5f);
    }
}

// With no parent, the local position set here is also the world position. The starting impulse
// follows the sign of y: a ball at y = -0.3 gets (0, -4), and one at exactly 0 goes towards
// positive y.
engine::GameObject& DomeBattleScript::TamaTuika(const engine::Template& tpl, float x, float y) {
    engine::GameObject& tama = engine::Instantiate(tpl, engine::Vec3{0, 0, 0}, 0, nullptr);
    tama.transform().SetLocalPosition({x, y, 0});
    if (auto* rb = tama.GetComponent<engine::Rigidbody2D>())
        rb->AddForce({0, y < 0 ? -kTamaImpulse : kTamaImpulse}, engine::ForceMode2D::Impulse);
    return tama;
}

void DomeBattleScript::FixedUpdate() {
    if (ClearFlg || !GameStartFlg) return;
    // The flags persist between steps, so a held pad keeps pushing on each physics step. The two
    // paddles mirror each other, hence the opposite signs.
    for (int pair = 1; pair <= 6; ++pair) {
        if (!FripFlg(pair)) continue;
        AddTorque(FripRb(pair)[0], torqueForce);
        AddTorque(FripRb(pair)[1], -torqueForce);
    }
}

void DomeBattleScript::AddTorque(engine::Rigidbody2D* rigid, float force) {
    if (rigid) rigid->AddTorque(force, engine::ForceMode2D::Force);
}

// Only marks the pairs; FixedUpdate does the pushing. A pad pressed before the start is therefore
// remembered and takes effect once GameStartFlg is set, if still held. A player number outside 1
// to 6 yields no pairs and does nothing.
void DomeBattleScript::PlayerTapDown(int pnum) {
    if (ClearFlg) return;
    const DomePairs pairs = PairsOf(pnum);
    for (int i = 0; i < pairs.count; ++i) FripFlg(pairs.pair[static_cast<size_t>(i)]) = true;
}

void DomeBattleScript::PlayerTapUp(int pnum) {
    if (ClearFlg) return;
    const DomePairs pairs = PairsOf(pnum);
    for (int i = 0; i < pairs.count; ++i) {
        const int pair = pairs.pair[static_cast<size_t>(i)];
        FripFlg(pair) = false;
        // One more step of torque as the pad lets go; player 3's pair 1 is kicked the other way.
        const float sense = pnum == 3 && pair == 1 ? -1.f : 1.f;
        AddTorque(FripRb(pair)[0], sense * torqueForce);
        AddTorque(FripRb(pair)[1], -sense * torqueForce);
    }
}

// Goals keep swallowing balls after the match is decided, so this guard is what keeps the final
// score fixed.
void DomeBattleScript::Goal(int team, int point) {
    if (ClearFlg) return;
    PlayMatchSE(SE_DOME_GOAL);
    AddPoints(team, point);
}

// The guard is the reverse of the others: a call during play does nothing. With Red on 8 and Blue
// on 5 the view is RedWin whichever team is passed.
void DomeBattleScript::GameOver(int team) {
    if (!ClearFlg) return;
    // The side that has just scored leads; a draw cannot end the match, so `team` only settles one.
    EN_DIALOG_VIEW view = ResultViewOf(team);
    if (TeamRedPoint > TeamBluePoint) view = EN_DIALOG_VIEW::RedWin;
    if (TeamBluePoint > TeamRedPoint) view = EN_DIALOG_VIEW::BlueWin;
    ShowResult(view);
}
