/*
 * Runs the drop cycle of the match and turns presses into points. Update waits out a gap, lays out
 * a drop through ItemReset, shows it for a while and clears it through ItemFadeout. A press that
 * PlayerTapDown accepts starts HandMove, which awaits HandMove2; once the hand is in the middle,
 * Itemcheck claims a free item and scores it at once, while sound and mark wait until the hand is
 * home. ItemListFlg (items still free) and HandItemFlg (hands already served) link the two paths,
 * and ItemFadeout resets both.
 */
#include "games/quick/QuickBattleScript.h"

#include <optional>

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/controller/ControllerScript.h"

namespace {

// Where the items of a drop lie around the drop point, and how each is turned: the items face the
// seats around the table.
struct ItemPlace {
    engine::Vec3 pos;
    // In degrees; empty leaves the item's rotation as it is.
    std::optional<float> rotation;
};

}  // namespace

void QuickBattleScript::Awake() {
    // Set up as the scene is created rather than on the first frame: the first frame's touches are
    // handled before any script starts, and a how-to-play overlay confirmed then has already started
    // the match, which a later set-up would stop again.
    ClearFlg = false;
    GameStartFlg = false;
    PlayerSet();
    ViewTime = 0;
    RestartTime = kFirstDropSeconds;
    Controllersc = SetUpController();
    ReportPoints();
}

// Takes the player count from PlayerCt and derives from it the drop size, both targets and the
// visible hands.
void QuickBattleScript::PlayerSet() {
    TeamRedPoint = 0;
    TeamBluePoint = 0;
    ItemViewFlg = false;
    ItemListFlg.fill(false);
    HandItemFlg.fill(false);
    // Not ready, with no time left: the first Update of a started match makes every hand ready, so
    // a press before that is dropped.
    TapOnFlg.fill(false);
    TapOnTime.fill(0);
    // The current positions become the homes that hands return to, so this must run while the
    // hands are at rest.
    for (size_t i = 0; i < HandObj.size(); ++i)
        handpos[i] = HandObj[i] ? HandObj[i]->transform().localPosition() : engine::Vec3{};
    // A single item is never given a place of its own in ItemReset, so it relies on this zero to
    // land on the drop point.
    droppos.fill(engine::Vec3{});

    // Hands of the players in play at each count; alone, hand 5 is the computer opponent's.
    std::array<bool, 6> shown{};
    // Each target is 3 times the team's seats. With three players, hands 1 and 2 are Red and hand
    // 6 is Blue, so Red needs 6 and Blue 3, and two items drop. Counts outside 1 to 5 get the
    // six-player set-up.
    const int ct = PlayerCt();
    if (ct == 1) {
        DropNum = 1;
        ClearRedPoint = 3;
        ClearBluePoint = 3;
        SoloTapTime = kSoloFirstDelay;
        shown = {true, false, false, false, false, true};
    } else if (ct == 2) {
        DropNum = 1;
        ClearRedPoint = 3;
        ClearBluePoint = 3;
        shown = {true, false, false, false, false, true};
    } else if (ct == 3) {
        DropNum = 2;
        ClearRedPoint = 6;
        ClearBluePoint = 3;
        shown = {true, true, false, false, false, true};
    } else if (ct == 4) {
        DropNum = 3;
        ClearRedPoint = 6;
        ClearBluePoint = 6;
        shown = {true, true, false, false, true, true};
    } else if (ct == 5) {
        DropNum = 4;
        ClearRedPoint = 9;
        ClearBluePoint = 6;
        shown = {true, true, true, false, true, true};
    } else {
        DropNum = 5;
        ClearRedPoint = 9;
        ClearBluePoint = 9;
        shown.fill(true);
    }
    for (size_t i = 0; i < HandObj.size(); ++i)
        if (HandObj[i]) HandObj[i]->SetActive(shown[i]);
    for (int k = 0; k < DropNum; ++k) ItemListFlg[static_cast<size_t>(k)] = true;
    SetPointLabel(ScoreTeamRedClearPoint, ClearRedPoint);
    SetPointLabel(ScoreTeamBlueClearPoint, ClearBluePoint);
}

