#pragma once
// Where UI elements are on the screen, for key fingers, bots and tests.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Canvas;

Canvas* RootCanvasOf(const GameObject& obj);
// The centre of an element's rectangle in screen pixels (origin top-left); none outside a canvas.
std::optional<Vec2> ScreenCenterOf(const GameObject& obj, Vec2 screenSize);
// Screen pixels of a point given in an element's own frame.
std::optional<Vec2> ScreenPointOf(const GameObject& obj, Vec2 local, Vec2 screenSize);

}  // namespace engine
