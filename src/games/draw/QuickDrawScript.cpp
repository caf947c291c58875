#include "games/draw/QuickDrawScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/TeamSize.h"
#include "match/computer/PeopleSeats.h"

namespace {

int TeamOfSeat(size_t seat) { return seat < 3 ? RedTeam : BlueTeam; }

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Springs a shown object up from `from` of its size.
void Pop(engine::GameObject* o, float from, float seconds) {
    if (!o) return;
    o->SetActive(true);
    o->transform().SetLocalScale({from, from, 1});
    engine::Tween::Scale(*o, {1, 1, 1}, seconds).SetEase(engine::Ease::OutBack);
}

}  // namespace

void QuickDrawScript::Awake() {
    // Set up as the scene is created, as every match game: a how-to-play overlay confirmed on the first
    // frame has already started the match.
    ClearFlg = false;
    GameStartFlg = false;
    PlayerSet();
    SetUpController();
    ReportPoints();
}

int QuickDrawScript::TeamPlayers(int team) const { return TeamSizeOf(team, PlayerCt()); }

double QuickDrawScript::HandicapOf(int team) const {
    const int others = TeamPlayers(team == RedTeam ? BlueTeam : RedTeam);
    return TeamPlayers(team) == 1 && others == 2 ? kHandicapAloneAgainstTwo : 0;
}

void QuickDrawScript::PlayerSet() {
    ResetPoints(kRoundsToWin);
    SetPointLabel(ScoreTeamRedNowPoint, 0);
    SetPointLabel(ScoreTeamBlueNowPoint, 0);
    SetPointLabel(ScoreTeamRedClearPoint, ClearRedPoint);
    SetPointLabel(ScoreTeamBlueClearPoint, ClearBluePoint);
    // The seats of the people at this count; alone, the computer is player 6.
    InPlay = PeopleSeats(std::max(PlayerCt(), 2));
    for (int team : {RedTeam, BlueTeam}) {
        const double h = HandicapOf(team);
        const auto t = static_cast<size_t>(team);
        if (BadgeText[t] && h > 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "+%.2fs", h);
            BadgeText[t]->text = buf;
        }
        Show(BadgeObj[t], h > 0);
        Show(PlusObj[t], false);
    }
    Locked.fill(false);
    for (engine::GameObject* o : LockObj) Show(o, false);
    for (engine::GameObject* o : PadGlowObj) Show(o, false);
    ShowCentre(false, false, false);
    Show(FlashObj, false);
    phase = Phase::Between;
    phaseLeft_ = kFirstRoundDelay;
    Round = 0;
    Clock = 0;
    SignalAt = -1;
    RoundWinner = -1;
    WinnerPad = 0;
    soloLeft_ = -1;
}

void QuickDrawScript::ShowCentre(bool ready, bool decoy, bool star) {
    for (engine::GameObject* o : ReadyObj) Show(o, ready);
    Show(DecoyObj, decoy);
    Show(StarObj, star);
}

void QuickDrawScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    const float dt = engine::Engine::Get().time.deltaTime();
    Clock += dt;
    switch (phase) {
        case Phase::Between:
        case Phase::Decided:
            phaseLeft_ -= dt;
            if (phaseLeft_ <= 0) StartRound();
            break;
        case Phase::Ready:
            phaseLeft_ -= dt;
            if (phaseLeft_ > 0) break;
            if (DecoyRound && !DecoyShown)
                ShowDecoy();
            else
                ShowSignal();
            break;
        case Phase::Signal:
            TryDecide(dt);
            break;
    }
    if (!ClearFlg) SoloTick(dt);
}

void QuickDrawScript::StartRound() {
    engine::Random& random = engine::Engine::Get().random;
    ++Round;
    phase = Phase::Ready;
    phaseLeft_ = random.Range(kReadyMin, kReadyMax);
    DecoyRound = Round >= kFirstDecoyRound && random.Range(0.f, 1.f) < kDecoyChance;
    decoyLead_ = DecoyRound ? random.Range(kDecoyLeadMin, kDecoyLeadMax) : 0;
    DecoyShown = false;
    SignalAt = -1;
    presses_ = {};
    firstToPress_ = -1;
    Locked.fill(false);
    soloLeft_ = -1;
    for (engine::GameObject* o : LockObj) Show(o, false);
    for (engine::GameObject* o : PadGlowObj) Show(o, false);
    for (engine::GameObject* o : PlusObj) Show(o, false);
    Show(FlashObj, false);
    ShowCentre(true, false, false);
}

void QuickDrawScript::ShowDecoy() {
    // The decoy takes the star's moment; the real star follows it.
    DecoyShown = true;
    phaseLeft_ = decoyLead_;
    ShowCentre(false, true, false);
    Pop(DecoyObj, 0.4f, 0.2f);
    if (PlayerCt() == 1 && engine::Engine::Get().random.Range(0.f, 1.f) < kSoloDecoyFoulChance)
        soloLeft_ = engine::Engine::Get().random.Range(kSoloReactionMin, kSoloReactionMax);
}

