/*
 * Builds the Sumo Ring scene on top of the common match scene. The game script is added first,
 * because the later steps need it: ShowPoints takes it, and BuildRing stores the flash and both
 * clocks in it and passes its pieceObjects to PlaceSeats. PlaceSeats gets a callback that makes a
 * disc for a given name and player number. Discs and flash are children of the ring object, so
 * their local positions count from its centre, and both start inactive.
 */
#include "games/sumo/SumoRingScene.h"

#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/ui/Graphic.h"
#include "games/sumo/SumoArt.h"
#include "games/sumo/SumoDiscScript.h"
#include "games/sumo/SumoRing.h"
#include "games/sumo/SumoRingScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"
#include "match/art/MatchPalette.h"
#include "match/hold_steering/HoldSteeringScene.h"

namespace mp = match_palette;
using engine::GameObject;
using engine::Vec2;
using hold_steering_scene::MakeWorldTable;
using hold_steering_scene::Picture;
using hold_steering_scene::ShowPoints;

namespace {

constexpr int kDiscLayer = 1;
constexpr int kTableOrder = 0;
constexpr int kDiscOrder = 5;
constexpr int kEffectOrder = 8;

MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = sumo_art::HowToPlay();
    setup.english = {"SUMO RING",
                     {"Hold to charge forward,", "release to turn.", "Push them out of the ring!"}};
    setup.japanese = {"すもうリング", {"おすと まっすぐ進む", "はなすと 回る", "リングの外へ おし出せ！"}};
    return setup;
}

GameObject& Disc(engine::Scene& s, GameObject& ring, const char* name, int pnum) {
    // Players up to 3 are Red and those from 4 are Blue.
    const int team = pnum > 3 ? BlueTeam : RedTeam;
    GameObject& disc = s.CreateObject(name, &ring);
    disc.layer = kDiscLayer;
    auto& rb = disc.AddComponent<engine::Rigidbody2D>();
    // SumoDiscScript multiplies its push by this drag, so a change alters how quickly a disc
    // gathers speed and how far it slides, not its top speed: at 2.6 units per second the slide is
    // 2.6 / 4 = 0.65 units.
    rb.linearDrag = sumo_ring::kDiscDrag;
    rb.angularDrag = 0;
    auto& body = disc.AddComponent<engine::CircleCollider2D>();
    body.radius = sumo_ring::kDiscRadius;
    body.bounciness = sumo_ring::kDiscBounce;
    body.friction = 0.2f;
    Picture(disc, sumo_art::Disc(team, pnum), {sumo_art::kDiscSize, sumo_art::kDiscSize}, kDiscOrder);
    disc.AddComponent<SumoDiscScript>();
    // Hidden until SumoDiscScript::Enter activates it and gives it its scale and place.
    disc.SetActive(false);
    return disc;
}

// The end of a bout: a gold ring sweeping out over the sand, replayed at each bout's end.
GameObject& BoutFlash(engine::Scene& s, GameObject& ring) {
    GameObject& fx = s.CreateObject("BoutFlash", &ring);
    auto& timeline = fx.AddComponent<engine::TimelineAnimation>();
    timeline.duration = 1.2f;
    GameObject& wave = s.CreateObject("Wave", &fx);
    // At scale 1 the wave is as wide as the ring, 2 * 2.35 = 4.7 units; its track grows it from
    // 0.2 (0.94 units) to 1.05 (about 4.9), just past the rope.
    const float d = 2 * sumo_ring::kRingRadius;
    auto* waveSr = &Picture(wave, sumo_art::Ring(), {d, d}, kEffectOrder, mp::kGold);
    engine::Transform* waveTr = &wave.transform();
    // The tracks keep raw pointers into children of fx, so those children must live as long as the
    // timeline that fx carries.
    timeline.AddTrack({{0, 0.2f, engine::Ease::OutCubic}, {0.7f, 1.05f}}, [waveTr](float k) {
        waveTr->SetLocalScale({k, k, 1});
    });
    // Full until 0.4, then gone by 1.0, within the 1.2 duration; the wave is still growing until
    // 0.7, so it starts to fade on its way out.
    timeline.AddTrack({{0, 1}, {0.4f, 1}, {1.0f, 0}}, [waveSr](float a) { waveSr->color.a = a; });
    GameObject& glow = s.CreateObject("Glow", &fx);
    auto* glowSr = &Picture(glow, sumo_art::Glow(), {2.4f, 2.4f}, kEffectOrder, mp::kGold);
    timeline.AddTrack({{0, 0.8f}, {0.3f, 0.8f}, {1.0f, 0}}, [glowSr](float a) { glowSr->color.a = a; });
    fx.SetActive(false);
    return fx;
}

// The seconds left in the bout, beside each team's score and turned to face its team.
engine::Text* Clock(engine::Scene& s, MatchScene& m, int team) {
    using match_ui::Ui;
    GameObject* side =
        m.scoreLabelsObj ? m.scoreLabelsObj->Child(team == BlueTeam ? "BlueScore" : "RedScore") : nullptr;
    // Without score labels there is no clock, and the game's pointer to it stays null.
    if (!side) return nullptr;
    return &match_ui::AddText(Ui(s, "BoutClock", side, {-240, -370}, {110, 56}), "20", 40, mp::kGold);
}

void BuildRing(engine::Scene& s, MatchScene& m, SumoRingScript& game) {
    MakeWorldTable(s, m, sumo_ring::kUnitsPerMetre);

    GameObject& ring = s.CreateObject("Ring");
    Picture(ring, sumo_art::Table(), sumo_art::kTableSize, kTableOrder);
    game.BoutFlashObj = &BoutFlash(s, ring);
    hold_steering_scene::PlaceSeats(game.pieceObjects, [&](const char* name, int pnum) -> GameObject& {
        return Disc(s, ring, name, pnum);
    });
    game.ClockRedText = Clock(s, m, RedTeam);
    game.ClockBlueText = Clock(s, m, BlueTeam);
}

}  // namespace

void BuildSumoRingScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    SumoRingScript& game = AddMatchGame<SumoRingScript>(m, SumoRing);
    ShowPoints(m, game);
    BuildRing(scene, m, game);
}
