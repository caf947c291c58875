/*
 * Builds the board and wires it to the battle script: a turning ring of tile triggers, a centre
 * trigger, and six launchers with their sockets. All six seats are made whatever the player count,
 * because the battle script later switches off those not needed and mounts the darts. The darts
 * and the hit effect are therefore handed over as recipes that build a fresh object when
 * instantiated. Tile numbers, player numbers and array positions tie the objects to the scripts
 * and must stay in step.
 */
#include "games/darts/ColorDartsScene.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Palette.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/darts/ColorDartsArt.h"
#include "games/darts/ColorDartsBaseScript.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsLayout.h"
#include "games/darts/ColorDartsPlayerScript.h"
#include "games/darts/ColorDartsPopScript.h"
#include "games/darts/ColorDartsSeatingScript.h"
#include "games/darts/ColorDartsTamaScript.h"
#include "games/darts/ColorDartsTileScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"

namespace cd = color_darts;
namespace pal = art::palette;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::Ui;

namespace {

// Masks hold one bit per layer, so layer 2 becomes the value 4.
constexpr uint16_t kTargetMask = 1u << cd::kTargetLayer;

// Angles run counter-clockwise from the right: radius 300 at 270 degrees is (0, -300), the middle
// of Red's side.
Vec2 Polar(float radius, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// The 20 and 30 in these texts are typed in, so they must be changed by hand along with
// `kClearPoint` and `kTileCount`.
MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = darts_art::HowToPlay();
    setup.english = {"COLOR DARTS",
                     {"Tap your pad to shoot your dart!", "The tiles it hits take your colour.",
                      "Colour 20 of the 30 tiles to win!"}};
    setup.japanese = {"カラーダーツ",
                      {"パッドをタップしてダーツを発射！", "当たったマスが自分の色になるよ。",
                       "30マスのうち20マスぬったら勝ち！"}};
    return setup;
}

// A dart kind: the dart in its team colour, sized for its launcher, with a three-piece trail behind it
// that shows only in flight.
engine::Template Dart(int tamano) {
    // `tamano` is captured by value because the recipe runs long after this function has returned.
    return [tamano](engine::Scene& s, GameObject* parent) -> GameObject& {
        const int team = tamano < 3 ? RedTeam : BlueTeam;
        const float r = ColorDartsPlayerScript::ColliderRadiusFor(tamano);
        const Vec2 size = darts_art::DartSize(r);
        GameObject& root = Ui(s, "Dart" + std::to_string(tamano), parent, {0, 0}, size);
        auto& tama = root.AddComponent<ColorDartsTamaScript>();
        constexpr std::array<float, 3> kTrailAlpha{0.85f, 0.55f, 0.3f};
        // Each piece is narrower, fainter and slower to appear than the one before. For a radius
        // of 50 they sit 75, 130 and 185 behind the dart; each is 110 long, so neighbours overlap
        // by half.
        for (size_t j = 0; j < kTrailAlpha.size(); ++j) {
            const float k = static_cast<float>(j);
            GameObject& piece = Ui(s, "Trail" + std::to_string(j), &root, {0, -r * (1.5f + 1.1f * k)},
                                   {r * (0.9f - 0.15f * k), r * 2.2f});
            AddImage(piece, darts_art::Trail(team));
            auto& pop = piece.AddComponent<ColorDartsPopScript>();
            pop.Alpha = kTrailAlpha[j];
            pop.FromScale = 0.3f;
            pop.Seconds = 0.12f + 0.06f * k;
            tama.ParticleObj.push_back(&piece);
        }
        AddImage(Ui(s, "Body", &root, {0, 0}, size), darts_art::Dart(team, r));
        return root;
    };
}

// The flash at the centre on every hit: a star of light and a gold ring spreading out.
engine::Template HitParticle() {
    return [](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = Ui(s, "HitParticle", parent, {0, 0}, {10, 10});
        GameObject& ring = Ui(s, "Ring", &root, {0, 0}, {200, 200});
        auto& ringImg = AddImage(ring, darts_art::HitRing(), pal::Gold);
        // The ring grows from 60 to 280 units across and the flash from 64 to 176. Both tweens
        // start on creation and nothing here removes the object; the battle script destroys it
        // later.
        ring.transform().SetLocalScale({0.3f, 0.3f, 1});
        engine::Tween::Scale(ring, {1.4f, 1.4f, 1}, 0.5f).SetEase(engine::Ease::OutCubic);
        engine::Tween::Fade(ringImg, 0, 0.5f);
        GameObject& flash = Ui(s, "Flash", &root, {0, 0}, {160, 160});
        auto& flashImg = AddImage(flash, darts_art::HitFlash());
        flash.transform().SetLocalScale({0.4f, 0.4f, 1});
        engine::Tween::Scale(flash, {1.1f, 1.1f, 1}, 0.3f).SetEase(engine::Ease::OutCubic);
        engine::Tween::Fade(flashImg, 0, 0.4f);
        return root;
    };
}

void BuildRing(engine::Scene& s, GameObject& board, ColorDartsBattleScript& game) {
    const float d = 2 * cd::kRingOuterRadius;
    GameObject& ring = Ui(s, "Ring", &board, {0, 0}, {d, d});
    // Only the ring has a body, and the tiles are its children, so one angular velocity carries
    // them all. Being kinematic, it is not slowed by launchers. At 30 degrees a second, a new tile
    // comes in front of a launcher every 0.4 s.
    auto& body = ring.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.SetAngularVelocity(cd::kRingDegreesPerSecond);

    // Each tile's trigger area is its band of the ring with straight sides, so that neighbours share
    // their sides and a launcher crossing the ring is always inside some tile. Its outer edge rises to a
    // point in the middle: a large launcher flying at a tile's middle covers a dozen units a physics
    // step, and with a flat edge it would reach the neighbours' corners within the same step.
    const float half = cd::kTileDegrees * 0.5f * engine::kDegToRad;
    const float sn = std::sin(half), cs = std::cos(half);
    const float in = cd::kRingInnerRadius, out = cd::kRingOuterRadius, mid = cd::kRingMidRadius;
    // The points are relative to the tile's own middle, hence the `- mid`. With a half angle of 6
    // degrees the inner corners are at about (±14.6, -41.8), the outer ones at (±23.2, 39.8) and
    // the peak at (0, 53).
    const std::vector<Vec2> area{{-in * sn, in * cs - mid},
                                 {in * sn, in * cs - mid},
                                 {out * sn, out * cs - mid},
                                 {0, out + cd::kTilePeak - mid},
                                 {-out * sn, out * cs - mid}};
    // The battle script's arrays are sized by its own `kTiles`, so that and `kTileCount` must
    // remain equal.
    for (int i = 0; i < cd::kTileCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float deg = static_cast<float>(i) * cd::kTileDegrees;
        GameObject& tile = Ui(s, "Mato" + std::to_string(i), &ring, Polar(cd::kRingMidRadius, deg),
                              {darts_art::kTileImageW, darts_art::kTileImageH});
        tile.transform().SetLocalRotation(deg - 90);  // standing up means facing out from the centre
        tile.layer = cd::kTargetLayer;
        AddImage(tile, darts_art::Tile(-1));
        // A hit reports this number and the battle script uses it as an index, so it has to equal
        // the tile's place in `MatoListObj`.
        tile.AddComponent<ColorDartsTileScript>().TileNo = i;
        auto& trigger = tile.AddComponent<engine::PolygonCollider2D>();
        trigger.SetPoints(area);
        trigger.isTrigger = true;

        // Both marks exist from the start but stay hidden. A hit switches on the one for the new
        // owner, and being shown is what starts its pop.
        std::array<GameObject*, 2> marks{};
        for (int team : {RedTeam, BlueTeam}) {
            GameObject& mark = Ui(s, team == RedTeam ? "ParticleR" : "ParticleB", &tile, {0, 4},
                                  {darts_art::kTileMarkSize, darts_art::kTileMarkSize});
            AddImage(mark, darts_art::TileMark(team));
            mark.AddComponent<ColorDartsPopScript>();
            mark.SetActive(false);
            marks[static_cast<size_t>(team)] = &mark;
        }
        game.MatoListObj[k] = &tile;
        game.MatoParticleRObj[k] = marks[RedTeam];
        game.MatoParticleBObj[k] = marks[BlueTeam];
    }
    // Indexed by team like the marks, so Red's picture must come first.
    game.MatoSpritePre = {darts_art::Tile(RedTeam), darts_art::Tile(BlueTeam)};
}

// Every launcher receives all six dart kinds, since which one it mounts depends on the team sizes,
// known only when the match is set up.
void BuildLaunchers(engine::Scene& s, GameObject& board, ColorDartsBattleScript& game) {
    std::array<engine::Template, 6> darts;
    for (int k = 0; k < 6; ++k) darts[static_cast<size_t>(k)] = Dart(k);

    GameObject& bases = Ui(s, "Bases", &board, {0, 0}, {10, 10});
    auto& seating = board.AddComponent<ColorDartsSeatingScript>();
    for (size_t i = 0; i < 6; ++i) {
        const int pnum = static_cast<int>(i) + 1;
        const int team = pnum > 3 ? BlueTeam : RedTeam;
        const Vec2 home = Polar(cd::kHomeRadius, cd::kHomeDegrees[i]);

        // The socket is a child of `Bases` rather than of the launcher, so it stays at home while
        // the launcher flies.
        GameObject& base = Ui(s, "Base" + std::to_string(pnum), &bases, home, {140, 140});
        AddImage(base, darts_art::LauncherBase(team));

        GameObject& launcher = Ui(s, "Player" + std::to_string(pnum), &board, home, {100, 100});
        // The dart is drawn pointing up, so this turns it towards the centre: 360 degrees,
        // upright, for the seat at 270, and 180, pointing down, for the seat at 90.
        launcher.transform().SetLocalRotation(cd::kHomeDegrees[i] + 90);
        launcher.layer = cd::kLauncherLayer;
        auto& body = launcher.AddComponent<engine::Rigidbody2D>();
        body.mass = cd::kLauncherMass;
        body.linearDrag = cd::kLauncherDrag;
        body.freezeRotation = true;
        // Body and circle both get the mask that admits the tiles and the centre but not other
        // launchers, so darts pass through one another.
        body.collisionMask = kTargetMask;
        auto& circle = launcher.AddComponent<engine::CircleCollider2D>();
        // A starting size only: 0 and 3 both give 50, and `SetTamaObj` sets the real radius with
        // the dart.
        circle.radius = ColorDartsPlayerScript::ColliderRadiusFor(team == BlueTeam ? 3 : 0);
        circle.collisionMask = kTargetMask;
        auto& player = launcher.AddComponent<ColorDartsPlayerScript>();
        player.ColorDartsBattleSc = &game;
        player.PlayerNum = pnum;
        player.DartsTeamObjPre = darts;
        base.AddComponent<ColorDartsBaseScript>().Launcher = &player;
        seating.Launchers[i] = &launcher;
        seating.Bases[i] = &base;
        game.PlayerPosObj[i] = &launcher;
    }
}

}  // namespace

