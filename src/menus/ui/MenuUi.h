#pragma once
// Shorthand for the menu scene builders: the camera, canvases, the fade layer and UI elements, placed
// the way a scene editor would place them. Positions and sizes are canvas units (640 x 1136 design).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class FadeCanvasScript;

namespace menus {

// Drawing and hit-testing order of the menu canvases.
constexpr int kMainCanvasOrder = 0;
constexpr int kDialogCanvasOrder = 10;
constexpr int kFadeCanvasOrder = 100;

// The camera, letterboxed to 9:16.
engine::GameObject& BuildCamera(engine::Scene& scene);
// A root canvas fitted to the screen, with its hit-test priority equal to its drawing order.
engine::GameObject& BuildCanvas(engine::Scene& scene, const std::string& name, int order);
// The fade layer on its own canvas above everything, opaque as the menu scenes start.
FadeCanvasScript& BuildFadeLayer(engine::Scene& scene);
// The full-screen backdrop picture under a canvas; it takes no touches.
engine::GameObject& BuildBackground(engine::Scene& scene, engine::GameObject& canvas);

// An empty UI element centred on `pos` in its parent.
engine::GameObject& Element(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size);
// An element that fills its parent.
engine::GameObject& StretchedElement(engine::Scene& scene, engine::GameObject* parent,
                                     const std::string& name);
engine::Image& AddImage(engine::GameObject& obj, engine::Sprite sprite, engine::Color color = {1, 1, 1, 1},
                        bool takesTouches = false);
// A picture child that never takes touches (icons on buttons).
engine::GameObject& Picture(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Sprite sprite, engine::Vec2 pos, engine::Vec2 size,
                            engine::Color color = {1, 1, 1, 1});

// A picture child shown at its sprite's own size.
engine::GameObject& Picture(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Sprite sprite, engine::Vec2 pos);

struct LabelStyle {
    float fontSize = 36;
    engine::Color color{1, 1, 1, 1};
    float outline = 3;
    engine::Color outlineColor{0.08f, 0.1f, 0.2f, 1};
};
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                    const std::string& text, engine::Vec2 pos, engine::Vec2 size, const LabelStyle& style);

// A label whose text follows the device language (see TextChangeLangage).
engine::Text& LanguageLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            const std::string& english, const std::string& japanese, engine::Vec2 pos,
                            engine::Vec2 size, const LabelStyle& style);

// A pressable element: a touch-taking picture with a button calling `onClick`.
engine::Button& ButtonElement(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                              engine::Sprite sprite, engine::Color color, engine::Vec2 pos, engine::Vec2 size,
                              std::function<void()> onClick);

// A round button of `diameter` in `color`.
engine::Button& RoundButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            engine::Color color, engine::Vec2 pos, int diameter,
                            std::function<void()> onClick);

// Anchors an element to a point of its parent (0..1 each way) with its centre `offset` from there, and
// keeps it inside the safe area and the 640-unit column.
void AnchorToEdge(engine::GameObject& obj, engine::Vec2 anchor, engine::Vec2 offset);

}  // namespace menus
