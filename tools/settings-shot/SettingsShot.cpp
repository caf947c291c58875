// tapparty-settings-shot en|ja OUT.png: game select headless, the gear pressed, computer players
// switched on in the settings dialog, and the screen saved. Nothing is kept: the settings go to a
// fresh folder that is removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/Runtime.h"
#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UiGeometry.h"

namespace {

// Advances the game by a fixed tick count per frame, so the waits below are counted in frames, not
// in wall-clock time.
void RunFrames(driver::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.app().RunFrame(engine::App::kHeadlessFrameTicks);
}

// Presses and releases at the object's screen centre, worked out once before the press. Each half
// gets its own frame, so the game runs once with the finger down and once with it up. False when
// the active scene has no such object or it has no screen centre.
bool Tap(driver::Runtime& rt, const std::string& name) {
    engine::GameObject* obj = rt.eng().scenes.active().Find(name);
    if (!obj) return false;
    auto at = engine::ScreenCenterOf(*obj, rt.headless()->ScreenSize());
    if (!at) return false;
    rt.headless()->TouchDown(1, *at);
    RunFrames(rt, 1);
    rt.headless()->TouchUp(1, *at);
    RunFrames(rt, 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "en" && std::string(argv[1]) != "ja")) {
        std::fprintf(stderr, "usage: tapparty-settings-shot en|ja OUT.png\n");
        return 2;
    }
    // mkdtemp overwrites the six X's in place, so dir then holds the real folder's path.
    std::string dir = (std::filesystem::temp_directory_path() / "tp-settings-shot-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    // Stays 1 unless both taps and the save succeed. The inner block destroys the runtime before
    // its data folder is removed.
    int status = 1;
    {
        driver::RuntimeOptions o;
        o.dataDir = dir;
        o.language = argv[1];
        o.draw = true;
        o.audio = false;
        driver::Runtime rt(o);
        rt.OpenScene("GameSelectScene");
        RunFrames(rt, 90);
        if (Tap(rt, "MenuButton")) {
            RunFrames(rt, 15);
            if (Tap(rt, "ComputerButton")) {
                RunFrames(rt, 15);
                rt.app().RequestDraw();
                RunFrames(rt, 1);
                status = rt.SaveScreenshot(argv[2]) ? 0 : 1;
            }
        }
        if (status != 0) std::fprintf(stderr, "tapparty-settings-shot: the settings dialog did not open\n");
    }
    // With an error code remove_all reports failure without throwing, so the status is still
    // returned.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
