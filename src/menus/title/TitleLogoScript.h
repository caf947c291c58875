#pragma once
// The title's bouncy logo: the letters drop in one after another and then hop in a wave, while little
// red and blue tap marks pop up around them. Runs on game time.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

class TitleLogoScript : public engine::Script {
  public:
    struct Piece {
        engine::GameObject* obj = nullptr;
        engine::Vec2 rest{};
        float appearAt = 0;  // seconds after the scene starts
    };
    std::vector<Piece> Letters;
    std::vector<Piece> TapMarks;

    void Update() override;

  private:
    float elapsed_ = 0;
};
