/*
 * Flattens the loaded scenes into plain values, so that a frame can be drawn from them and
 * compared with another frame. Gather stores the screen size first, because the cameras and
 * canvases are scaled by it, then fills the cameras, the world sprites and the canvas items.
 * SameAs and ChangedAreas set two gathered lists side by side, item by item, so the order of
 * gathering counts as much as the values. The vectors live from frame to frame and are refilled,
 * which saves allocating them anew.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Multiplies channel by channel, alpha included, without clamping; no material leaves the colour
// as it is.
Color Tinted(Color c, const Material& m) {
    if (!m) return c;
    return {c.r * m->tint[0], c.g * m->tint[1], c.b * m->tint[2], c.a * m->tint[3]};
}

float GlowOf(const Material& m) { return m ? m->glow : 0.f; }

bool Same(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The backgrounds are compared as packed bytes, so float differences too small to change a byte do
// not count.
bool Same(const CameraView& x, const CameraView& y) {
    const PixelRect &p = x.viewport, &q = y.viewport;
    return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h && x.clear == y.clear &&
           Argb(x.background) == Argb(y.background) && Same(x.view, y.view);
}

// The sprite pointer is left out: it is the address of a component's field, which says nothing
// about the picture there. The id does.
bool Same(const WorldSprite& x, const WorldSprite& y) {
    return x.spriteId == y.spriteId && x.color == y.color && x.glow == y.glow && x.size == y.size &&
           Same(x.world, y.world);
}

// Only the fields of the item's own kind are compared after the common ones. Items are reused, so
// an image may still carry the font size of a label that held its place before.
bool Same(const CanvasItem& x, const CanvasItem& y) {
    if (x.isText != y.isText || !Same(x.toScreen, y.toScreen) || !(x.local == y.local) ||
        !(x.color == y.color))
        return false;
    if (!x.isText)
        return x.spriteId == y.spriteId && x.glow == y.glow && x.preserveAspect == y.preserveAspect;
    return x.text == y.text && x.fontSize == y.fontSize && x.align == y.align && x.outline == y.outline &&
           x.outlineColor == y.outlineColor && x.canvasScale == y.canvasScale;
}

// Both arrays must hold at least `n` items; the callers compare the counts first.
template <class T>
bool SameRange(const T* a, const T* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

}  // namespace

void DrawList::Gather(SceneManager& scenes, Vec2 screen) {
    screen_ = screen;
    GatherCameras(scenes);
    worldSprites_.clear();
    if (!cameras_.empty()) GatherWorldSprites(scenes);
    GatherCanvases(scenes);
}

// The counts come first, and && stops at a difference, so no range is read past its end. Canvas
// items go by canvasCount_, since the vector may hold leftovers beyond it.
bool DrawList::SameAs(const DrawList& o) const {
    return screen_ == o.screen_ && cameras_.size() == o.cameras_.size() &&
           worldSprites_.size() == o.worldSprites_.size() && canvasCount_ == o.canvasCount_ &&
           SameRange(cameras_.data(), o.cameras_.data(), cameras_.size()) &&
           SameRange(worldSprites_.data(), o.worldSprites_.data(), worldSprites_.size()) &&
           SameRange(canvasItems_.data(), o.canvasItems_.data(), canvasCount_);
}

// `areas` may already have received some entries when a later item makes the answer false, so it
// means something only with true.
bool DrawList::ChangedAreas(const DrawList& o, PartAreas& areas) const {
    if (!(screen_ == o.screen_) || cameras_.size() != o.cameras_.size() ||
        worldSprites_.size() != o.worldSprites_.size() || canvasCount_ != o.canvasCount_ ||
        !SameRange(cameras_.data(), o.cameras_.data(), cameras_.size()) ||
        !SameRange(worldSprites_.data(), o.worldSprites_.data(), worldSprites_.size()))
        return false;
    bool any = false;
    // Items are paired by position. Two images that trade places in the order therefore count as
    // two changes, each covering both places.
    for (size_t i = 0; i < canvasCount_; ++i) {
        const CanvasItem &a = canvasItems_[i], &b = o.canvasItems_[i];
        if (Same(a, b)) continue;
        if (a.isText || b.isText) return false;
        // Where the image was and is, a pixel or two beyond: the edges are rounded as drawn.
        const ScreenQuad qa = ToScreen(a.local, a.toScreen), qb = ToScreen(b.local, b.toScreen);
        // The union covers the old place, which must be painted over, and the new one.
        const float x0 = std::min(qa.x0, qb.x0), y0 = std::min(qa.y0, qb.y0);
        const float x1 = std::max(qa.x1, qb.x1), y1 = std::max(qa.y1, qb.y1);
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return false;
        // Keeps the edges in a range where the conversion to int is defined.
        const float limit = 1e6f;
        // Edges at 10.4 and 20.2 become 8 and 23, an area 15 pixels wide.
        const float l = std::max(-limit, std::floor(x0) - 2), t = std::max(-limit, std::floor(y0) - 2);
        const float r = std::min(limit, std::ceil(x1) + 2), btm = std::min(limit, std::ceil(y1) + 2);
        areas.Add(
            {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(btm - t)});
        any = true;
    }
    // Equal lists give false too, so true means that at least one area was added.
    if (!any) return false;
    areas.JoinWhenClose();
    return true;
}

void DrawList::GatherCameras(SceneManager& scenes) {
    cameras_.clear();
    cameraComponents_.clear();
    scenes.ForEachScene([&](Scene& s) {
        for (auto& o : s.objects())
            if (!o->IsDestroyed() && o->activeInHierarchy())
                if (Camera* c = o->firstCamera(); c && c->enabled) cameraComponents_.push_back(c);
    });
    for (Camera* cam : cameraComponents_) {
        const Rect v = cam->viewport;
        // The viewport counts y from the bottom, pixels from the top. With y 0 and height 0.5 on a
        // screen 720 high, the top is (1 - 0 - 0.5) * 720 = 360: the lower half.
        const PixelRect px{static_cast<int>(std::lround(v.x * screen_.x)),
                           static_cast<int>(std::lround((1 - v.y - v.height) * screen_.y)),
                           static_cast<int>(std::lround(v.width * screen_.x)),
                           static_cast<int>(std::lround(v.height * screen_.y))};
        // A view without pixels is dropped; when no view is left, Gather skips the world's
        // sprites.
        if (px.w <= 0 || px.h <= 0) continue;
        Rgba8 bg = ToRgba8(cam->background);
        bg.a = 255;
        cameras_.push_back({px, cam->clear, bg, cam->WorldToScreen(screen_)});
    }
}

void DrawList::GatherWorldSprites(SceneManager& scenes) {
    // Hierarchy order: each root, then its subtree depth-first, as an editor lists them.
    spriteComponents_.clear();
    // Saves the walk over the scenes; Gather has already emptied worldSprites_.
    if (ObjectsWithSpriteRenderers() == 0) return;
    scenes.ForEachScene([&](Scene& s) {
        for (auto& root : s.objects()) {
            // Only objects without a parent start a walk, as the others are reached through
            // theirs. An inactive object is never put on the stack, which leaves out its whole
            // subtree, so activeSelf is enough here.
            if (root->IsDestroyed() || root->parent() || !root->activeSelf()) continue;
            stack_.assign(1, root.get());
            while (!stack_.empty()) {
                GameObject* o = stack_.back();
                stack_.pop_back();
                if (o->hasSpriteRenderer())
                    for (auto& c : o->components())
                        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->enabled)
                            spriteComponents_.push_back(sr);
                const auto& kids = o->transform().children();
                // Pushed last to first, so that the first child is popped next and its subtree is
                // finished before its sibling starts.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    GameObject& k = (*it)->gameObject();
                    if (k.activeSelf() && !k.IsDestroyed()) stack_.push_back(&k);
                }
            }
        }
    });
    // The sort must be stable: sprites of equal sortingOrder stay in hierarchy order. Orders 1, 0,
    // 1 come out as the second, the first, the third.
    std::stable_sort(spriteComponents_.begin(), spriteComponents_.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (SpriteRenderer* sr : spriteComponents_)
        worldSprites_.push_back({&sr->sprite, sr->sprite ? sr->sprite->id : 0,
                                 Tinted(sr->color, sr->material), GlowOf(sr->material), sr->size,
                                 sr->transform().WorldMatrix()});
}

// The item still holds what an earlier frame put there, so the caller must set each field that its
// kind uses. The reference lasts until the next call, which may move the vector.
CanvasItem& DrawList::NextCanvasItem() {
    if (canvasCount_ == canvasItems_.size()) canvasItems_.emplace_back();
    return canvasItems_[canvasCount_++];
}

void DrawList::GatherCanvases(SceneManager& scenes) {
    // Only the count is reset: clearing the vector would free the labels' strings.
    canvasCount_ = 0;
    CanvasesInDrawOrder(scenes, canvases_);
    for (Canvas* canvas : canvases_) {
        const Affine toScreen = canvas->CanvasToScreen(screen_.x, screen_.y);
        const float canvasScale = canvas->ScaleFactor(screen_.x, screen_.y);
        // Each element is read as the walk reaches it, while its object is still at hand.
        ForEachCanvasElement(canvas->gameObject(),
                             [&](const CanvasElement& el) { GatherElement(el, toScreen, canvasScale); });
    }
}

// An item is taken only after the tests that can reject the element, because NextCanvasItem counts
// it at once.
void DrawList::GatherElement(const CanvasElement& el, const Affine& toScreen, float canvasScale) {
    GameObject& go = el.graphic->gameObject();
    const RectTransform* rt = go.rectTransform();
    if (!rt || el.alpha <= 0) return;
    if (auto* img = dynamic_cast<const Image*>(el.graphic)) {
        Color c = Tinted(img->color, img->material);
        c.a *= el.alpha;
        // Drops what would round to alpha 0 of 255: 0.001 gives 0.255 and goes, 0.002 gives 0.51
        // and stays.
        if (c.a * 255 < 0.5f) return;
        CanvasItem& it = NextCanvasItem();
        it.isText = false;
        it.color = c;
        // A null pointer, not the address of an empty field, marks a plain rectangle.
        it.sprite = img->sprite ? &img->sprite : nullptr;
        it.spriteId = img->sprite ? img->sprite->id : 0;
        it.glow = GlowOf(img->material);
        it.preserveAspect = img->preserveAspect;
        it.text.clear();
        it.toScreen = toScreen * go.transform().WorldMatrix();
        it.local = rt->LocalRect();
    } else if (auto* txt = dynamic_cast<const Text*>(el.graphic)) {
        // Nothing to draw, so no place in the list is used up.
        if (txt->text.empty() || txt->fontSize <= 0) return;
        Color c = txt->color;
        c.a *= el.alpha;
        if (c.a * 255 < 0.5f) return;
        CanvasItem& it = NextCanvasItem();
        it.isText = true;
        it.color = c;
        it.sprite = nullptr;
        it.spriteId = 0;
        it.text = txt->text;
        it.fontSize = txt->fontSize;
        it.align = txt->align;
        it.outline = txt->outline;
        it.outlineColor = txt->outlineColor;
        // Part of the comparison: a label whose canvas scale changes counts as changed.
        it.canvasScale = canvasScale;
        it.toScreen = toScreen * go.transform().WorldMatrix();
        it.local = rt->LocalRect();
    }
}

}  // namespace engine
