/*
 * Works out a UI rectangle from its parent's on demand. The setters go through Set, which marks
 * the transform when a value changes, and that mark is what makes Size drop its stored result; a
 * layout field written directly would leave Size stale.
 */
#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const RectTransform& r) {
    GameObject* p = r.gameObject().parent();
    return p ? p->rectTransform() : nullptr;
}
}  // namespace

void RectTransform::Set(Vec2& field, Vec2 v) {
    // Compares bits, so a NaN set again is no change, while 0 and -0 differ.
    if (std::bit_cast<uint64_t>(field) == std::bit_cast<uint64_t>(v)) return;
    field = v;
    Reshaped();
}

void RectTransform::SetCanvasRoot(bool root) {
    if (root == isCanvasRoot_) return;
    isCanvasRoot_ = root;
    Reshaped();
}

void RectTransform::Reshaped() {
    // A rectangle not yet on an object has no transform to tell; attaching it marks the transform.
    if (attached()) transform().MarkReshaped();
}

Vec2 RectTransform::Size() const {
    if (isCanvasRoot_) return rootSize_;
    const Transform& t = gameObject().transform();
    if (sizeAt_ != 0 && !t.ReshapedSince(sizeAt_)) return size_;
    const RectTransform* parent = ParentRect(*this);
    if (!parent) return sizeDelta_;
    Vec2 ps = parent->Size();
    // Anchors 0 and 1 in a parent 640 wide with a delta of -40 give 600; equal anchors give the
    // delta alone.
    size_ = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
             (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    sizeAt_ = Transform::Now();
    return size_;
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(const RectTransform& parentRect) const {
    if (isCanvasRoot_) return {};
    Rect pr = parentRect.LocalRect();
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

}  // namespace engine
