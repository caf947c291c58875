#include "engine/physics/TouchEntry.h"

namespace engine::physics_detail {

void NoteStepStart(BodyState& s) {
    if (!s.body) return;
    const b2Vec2 centre = s.body->GetWorldCenter();
    const float angle = s.body->GetAngle();
    if (s.motionOf != s.body) {
        // A new library body, or one a script has just put somewhere, has no motion behind it yet.
        s.motionOf = s.body;
        s.centreBeforeLast = centre;
        s.angleBeforeLast = angle;
    } else {
        s.centreBeforeLast = s.centreBefore;
        s.angleBeforeLast = s.angleBefore;
    }
    s.centreBefore = centre;
    s.angleBefore = angle;
}

namespace {

// The body's motion as the library moves it: its centre of mass and angle in a straight line from
// the previous step's start to where it stands now.
b2Sweep MotionOf(const BodyState& s, const b2Body& body) {
    b2Sweep w;
    w.localCenter = body.GetLocalCenter();
    w.c = body.GetWorldCenter();
    w.a = body.GetAngle();
    const bool known = s.motionOf == &body;
    w.c0 = known ? s.centreBeforeLast : w.c;
    w.a0 = known ? s.angleBeforeLast : w.a;
    w.alpha0 = 0;
    return w;
}

}  // namespace

float TouchEntry(const b2Fixture& a, int childA, const BodyState& bodyA, const b2Fixture& b, int childB,
                 const BodyState& bodyB) {
    const b2Sweep sa = MotionOf(bodyA, *a.GetBody());
    const b2Sweep sb = MotionOf(bodyB, *b.GetBody());
    auto overlapAt = [&](float t) {
        b2Transform xa, xb;
        sa.GetTransform(&xa, t);
        sb.GetTransform(&xb, t);
        return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, xa, xb);
    };
    if (overlapAt(0)) return 0;
    // The overlap holds at the end (the library found it there); halve the span where it begins. Over
    // one step's motion a convex piece is entered once, so the first overlap is where it begins.
    float out = 0, in = 1;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (out + in);
        (overlapAt(mid) ? in : out) = mid;
    }
    return in;
}

}  // namespace engine::physics_detail
