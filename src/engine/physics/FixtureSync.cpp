#include "engine/physics/FixtureSync.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

// One piece in the library's terms, checked against its limits.
struct LibraryShape {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    const b2Shape& shape() const {
        if (type == b2Shape::e_polygon) return polygon;
        if (type == b2Shape::e_edge) return edge;
        return circle;
    }
};

// Pieces too small for the library (it would merge their corners or give up on them) are left out.
bool ToLibrary(const ColliderShape& s, float unitsPerMetre, LibraryShape& out) {
    switch (s.kind) {
        case ColliderShape::Kind::Circle:
            out.type = b2Shape::e_circle;
            out.circle.m_p = ToB2(s.center, unitsPerMetre);
            out.circle.m_radius = s.radius / unitsPerMetre;
            return out.circle.m_radius > 0.5f * b2_linearSlop;
        case ColliderShape::Kind::Segment: {
            const b2Vec2 a = ToB2(s.points[0], unitsPerMetre), b = ToB2(s.points[1], unitsPerMetre);
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) return false;
            out.type = b2Shape::e_edge;
            out.edge.SetTwoSided(a, b);
            return true;
        }
        case ColliderShape::Kind::Polygon: {
            if (s.count < 3 || s.count > b2_maxPolygonVertices) return false;
            std::array<b2Vec2, b2_maxPolygonVertices> v{};
            for (int i = 0; i < s.count; ++i) v[i] = ToB2(s.points[i], unitsPerMetre);
            for (int i = 0; i < s.count; ++i)
                for (int k = i + 1; k < s.count; ++k)
                    if (b2DistanceSquared(v[i], v[k]) <= b2_linearSlop * b2_linearSlop) return false;
            float twiceArea = 0;
            for (int i = 0; i < s.count; ++i) twiceArea += b2Cross(v[i], v[(i + 1) % s.count]);
            if (twiceArea <= b2_linearSlop * b2_linearSlop) return false;
            out.type = b2Shape::e_polygon;
            out.polygon.Set(v.data(), s.count);
            return true;
        }
    }
    return false;
}

ColliderMaterial MaterialOf(const Collider2D& c, const BodyState& home) {
    ColliderMaterial m;
    m.friction = std::max(c.friction(), 0.f);
    m.bounciness = std::max(c.bounciness(), 0.f);
    m.trigger = c.isTrigger;
    m.category = static_cast<uint16_t>(1u << std::clamp(c.gameObject().layer, 0, 15));
    m.mask = c.collisionMask;
    if (home.rigidbody) m.mask &= home.rigidbody->collisionMask;
    return m;
}

void ApplyMaterial(b2Fixture& f, const ColliderMaterial& m) {
    f.SetFriction(m.friction);
    f.SetRestitution(m.bounciness);
    f.SetSensor(m.trigger);
    b2Filter filter;
    filter.categoryBits = m.category;
    filter.maskBits = m.mask;
    filter.groupIndex = 0;
    f.SetFilterData(filter);
}

void CreateFixtures(ColliderState& c, const std::vector<LibraryShape>& pieces, float unitsPerMetre) {
    for (const LibraryShape& piece : pieces) {
        b2FixtureDef def;
        def.shape = &piece.shape();
        def.friction = c.material.friction;
        def.restitution = c.material.bounciness;
        // Bounces slower than one scene unit per second come to rest, in every scale.
        def.restitutionThreshold = 1.f / unitsPerMetre;
        def.density = 0;  // the body's mass is set directly (ApplyMass)
        def.isSensor = c.material.trigger;
        def.filter.categoryBits = c.material.category;
        def.filter.maskBits = c.material.mask;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures.push_back(c.home->body->CreateFixture(&def));
    }
}

