#pragma once
namespace engine {
class SceneManager;
}

namespace driver {

// The first scene the game shows.
constexpr const char* kTitleScene = "TitleScene";

// Every scene of the game by the name the code loads it with.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace driver
