#pragma once
// Color Darts: every player's launcher shoots at a ring of 30 tiles; a hit paints a band of tiles around
// the tile hit in the shooter's colour, whatever colour they had. A team wins as soon as 20 tiles show
// its colour. Smaller teams get larger darts that paint wider bands, so each team paints 6 tiles a volley.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "match/PointsMatchGame.h"

class ColorDartsPlayerScript;

namespace engine {
class Image;
}  // namespace engine

class ColorDartsBattleScript : public PointsMatchGame {
  public:
    static constexpr int kTiles = 30;

    // Launcher i belongs to player number i + 1.
    std::array<engine::GameObject*, 6> PlayerPosObj{};
    std::array<engine::GameObject*, kTiles> MatoListObj{};
    // Per tile, the effect shown while it is Red, and the one shown while it is Blue.
    std::array<engine::GameObject*, kTiles> MatoParticleRObj{};
    std::array<engine::GameObject*, kTiles> MatoParticleBObj{};
    std::array<engine::Sprite, 2> MatoSpritePre{};  // by EN_TEAM
    engine::Template HitParticlePre;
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

    ColorDartsBattleScript();
    void Start() override;
    void Update() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;

    void PlayerTamaGoal(int pnum, int matono);
    engine::Routine ParticleDel(engine::GameObject* pobj);
};
