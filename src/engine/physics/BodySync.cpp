#include "engine/physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

bool SameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// The library rejects a mass of zero; engines keep a small floor instead.
constexpr float kMinMass = 1e-4f;

bool FrameStill(const BodyState& s, const Transform& t) {
    if (s.frameKeptAt == 0 || t.reshapedAt() > s.frameKeptAt || t.parent()->ChangedSince(s.frameKeptAt))
        return false;
    const Vec3& p = t.localPosition();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(t.localRotation());
}

}  // namespace

Affine LocalFrame(const Transform& t) {
    if (!t.parent()) return {};
    const Affine local = t.LocalMatrix();
    const Vec2 anchor{local.tx - t.localPosition().x, local.ty - t.localPosition().y};
    return t.parent()->WorldMatrix() * Affine::Translate(anchor.x, anchor.y);
}

void CreateBody(BodyState& s, b2World& world, float unitsPerMetre) {
    b2BodyDef def;
    if (const Rigidbody2D* rb = s.rigidbody) {
        def.type = ToB2(rb->bodyType);
        def.linearDamping = std::max(rb->linearDrag, 0.f);
        def.angularDamping = std::max(rb->angularDrag, 0.f);
        def.fixedRotation = rb->freezeRotation;
        s.type = rb->bodyType;
        s.linearDrag = rb->linearDrag;
        s.angularDrag = rb->angularDrag;
        s.freezeRotation = rb->freezeRotation;
        s.mass = rb->mass;
    } else {
        def.type = b2_staticBody;
        s.type = RigidbodyType2D::Static;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.body = world.CreateBody(&def);
    s.motionOf = nullptr;
    s.enabled = true;
    s.massDirty = true;
    s.poseKnown = false;
    s.poseSettled = false;
    s.frameKeptAt = 0;
    s.pulledKnown = false;
    PushPose(s, unitsPerMetre);
}

bool SyncSettings(BodyState& s) {
    const Rigidbody2D* rb = s.rigidbody;
    if (!rb) return false;
    bool massDirty = false;
    if (rb->bodyType != s.type) {
        s.type = rb->bodyType;
        s.body->SetType(ToB2(s.type));
        massDirty = true;
    }
    if (rb->linearDrag != s.linearDrag) {
        s.linearDrag = rb->linearDrag;
        s.body->SetLinearDamping(std::max(s.linearDrag, 0.f));
    }
    if (rb->angularDrag != s.angularDrag) {
        s.angularDrag = rb->angularDrag;
        s.body->SetAngularDamping(std::max(s.angularDrag, 0.f));
    }
    if (rb->freezeRotation != s.freezeRotation) {
        s.freezeRotation = rb->freezeRotation;
        s.body->SetFixedRotation(s.freezeRotation);
        massDirty = true;
    }
    if (rb->mass != s.mass) {
        s.mass = rb->mass;
        massDirty = true;
    }
    return massDirty;
}

bool PushPose(BodyState& s, float unitsPerMetre) {
    const Transform& t = s.object->transform();
    // Nothing on the way up changed since the pose last matched: no need to work the frame out.
    if (PoseStill(s)) return false;
    s.poseCheckedAt = Transform::Now();
    const Vec2 localPosition = t.localPosition().xy();
    const float localRotation = t.localRotation();
    const Affine frame = LocalFrame(t);
    if (s.poseKnown && localPosition == s.localPosition && localRotation == s.localRotation &&
        SameAffine(frame, s.frame)) {
        s.poseSettled = true;
        return false;
    }
    // Checked in full once more at the next step, so that a pose that never compares equal (a NaN) is
    // handed over every step as it always was.
    s.poseSettled = false;
    s.poseKnown = true;
    s.localPosition = localPosition;
    s.localRotation = localRotation;
    s.frame = frame;
    s.frameKeptAt = 0;
    s.frameRotation = t.parent() ? frame.RotationDegrees() : 0.f;
    const Vec2 world = frame.Apply(localPosition);
    s.body->SetTransform(ToB2(world, unitsPerMetre), (s.frameRotation + localRotation) * kDegToRad);
    s.motionOf = nullptr;  // put there, not moved there: no motion behind it to time touches along
    if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    return true;
}

void PullPose(BodyState& s, float unitsPerMetre) {
    if (!s.body || !s.enabled || s.body->GetType() == b2_staticBody || PulledStill(s)) return;
    const b2Vec2 position = s.body->GetPosition();
    const float angle = s.body->GetAngle();
    Transform& t = s.object->transform();
    const Vec2 world = FromB2(position, unitsPerMetre);
    const float worldRotation = angle / kDegToRad;
    Vec2 local = world;
    float localRotation = worldRotation;
    if (t.parent()) {
        // A parent body may have been written back just before this one: read the frame afresh so that
        // this body stays where the library put it.
        if (!FrameStill(s, t)) {
            s.frame = LocalFrame(t);
            s.frameRotation = s.frame.RotationDegrees();
            s.frameInverse = s.frame.Inverse();
            // Without a RectTransform the frame is the parent's matrix alone (the anchor works out to
            // exactly 0 for any finite place and turn), so it holds while nothing above changes.
            s.frameKeptAt = t.gameObject().rectTransform() ? 0 : Transform::Now();
        }
        local = s.frameInverse.Apply(world);
        localRotation = worldRotation - s.frameRotation;
    }
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
    t.SetLocalRotation(localRotation);
    s.localPosition = local;
    s.localRotation = localRotation;
    s.poseKnown = true;
    // The transform now holds what the body has: settled unless a NaN would fail the comparison.
    s.poseSettled = !std::isnan(local.x) && !std::isnan(local.y) && !std::isnan(localRotation) &&
                    SameAffine(s.frame, s.frame);
    s.poseCheckedAt = Transform::Now();
    s.pulledPosition = position;
    s.pulledAngle = angle;
    s.pulledKnown = true;
}

void ApplyMass(BodyState& s) {
    s.massDirty = false;
    if (!s.body || s.body->GetType() != b2_dynamicBody || !s.rigidbody) return;
    // The shapes give the distribution, the Rigidbody2D the total. Triggers count only when the body has
    // nothing solid, so that a large sensing area does not make a small body sluggish to turn.
    b2MassData sum{};
    sum.mass = 0;
    sum.center.SetZero();
    sum.I = 0;
    for (int pass = 0; pass < 2 && sum.mass <= 0; ++pass) {
        const bool sensors = pass == 1;
        for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() != sensors) continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, 1.f);
            sum.mass += md.mass;
            sum.center += md.mass * md.center;
            sum.I += md.I;
        }
    }
    const float mass = std::max(s.rigidbody->mass, kMinMass);
    b2MassData out;
    out.mass = mass;
    if (sum.mass > 0) {
        out.center = (1.f / sum.mass) * sum.center;
        out.I = sum.I * (mass / sum.mass);  // about the body's origin, as the library expects
    } else {
        out.center.SetZero();
        out.I = 0;
    }
    s.body->SetMassData(&out);
}

}  // namespace engine::physics_detail
