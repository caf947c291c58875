/*
 * Gives scripts short calls that pass on to the current Engine's routines, clock and scenes, or to
 * the scene an object belongs to. Instantiate runs a template inside a batch, so the copy is
 * complete before its components wake.
 */
#include "engine/scene/Script.h"

#include "engine/Engine.h"

namespace engine {

RoutineHandle Script::StartCoroutine(Routine routine) {
    return Engine::Get().routines.Start(this, std::move(routine));
}

void Script::StopCoroutine(const RoutineHandle& handle) { Engine::Get().routines.Stop(handle); }

void Script::StopAllCoroutines() { Engine::Get().routines.StopAllOwnedBy(this); }

void Destroy(GameObject& obj) { obj.scene().Destroy(obj); }

void Destroy(GameObject& obj, float seconds) {
    const GameTime& t = Engine::Get().time;
    obj.scene().DestroyAt(obj, t.totalScaledTicks() + GameTime::SecondsToTicks(seconds));
}

void DontDestroyOnLoad(GameObject& obj) { Engine::Get().scenes.DontDestroyOnLoad(obj); }

GameObject* FindObject(const std::string& name) { return Engine::Get().scenes.Find(name); }

GameObject& Instantiate(const Template& tpl, GameObject* parent) {
    // A copy must live in its parent's scene, which may be the persistent one.
    Scene& scene = parent ? parent->scene() : Engine::Get().scenes.active();
    scene.BeginBatch();
    GameObject& root = tpl(scene, parent);
    root.name += "(Clone)";
    scene.EndBatch();
    return root;
}

GameObject& Instantiate(const Template& tpl, Vec3 worldPosition, float worldRotation, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : Engine::Get().scenes.active();
    scene.BeginBatch();
    GameObject& root = tpl(scene, parent);
    root.name += "(Clone)";
    // Placed after the template has set the parent, and before the batch closes, so Awake already
    // sees the final position.
    root.transform().SetPosition(worldPosition);
    root.transform().SetRotation(worldRotation);
    scene.EndBatch();
    return root;
}

}  // namespace engine
