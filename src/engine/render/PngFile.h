#pragma once
// Reading a PNG back into a picture (screenshots checked by tests and tools).
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// The picture in the file, 0xAARRGGBB; nullptr with the reason in `error` when it cannot be read.
Sprite LoadPng(const std::string& path, std::string& error);

}  // namespace engine
