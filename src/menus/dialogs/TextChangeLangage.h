#pragma once
// A label that shows its Japanese text on a Japanese device and its English text everywhere else,
// chosen once when its object starts.
#include <string>

#include "engine/scene/Script.h"

class TextChangeLangage : public engine::Script {
  public:
    std::string JapaneseText;
    std::string EnglishText;

    void Start() override;
};
