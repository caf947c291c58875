#pragma once
// Draws the loaded scenes: world objects through the camera, then the canvases on top.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneManager;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void RenderFrame(SceneManager& scenes, Vec2 screenSize) = 0;
    // Writes the last drawn frame as a PNG; false with a reason in `error` when it could not.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
    // Forgets textures of pictures nobody holds any more.
    virtual void ReleaseUnused() = 0;
    // Draws the loaded scenes where nobody sees them (the next frame draws over everything), only so
    // that what they show has its textures made before their first real frame.
    virtual void Prepare(SceneManager& scenes, Vec2 screenSize) {
        (void)scenes;
        (void)screenSize;
    }
    // Draws every physics collider's outline over the picture, for tuning scenes.
    bool physicsDebug = false;
    // A frame that would show just what the last one shown did is neither drawn nor shown (a window;
    // headless runs draw what they are asked to).
    bool skipUnchanged = false;
};

}  // namespace engine
