#pragma once
// A template builds an object tree under a parent and returns its root; Instantiate makes a live copy.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;

using Template = std::function<GameObject&(Scene& scene, GameObject* parent)>;

// Builds the template under parent (or at the root), names the root "<name>(Clone)" as copies are named,
// and wakes its components once the whole tree is wired.
GameObject& Instantiate(const Template& tpl, GameObject* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject& Instantiate(const Template& tpl, Vec3 worldPosition, float worldRotation,
                        GameObject* parent = nullptr);

}  // namespace engine