// Stops as soon as a team has won, so the last drop is neither cleared nor replaced; hands already
// moving finish in their own coroutines.
void QuickBattleScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    engine::Engine& eng = engine::Engine::Get();
    const float dt = eng.time.deltaTime();
    // Only one of the two timers runs at a time, and the call that ends one phase loads the timer
    // of the other: 1.5 seconds of items, then a gap of 1 to 4 seconds.
    if (ItemViewFlg) {
        ViewTime -= dt;
        if (ViewTime <= 0) ItemFadeout();
    } else {
        RestartTime -= dt;
        if (RestartTime <= 0) ItemReset();
    }
    // The computer's press passes the same checks as a player's. A new delay is drawn even when
    // the press is refused.
    if (SoloTurnDue(dt)) {
        PlayerTapDown(6);
        SoloTapTime = eng.random.Range(kSoloDelayMin, kSoloDelayMax);
    }
    for (size_t i = 0; i < TapOnFlg.size(); ++i) {
        if (TapOnFlg[i]) continue;
        TapOnTime[i] -= dt;
        if (TapOnTime[i] <= 0) TapOnFlg[i] = true;
    }
}

// One draw decides the whole drop. With an even spread over 0 to 3, two drops in three are good,
// so grabbing blindly averages nothing: two times +1 against one time -2.
void QuickBattleScript::ItemReset() {
    const float r = engine::Engine::Get().random.Range(0.f, 3.f);
    const bool good = r <= 2;
    ItemPoint = good ? kGoodPoint : kBadPoint;
    const engine::Sprite& picture = PreItemSprite[good ? 0 : 1];

    // The places for two to five items; one item keeps the drop point itself.
    std::array<ItemPlace, 5> places{};
    bool laidOut = true;
    // These branches must agree with PlayerSet, which sets DropNum for the same counts: four
    // players mean three items and three places here.
    const int ct = PlayerCt();
    if (ct == 1 || ct == 2) {
        laidOut = false;
    } else if (ct == 3) {
        places[0] = {{-20, 20, 0}, {}};
        places[1] = {{20, -20, 0}, 180.f};
    } else if (ct == 4) {
        places[0] = {{0, 30, 0}, {}};
        places[1] = {{-30, -30, 0}, 120.f};
        places[2] = {{30, -30, 0}, -120.f};
    } else if (ct == 5) {
        places[0] = {{0, 40, 0}, {}};
        places[1] = {{-40, 0, 0}, 90.f};
        places[2] = {{0, -40, 0}, 180.f};
        places[3] = {{40, 0, 0}, -90.f};
    } else {
        places[0] = {{0, 40, 0}, {}};
        places[1] = {{-30, 20, 0}, 72.f};
        places[2] = {{-10, -20, 0}, 144.f};
        places[3] = {{10, -20, 0}, 216.f};
        places[4] = {{30, 20, 0}, 288.f};
    }
    if (laidOut)
        for (int k = 0; k < DropNum; ++k)
            droppos[static_cast<size_t>(k)] = places[static_cast<size_t>(k)].pos;
    for (int k = 0; k < DropNum; ++k) {
        const size_t i = static_cast<size_t>(k);
        engine::GameObject* item = DropObj[i];
        if (!item) continue;
        item->SetActive(true);
        // An item taken in the last drop is still a child of that hand. It has to return to the
        // drop parent before its local position is set, or the place would be measured from the
        // hand.
        if (DropOyaObj) item->transform().SetParent(&DropOyaObj->transform(), true);
        item->transform().SetLocalPosition(droppos[i]);
        if (laidOut && places[i].rotation) item->transform().SetLocalRotation(*places[i].rotation);
        if (auto* img = item->GetComponent<engine::Image>()) img->sprite = picture;
    }
    ViewTime = kViewSeconds;
    ItemViewFlg = true;
}

// Ends the drop at once. A hand that arrives after this finds ItemViewFlg off and takes nothing.
void QuickBattleScript::ItemFadeout() {
    if (DropParticleObj) DropParticleObj->SetActive(false);
    // Also the items that hands are carrying: they come back with the next drop.
    for (engine::GameObject* item : DropObj)
        if (item) item->SetActive(false);
    RestartTime = engine::Engine::Get().random.Range(kNextDropMin, kNextDropMax);
    ItemViewFlg = false;
    HandItemFlg.fill(false);
    for (int k = 0; k < DropNum; ++k) ItemListFlg[static_cast<size_t>(k)] = true;
}

