#pragma once
// The settings record as one line of JSON, the way the save-file tool shows and takes it:
// {"SoundMute":false,"ZenmenAdCt":6,"ReviewCt":20,"TutorialOFFFlg":false}
#include <optional>
#include <string>
#include <string_view>

#include "core/save/GameDataClass.h"

class RecordJson {
  public:
    static std::string Format(const GameDataClass& data);
    // Takes an object with each of the four fields exactly once, in any order, with any JSON
    // white space. Nothing, and the reason in `error`, for anything else.
    static std::optional<GameDataClass> Parse(std::string_view text, std::string& error);
};
