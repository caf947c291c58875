#pragma once
// Position, rotation about z (degrees) and scale of an object relative to its parent.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise out of the screen
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 scale);
    // A scale that is only a look (a held pad, a pressed or popping button) leaves touches where the
    // element rests: hit testing reads the rest scale, where one is set, in place of the local scale.
    void SetRestScale(Vec3 scale) {
        restScale_ = scale;
        hasRestScale_ = true;
    }
    void ClearRestScale() { hasRestScale_ = false; }

    // Change stamps, so that whoever keeps something worked out from a world matrix (the physics world's
    // bodies) can tell cheaply whether it still holds. Every change to what LocalMatrix reads (writing
    // the same value is none) takes the next tick of one clock shared by all transforms: movedAt for a
    // new position or turn, reshapedAt for anything else (scale, parent, this object's RectTransform
    // layout). A world matrix worked out at tick T still holds while ChangedSince(T) is false.
    static uint64_t Now() { return clock_.load(std::memory_order_relaxed); }
    uint64_t movedAt() const { return movedAt_; }
    uint64_t reshapedAt() const { return reshapedAt_; }
    uint64_t changedAt() const { return movedAt_ > reshapedAt_ ? movedAt_ : reshapedAt_; }
    // True when this transform or one above it changed after tick `since`.
    bool ChangedSince(uint64_t since) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt() > since) return true;
        return false;
    }
    // The same for the changes other than a new position or turn: what the rectangles' layout reads.
    bool ReshapedSince(uint64_t since) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->reshapedAt_ > since) return true;
        return false;
    }
    // For layout that LocalMatrix reads from elsewhere (a RectTransform's anchors, pivot and size).
    void MarkReshaped() { reshapedAt_ = Tick(); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // worldPositionStays keeps the object where it is on screen, as re-parenting in an editor does.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    // The parent-relative matrix, including the offset that a RectTransform's anchors give. Kept, as the
    // world matrix is: a moving object's world matrix is worked out again from its parents' local
    // matrices, which mostly stand still.
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    // The world matrix with each rest scale on the way up in place of its local scale: the element's
    // place for touches. The world matrix itself where none is set.
    Affine RestWorldMatrix() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    int SiblingIndex() const;
    void SetAsLastSibling();

  private:
    friend class GameObject;
    friend class Scene;
    static uint64_t Tick() { return clock_.fetch_add(1, std::memory_order_relaxed) + 1; }
    void Detach();
    Affine LocalMatrixScaled(const Vec3& scale) const;
    // The offset a RectTransform's anchors give (none without rectangles here and in the parent).
    Vec2 Anchor() const;
    // Relaxed: the clock only has to grow; transforms themselves are used from one thread at a time.
    static inline std::atomic<uint64_t> clock_{0};
    // What the change checks walk up through first, together.
    Transform* parent_ = nullptr;
    uint64_t movedAt_ = Tick();
    uint64_t reshapedAt_ = movedAt_;
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    Vec3 restScale_{1, 1, 1};
    bool hasRestScale_ = false;
    // The turn of the last LocalMatrix: most objects never turn, and those that do keep an angle for a
    // while, so the sine and cosine are worked out again only for a new angle.
    mutable float turnFor_ = 0;
    // The last WorldMatrix and LocalMatrix and the ticks they were worked out at (0: none yet). The
    // local one reads the parents' rectangles, so it holds as long as the world one does.
    mutable Affine world_{};
    mutable uint64_t worldAt_ = 0;
    mutable Affine local_{};
    mutable uint64_t localAt_ = 0;
    // Where the anchors put this object in its parent's rectangle, and the tick it was worked out at:
    // layout alone places it, so a moving or turning object keeps it.
    mutable Vec2 anchor_{};
    mutable uint64_t anchorAt_ = 0;
    mutable Affine turn_{1, 0, -0.f, 1, 0, 0};  // Affine::Rotate(0), to the sign of each zero
};

}  // namespace engine
