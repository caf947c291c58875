/*
 * Builds the transform from world units, y up, to screen pixels, y down.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"

namespace engine {

Affine Camera::WorldToScreen(Vec2 screenSize) const {
    float vw = viewport.width * screenSize.x, vh = viewport.height * screenSize.y;
    float vx = viewport.x * screenSize.x;
    // Viewport y counts from the bottom: y 0 and height 0.25 on 800 pixels put the top at 600.
    float vyTop = (1 - viewport.y - viewport.height) * screenSize.y;
    float pixelsPerUnit = vh / (2 * orthographicSize);
    Vec3 p = gameObject().transform().position();
    return Affine::Translate(vx + vw * 0.5f, vyTop + vh * 0.5f) *
           Affine::Scale(pixelsPerUnit, -pixelsPerUnit) * Affine::Translate(-p.x, -p.y);
}

}  // namespace engine
