#pragma once
// How the match framework reaches the scene's game script.
//
// The pad controller, the match dialog and the how-to-play overlay each hold one GameDispatch: the
// scene's mode and one typed field per game class, of which only the field that the mode names is
// ever set. The framework is built below the games (the games' libraries link the framework, never
// the other way round), so the six classes are only declared here. A game's scene builder adds its
// script with AddGameScript<T>(object, mode), which puts a GameContractLink next to it: the link
// names the script's mode and carries the contract operations compiled where T is complete. Fetching
// the mode's script from the game object therefore needs no game header, and a game that is not in
// the build simply has no link on any object.
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class TapBattleScript;
class QuickBattleScript;
class ColorDartsBattleScript;
class RaceBattleScript;
class DomeBattleScript;
class SoccerBattleScript;

// The operations the framework calls on a game script, bound to that script's class.
struct GameContractOps {
    void (*TutorialEnd)(void* game);
    void (*PlayerTapDown)(void* game, int pnum);
    void (*PlayerTapUp)(void* game, int pnum);
    void (*Pause)(void* game, bool pauseview);
    void (*ChangeTitleSene)(void* game);
};

template <class T>
const GameContractOps& GameContractOpsOf() {
    static const GameContractOps ops{
        [](void* g) { static_cast<T*>(g)->TutorialEnd(); },
        [](void* g, int pnum) { static_cast<T*>(g)->PlayerTapDown(pnum); },
        [](void* g, int pnum) { static_cast<T*>(g)->PlayerTapUp(pnum); },
        [](void* g, bool pauseview) { static_cast<T*>(g)->Pause(pauseview); },
        [](void* g) { static_cast<T*>(g)->ChangeTitleSene(); },
    };
    return ops;
}

// Says which game the script beside it is, for the framework's look-up by mode.
class GameContractLink : public engine::Component {
  public:
    EN_GAME_MODE Mode = TapBattle;
    void* Script = nullptr;
    const GameContractOps* Ops = nullptr;
};

// Adds a game script of class T to the object that carries the game, reachable as `mode`.
template <class T>
T& AddGameScript(engine::GameObject& obj, EN_GAME_MODE mode) {
    T& game = obj.AddComponent<T>();
    auto& link = obj.AddComponent<GameContractLink>();
    link.Mode = mode;
    link.Script = &game;
    link.Ops = &GameContractOpsOf<T>();
    return game;
}

class GameDispatch {
  public:
    // Before the first fetch no game is named, so nothing is reached.
    EN_GAME_MODE GameMode = static_cast<EN_GAME_MODE>(-1);
    TapBattleScript* TapBattleSc = nullptr;
    QuickBattleScript* QuickBattleSc = nullptr;
    ColorDartsBattleScript* ColorDartsBattleSc = nullptr;
    RaceBattleScript* RaceBattleSc = nullptr;
    DomeBattleScript* DomeBattleSc = nullptr;
    SoccerBattleScript* SoccerBattleSc = nullptr;

    // Stores the mode and takes, from `mainGameObj`, the script of the class the mode names into its
    // field; the other fields are left empty.
    void FetchGame(EN_GAME_MODE mode, engine::GameObject* mainGameObj);

    // Each calls the same-named operation of the game the mode names; nothing for a mode outside 0..5
    // or when the game object does not carry that game.
    void GameTutorialEnd() const;
    void GamePlayerTapDown(int pnum) const;
    void GamePlayerTapUp(int pnum) const;
    void GamePause(bool pauseview) const;
    void GameChangeTitleSene() const;

  private:
    // The one switch on the mode.
    void* Reach() const;
    const GameContractOps* ops_ = nullptr;
};
