/*
 * Scales a button while any finger holds it, restores it when the last lets go or it is disabled,
 * and fires the click on release.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    // Only the first finger saves the scale; a second would save the pressed scale as the rest
    // scale.
    if (holders_++ == 0) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale);
        transform().SetRestScale(restScale_);
    }
}

void Button::Rest() {
    transform().SetLocalScale(restScale_);
    transform().ClearRestScale();
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
    if (holders_ > 0 && --holders_ == 0) Rest();
    if (over && interactable && onClick) onClick();
}

void Button::OnDisable() {
    if (holders_ > 0) Rest();
    holders_ = 0;
}

}  // namespace engine
