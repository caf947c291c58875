#pragma once
// How the match framework reaches the scene's game script.
//
// The pad controller, the match dialog and the how-to-play overlay each hold one GameDispatch: the
// scene's mode and the game it names. The framework is built below the games (the games' libraries
// link the framework, never the other way round), so it knows the games only as MatchGame. A game's
// scene builder adds its script with AddMatchGame<T>(scene, mode), which records the mode on the
// script; a game that is not in the build is simply on no object.
#include "core/services/GameMode.h"

namespace engine {
class GameObject;
}
class MatchGame;

class GameDispatch {
  public:
    // Before the first fetch no game is named, so nothing is reached.
    EN_GAME_MODE GameMode = static_cast<EN_GAME_MODE>(-1);
    // The game of the mode, or null: a mode that names no game on the object reaches nothing.
    MatchGame* game = nullptr;

    // Stores the mode and takes, from `mainGameObj`, the game script recorded as that mode.
    void FetchGame(EN_GAME_MODE mode, engine::GameObject* mainGameObj);

    // Each calls the same-named operation of the game, when there is one.
    void GameTutorialEnd() const;
    void GamePlayerTapDown(int pnum) const;
    void GamePlayerTapUp(int pnum) const;
    void GamePause(bool pauseview) const;
    void GameChangeTitleSene() const;
};
