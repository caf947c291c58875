#pragma once
// What the menu tests share: opening a menu scene and waiting out its fade-in, finding its buttons,
// stand-ins for the match scenes, and a save-file writer that counts its writes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/save/AtomicFileWriter.h"
#include "core/save/PlayerDataManagerScript.h"
#include "core/services/MainManagerScript.h"
#include "core/sound/SoundManager.h"
#include "driver/GameCatalog.h"
#include "support/Harness.h"

namespace menutest {

// A little more than the 0.5 s fade-in.
constexpr double kSettle = 0.7;

inline void OpenSettled(harness::Harness& h, const std::string& scene) {
    h.OpenScene(scene);
    h.RunSeconds(kSettle);
}

inline bool RunUntilScene(harness::Harness& h, const std::string& scene, double maxSeconds = 2) {
    return h.RunUntil([&] { return h.scene().name() == scene; }, maxSeconds);
}

// Empty scenes under the six match scenes' names, so a test sees which one a menu loads.
inline void StubMatchScenes(harness::Harness& h) {
    for (const GameEntry& game : driver::Games())
        h.eng().scenes.Register(game.sceneName, [](engine::Scene&) {});
}

inline PlayerDataManagerScript& Data() { return *PlayerDataManagerScript::Instance(); }
inline MainManagerScript& Selection() { return *MainManagerScript::Instance(); }
inline SoundManager& Sound() { return *SoundManager::Instance(); }

// The record as it is in the file right now.
inline GameDataClass SavedRecord() {
    GameDataClass g;
    EXPECT_FALSE(Data().DeployPlayerData(Data().getDataFileName(), g)) << "the save file is unreadable";
    return g;
}

class CountingWriter : public AtomicFileWriter {
  public:
    explicit CountingWriter(int& writes) : writes_(writes) {}

  protected:
    bool WriteTemp(int fd, std::span<const uint8_t> bytes) override {
        ++writes_;
        return AtomicFileWriter::WriteTemp(fd, bytes);
    }

  private:
    int& writes_;
};

}  // namespace menutest
