#pragma once
// Position, rotation about z (degrees) and scale of an object relative to its parent.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise about the axis out of the screen
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // worldPositionStays keeps the object where it is on screen, as re-parenting in an editor does.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    // The parent-relative matrix, including the offset that a RectTransform's anchors give.
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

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
    void Detach();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The turn of the last LocalMatrix: most objects never turn, and those that do keep an angle for a
    // while, so the sine and cosine are worked out again only for a new angle.
    mutable float turnFor_ = 0;
    mutable Affine turn_{1, 0, -0.f, 1, 0, 0};  // Affine::Rotate(0), to the sign of each zero
};

}  // namespace engine
