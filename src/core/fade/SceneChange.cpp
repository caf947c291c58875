/*
 * Handles both ends of a screen's life: the routine that leaves it for the next scene, and the
 * setup when a menu opens. `screen` is used again after each wait, so it must outlive the routine.
 */
#include "core/fade/SceneChange.h"

#include "engine/Engine.h"

engine::Routine ChangeGameGamenRoutine(ScreenFade& screen, std::function<void(int)> fadeBlackCallBack,
                                       std::function<std::string()> pickTarget) {
    engine::Engine& eng = engine::Engine::Get();
    eng.time.timeScale = 1;
    screen.FadeSc->gameObject().SetActive(true);
    screen.FadeSc->FadeBlack(std::move(fadeBlackCallBack));
    eng.scenes.UnloadUnusedAssets();
    std::string target = pickTarget();
    screen.Async = eng.scenes.LoadSceneAsync(target);
    // Holds the loaded scene back until the loop below, which watches load progress and not the
    // fade, has ended.
    screen.Async->allowSceneActivation = false;
    while (screen.Async->progress < 0.899f) co_await engine::WaitForSeconds(0);
    screen.Async->allowSceneActivation = true;
}

void OpenMenuScreen(FadeCanvasScript& fade, bool& buttonLock, std::function<void(int)> fadeOutEnd) {
    engine::Engine::Get().time.targetFrameRate = 30;
    fade.gameObject().SetActive(true);
    fade.FadeOut(std::move(fadeOutEnd));
    buttonLock = true;
}
