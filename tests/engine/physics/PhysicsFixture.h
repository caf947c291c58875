#pragma once
// A headless engine whose active scene has a physics world, with helpers that place bodies and walls
// and a script that records what the physics tells its object.
#include <functional>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Script.h"
#include "engine/time/GameTime.h"

// Remembers every trigger entry and first touch its object hears about, and can react to them.
class PhysicsListener : public engine::Script {
  public:
    std::vector<std::string> triggers;    // the other object's name, per entry
    std::vector<std::string> collisions;  // the other object's name, per first touch
    std::vector<engine::Collision2D> touches;
    std::function<void(PhysicsListener&, engine::Collider2D&)> onTrigger;
    std::function<void(PhysicsListener&, const engine::Collision2D&)> onCollision;
    std::function<void(PhysicsListener&)> onFixedUpdate;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        triggers.push_back(other.gameObject().name);
        if (onTrigger) onTrigger(*this, other);
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        collisions.push_back(c.gameObject->name);
        touches.push_back(c);
        if (onCollision) onCollision(*this, c);
    }
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate(*this);
    }
};

struct PhysicsFixture : EngineFixture {
    engine::PhysicsWorld* world = nullptr;

    // Makes the active scene: a physics world of `unitsPerMetre`, then whatever `build` places.
    void Build(float unitsPerMetre, std::function<void(engine::Scene&)> build) {
        Load("Physics", [this, unitsPerMetre, build](engine::Scene& s) {
            world = &s.AddSystem<engine::PhysicsWorld>(unitsPerMetre);
            build(s);
        });
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(engine::GameTime::kFixedStepTicks);
    }
    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* o = nullptr;
        for (auto& p : scene().objects())
            if (p->name == name && !p->IsDestroyed()) o = p.get();
        return *o;
    }
    engine::Rigidbody2D& Body(const std::string& name) {
        return *Obj(name).GetComponent<engine::Rigidbody2D>();
    }
    PhysicsListener& Listener(const std::string& name) { return *Obj(name).GetComponent<PhysicsListener>(); }
};

// A dynamic ball with a listener.
inline engine::GameObject& AddBall(engine::Scene& s, const std::string& name, engine::Vec2 at, float radius,
                                   engine::Vec2 velocity = {}, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.angularDrag = 0;
    rb.SetVelocity(velocity);
    o.AddComponent<engine::CircleCollider2D>().radius = radius;
    o.AddComponent<PhysicsListener>();
    return o;
}

// A fixed box (no body of its own) with a listener.
inline engine::GameObject& AddWall(engine::Scene& s, const std::string& name, engine::Vec2 centre,
                                   engine::Vec2 size, bool trigger = false) {
    engine::GameObject& o = s.CreateObject(name);
    o.transform().SetLocalPosition({centre.x, centre.y, 0});
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    o.AddComponent<PhysicsListener>();
    return o;
}
