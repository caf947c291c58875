#include "core/party/ComputerSeatsSetting.h"

#include "core/party/PartySettingsScript.h"
#include "engine/Engine.h"

PartySettings CurrentPartySettings() {
    // Looked up without the service's "is nothing" log: a scene without the services has no setting.
    if (!engine::Engine::HasCurrent()) return {};
    auto* svc = engine::Engine::Get().scenes.FindObjectOfType<PartySettingsScript>();
    return svc ? svc->Settings : PartySettings{};
}

bool ComputerSeatsOn() { return CurrentPartySettings().computerPlayers; }

int MatchSeatCount(int people) { return ComputerSeatsOn() ? 6 : people; }
