/*
 * Forwards events without remembering them; the dialog's flags drop the second animation's
 * repeats, and without a dialog events are ignored.
 */
#include "match/dialog/CountAnimationScript.h"

#include "match/dialog/DialogScript.h"

void CountAnimationScript::Count3() {
    if (DialogSc) DialogSc->Count3();
}

void CountAnimationScript::Count2() {
    if (DialogSc) DialogSc->Count2();
}

void CountAnimationScript::Count1() {
    if (DialogSc) DialogSc->Count1();
}

void CountAnimationScript::CountStart() {
    if (DialogSc) DialogSc->StartCount();
}
