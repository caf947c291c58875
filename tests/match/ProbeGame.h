#pragma once
// A minimal game for the framework's tests: it keeps the contract's common form (set-up, tutorial end,
// pause, result) and records every call the framework makes on it, so the tests can see exactly which
// player numbers reach the game and when.
#include <string>
#include <vector>

#include "core/fade/FadeCanvasScript.h"
#include "core/services/MainManagerScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"
#include "support/Harness.h"

class ProbeGame : public MatchGame {
  public:
    std::vector<std::string> Calls;

    void Start() override {
        MainManagerScript* mm = MainManagerScript::Instance();
        auto* ctrl = ControllerObj->GetComponent<ControllerScript>();
        ctrl->SetGameMode(mm->GameMode);
        ctrl->SetController(mm->PlayerCt);
    }
    void PlayerSet() override {}
    void TutorialEnd() override {
        Calls.push_back("TutorialEnd");
        DialogObj->SetActive(true);
        DialogSc = DialogObj->GetComponent<DialogScript>();
        DialogSc->SetGameMode(MainManagerScript::Instance()->GameMode);
        DialogSc->DialogView(EN_DIALOG_VIEW::Countdown);
        TutorialObj->SetActive(false);
    }
    void PlayerTapDown(int pnum) override { Calls.push_back("down" + std::to_string(pnum)); }
    void PlayerTapUp(int pnum) override { Calls.push_back("up" + std::to_string(pnum)); }
    void Pause(bool pauseview) override {
        Calls.push_back("Pause");
        engine::GameTime& t = engine::Engine::Get().time;
        if (!(t.timeScale > 0)) return;
        t.timeScale = 0;
        if (!pauseview) return;
        DialogObj->SetActive(true);
        DialogSc->DialogView(EN_DIALOG_VIEW::Pause);
    }
    void ChangeTitleSene() override { Calls.push_back("ChangeTitleSene"); }
    void GameOver(int team) override {
        DialogObj->SetActive(true);
        DialogSc->DialogView(ResultViewOf(team));
    }

    // The presses and releases that reached the game, in order.
    std::vector<std::string> Taps() const {
        std::vector<std::string> out;
        for (auto& c : Calls)
            if (c.rfind("down", 0) == 0 || c.rfind("up", 0) == 0) out.push_back(c);
        return out;
    }
};

// Opens a match scene carrying the probe, linked to the framework as `linkedAs`, with the selection
// state naming `selected` and `players`.
inline ProbeGame& OpenProbeMatch(harness::Harness& h, int players, EN_GAME_MODE selected = QuickBattle,
                                 EN_GAME_MODE linkedAs = QuickBattle) {
    h.eng().scenes.Register("ProbeBlank", [](engine::Scene&) {});
    h.eng().scenes.Register("ProbeMatch", [linkedAs](engine::Scene& s) {
        MatchScene m = BuildMatchScene(s, {});
        AddMatchGame<ProbeGame>(m, linkedAs);
    });
    h.OpenScene("ProbeBlank");
    MainManagerScript::Instance()->PlayerCt = players;
    MainManagerScript::Instance()->GameMode = selected;
    h.eng().scenes.LoadSceneNow("ProbeMatch");
    h.RunFrames(1);
    return *h.FindScript<ProbeGame>();
}
