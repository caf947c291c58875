/*
 * Takes points from an element's frame to screen pixels in two steps: the world matrix leads to
 * canvas units, then the canvas maps those to the screen. Only the topmost object is asked for a
 * canvas, so without one there the result is empty.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* RootCanvasOf(const GameObject& obj) {
    const GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    return root->GetComponent<Canvas>();
}

std::optional<Vec2> ScreenPointOf(const GameObject& obj, Vec2 local, Vec2 screenSize) {
    Canvas* c = RootCanvasOf(obj);
    if (!c) return std::nullopt;
    Vec2 canvasPoint = obj.transform().WorldMatrix().Apply(local);
    return c->CanvasToScreen(screenSize.x, screenSize.y).Apply(canvasPoint);
}

std::optional<Vec2> ScreenCenterOf(const GameObject& obj, Vec2 screenSize) {
    Vec2 centre{};
    if (RectTransform* rt = obj.rectTransform()) {
        Rect r = rt->LocalRect();
        centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    return ScreenPointOf(obj, centre, screenSize);
}

}  // namespace engine
