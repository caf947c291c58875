#pragma once
// Pictures and PNG files: screenshots read back by tests and tools, icons written for the desktop.
#include <string>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

// The picture in the file, 0xAARRGGBB; nullptr with the reason in `error` when it cannot be read.
Sprite LoadPng(const std::string& path, std::string& error);
// Writes the picture with its alpha; false with the reason in `error` when it cannot.
bool SavePng(const SpriteImage& image, const std::string& path, std::string& error);
// Writes the surface as a PNG file, whole or not at all: the picture is made in memory first, every
// write is checked, and a file cut short (a full disk) is removed. False with the reason in `error`.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
