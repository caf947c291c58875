#pragma once
// The settings record as the plaintext of the save file: one MessagePack map, keyed by field name
// in declared order. Needs nothing but the standard library (the save-file tool builds it too).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/save/GameDataClass.h"

class GameDataCodec {
  public:
    static std::vector<uint8_t> Encode(const GameDataClass& data);
    // Nothing when the bytes do not start with a map of known fields and fitting values. A key that
    // comes twice takes its later value, an absent key leaves its field false or 0, and whatever
    // follows the map (the cipher's padding) is ignored.
    static std::optional<GameDataClass> Decode(std::span<const uint8_t> plaintext);
};
