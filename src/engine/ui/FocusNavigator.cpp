/*
 * Rebuilds the list of reachable buttons from the scenes on each call, so no layout is kept
 * between calls: what lasts is the focused button's address, the ring's flag, pictures and
 * objects, and the pointers held down. A key handler gets the list from Targets, lets Settle turn
 * the remembered address into an index, then either changes the focus or passes the button to
 * Hold, which starts a pointer press that Up later ends. UpdateRing reads the same state
 * afterwards and moves a canvas of its own over the focused button.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// The rectangle an element covers on the screen (its corners' bounds: elements turn by half turns).
std::optional<Rect> ScreenRectOf(const GameObject& obj, Vec2 screenSize) {
    const RectTransform* rt = obj.rectTransform();
    if (!rt) return std::nullopt;
    const Rect r = rt->LocalRect();
    const std::array<Vec2, 4> corners{Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                                      Vec2{r.x + r.width, r.y + r.height}};
    // The extremes start the wrong way round, so the first corner replaces all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vec2 c : corners) {
        std::optional<Vec2> p = ScreenPointOf(obj, c, screenSize);
        if (!p) return std::nullopt;
        x0 = std::min(x0, p->x);
        x1 = std::max(x1, p->x);
        y0 = std::min(y0, p->y);
        y1 = std::max(y1, p->y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Row number of every target (targets already in reading order).
std::vector<int> Rows(const std::vector<FocusNavigator::Target>& targets) {
    // A row reaches down to the bottom of the target that opened it, and later members don't
    // extend it. With a first button from y 100 to 180, a centre at 170 joins its row and one at
    // 200 opens the next.
    std::vector<int> rows;
    int row = -1;
    // Lower than any real centre, so the first target opens row 0.
    float rowBottom = -std::numeric_limits<float>::max();
    for (const auto& t : targets) {
        if (Centre(t.screen).y > rowBottom) {
            ++row;
            rowBottom = t.screen.y + t.screen.height;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<FocusNavigator::Target> FocusNavigator::Targets(SceneManager& scenes, const EventSystem& events,
                                                            Vec2 screenSize) {
    std::vector<Target> out;
    std::vector<CanvasElement> elems;
    for (Canvas* c : CanvasesInDrawOrder(scenes)) {
        elems.clear();
        CollectCanvasElements(*c, elems);
        for (const CanvasElement& e : elems) {
            if (!e.hittable || !e.graphic->raycastTarget) continue;
            auto* b = e.graphic->gameObject().GetComponent<Button>();
            if (!b || !b->enabled || !b->interactable) continue;
            // Two graphics on one object lead to the same button, which must be listed once or
            // Left and Right would stop on it twice.
            if (std::any_of(out.begin(), out.end(), [&](const Target& t) { return t.button == b; })) continue;
            std::optional<Rect> r = ScreenRectOf(b->gameObject(), screenSize);
            if (!r) continue;
            // Only what a finger at its centre would press: nothing covers it.
            if (events.HitTest(scenes, Centre(*r), screenSize).handler != b) continue;
            out.push_back({b, *r});
        }
    }
    // Rows first: top to bottom by centre; a button whose centre lies within the first one's height
    // shares its row. Then left to right within a row.
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        return Centre(a.screen).y < Centre(b.screen).y;
    });
    const std::vector<int> rows = Rows(out);
    // Row numbers belong to positions in `out`, so the sort moves pairs of row and index and
    // leaves `out` itself alone until the order is known.
    std::vector<std::pair<int, size_t>> keyed;
    for (size_t i = 0; i < out.size(); ++i) keyed.emplace_back(rows[i], i);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return Centre(out[a.second].screen).x < Centre(out[b.second].screen).x;
    });
    std::vector<Target> ordered;
    for (const auto& k : keyed) ordered.push_back(out[k.second]);
    return ordered;
}

// `targets` must not be empty, because the fallback reads its front; callers check first. The
// fallback also overwrites focused_, so the next call finds the new button by address.
size_t FocusNavigator::Settle(const std::vector<Target>& targets) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].button == focused_) return i;
    focused_ = targets.front().button;
    return 0;
}

void FocusNavigator::Move(SceneManager& scenes, EventSystem& events, Vec2 screenSize, FocusMove move) {
    const std::vector<Target> targets = Targets(scenes, events, screenSize);
    const bool wasShown = ringShown_;
    // Set before the empty check: a key used on a screen without buttons still counts, and
    // UpdateRing shows the ring as soon as a button can be reached.
    ringShown_ = true;
    if (targets.empty()) return;
    const size_t at = Settle(targets);
    if (!wasShown) return;  // the first press shows where the focus is
    const size_t n = targets.size();
    size_t to = at;
    switch (move) {
        case FocusMove::Right:
            to = (at + 1) % n;
            break;
        case FocusMove::Left:
            // Adding n first keeps the unsigned index from going below zero: at 0 with 5 targets
            // this gives 4.
            to = (at + n - 1) % n;
            break;
        case FocusMove::Up:
        case FocusMove::Down: {
            const std::vector<int> rows = Rows(targets);
            const int last = rows.back();
            // With one row, both directions wrap to that same row, where the focused button itself
            // lies at distance 0.
            const int row = move == FocusMove::Down ? (rows[at] == last ? 0 : rows[at] + 1)
                                                    : (rows[at] == 0 ? last : rows[at] - 1);
            const float x = Centre(targets[at].screen).x;
            float best = std::numeric_limits<float>::max();
            for (size_t i = 0; i < n; ++i) {
                const float d = std::fabs(Centre(targets[i].screen).x - x);
                // The strict comparison gives a tie to the earlier target: from x 300, centres at
                // 250 and 350 are both 50 away and 250 wins.
                if (rows[i] == row && d < best) {
                    best = d;
                    to = i;
                }
            }
            break;
        }
    }
    focused_ = targets[to].button;
}

// Leaves the focus as it is, unlike Settle, and returns the pointer from the fresh list because
// focused_ may no longer point at a live button. Each call repeats the whole walk with its hit
// tests.
Button* FocusNavigator::Focused(SceneManager& scenes, const EventSystem& events, Vec2 screenSize) const {
    if (!ringShown_) return nullptr;
    for (const Target& t : Targets(scenes, events, screenSize))
        if (t.button == focused_) return t.button;
    return nullptr;
}

void FocusNavigator::Hold(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId,
                          GameObject& obj) {
    // A key that repeats while down must not start a second press with the same pointer.
    if (events.IsHeld(pointerId)) return;
    std::optional<Vec2> centre = ScreenCenterOf(obj, screenSize);
    if (!centre) return;
    events.PointerDown(scenes, pointerId, *centre, screenSize);
    events.PointerMove(pointerId, *centre);
    // A press the frame loop let go of (focus lost) leaves its entry behind: this one replaces it.
    std::erase_if(held_, [&](const auto& h) { return h.first == pointerId; });
    held_.push_back({pointerId, *centre});
}

void FocusNavigator::PressDown(SceneManager& scenes, EventSystem& events, Vec2 screenSize,
                               int64_t pointerId) {
    const std::vector<Target> targets = Targets(scenes, events, screenSize);
    const bool wasShown = ringShown_;
    ringShown_ = true;
    if (targets.empty()) return;
    // Runs even for the press that only shows the ring, so that the focus is a current target by
    // then.
    const size_t at = Settle(targets);
    if (!wasShown) return;
    Hold(scenes, events, screenSize, pointerId, targets[at].button->gameObject());
}

// Acts on the first press even if the ring was hidden, since the back element doesn't depend on
// the focus. A scene with no callback, or one that returns null, only gets the ring shown.
void FocusNavigator::BackDown(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId) {
    ringShown_ = true;
    const auto& back = scenes.active().backTarget;
    GameObject* target = back ? back() : nullptr;
    if (target && target->activeInHierarchy()) Hold(scenes, events, screenSize, pointerId, *target);
}

void FocusNavigator::Up(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.first == pointerId; });
    // Normal for a press that only showed the ring or found no target: nothing was held, so there
    // is nothing to release.
    if (it == held_.end()) return;
    const Vec2 at = it->second;
    // The point is copied and the entry removed before PointerUp, so handlers run by the release
    // can change held_ without harming this iterator. The release goes where the press was made,
    // even if the element has moved since.
    held_.erase(it);
    events.PointerUp(scenes, pointerId, at, screenSize);
}

void FocusNavigator::UpdateRing(SceneManager& scenes, const EventSystem& events, Vec2 screenSize) {
    // Once the ring's objects exist this must go on with the ring hidden too, to switch them off
    // below.
    if (!ringShown_ && !ring_) return;
    Button* focused = Focused(scenes, events, screenSize);
    if (!focused && ringShown_) {
        // The focused button went (a new screen, a dialog opened): the first one takes the focus.
        const std::vector<Target> targets = Targets(scenes, events, screenSize);
        if (!targets.empty()) focused = targets[Settle(targets)].button;
    }
    if (!ring_) {
        if (!focused) return;
        // Both objects are kept as plain pointers and used on later frames, so nothing may destroy
        // them while this navigator is updated.
        Scene& home = scenes.persistent();
        ringCanvas_ = &home.CreateObject("FocusRingCanvas");
        auto& canvas = ringCanvas_->AddComponent<Canvas>();
        canvas.sortingOrder = std::numeric_limits<int>::max();  // over every screen
        ring_ = &home.CreateObject("FocusRing", ringCanvas_);
        ring_->AddComponent<RectTransform>();
        auto& image = ring_->AddComponent<Image>();
        image.sprite = ringSprite;
        image.raycastTarget = false;  // never takes a touch from what it marks
    }
    ringCanvas_->SetActive(focused != nullptr);
    if (!focused) return;
    const std::optional<Rect> r = ScreenRectOf(focused->gameObject(), screenSize);
    if (!r) return;
    const Canvas& canvas = *ringCanvas_->GetComponent<Canvas>();
    const Affine toCanvas = canvas.CanvasToScreen(screenSize.x, screenSize.y).Inverse();
    // Two opposite corners are enough for an upright rectangle; fabs covers an axis that the
    // mapping reverses. A button of 200 by 80 canvas units with a margin of 10 gets a ring of 220
    // by 100.
    const Vec2 a = toCanvas.Apply({r->x, r->y});
    const Vec2 b = toCanvas.Apply({r->x + r->width, r->y + r->height});
    const Vec2 size{std::fabs(b.x - a.x) + 2 * ringMargin, std::fabs(b.y - a.y) + 2 * ringMargin};
    // The sides may differ by 2% of the longer one: 220 by 216 counts as square (4 against 4.4),
    // 220 by 215 does not.
    const bool square = std::fabs(size.x - size.y) <= 0.02f * std::max(size.x, size.y);
    auto& image = *ring_->GetComponent<Image>();
    // Put back each time, because the previous focus may have left a square ring's picture here.
    image.sprite = ringSprite;
    if (square && squareRing) {
        // Rounding lets sizes such as 119.98 and 120.02 share one painted picture.
        const int side = static_cast<int>(std::lround(size.x));
        auto it = squareRings_.find(side);
        if (it == squareRings_.end()) it = squareRings_.emplace(side, squareRing(side)).first;
        image.sprite = it->second;
    }
    // The ring keeps its default anchors, which coincide, so the size delta is its whole size.
    ring_->rectTransform()->SetSizeDelta(size);
    ring_->transform().SetLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0});
}

}  // namespace engine
