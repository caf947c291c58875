/*
 * Setters stamp the transform with the next tick of the shared clock, and the const getters keep
 * their matrices, working one out again only when a stamp on the way up to the root is newer than
 * its own tick. A world matrix is the product of the local ones from root to object. World-space
 * setters convert the wanted value to a local one and go through the local setters. Re-parenting
 * reads the world pose first, relinks the child lists, then writes the pose back under the new
 * parent.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Bit for bit, so that writing -0 over 0 (or a NaN over itself) counts exactly as LocalMatrix would see it.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(const Vec3& a, const Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    if (SameBits(position, localPosition_)) return;
    localPosition_ = position;
    movedAt_ = Tick();
}

void Transform::SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation_)) return;
    localRotation_ = degrees;
    movedAt_ = Tick();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (SameBits(scale, localScale_)) return;
    localScale_ = scale;
    reshapedAt_ = Tick();
}

Affine Transform::LocalMatrix() const {
    if (localAt_ != 0 && !ChangedSince(localAt_)) return local_;
    local_ = LocalMatrixScaled(localScale_);
    localAt_ = Now();
    return local_;
}

Vec2 Transform::Anchor() const {
    if (anchorAt_ != 0 && !ReshapedSince(anchorAt_)) return anchor_;
    Vec2 anchor{};
    if (RectTransform* rt = owner_->rectTransform(); rt && parent_)
        if (RectTransform* prt = parent_->gameObject().rectTransform()) anchor = rt->AnchorReference(*prt);
    anchor_ = anchor;
    anchorAt_ = Now();
    return anchor;
}

Affine Transform::LocalMatrixScaled(const Vec3& scale) const {
    const Vec2 anchor = Anchor();
    // Compared bit for bit, so that -0 and a NaN give exactly what working them out would.
    if (!SameBits(localRotation_, turnFor_)) {
        turn_ = Affine::Rotate(localRotation_);
        turnFor_ = localRotation_;
    }
    return Affine::Translate(anchor.x + localPosition_.x, anchor.y + localPosition_.y) * turn_ *
           Affine::Scale(scale.x, scale.y);
}

Affine Transform::WorldMatrix() const {
    if (worldAt_ != 0 && !ChangedSince(worldAt_)) return world_;
    // Worked out from the local matrices in the same order every time, so that the kept matrix has
    // exactly the bits a fresh one would.
    Affine m = LocalMatrix();
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    world_ = m;
    // A later change takes a tick above this one, so the strict comparison in ChangedSince catches
    // it on this transform or one above.
    worldAt_ = Now();
    return m;
}

// Searches upwards for a rest scale first, so that without one the kept world matrix serves.
// Otherwise the product is worked out at each call: SetRestScale takes no tick, so a kept result
// could not be told stale.
Affine Transform::RestWorldMatrix() const {
    const Transform* t = this;
    while (t && !t->hasRestScale_) t = t->parent_;
    if (!t) return WorldMatrix();
    auto local = [](const Transform& x) {
        return x.LocalMatrixScaled(x.hasRestScale_ ? x.restScale_ : x.localScale_);
    };
    Affine m = local(*this);
    for (Transform* p = parent_; p; p = p->parent_) m = local(*p) * m;
    return m;
}

Vec3 Transform::position() const {
    Affine m = WorldMatrix();
    // Depth is the plain sum of the local z values, untouched by turn or scale: 2 under a parent
    // at 5 gives 7.
    float z = localPosition_.z;
    for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 local{world.x, world.y};
    Vec2 anchor{};
    if (parent_) {
        local = parent_->WorldMatrix().Inverse().Apply(local);
        if (RectTransform* rt = owner_->rectTransform())
            if (RectTransform* prt = parent_->gameObject().rectTransform())
                anchor = rt->AnchorReference(*prt);
    }
    // LocalMatrixScaled adds the anchor offset, so it comes off here: a parent-space x of 30 with
    // an anchor at 10 stores 20. The local z stays; world.z is not read.
    SetLocalPosition({local.x - anchor.x, local.y - anchor.y, localPosition_.z});
}

float Transform::rotation() const { return WorldMatrix().RotationDegrees(); }

void Transform::SetRotation(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.f;
    SetLocalRotation(worldDegrees - parentRot);
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    if (sibs.back() == this) return;
    sibs.erase(std::find(sibs.begin(), sibs.end(), this));
    sibs.push_back(this);
    if (owner_->SubtreeTakesPartInHits()) owner_->NoteHitChange();
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    sibs.erase(std::remove(sibs.begin(), sibs.end(), this), sibs.end());
    parent_ = nullptr;
    // One stamp here is enough for the whole subtree, since descendants walk up through this
    // transform when they check their kept matrices.
    reshapedAt_ = Tick();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Pose and active state must be read before Detach, which clears the parent they depend on.
    Affine world = WorldMatrix();
    Vec3 worldPos = position();
    bool wasActive = owner_->activeInHierarchy();
    const bool hits = owner_->SubtreeTakesPartInHits();
    if (hits) owner_->NoteHitChange();  // the tree it leaves
    // The set of root canvases changes only when a canvas object gains its first parent or loses
    // its last.
    if (owner_->hasCanvas_ && (!parent_ || !newParent)) GameObject::NoteHitRootsChange();
    Detach();
    parent_ = newParent;
    reshapedAt_ = Tick();
    if (parent_) parent_->children_.push_back(this);
    if (hits) owner_->NoteHitChange();  // the tree it joins
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetLocalRotation(world.RotationDegrees() - (parent_ ? parent_->rotation() : 0.f));
        Vec2 ws = world.ScaleFactors();
        Vec2 ps = parent_ ? parent_->WorldMatrix().ScaleFactors() : Vec2{1, 1};
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally; a parent scale of 0
        // gives 1 in place of a division by zero.
        SetLocalScale({ps.x > 0 ? ws.x / ps.x : 1, ps.y > 0 ? ws.y / ps.y : 1, localScale_.z});
        SetPosition(worldPos);
    }
    owner_->PropagateActive(wasActive);
}

}  // namespace engine
