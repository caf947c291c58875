/*
 * Builds and fills the two rows of cup wins on a match's result view. BuildCupStanding makes
 * everything hidden and hands the script to the dialog, whose pointer to it stays null outside a
 * cup. When a match is won, the dialog first notes the result in the cup and then calls Show,
 * which reads the wins back; in the other order the rows would miss the match just ended. ShowNext
 * follows later, together with the result's buttons.
 */
#include "match/cup/CupStandingScript.h"

#include <string>

#include "core/services/Cup.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "match/MatchUi.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/dialog/DialogScript.h"

namespace mp = match_palette;
using engine::GameObject;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Ui;

namespace {

constexpr float kSlotSize = 52;
// Slots are 52 wide, so neighbours stand 10 apart.
constexpr float kSlotStep = 62;
constexpr float kRowY = -452;  // along Red's edge; Blue's row is the same turned half a turn

const engine::Color kEmptySlot{1, 1, 1, 0.18f};

bool Japanese() { return engine::Engine::Get().platform.SystemLanguage() == "Japanese"; }

}  // namespace

// Counts the marks switched on, not the cup's wins, so it reports what Show last set. It looks at
// each mark's own switch, so a hidden row still counts.
int CupStandingScript::FilledSlots(int team) const {
    int n = 0;
    for (GameObject* m : marks[static_cast<size_t>(team)])
        if (m->activeSelf()) ++n;
    return n;
}

void CupStandingScript::Show() {
    const Cup& cup = Cup::Get();
    for (int team : {RedTeam, BlueTeam}) {
        const size_t t = static_cast<size_t>(team);
        const int wins = cup.Wins(static_cast<EN_TEAM>(team));
        for (size_t i = 0; i < slots[t].size(); ++i) {
            // With 2 wins of 4 needed, slots 0 and 1 turn gold with their marks on, slots 2 and 3
            // stay pale, and the text reads "2 / 4".
            const bool won = static_cast<int>(i) < wins;
            slots[t][i]->color = won ? mp::kGold : kEmptySlot;
            marks[t][i]->SetActive(won);
        }
        if (countText[t])
            countText[t]->text = std::to_string(wins) + " / " + std::to_string(cup.WinsNeeded());
    }
    gameObject().SetActive(true);
    // The win of the match just ended pops into its slot.
    const Cup::Match& last = cup.matches()[cup.currentIndex()];
    // A draw has no winner, so nothing pops.
    if (last.played && last.winner) {
        const size_t t = static_cast<size_t>(*last.winner);
        const int wins = cup.Wins(*last.winner);
        // The newest win sits at index wins - 1. The check keeps that index inside the row when
        // there are no wins or more wins than slots.
        if (wins >= 1 && static_cast<size_t>(wins) <= marks[t].size()) {
            GameObject& mark = *marks[t][static_cast<size_t>(wins - 1)];
            mark.transform().SetLocalScale({0.2f, 0.2f, 1});
            engine::Tween::Scale(mark, {1, 1, 1}, 0.4f).SetEase(engine::Ease::OutBack);
        }
    }
}

// Kept apart from Show because the pause view uses the same restart button, which there must not
// read NEXT.
void CupStandingScript::ShowNext() {
    for (GameObject* label : nextLabels) label->SetActive(true);
}

// The dialog's restart button must be set before this runs, as the NEXT labels become its
// children; without one they are left out.
void BuildCupStanding(engine::Scene& s, GameObject& dialogObj, DialogScript& dialog) {
    const Cup& cup = Cup::Get();
    if (!cup.Active()) return;
    GameObject& root = match_ui::Stretched(s, "CupStanding", &dialogObj);
    auto& standing = root.AddComponent<CupStandingScript>();
    const int needed = cup.WinsNeeded();
    const std::string title = Japanese() ? "カップ" : "CUP";
    for (int team : {RedTeam, BlueTeam}) {
        const size_t t = static_cast<size_t>(team);
        GameObject& side = match_ui::Stretched(s, team == BlueTeam ? "BlueStanding" : "RedStanding", &root);
        if (team == BlueTeam) side.transform().SetLocalRotation(180);
        // Four slots give 62 * 4 + 250 = 498, so left is -249. The slot centres then run from -249
        // + 140 + 31 = -78 to 108, between the title at -187 and the count at 193.
        const float width = kSlotStep * static_cast<float>(needed) + 250;
        GameObject& row = Ui(s, "Row", &side, {0, kRowY}, {width, 76});
        AddImage(row, match_art::Panel(), mp::TeamDark(team));
        const float left = -width / 2;
        AddText(Ui(s, "Title", &row, {left + 62, -2}, {110, 50}), title, 30, mp::kGold, 3);
        for (int i = 0; i < needed; ++i) {
            const float x = left + 140 + kSlotStep * (static_cast<float>(i) + 0.5f);
            GameObject& slot = Ui(s, "Slot" + std::to_string(i + 1), &row, {x, 0}, {kSlotSize, kSlotSize});
            // The slot's shape is the same mark for both teams and only its colour changes; the
            // team's own mark goes inside it.
            standing.slots[t].push_back(&AddImage(slot, match_art::TeamMark(BlueTeam, 52), kEmptySlot));
            GameObject& mark = Ui(s, "Win", &slot, {0, team == RedTeam ? -2.f : 0.f}, {30, 30});
            AddImage(mark, match_art::TeamMark(team, 30), mp::TeamDark(team));
            mark.SetActive(false);
            standing.marks[t].push_back(&mark);
        }
        standing.countText[t] =
            &AddText(Ui(s, "Count", &row, {width / 2 - 56, -2}, {100, 50}), "", 30, mp::kWhite, 3);
    }
    // NEXT under the restart button for Red and over it for Blue; the button keeps its place.
    const std::string next = Japanese() ? "つぎへ" : "NEXT";
    if (dialog.RestartBtnObj) {
        for (int team : {RedTeam, BlueTeam}) {
            // As a child of the button, the label follows when the dialog moves the button aside
            // for the result.
            GameObject& label = Ui(s, team == BlueTeam ? "NextBlue" : "NextRed", dialog.RestartBtnObj,
                                   {0, team == BlueTeam ? 84.f : -84.f}, {160, 44});
            if (team == BlueTeam) label.transform().SetLocalRotation(180);
            AddText(label, next, 30, mp::kWhite, 3);
            label.SetActive(false);
            standing.nextLabels.push_back(&label);
        }
    }
    root.SetActive(false);
    // The dialog takes this pointer as the sign of a cup match: with it set, results are noted in
    // the cup and restart can lead onward.
    dialog.cupStanding = &standing;
}
