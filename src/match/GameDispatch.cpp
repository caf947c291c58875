/*
 * Finds the scene's game script by its recorded mode and forwards the framework's calls to it;
 * each forwarder does nothing while no game is held.
 */
#include "match/GameDispatch.h"

#include "engine/scene/GameObject.h"
#include "match/MatchGame.h"

void GameDispatch::FetchGame(EN_GAME_MODE mode, engine::GameObject* mainGameObj) {
    GameMode = mode;
    // Cleared before the search, so a fetch that finds nothing leaves null rather than the game
    // found earlier.
    game = nullptr;
    if (!mainGameObj) return;
    for (auto& c : mainGameObj->components())
        if (auto* g = dynamic_cast<MatchGame*>(c.get()); g && g->ownMode == mode) {
            game = g;
            return;
        }
}

void GameDispatch::GameTutorialEnd() const {
    if (game) game->TutorialEnd();
}

void GameDispatch::GamePlayerTapDown(int pnum) const {
    if (game) game->PlayerTapDown(pnum);
}

void GameDispatch::GamePlayerTapUp(int pnum) const {
    if (game) game->PlayerTapUp(pnum);
}

void GameDispatch::GamePause(bool pauseview) const {
    if (game) game->Pause(pauseview);
}

void GameDispatch::GameChangeTitleSene() const {
    if (game) game->ChangeTitleSene();
}
