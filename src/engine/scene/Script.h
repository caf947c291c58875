#pragma once
// The base of every behaviour: lifecycle hooks plus routines, destruction and look-ups.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

namespace engine {

class Script : public Component {
  public:
    bool WantsUpdates() const override { return true; }

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const {
        return gameObject().GetComponent<T>();
    }
};

// Scene-wide helpers that scripts use the way they would in a game engine.
void Destroy(GameObject& obj);
inline void Destroy(GameObject* obj) {
    if (obj) Destroy(*obj);
}
// Destroys the object `seconds` of game time from now.
void Destroy(GameObject& obj, float seconds);
void DontDestroyOnLoad(GameObject& obj);
GameObject* FindObject(const std::string& name);  // active objects of every loaded scene

}  // namespace engine
