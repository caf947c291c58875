/*
 * Copies the priority to the object's canvas once, on waking; without a canvas nothing happens.
 */
#include "core/fitting/CustomGraphicRaycaster.h"

#include "engine/ui/Canvas.h"

void CustomGraphicRaycaster::Awake() {
    if (auto* c = gameObject().GetComponent<engine::Canvas>()) c->raycastPriority = priority;
}