// The numbers a collider's matrix into its body's frame is made of, apart from the body's own place
// and turn. While the frame the body moves in only turns and scales evenly (as the frames of scenes
// do), that matrix is the frame's scale times the body object's scale times the transforms from the
// body's object down to the collider's, whatever the body's pose: a collider on a turning body (tiles
// on a wheel) keeps its shapes without its matrix being worked out, and differing by rounding, every
// step. False for any other frame.
bool PoseFreeInputs(const ColliderState& c, std::vector<float>& out) {
    const BodyState& home = *c.home;
    const Affine& f = home.frame;
    if (!(f.a == f.d && f.b == -f.c)) return false;
    const GameObject* body = home.object;
    const Transform& bt = body->transform();
    out.insert(out.end(), {f.a, f.b, f.c, f.d, bt.localScale().x, bt.localScale().y});
    for (const GameObject* o = &c.collider->gameObject(); o != body; o = o->parent()) {
        if (!o) return false;  // not below its body's object
        const Affine l = o->transform().LocalMatrix();
        out.insert(out.end(), {l.a, l.b, l.c, l.d, l.tx, l.ty});
    }
    return true;
}

bool SameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool SameShapes(const std::vector<ColliderShape>& a, const std::vector<ColliderShape>& b, float tolerance) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].NearlyEquals(b[i], tolerance)) return false;
    return true;
}

}  // namespace

Affine ColliderToBody(ColliderState& c) {
    const Collider2D& collider = *c.collider;
    const BodyState& home = *c.home;
    const Transform& t = collider.gameObject().transform();
    if (&collider.gameObject() == home.object) {
        if (!t.parent()) return Affine::Scale(t.localScale().x, t.localScale().y);
        // The object's world matrix without the body's place and turn: what is left is the scale it
        // inherited. The turn is worked out again only for a new angle (compared bit for bit).
        const float unturn = -(home.frameRotation + home.localRotation);
        if (std::bit_cast<uint32_t>(unturn) != std::bit_cast<uint32_t>(c.unturnFor)) {
            c.unturn = Affine::Rotate(unturn);
            c.unturnFor = unturn;
        }
        Affine m = c.unturn * t.WorldMatrix();
        m.tx = m.ty = 0;
        return m;
    }
    const Vec2 bodyPosition = home.frame.Apply(home.localPosition);
    const Affine bodyPose = Affine::Translate(bodyPosition.x, bodyPosition.y) *
                            Affine::Rotate(home.frameRotation + home.localRotation);
    return bodyPose.Inverse() * t.WorldMatrix();
}

void DropFixtures(ColliderState& c) {
    if (c.home && c.home->body)
        for (b2Fixture* f : c.fixtures) c.home->body->DestroyFixture(f);
    c.fixtures.clear();
    c.shapes.clear();
    c.shapeInputsValid = false;
    c.settledHow = ColliderState::Settled::No;
}

