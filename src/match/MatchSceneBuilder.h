#pragma once
// Builds what every match scene shares, so that a game's scene builder adds only its own board and
// scripts:
//
//   void BuildMyGameScene(engine::Scene& scene) {
//       MatchScene m = BuildMatchScene(scene, {...how-to-play picture and texts...});
//       MyGameScript& game = AddMatchGame<MyGameScript>(m, MyGame);  // reachable by the framework
//       ...the board under m.boardObj, the game's own fields...
//   }
//
// Layers from the bottom: the game's canvas (background, board, score labels), the pads and the pause
// button, the how-to-play overlay, the match dialog, the fade layer. Each higher layer takes touches
// first, so the overlay and the dialog's backdrop keep presses off the pads while they are shown.
#include <array>
#include <string>

#include "core/fade/FadeCanvasScript.h"
#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "match/MatchGame.h"

class ControllerScript;
class DialogScript;
class TutorialScript;

// The how-to-play texts in one language: a title and three short lines.
struct HowToPlayText {
    std::string title;
    std::array<std::string, 3> lines;
};

struct MatchSceneSetup {
    engine::Sprite howToPlayPicture;  // drawn in the middle of the overlay
    HowToPlayText english;
    HowToPlayText japanese;  // shown when the device language is Japanese
};

// Handles to the shared objects of a match scene.
struct MatchScene {
    engine::GameObject* MainGameObj = nullptr;  // carries the game script (see AddMatchGame)
    engine::GameObject* Canvas = nullptr;       // the game's UI root, below the pads
    // A centred container between the two rows of pads (640 x 760 units), for the game's board.
    engine::GameObject* boardObj = nullptr;

    engine::GameObject* ControllerObj = nullptr;
    ControllerScript* controller = nullptr;
    std::array<engine::GameObject*, 6> pads{};  // entry i: the pad of player number i + 1
    engine::GameObject* pauseButton = nullptr;

    engine::GameObject* TutorialObj = nullptr;
    TutorialScript* tutorial = nullptr;

    engine::GameObject* DialogObj = nullptr;  // hidden until the tutorial ends
    DialogScript* dialog = nullptr;

    FadeCanvasScript* FadeSc = nullptr;  // hidden until the scene is left

    // The running score: each team's points and the points it needs, Blue's turned to face Blue.
    // Shown empty; a game that keeps no score hides scoreLabelsObj.
    engine::GameObject* scoreLabelsObj = nullptr;
    engine::Text* ScoreTeamRedNowPoint = nullptr;
    engine::Text* ScoreTeamBlueNowPoint = nullptr;
    engine::Text* ScoreTeamRedClearPoint = nullptr;
    engine::Text* ScoreTeamBlueClearPoint = nullptr;
};

// Keys that act as a finger held on each pad's centre on a desktop, by player number 1 to 6: Red on the
// left of the keyboard, Blue on the right.
inline constexpr std::array<char, 6> kPadKeys{'q', 'a', 'z', 'm', 'l', 'p'};

// Places the services (duplicates destroy themselves), the camera, the canvases and the shared objects.
MatchScene BuildMatchScene(engine::Scene& scene, const MatchSceneSetup& setup);

// Adds the game script of class T to the scene's game object, reachable by the framework as `mode`,
// and wires the contract's scene fields every game script has.
template <class T>
T& AddMatchGame(MatchScene& m, EN_GAME_MODE mode) {
    T& game = m.MainGameObj->AddComponent<T>();
    game.ownMode = mode;
    game.FadeSc = m.FadeSc;
    game.Canvas = m.Canvas;
    game.ControllerObj = m.ControllerObj;
    game.DialogObj = m.DialogObj;
    game.TutorialObj = m.TutorialObj;
    return game;
}
