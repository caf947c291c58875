#pragma once
// Shared steps of the match tests: find the framework's scripts in the scene, confirm the how-to-play
// overlay and tap pads, all through touches at the elements' places on the screen.
#include <string>

#include "engine/scene/Scene.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"
#include "support/Harness.h"

namespace match_test {

// The first T in the active scene, shown or not.
template <class T>
T* FindAny(engine::Scene& s) {
    for (auto& o : s.objects())
        if (!o->IsDestroyed())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

inline ControllerScript& Controller(harness::Harness& h) { return *FindAny<ControllerScript>(h.scene()); }
inline DialogScript& Dialog(harness::Harness& h) { return *FindAny<DialogScript>(h.scene()); }
inline TutorialScript& Tutorial(harness::Harness& h) { return *FindAny<TutorialScript>(h.scene()); }

inline engine::GameObject& Pad(harness::Harness& h, int pnum) {
    return *Controller(h).PlayerObj[static_cast<size_t>(pnum - 1)];
}

// Taps the confirm button of player `pnum`.
inline void Confirm(harness::Harness& h, int pnum) {
    h.Tap(*Tutorial(h).PlayerObj[static_cast<size_t>(pnum - 1)], 500 + pnum);
}

// Every player in play confirms, in seat order.
inline void ConfirmAll(harness::Harness& h) {
    TutorialScript& tut = Tutorial(h);
    for (int pnum = 1; pnum <= 6; ++pnum) {
        engine::GameObject* btn = tut.PlayerObj[static_cast<size_t>(pnum - 1)];
        if (btn && btn->activeInHierarchy() && !tut.TutorialOkFlg[static_cast<size_t>(pnum - 1)])
            Confirm(h, pnum);
    }
}

inline void TapPad(harness::Harness& h, int pnum) { h.Tap(Pad(h, pnum), 100 + pnum); }

// The countdown's cover and animations are gone once this has passed after the tutorial.
constexpr double kCountdownSeconds = 3.5;

}  // namespace match_test
