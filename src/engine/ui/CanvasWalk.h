#pragma once
// The draw order of canvases and of the elements in each: shared by the renderer and hit testing,
// so what is drawn on top is what takes a touch.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class SceneManager;

struct CanvasElement {
    Graphic* graphic;
    float alpha;    // product of the canvas groups above it
    bool hittable;  // no group above it stops touches
};

// Every active canvas of the loaded scenes, in drawing order (first drawn first).
std::vector<Canvas*> CanvasesInDrawOrder(SceneManager& scenes);
// The same into `out` (emptied first), which keeps its room from call to call.
void CanvasesInDrawOrder(SceneManager& scenes, std::vector<Canvas*>& out);
// The active, enabled graphics of a canvas in drawing order.
void CollectCanvasElements(Canvas& canvas, std::vector<CanvasElement>& out);

}  // namespace engine
