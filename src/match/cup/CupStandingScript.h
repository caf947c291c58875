#pragma once
// The cup's standing on a match's result view: each team's cup wins as a row of marks along its own
// edge (Blue's turned to face Blue), one slot per win the cup needs, and the "NEXT" labels on the
// restart button, which leads on to the next match. Built only into a match played in a cup.
#include <array>
#include <vector>

#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"

class DialogScript;

class CupStandingScript : public engine::Script {
  public:
    // Per team ([0] Red, [1] Blue), one slot per win the cup needs.
    std::array<std::vector<engine::Image*>, 2> slots;
    std::array<std::vector<engine::GameObject*>, 2> marks;  // the team mark in each slot, shown when won
    std::array<engine::Text*, 2> countText{};               // "2 / 4"
    std::vector<engine::GameObject*> nextLabels;            // one facing each side

    // Fills the rows from the cup and shows them, the mark just won popping in; with the result view.
    void Show();
    // The NEXT labels, with the result's buttons.
    void ShowNext();
    // Slots filled on a team's row (for tests and the standing's own check).
    int FilledSlots(int team) const;
};

// Places the standing (hidden) under the match dialog and turns the restart button into NEXT's look
// when the result's buttons show. Does nothing outside a cup.
void BuildCupStanding(engine::Scene& scene, engine::GameObject& dialogObj, DialogScript& dialog);
