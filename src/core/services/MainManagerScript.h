#pragma once
// The selection state: which game and how many players, carried from the menus into the match.
#include <cstdint>

#include "core/services/GameMode.h"
#include "core/services/SingletonService.h"

class MainManagerScript : public SingletonService<MainManagerScript> {
  public:
    static constexpr const char* kServiceName = "MainManagerScript";

    int32_t PlayerCt = 2;
    EN_GAME_MODE GameMode = TapBattle;

    void Awake() override;
    void Update() override;
};
