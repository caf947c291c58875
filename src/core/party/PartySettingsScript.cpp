/*
 * Loads the settings when the service wakes and lets the outcome decide whether they may be saved.
 * Load works out savesToFile_ afresh each time, and Save does nothing while it is false.
 */
#include "core/party/PartySettingsScript.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

void PartySettingsScript::Awake() {
    if (!ClaimInstance()) return;
    Load();
}

std::string PartySettingsScript::FilePath() const {
    const std::string dir = engine::Engine::Get().platform.PersistentDataPath();
    // An empty folder must not turn into "/party.ini", a path at the root of the disk.
    return dir.empty() ? std::string() : dir + "/" + kFileName;
}

void PartySettingsScript::Load() {
    Settings = PartySettings{};
    // Set again here so that a later Load can lift the ban an earlier one put on saving.
    savesToFile_ = true;
    const std::string path = FilePath();
    if (path.empty()) {
        savesToFile_ = false;
        return;
    }
    const FileRead file = fileReader_->Read(path);
    if (file.outcome == FileReadOutcome::CannotReadNow) {
        // The player's file may be fine behind a passing fault: never write over it this run.
        engine::Engine::Get().Log("tapparty: cannot read " + path + " (" + file.Reason() +
                                  "); party settings at their defaults, not saved");
        savesToFile_ = false;
        return;
    }
    // A missing, oversized or non-regular file gives the defaults but leaves saving on, so a later
    // Save may put a new file there.
    if (!file.ok()) return;
    Settings = DecodePartySettings(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

void PartySettingsScript::Save() {
    if (!savesToFile_) return;
    const std::string text = EncodePartySettings(Settings);
    fileWriter_->Write(FilePath(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
