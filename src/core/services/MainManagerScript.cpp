#include "core/services/MainManagerScript.h"

#include "engine/platform/Platform.h"

void MainManagerScript::Awake() {
    if (!ClaimInstance()) return;
    engine::Engine::Get().logEnabled = false;
}

void MainManagerScript::Update() {
    // The back key quits on Android only, from any screen, without asking.
    engine::Platform& p = engine::Engine::Get().platform;
    if (p.Kind() == engine::PlatformKind::Android && p.IsKeyHeld(engine::Key::Escape)) p.Quit();
}