// A press is accepted even with no items out, and still costs the cooldown. That 1 second outlasts
// the hand's trip of 0.1 + 0.7 seconds, so a hand is never sent out again while it is under way.
void QuickBattleScript::PlayerTapDown(int pnum) {
    if (pnum < 1 || pnum > 6) return;
    const size_t i = static_cast<size_t>(pnum - 1);
    if (HandItemFlg[i] || !TapOnFlg[i]) return;
    PlayMatchSE(SE_SPEED_TAP);
    TapOnTime[i] = kTapCooldown;
    TapOnFlg[i] = false;
    StartCoroutine(HandMove(pnum));
}

engine::Routine QuickBattleScript::HandMove(int pnum) {
    // Filled in by the callback. The reference stays valid because this coroutine is suspended,
    // with its locals alive, until HandMove2 ends.
    std::optional<int> result;
    co_await HandMove2([&result](int value) { result = value; }, pnum);
    if (!result) co_return;
    if (*result < 0) {
        PlayMatchSE(SE_SPEED_BAD);
        ShowMark(PreSpeedMinusObj, pnum);
        // The computer opponent has no pad to shake.
        const bool computer = PlayerCt() == 1 && pnum == 6;
        if (!computer && Controllersc) Controllersc->ControllerYurasu(pnum);
    } else if (*result > 0) {
        PlayMatchSE(SE_SPEED_GOOD);
        ShowMark(PreSpeedPlusObj, pnum);
        // Itemcheck set ClearFlg and ClearTeam at the grab; the match is ended only now, after the
        // hand's way back.
        if (ClearFlg) GameOver(ClearTeam);
    }
}

engine::Routine QuickBattleScript::HandMove2(std::function<void(int)> callback, int pnum) {
    engine::GameObject* hand = HandObj[static_cast<size_t>(pnum - 1)];
    if (hand) engine::Tween::LocalMove(*hand, {0, 0, 0}, kHandOutSeconds);
    co_await engine::WaitForSeconds(kHandOutSeconds);
    // Must come between the two moves: whoever gets here first takes the item, and the item
    // becomes the hand's child in time to be carried home.
    const int result = Itemcheck(pnum);
    if (hand) engine::Tween::LocalMove(*hand, handpos[static_cast<size_t>(pnum - 1)], kHandBackSeconds);
    co_await engine::WaitForSeconds(kHandBackSeconds);
    callback(result);
}

// Returns the points scored, or 0 when no drop is showing or every item is gone. With three items
// and the first taken, the search stops at k = 1.
int QuickBattleScript::Itemcheck(int pnum) {
    if (!ItemViewFlg) return 0;
    int k = 0;
    while (k < DropNum && !ItemListFlg[static_cast<size_t>(k)]) ++k;
    if (k >= DropNum) return 0;
    const size_t i = static_cast<size_t>(k);
    const size_t p = static_cast<size_t>(pnum - 1);
    ItemListFlg[i] = false;
    HandItemFlg[p] = true;
    if (engine::GameObject* item = DropObj[i]; item && HandObj[p]) {
        item->transform().SetParent(&HandObj[p]->transform(), true);
        item->transform().SetLocalPosition({0, 0, 0});
    }
    const EN_TEAM side = pnum < 4 ? RedTeam : BlueTeam;
    int32_t& points = side == RedTeam ? TeamRedPoint : TeamBluePoint;
    // There is no floor: a bad item at 0 points leaves the team at -2.
    points += ItemPoint;
    SetPointLabel(side == RedTeam ? ScoreTeamRedNowPoint : ScoreTeamBlueNowPoint, points);
    if (points >= (side == RedTeam ? ClearRedPoint : ClearBluePoint)) {
        ClearFlg = true;
        ClearTeam = side;
    }
    return ItemPoint;
}

void QuickBattleScript::ShowMark(const engine::Template& mark, int pnum) {
    engine::GameObject* hand = HandObj[static_cast<size_t>(pnum - 1)];
    if (!mark || !hand) return;
    StartCoroutine(SpeedMinusDel(&engine::Instantiate(mark, hand)));
}

// Removes good and bad marks alike.
engine::Routine QuickBattleScript::SpeedMinusDel(engine::GameObject* pobj) {
    co_await engine::WaitForSeconds(kMarkSeconds);
    engine::Destroy(pobj);
}
