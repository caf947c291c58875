/*
 * Runs a match as a chain of bouts, driven by Update once the game has started. PlayerSet places
 * the discs for the player count and freezes them; Update waits out the countdown, frees them,
 * feeds the computer's disc, then checks the ring and the clock. CheckRing hands a finished bout
 * to EndBout, which freezes the discs and starts a break, and StartBout returns them to the places
 * PlayerSet stored. BoutBreak decides which half of that cycle a frame belongs to.
 */
#include "games/sumo/SumoRingScript.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/ui/Graphic.h"
#include "games/sumo/SumoDiscScript.h"
#include "games/sumo/SumoRing.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/dialog/DialogScript.h"
#include "match/hold_steering/HoldSteeringGameImpl.h"
#include "match/hold_steering/SoloOpponent.h"

// The single instantiation of the template's bodies, matching the extern declaration in the
// header. It needs the Impl header and the full disc type, both included above.
template class HoldSteeringGame<SumoDiscScript>;

namespace {

using engine::Vec2;
// Slots shared by pieces, pieceObjects, StartPlace and SizeClassOf. Red must keep the first three,
// since TeamOfIndex tells the teams apart by slot alone.
constexpr size_t kR1 = 0, kR2 = 1, kR3 = 2, kB1 = 3, kB2 = 4, kB3 = 5;

int TeamOfIndex(size_t index) { return index < 3 ? RedTeam : BlueTeam; }

// A place on the team's starting arc, `step` neighbours towards +x from the arc's middle (half steps
// for an even count). Red's arc is centred below the ring's centre, Blue's above.
Vec2 OnArc(int team, float step) {
    // Angles grow anticlockwise, so a larger angle moves towards +x at 270 degrees but towards -x
    // at 90. Blue's step is negated to make a positive step mean +x for both teams.
    const float centre = team == RedTeam ? 270.f : 90.f;
    const float deg = centre + (team == RedTeam ? step : -step) * sumo_ring::kStartSpread;
    const float a = deg * engine::kDegToRad;
    return {std::cos(a) * sumo_ring::kStartRadius, std::sin(a) * sumo_ring::kStartRadius};
}

}  // namespace

// Stores the place and size class for StartBout to reuse in later bouts. Speed and mass are set
// here alone; StartBout reapplies just the scale. The result is null if the slot has no object or
// the object has no disc script.
SumoDiscScript* SumoRingScript::Place(size_t index, Vec2 position, int sizeClass) {
    engine::GameObject* obj = pieceObjects[index];
    if (!obj) return nullptr;
    obj->SetActive(true);
    StartPlace[index] = position;
    SizeClassOf[index] = sizeClass;
    auto* disc = obj->GetComponent<SumoDiscScript>();
    if (!disc) return nullptr;
    const sumo_ring::SizeClass& size = sumo_ring::kSizes[static_cast<size_t>(sizeClass)];
    disc->MoveSpeed = size.speed;
    if (disc->Rb) disc->Rb->mass = size.mass;
    disc->Enter(position, size.scale);
    disc->Frozen = true;  // until the first bout begins, facing the centre
    return disc;
}

// Puts the whole match back to its opening state, including the computer's memory in solo_.
// ResetPoints comes before the target texts because Blue's text reads ClearBluePoint.
void SumoRingScript::PlayerSet() {
    ResetPoints(sumo_ring::kBoutsToWin);
    if (ScoreTeamRedClearPoint) ScoreTeamRedClearPoint->text = PointsText(sumo_ring::kBoutsToWin);
    if (ScoreTeamBlueClearPoint) ScoreTeamBlueClearPoint->text = PointsText(ClearBluePoint);
    ResetHoldInput();
    BoutTime = 0;
    BoutBreak = false;
    BreakTime = 0;
    BoutNumber = 1;
    Started = false;
    StartWait = 0;
    solo_ = {};

    // Each team on its own half, in an arc facing the centre; alone, B1 is the computer's.
    const int ct = PlayerCt();
    // Half steps keep a pair symmetric about the arc's middle: 0.5 and -0.5 stand one full spread
    // apart. With three players the lone Blue disc gets size class 2, with five the two Blue discs
    // get class 1, and even sides use class 0.
    if (ct == 1 || ct == 2) {
        PlayerR1Sc = Place(kR1, OnArc(RedTeam, 0), 0);
        PlayerB1Sc = Place(kB1, OnArc(BlueTeam, 0), 0);
        if (ct == 1) SoloTapTime = solo_opponent::kFirstDelay;
    } else if (ct == 3) {
        PlayerR1Sc = Place(kR1, OnArc(RedTeam, 0.5f), 0);
        PlayerR2Sc = Place(kR2, OnArc(RedTeam, -0.5f), 0);
        PlayerB1Sc = Place(kB1, OnArc(BlueTeam, 0), 2);
    } else if (ct == 4) {
        PlayerR1Sc = Place(kR1, OnArc(RedTeam, 0.5f), 0);
        PlayerR2Sc = Place(kR2, OnArc(RedTeam, -0.5f), 0);
        PlayerB1Sc = Place(kB1, OnArc(BlueTeam, -0.5f), 0);
        PlayerB2Sc = Place(kB2, OnArc(BlueTeam, 0.5f), 0);
    } else if (ct == 5) {
        PlayerR1Sc = Place(kR1, OnArc(RedTeam, 0), 0);
        PlayerR2Sc = Place(kR2, OnArc(RedTeam, -1), 0);
        PlayerR3Sc = Place(kR3, OnArc(RedTeam, 1), 0);
        PlayerB1Sc = Place(kB1, OnArc(BlueTeam, -0.5f), 1);
        PlayerB2Sc = Place(kB2, OnArc(BlueTeam, 0.5f), 1);
    } else {
        PlayerR1Sc = Place(kR1, OnArc(RedTeam, 0), 0);
        PlayerR2Sc = Place(kR2, OnArc(RedTeam, -1), 0);
        PlayerR3Sc = Place(kR3, OnArc(RedTeam, 1), 0);
        PlayerB1Sc = Place(kB1, OnArc(BlueTeam, 0), 0);
        PlayerB2Sc = Place(kB2, OnArc(BlueTeam, 1), 0);
        PlayerB3Sc = Place(kB3, OnArc(BlueTeam, -1), 0);
    }
    ShowClock();
}

void SumoRingScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    const float dt = engine::Engine::Get().time.deltaTime();
    // StartWait adds up only after GameStartFlg is set. The frame that reaches the limit frees the
    // discs and carries on into the play below.
    if (!Started) {
        // The first bout begins as the countdown lets the presses through.
        StartWait += dt;
        if (StartWait < DialogScript::kCoverSeconds) return;
        Started = true;
        for (SumoDiscScript* disc : pieces)
            if (disc) disc->Frozen = false;
    }
    // SoloTapTime is never refilled here, so once it has run out the opponent is stepped every
    // frame, during breaks too. Its presses go through PlayerTapDown and PlayerTapUp as seat 6,
    // whose move flag is at index 5.
    if (PlayerCt() == 1 && PlayerB1Sc) {
        // The computer waits out the countdown before its first move, as the solo opponents do.
        SoloTapTime -= dt;
        if (SoloTapTime <= 0) {
            std::vector<Vec2> rivals;
            for (size_t i = kR1; i <= kR3; ++i)
                if (pieces[i] && !pieces[i]->Out) rivals.push_back(pieces[i]->transform().position().xy());
            SumoDiscScript& me = *PlayerB1Sc;
            const sumo_opponent::DiscView view{me.transform().position().xy(), me.transform().rotation() + 90,
                                               me.TapFlg, MoveFlg[5]};
            sumo_opponent::Step(solo_, dt, view, rivals, engine::Engine::Get().random, [this](bool press) {
                if (press)
                    PlayerTapDown(6);
                else
                    PlayerTapUp(6);
            });
        }
    }
    // The callback returns a pointer so that the base class can change the disc's TapFlg in place;
    // null marks a seat with no disc.
    CountHoldDelays(dt, [this](int pnum) -> bool* {
        SumoDiscScript* disc = PlayerSc(pnum);
        return disc ? &disc->TapFlg : nullptr;
    });
    // Returning here keeps BoutTime still and CheckRing from ending the same bout twice. The frame
    // that calls StartBout returns as well, so the new bout's clock first advances on the next
    // frame.
    if (BoutBreak) {
        BreakTime += dt;
        if (BreakTime >= sumo_ring::kBreakSeconds) StartBout();
        return;
    }
    BoutTime += dt;
    CheckRing();
    ShowClock();
}

int SumoRingScript::DiscsIn(int team) const {
    int n = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] && !pieces[i]->Out && TeamOfIndex(i) == team) ++n;
    return n;
}

// Moves every strayed disc out before counting, so if the last Red and last Blue disc leave in the
// same frame both counts are 0 and no one scores. A disc exactly at kOutRadius is still in. An
// emptied side is tested before the time limit; at the limit, 2 Red against 1 Blue scores for Red.
void SumoRingScript::CheckRing() {
    for (SumoDiscScript* disc : pieces) {
        if (!disc || disc->Out) continue;
        if (disc->transform().localPosition().xy().Length() <= sumo_ring::kOutRadius) continue;
        disc->GoOut();
        PlayMatchSE(SE_SUMO_OUT);
    }
    const int red = DiscsIn(RedTeam), blue = DiscsIn(BlueTeam);
    if (red == 0 || blue == 0)
        EndBout(red > 0 ? RedTeam : blue > 0 ? BlueTeam : -1);
    else if (BoutTime >= sumo_ring::kBoutSeconds)
        EndBout(red > blue ? RedTeam : blue > red ? BlueTeam : -1);
}

// A draw gets the freeze, the flash and the break like any other bout, but leaves before the sound
// and the point.
void SumoRingScript::EndBout(int team) {
    BoutBreak = true;
    BreakTime = 0;
    for (SumoDiscScript* disc : pieces)
        if (disc) disc->Frozen = true;
    if (BoutFlashObj) {
        BoutFlashObj->SetActive(true);
        if (auto* t = BoutFlashObj->GetComponent<engine::TimelineAnimation>()) t->Play();
    }
    if (team < 0) return;
    PlayMatchSE(SE_SUMO_BOUT);
    AddPoints(team, 1);
}

// BoutNumber counts drawn bouts too. Each object is made active before Enter puts its disc back.
void SumoRingScript::StartBout() {
    BoutBreak = false;
    BreakTime = 0;
    BoutTime = 0;
    ++BoutNumber;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SumoDiscScript* disc = pieces[i];
        if (!disc) continue;
        disc->Frozen = false;
        if (pieceObjects[i]) pieceObjects[i]->SetActive(true);
        disc->Enter(StartPlace[i], sumo_ring::kSizes[static_cast<size_t>(SizeClassOf[i])].scale);
    }
    ShowClock();
}

void SumoRingScript::ShowClock() {
    // Rounding up shows 1 while even 0.2 seconds remain, so 0 appears only when time is up. The
    // clamp covers the last frame, which can carry BoutTime past the limit.
    const float left = std::max(0.f, sumo_ring::kBoutSeconds - BoutTime);
    const std::string text = std::to_string(static_cast<int>(std::ceil(left)));
    if (ClockRedText) ClockRedText->text = text;
    if (ClockBlueText) ClockBlueText->text = text;
}
