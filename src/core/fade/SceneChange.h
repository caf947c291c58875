#pragma once
// The scene change every screen uses: time scale back to 1, fade to black, free memory, load the
// next scene in the background and switch as soon as it is ready.
#include <functional>
#include <memory>
#include <string>

#include "core/fade/FadeCanvasScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

// What a screen owns for its scene change.
struct ScreenFade {
    FadeCanvasScript* FadeSc = nullptr;
    std::shared_ptr<engine::AsyncOperation> Async;
};

// `pickTarget` runs after memory has been freed and names the scene to load (team select chooses late).
engine::Routine ChangeGameGamenRoutine(ScreenFade& screen, std::function<void(int)> fadeBlackCallBack,
                                       std::function<std::string()> pickTarget);

// The usual opening of a menu screen: 30 frames per second, fade in, buttons locked until it ends.
void OpenMenuScreen(FadeCanvasScript& fade, bool& buttonLock, std::function<void(int)> fadeOutEnd);
