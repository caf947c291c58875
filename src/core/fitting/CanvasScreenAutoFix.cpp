/*
 * On waking, sets the canvas's match value from the screen's shape, then lays it out at the
 * screen's size.
 */
#include "core/fitting/CanvasScreenAutoFix.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

void CanvasScreenAutoFix::Awake() {
    engine::Vec2 s = engine::Engine::Get().platform.ScreenSize();
    if (auto* c = gameObject().GetComponent<engine::Canvas>()) {
        c->matchWidthOrHeight = MatchFor(s.x, s.y);
        c->Layout(s.x, s.y);
    }
}
