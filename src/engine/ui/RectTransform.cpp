#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const RectTransform& r) {
    GameObject* p = r.gameObject().parent();
    return p ? p->rectTransform() : nullptr;
}
}  // namespace

Vec2 RectTransform::Size() const {
    if (isCanvasRoot) return rootSize;
    const RectTransform* parent = ParentRect(*this);
    if (!parent) return sizeDelta;
    Vec2 ps = parent->Size();
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(const RectTransform& parentRect) const {
    if (isCanvasRoot) return {};
    Rect pr = parentRect.LocalRect();
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

}  // namespace engine
