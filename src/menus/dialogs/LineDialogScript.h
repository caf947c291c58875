#pragma once
// The messaging-app dialog over game select: one link that adds the maker's account as a friend.
#include "engine/scene/Script.h"

class GameSelectScript;

class LineDialogScript : public engine::Script {
  public:
    GameSelectScript* GameSelectSc = nullptr;

    void Start() override;
    void CloseButtonOn();
    void TuikaButtonOn();
};
