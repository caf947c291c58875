#pragma once
// Pictures and PNG files: screenshots read back by tests and tools, icons written for the desktop.
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// The picture in the file, 0xAARRGGBB; nullptr with the reason in `error` when it cannot be read.
Sprite LoadPng(const std::string& path, std::string& error);
// Writes the picture with its alpha; false with the reason in `error` when it cannot.
bool SavePng(const SpriteImage& image, const std::string& path, std::string& error);

}  // namespace engine
