/*
 * Counts the title's time down in Update and then starts the change to GameSelectScene, while the
 * callback handed over in Start releases the button lock and switches the fade layer off.
 */
#include "menus/title/TitleManagerScript.h"

#include "engine/Engine.h"

void TitleManagerScript::Start() {
    OpenMenuScreen(*FadeSc, ButtonLock, [this](int ti) { FadeOutEnd(ti); });
    KidouTime = 3;
}

void TitleManagerScript::Update() {
    // Once the countdown has crossed zero, this return keeps later frames from starting the
    // coroutine again.
    if (KidouTime <= 0) return;
    KidouTime -= engine::Engine::Get().time.deltaTime();
    if (KidouTime <= 0) StartCoroutine(ChangeGameGamen("GameSelectScene"));
}

void TitleManagerScript::FadeOutEnd(int /*ti*/) {
    ButtonLock = false;
    FadeSc->gameObject().SetActive(false);
}

engine::Routine TitleManagerScript::ChangeGameGamen(std::string scene_name) {
    return ChangeGameGamenRoutine(
        *this, [this](int fout) { FadeBlackCallBack(fout); },
        [name = std::move(scene_name)] { return name; });
}

void TitleManagerScript::FadeBlackCallBack(int /*fout*/) {}
