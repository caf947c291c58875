#pragma once
// What one frame shows, gathered from the loaded scenes before any of it is drawn: each camera's view
// with the world's sprites in drawing order, then every canvas element in drawing order, each with the
// values it is drawn with. Two frames that gather equal lists look the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/PartAreas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class SceneManager;
class SpriteRenderer;

struct CameraView {
    PixelRect viewport;  // in the letterbox's pixels
    bool clear;
    Rgba8 background;
    Affine view;  // world units to the letterbox's pixels
    bool Full(Vec2 screen) const {
        return viewport.x <= 0 && viewport.y <= 0 && viewport.w >= screen.x && viewport.h >= screen.y;
    }
};

// A sprite of the world, drawn through every camera.
struct WorldSprite {
    const Sprite* sprite;  // the component's (empty: a plain rectangle); valid until the scenes change
    uint64_t spriteId;     // the picture's id, which no other picture ever has
    Color color;           // tinted by the material
    float glow;
    Vec2 size;
    Affine world;
};

// An image or a label of a canvas.
struct CanvasItem {
    bool isText = false;
    Affine toScreen;  // the element's frame to the letterbox's pixels
    Rect local;       // the element's rectangle in its frame
    Color color;      // tinted (images) and faded by the groups above it
    // Images.
    const Sprite* sprite = nullptr;  // the image's, valid until the scenes change; none: a plain rectangle
    uint64_t spriteId = 0;           // the picture's id, which no other picture ever has
    float glow = 0;
    bool preserveAspect = false;
    // Labels.
    std::string text;
    float fontSize = 0;
    TextAlign align = TextAlign::Center;
    float outline = 0;
    Color outlineColor;
    float canvasScale = 1;
};

class DrawList {
  public:
    // Gathers what the loaded scenes show on a screen of `screen` pixels.
    void Gather(SceneManager& scenes, Vec2 screen);
    // Whether `o` shows the same: the same pictures, placed, tinted and faded alike, the same labels.
    bool SameAs(const DrawList& o) const;
    // When the two differ only in canvas images (moved, resized, tinted, faded, swapped for another
    // picture), true with `areas` covering where either draws them, in the letterbox's pixels; false
    // when anything else differs (a drawing of the whole screen is needed).
    bool ChangedAreas(const DrawList& o, PartAreas& areas) const;

    const std::vector<CameraView>& cameras() const { return cameras_; }
    const std::vector<WorldSprite>& worldSprites() const { return worldSprites_; }
    // The canvases' items, `canvasItemCount()` of them (the vector keeps room, and its labels' text
    // room, from frame to frame).
    const CanvasItem* canvasItems() const { return canvasItems_.data(); }
    size_t canvasItemCount() const { return canvasCount_; }

  private:
    void GatherCameras(SceneManager& scenes);
    void GatherWorldSprites(SceneManager& scenes);
    void GatherCanvases(SceneManager& scenes);
    void GatherElement(const CanvasElement& el, const Affine& toScreen, float canvasScale);
    CanvasItem& NextCanvasItem();

    Vec2 screen_{};
    std::vector<CameraView> cameras_;
    std::vector<WorldSprite> worldSprites_;
    std::vector<CanvasItem> canvasItems_;
    size_t canvasCount_ = 0;
    // Room kept for the walks.
    std::vector<Camera*> cameraComponents_;
    std::vector<SpriteRenderer*> spriteComponents_;
    std::vector<GameObject*> stack_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
