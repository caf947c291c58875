/*
 * Shows or hides a dart's trail objects as one group, skipping null entries in the list.
 */
#include "games/darts/ColorDartsTamaScript.h"

void ColorDartsTamaScript::ParticleActive() {
    ParticleDel();
    for (engine::GameObject* p : ParticleObj)
        if (p) p->SetActive(true);
}

void ColorDartsTamaScript::ParticleDel() {
    for (engine::GameObject* p : ParticleObj)
        if (p) p->SetActive(false);
}
