#pragma once
// Color Darts: every player's launcher shoots at a ring of 30 tiles; a hit paints a band of tiles around
// the tile hit in the shooter's colour, whatever colour they had. A team wins as soon as 20 tiles show
// its colour. Smaller teams get larger darts that paint wider bands, so each team paints 6 tiles a volley.
#include <array>
#include <cstdint>
#include <string>

#include "core/fade/SceneChange.h"
#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class DialogScript;
class ColorDartsPlayerScript;

namespace engine {
class Image;
class Text;
}  // namespace engine

// ScreenFade holds FadeSc and Async, what the scene-change routine works with.
class ColorDartsBattleScript : public engine::Script, public ScreenFade {
  public:
    static constexpr int kTiles = 30;

    engine::GameObject* Canvas = nullptr;
    engine::GameObject* ControllerObj = nullptr;
    engine::GameObject* DialogObj = nullptr;
    DialogScript* DialogSc = nullptr;
    engine::GameObject* TutorialObj = nullptr;
    bool ClearFlg = false;
    float SoloTapTime = 0;
    bool GameStartFlg = false;

    // Launcher i belongs to player number i + 1.
    std::array<engine::GameObject*, 6> PlayerPosObj{};
    std::array<engine::GameObject*, kTiles> MatoListObj{};
    // Per tile, the effect shown while it is Red, and the one shown while it is Blue.
    std::array<engine::GameObject*, kTiles> MatoParticleRObj{};
    std::array<engine::GameObject*, kTiles> MatoParticleBObj{};
    engine::Text* ScoreTeamRedNowPoint = nullptr;
    engine::Text* ScoreTeamBlueNowPoint = nullptr;
    engine::Text* ScoreTeamRedClearPoint = nullptr;
    engine::Text* ScoreTeamBlueClearPoint = nullptr;
    std::array<engine::Sprite, 2> MatoSpritePre{};  // by EN_TEAM
    engine::Template HitParticlePre;
    int32_t TeamRedPoint = 0;
    int32_t TeamBluePoint = 0;
    int32_t ClearRedPoint = 20;
    int32_t ClearBluePoint = 20;
    // -1 nobody's, 0 Red's, 1 Blue's.
    std::array<int32_t, kTiles> MatoMode{};
    std::array<engine::Image*, kTiles> TileListImage{};
    std::array<ColorDartsPlayerScript*, 6> TamaSc{};

    static constexpr float kSoloFirstDelay = 4.5f;
    static constexpr float kSoloDelay = 1.5f;
    static constexpr int32_t kClearPoint = 20;
    static constexpr float kHitEffectSeconds = 2;

    // The band a hit paints for a team of `teamSize`: its first tile relative to the tile hit, and its
    // length in tiles.
    struct Band {
        int offset;
        int length;
    };
    static Band BandFor(int teamSize);
    // Team sizes at a player count, Red and Blue (Blue is the computer alone at one player).
    static int RedTeamSize(int playerCt);
    static int BlueTeamSize(int playerCt);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayerSet();
    void TutorialEnd();
    void PlayerTapDown(int pnum);
    void PlayerTapUp(int pnum);
    void Pause(bool pauseview);
    void GameOver(int team);
    void ChangeTitleSene();
    engine::Routine ChangeGameGamen(std::string scene_name);
    void FadeBlackCallBack(int fout);

    void PlayerTamaGoal(int pnum, int matono);
    engine::Routine ParticleDel(engine::GameObject* pobj);

  private:
    int PlayerCt() const;
};