void QuickDrawScript::ShowSignal() {
    phase = Phase::Signal;
    SignalAt = Clock;
    ShowCentre(false, false, true);
    Pop(StarObj, 0.4f, 0.2f);
    if (FlashObj) {
        FlashObj->SetActive(true);
        if (auto* img = FlashObj->GetComponent<engine::Image>()) {
            img->color.a = 1;
            engine::Tween::Fade(*img, 0, 0.4f);
        }
    }
    PlayMatchSE(SE_DRAW_GO);
    if (PlayerCt() == 1 && !Locked[5])
        soloLeft_ = engine::Engine::Get().random.Range(kSoloReactionMin, kSoloReactionMax);
}

void QuickDrawScript::SoloTick(float dt) {
    if (PlayerCt() != 1 || soloLeft_ < 0) return;
    soloLeft_ -= dt;
    if (soloLeft_ > 0) return;
    soloLeft_ = -1;
    PlayerTapDown(6);
}

void QuickDrawScript::PlayerTapDown(int pnum) {
    if (pnum < 1 || pnum > 6 || ClearFlg || !GameStartFlg) return;
    const auto seat = static_cast<size_t>(pnum - 1);
    if (!InPlay[seat] || Locked[seat]) return;
    if (phase == Phase::Ready) {
        Foul(seat);
        return;
    }
    if (phase != Phase::Signal) return;
    const int team = TeamOfSeat(seat);
    Press& p = presses_[static_cast<size_t>(team)];
    if (p.made) return;
    // Timed to the frame: every press of a frame carries the clock of that frame.
    p = {true, Clock - HandicapOf(team), pnum};
    if (firstToPress_ < 0) firstToPress_ = team;
}

bool QuickDrawScript::AllLocked(int team) const {
    for (size_t i = 0; i < 6; ++i)
        if (InPlay[i] && TeamOfSeat(i) == team && !Locked[i]) return false;
    return true;
}

void QuickDrawScript::Foul(size_t seat) {
    Locked[seat] = true;
    Show(LockObj[seat], true);
    PlayMatchSE(SE_DRAW_FOUL);
    const int team = TeamOfSeat(seat);
    if (AllLocked(team)) Decide(team == RedTeam ? BlueTeam : RedTeam, 0);
}

void QuickDrawScript::TryDecide(float frameSeconds) {
    // Presses a whole frame apart are no tie, whatever the rounding of the clock's sums.
    const double frame = frameSeconds - 1e-6;
    const Press& red = presses_[RedTeam];
    const Press& blue = presses_[BlueTeam];
    if (!red.made && !blue.made) return;
    // A tie is two handicapped times within one frame; it goes to the smaller team. Between teams of
    // one size it goes to the press that reached the game first (a frame's touches come in the order
    // they were made), not always to Red: at four and six players same-frame presses decide so many
    // rounds that Red won two matches in three. Alone, the person takes a tie with the computer.
    const int redSize = TeamPlayers(RedTeam), blueSize = TeamPlayers(BlueTeam);
    int tieWinner = PlayerCt() == 1 ? RedTeam : firstToPress_;
    if (redSize != blueSize) tieWinner = blueSize < redSize ? BlueTeam : RedTeam;
    if (red.made && blue.made) {
        const double d = blue.at - red.at;
        const int team = std::abs(d) < frame ? tieWinner : (d < 0 ? BlueTeam : RedTeam);
        Decide(team, presses_[static_cast<size_t>(team)].pnum);
        return;
    }
    const int pressed = red.made ? RedTeam : BlueTeam;
    const int other = pressed == RedTeam ? BlueTeam : RedTeam;
    // The other team can still win while a press of its from now on could count as early enough.
    const double earliest = Clock - HandicapOf(other);
    const double best = presses_[static_cast<size_t>(pressed)].at;
    const bool otherCanTie = !AllLocked(other) && earliest - best < frame;
    if (otherCanTie) return;
    Decide(pressed, presses_[static_cast<size_t>(pressed)].pnum);
}

void QuickDrawScript::Decide(int team, int pnum) {
    phase = Phase::Decided;
    phaseLeft_ = kNextRoundDelay;
    RoundWinner = team;
    WinnerPad = pnum;
    soloLeft_ = -1;
    Show(FlashObj, false);
    PlayMatchSE(SE_DRAW_WIN);
    if (pnum >= 1 && pnum <= 6) Pop(PadGlowObj[static_cast<size_t>(pnum - 1)], 0.8f, 0.25f);
    Pop(PlusObj[static_cast<size_t>(team)], 0.3f, 0.3f);
    AddPoints(team, 1);
}