void BuildColorDartsBattleScene(engine::Scene& scene) {
    // A launcher covers about 13 units a step and may reach two tiles' areas within one; the tile hit is
    // the one it entered first.
    scene.AddSystem<engine::PhysicsWorld>(cd::kUnitsPerMetre).OrderTriggersByEntry(true);
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    auto& game = AddMatchGame<ColorDartsBattleScript>(m, ColorDartsBattle);

    // Everything on the board is placed around its origin, and launchers aim at that origin, so
    // the ring and the centre trigger must both stay at (0, 0).
    GameObject& board = Ui(scene, "DartsBoard", m.boardObj, {0, 0}, {640, 760});
    AddImage(Ui(scene, "Target", &board, {0, 0}, {darts_art::kCenterImage, darts_art::kCenterImage}),
             darts_art::CenterTarget());
    BuildRing(scene, board, game);
    // The launchers recognise this object by its name, and their collision mask by its layer; both
    // are needed for the return home.
    GameObject& center = Ui(scene, "Center", &board, {0, 0}, {2 * cd::kCenterRadius, 2 * cd::kCenterRadius});
    center.layer = cd::kTargetLayer;
    auto& centerArea = center.AddComponent<engine::CircleCollider2D>();
    // A launcher of radius 50 touches this area 80 units from the middle. Its far edge is then at
    // 130, already inside the ring's inner edge, so it has left the tiles before it is sent home.
    centerArea.radius = cd::kCenterRadius;
    centerArea.isTrigger = true;
    BuildLaunchers(scene, board, game);

    game.HitParticlePre = HitParticle();
    game.ScoreTeamRedNowPoint = m.ScoreTeamRedNowPoint;
    game.ScoreTeamBlueNowPoint = m.ScoreTeamBlueNowPoint;
    game.ScoreTeamRedClearPoint = m.ScoreTeamRedClearPoint;
    game.ScoreTeamBlueClearPoint = m.ScoreTeamBlueClearPoint;
    // The battle script writes these two labels after each hit, so they need a value to show until
    // the first one.
    for (engine::Text* label : {m.ScoreTeamRedNowPoint, m.ScoreTeamBlueNowPoint}) label->text = "0";
}
