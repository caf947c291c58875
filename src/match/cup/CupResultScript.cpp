/*
 * Handles the two buttons of the cup's result screen. ButtonLock ignores presses until the fade-in
 * callback clears it, and Leave sets it again so that a second press cannot start another scene
 * change.
 */
#include "match/cup/CupResultScript.h"

#include <string>
#include <utility>

#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "match/MatchSound.h"

void CupResultScript::Start() {
    OpenMenuScreen(*FadeSc, ButtonLock, [this](int) {
        ButtonLock = false;
        FadeSc->gameObject().SetActive(false);
    });
    ButtonLock = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayPartySE(SE_CUP_FANFARE);
}

void CupResultScript::Leave(std::string scene) {
    ButtonLock = true;
    PlayMatchSE(SE_PIKO_OK);
    // The routine can outlive this call, so the scene name moves into the closure.
    StartCoroutine(ChangeGameGamenRoutine(
        *this, [](int) {}, [name = std::move(scene)] { return name; }));
}

void CupResultScript::HomeBtnOn() {
    if (ButtonLock) return;
    Cup::Get().Leave();
    Leave("GameSelectScene");
}

void CupResultScript::AgainBtnOn() {
    if (ButtonLock) return;
    Cup& cup = Cup::Get();
    cup.Start(cup.games(), engine::Engine::Get().random);
    const GameEntry* first = cup.CurrentGame();
    if (!first) return;
    // Mode and scene name come from the same entry, and the mode is stored before the scene change
    // starts.
    if (MainManagerScript* mm = MainManagerScript::Instance()) mm->GameMode = first->mode;
    Leave(first->sceneName);
}