FixtureChange SyncFixtures(ColliderState& c, bool wanted, float unitsPerMetre, FixtureScratch& scratch) {
    FixtureChange change;
    if (!c.home || !c.home->body) return change;
    if (!wanted) {
        change.geometry = !c.fixtures.empty();
        DropFixtures(c);
        return change;
    }
    const Collider2D& collider = *c.collider;
    const bool still = c.settledHow != ColliderState::Settled::No && TransformsStill(c);
    c.checkedAt = Transform::Now();
    const uint64_t settings = ColliderSettingsClock();
    const int layer = collider.gameObject().layer;
    const uint16_t bodyMask = BodyMaskOf(c);
    if (still && c.settingsCheckedAt == settings && c.layerChecked == layer && c.bodyMaskChecked == bodyMask)
        return change;
    // The same numbers as those the standing shapes were built from make the same shapes: nothing to
    // build or compare. (Compared as numbers, so that a NaN never passes for unchanged.)
    scratch.inputs.clear();
    scratch.inputs.push_back(collider.offset().x);
    scratch.inputs.push_back(collider.offset().y);
    const bool inputsKnown = collider.AppendShapeInputs(scratch.inputs);
    const bool ownSame = inputsKnown && c.shapeInputsValid && scratch.inputs == c.shapeInputs &&
                         collider.outlineVersion() == c.builtOutline;
    const ColliderMaterial material = MaterialOf(collider, *c.home);
    // The numbers that settled the check; a collider that cannot list its own (inputsKnown false) is
    // checked in full every time.
    const auto noteSettled = [&] {
        c.settingsCheckedAt = inputsKnown ? settings : 0;
        c.layerChecked = layer;
        c.bodyMaskChecked = bodyMask;
    };
    if (still && ownSame && material == c.material) {
        noteSettled();
        return change;
    }
    c.settledHow = ColliderState::Settled::No;
    scratch.poseFree.clear();
    const bool poseFreeKnown = inputsKnown && PoseFreeInputs(c, scratch.poseFree);
    bool sameInputs = ownSame && poseFreeKnown && c.poseFreeValid && scratch.poseFree == c.poseFreeInputs;
    const bool samePoseFree = sameInputs;
    Affine toBody{};
    if (!sameInputs) {
        toBody = ColliderToBody(c);
        sameInputs = ownSame && SameAffine(toBody, c.builtToBody);
    }

    // Ten micrometres of the library's scale: far below anything visible, far above rounding.
    const float tolerance = 1e-5f * unitsPerMetre;
    bool shapesChanged = false;
    if (!sameInputs) {
        scratch.shapes.clear();
        collider.BuildShapes(toBody, scratch.shapes);
        shapesChanged = !SameShapes(scratch.shapes, c.shapes, tolerance);
    }
    if (shapesChanged) {
        std::vector<LibraryShape> pieces;
        pieces.reserve(scratch.shapes.size());
        for (const ColliderShape& s : scratch.shapes) {
            LibraryShape piece;
            if (ToLibrary(s, unitsPerMetre, piece)) pieces.push_back(piece);
        }
        // Reshaping in place keeps the contacts alive, so a growing ball that already touches something
        // does not report a second first touch.
        bool inPlace = pieces.size() == c.fixtures.size() && !pieces.empty() && material == c.material;
        for (size_t i = 0; inPlace && i < pieces.size(); ++i)
            inPlace = c.fixtures[i]->GetType() == pieces[i].type;
        if (inPlace) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                b2Shape* target = c.fixtures[i]->GetShape();
                switch (pieces[i].type) {
                    case b2Shape::e_circle:
                        *static_cast<b2CircleShape*>(target) = pieces[i].circle;
                        break;
                    case b2Shape::e_polygon:
                        *static_cast<b2PolygonShape*>(target) = pieces[i].polygon;
                        break;
                    case b2Shape::e_edge:
                        *static_cast<b2EdgeShape*>(target) = pieces[i].edge;
                        break;
                    default:
                        break;
                }
            }
            change.reshapedInPlace = true;
        } else {
            DropFixtures(c);
            c.material = material;
            CreateFixtures(c, pieces, unitsPerMetre);
        }
        c.shapes = scratch.shapes;
        c.builtToBody = toBody;
        c.shapeInputs = scratch.inputs;
        c.builtOutline = collider.outlineVersion();
        c.shapeInputsValid = inputsKnown;
        c.poseFreeInputs = scratch.poseFree;
        c.poseFreeValid = poseFreeKnown;
        change.geometry = true;
    }
    if (!(material == c.material)) {
        const bool mixChanged =
            material.friction != c.material.friction || material.bounciness != c.material.bounciness;
        c.material = material;
        for (b2Fixture* f : c.fixtures) ApplyMaterial(*f, material);
        // Touches made earlier keep the friction and bounce they were made with unless told.
        if (mixChanged)
            for (b2ContactEdge* e = c.home->body->GetContactList(); e; e = e->next) {
                b2Contact* contact = e->contact;
                const ColliderState* a = StateOf(contact->GetFixtureA());
                const ColliderState* b = StateOf(contact->GetFixtureB());
                if (a != &c && b != &c) continue;
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        if (!shapesChanged) change.geometry = true;  // a trigger switched on or off changes the mass
    }
    if (!change.geometry && !change.reshapedInPlace) {
        c.settledHow = samePoseFree ? ColliderState::Settled::PoseFree : ColliderState::Settled::Fully;
        noteSettled();
    }
    return change;
}

}  // namespace engine::physics_detail
