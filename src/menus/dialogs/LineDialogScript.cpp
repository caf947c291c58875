/*
 * Runs the dialog's two buttons; closing also frees the game select buttons, which were locked
 * when the dialog opened.
 */
#include "menus/dialogs/LineDialogScript.h"

#include "menus/MenuLinks.h"
#include "menus/MenuSound.h"
#include "menus/dialogs/FindGameSelect.h"
#include "menus/game_select/GameSelectScript.h"

void LineDialogScript::Start() { GameSelectSc = menus::FindGameSelect(); }

void LineDialogScript::CloseButtonOn() {
    // Null when no game select was found at Start.
    if (GameSelectSc) GameSelectSc->ButtonLock = false;
    menus::PlayClick();
    engine::Destroy(gameObject());
}

void LineDialogScript::TuikaButtonOn() {
    menus::PlayClick();
    menus::OpenLink(menus::kUrlAddFriend);
}
