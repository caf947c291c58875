/*
 * Builds the race scene in one pass and wires its objects to RaceBattleScript, which keeps the
 * race's rules. BuildRaceBattleScene makes the shared match objects and the script before the
 * track, because the cars and barriers are stored in the script's fields as they are created. The
 * names given here are a contract: RacePlayerScript and RaceKabeScript tell what was hit by
 * comparing object names. Cars are left inactive until PlayerSet shows the ones in play. HitSpark
 * and GoalBurst are handed over as templates, to be instantiated at a wall hit or a finished lap.
 */
#include "games/race/RaceBattleScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/party/ComputerSeatsSetting.h"
#include "core/services/MainManagerScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/race/RaceArt.h"
#include "games/race/RaceBattleScript.h"
#include "games/race/RaceKabeScript.h"
#include "games/race/RaceLayout.h"
#include "games/race/RacePlayerScript.h"
#include "games/race/RaceTrack.h"
#include "match/MatchSceneBuilder.h"
#include "match/art/MatchPalette.h"
#include "match/hold_steering/HoldSteeringScene.h"

namespace mp = match_palette;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using hold_steering_scene::MakeWorldTable;
using hold_steering_scene::Picture;
using hold_steering_scene::ShowPoints;

namespace {

// Cars: about half a metre long; the heavy drag is what holds the ever-growing thrust (one unit a
// second more in every 0.02 s step) to a top speed of about 2.3 units a second. The body is round: a
// car pressed against a wall still turns, so that it slides off instead of wedging itself there.
constexpr float kCarMass = 1;
constexpr float kCarDrag = 22;
// A car is 0.34 across. The grid's two columns, x = 1.48 and 2.02, are 0.54 apart, so neighbours
// start 0.2 clear of each other; its rows, 0.45 apart, leave 0.11.
constexpr float kCarRadius = 0.17f;

// Drawing order of the world pictures.
constexpr int kTableOrder = 0;
constexpr int kCarOrder = 5;
constexpr int kEffectOrder = 8;

// "2 laps per car" restates the targets that PlayerSet works out from the player count, so both
// languages must change together with them.
MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = race_art::HowToPlay();
    setup.english = {"RACE",
                     {"Your car always turns by itself.", "Let go: turn left. Hold: turn right.",
                      "2 laps per car. First team wins!"}};
    setup.japanese = {"レース",
                      {"車はいつも自動で曲がっているよ。", "はなすと左、おしっぱなしで右に曲がる！",
                       "1台2周！先に走りきったチームの勝ち！"}};
    return setup;
}

// Tweens the alpha from its present value to 0. The lambdas run long after this call returns, so
// they hold a copied pointer to the renderer, which must belong to `o`.
void FadeOut(GameObject& o, engine::SpriteRenderer& sr, float seconds) {
    engine::SpriteRenderer* p = &sr;
    engine::Tween::To(
        &o, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, 0, seconds);
}

// Sparks where a car strikes a wall: a quick ring and a few sparks thrown outwards.
engine::GameObject& HitSpark(engine::Scene& s, GameObject* parent) {
    // Ring and sparks hang from one empty root, so RaceKabeScript can place and destroy the effect
    // as a single object. The 2 s it waits must outlast the longest tween here, 0.35 s.
    GameObject& root = s.CreateObject("KabeParticle", parent);
    GameObject& ring = s.CreateObject("Ring", &root);
    ring.transform().SetLocalScale({0.3f, 0.3f, 1});
    FadeOut(ring, Picture(ring, race_art::Ring(), {0.22f, 0.22f}, kEffectOrder, mp::kGold), 0.3f);
    engine::Tween::Scale(ring, {1.4f, 1.4f, 1}, 0.3f).SetEase(engine::Ease::OutCubic);
    for (int k = 0; k < 5; ++k) {
        GameObject& spark = s.CreateObject("Spark", &root);
        // Five sparks 72 degrees apart, at 18, 90, 162, 234 and 306, make an even star; each flies
        // 0.2 units out from the contact point.
        const float a = (static_cast<float>(k) * 72.f + 18.f) * engine::kDegToRad;
        FadeOut(
            spark,
            Picture(spark, race_art::Spark(), {0.09f, 0.09f}, kEffectOrder, k % 2 ? mp::kWhite : mp::kGold),
            0.35f);
        engine::Tween::LocalMove(spark, {std::cos(a) * 0.2f, std::sin(a) * 0.2f, 0}, 0.35f)
            .SetEase(engine::Ease::OutCubic);
    }
    return root;
}

// The finish-line burst: a gold flash and confetti in both teams' colours.
engine::GameObject& GoalBurst(engine::Scene& s, GameObject* parent) {
    GameObject& root = s.CreateObject("GoalParticle", parent);
    GameObject& flash = s.CreateObject("Flash", &root);
    flash.transform().SetLocalScale({0.2f, 0.2f, 1});
    FadeOut(flash, Picture(flash, race_art::Ring(), {1.1f, 1.1f}, kEffectOrder, mp::kGold), 0.6f);
    engine::Tween::Scale(flash, {1.2f, 1.2f, 1}, 0.6f).SetEase(engine::Ease::OutCubic);
    const std::array<Color, 4> colours{mp::kGold, mp::kWhite, mp::kRedLight, mp::kBlueLight};
    for (int k = 0; k < 16; ++k) {
        GameObject& chip = s.CreateObject("Confetti", &root);
        // Sixteen pieces 22.5 degrees apart fill the circle. The radius cycles through 0.45, 0.57
        // and 0.69 so that they don't land on one ring.
        const float a = (static_cast<float>(k) * 22.5f + 7.f) * engine::kDegToRad;
        const float r = 0.45f + 0.12f * static_cast<float>(k % 3);
        // The picture and the colour both repeat every four pieces, so the spark shapes are
        // exactly the gold ones and the chips are white, red or blue.
        auto& sr = Picture(chip, k % 4 == 0 ? race_art::Spark() : race_art::Chip(), {0.1f, 0.065f},
                           kEffectOrder + 1, colours[static_cast<size_t>(k) % colours.size()]);
        engine::Tween::LocalMove(chip, {std::cos(a) * r, std::sin(a) * r, 0}, 0.9f)
            .SetEase(engine::Ease::OutCubic);
        engine::Transform* tr = &chip.transform();
        engine::Tween::To(
            &chip, [tr] { return tr->localRotation(); }, [tr](float v) { tr->SetLocalRotation(v); },
            k % 2 ? 400.f : -400.f, 1.2f);
        engine::SpriteRenderer* p = &sr;
        // Each piece stays opaque for 0.6 s and then fades for 0.8 s, ending at 1.4 s. That has to
        // stay below RaceBattleScript::kGoalEffectSeconds (2 s), or the burst is cut off.
        engine::Sequence& seq = engine::Tween::CreateSequence(&chip);
        seq.AppendInterval(0.6f);
        seq.Append(engine::Tween::To(
            &chip, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, 0, 0.8f));
    }
    return root;
}

// The outline of a stadium of half width `r` around the track's centre, counter-clockwise.
std::vector<Vec2> Stadium(float r) {
    // Half 0 sweeps 0 to 180 degrees about the upper centre and half 1 sweeps 180 to 360 about the
    // lower one, 25 points each. The left straight is simply the segment between the two halves;
    // the right straight is missing here and appears only when the caller closes the loop.
    std::vector<Vec2> pts;
    constexpr int kArcSteps = 24;
    for (int half = 0; half < 2; ++half) {
        const float cy = half == 0 ? race_track::kCurveCentreY : -race_track::kCurveCentreY;
        for (int i = 0; i <= kArcSteps; ++i) {
            const float a = (static_cast<float>(half) * 180.f + 180.f * static_cast<float>(i) / kArcSteps) *
                            engine::kDegToRad;
            pts.push_back({r * std::cos(a), cy + r * std::sin(a)});
        }
    }
    return pts;
}

// An edge collider is a bare outline with no solid inside, so the same code serves the outer wall,
// which has the cars within it, and the inner wall. `loop` must be on: it adds the right straight
// that Stadium leaves open.
GameObject& Wall(engine::Scene& s, const std::string& name, GameObject* parent, float radius) {
    GameObject& wall = s.CreateObject(name, parent);
    auto& edge = wall.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints(Stadium(radius));
    edge.loop = true;
    edge.friction = 0.1f;
    edge.bounciness = 0.25f;
    return wall;
}

// A line across the lane: a thin box from the inner to the outer wall and a little into both.
GameObject& Line(engine::Scene& s, const std::string& name, GameObject* parent, const race_track::Gate& gate,
                 bool trigger) {
    GameObject& line = s.CreateObject(name, parent);
    // The box's long side is its local x axis, turned along the gate. For check1, inner (0, 2.25)
    // and outer (0, 3.35) give the centre (0, 2.8), a rotation of 90 degrees and a box of 1.3 by
    // 0.08: the 1.1 lane plus 0.1 into each wall.
    const Vec2 d = gate.outer - gate.inner;
    const Vec2 mid = (gate.inner + gate.outer) * 0.5f;
    line.transform().SetLocalPosition({mid.x, mid.y, 0});
    line.transform().SetLocalRotation(std::atan2(d.y, d.x) / engine::kDegToRad);
    auto& box = line.AddComponent<engine::BoxCollider2D>();
    box.size = {d.Length() + 2 * race_layout::kGateOverlap, race_layout::kGateThickness};
    box.isTrigger = trigger;
    box.friction = 0.1f;
    return line;
}

// The layer equals the player number, which is what the barriers' collision masks select, and the
// object name is the one that PlayerSet's fields and IsCar rely on.
GameObject& Car(engine::Scene& s, GameObject* parent, const race_layout::StartSlot& slot,
                RaceBattleScript& game) {
    GameObject& car = s.CreateObject(slot.car, parent);
    car.layer = slot.playerNum;
    const MainManagerScript* mm = MainManagerScript::Instance();
    // The grid depends on the player count at build time: B1 starts at (2.02, 0.15), but at three
    // players at (1.48, -0.75). Without a manager, 6 gives every car its own slot.
    const Vec2 start = race_layout::StartPositionOf(slot, mm ? MatchSeatCount(mm->PlayerCt) : 6);
    car.transform().SetLocalPosition({start.x, start.y, 0});
    auto& rb = car.AddComponent<engine::Rigidbody2D>();
    rb.mass = kCarMass;
    rb.linearDrag = kCarDrag;
    auto& body = car.AddComponent<engine::CircleCollider2D>();
    body.radius = kCarRadius;
    body.friction = 0.05f;
    body.bounciness = 0.2f;
    // Numbers 1 to 3 are red and 4 to 6 blue. CheckPoint applies the same split when it awards a
    // lap, so the two must agree.
    const int team = slot.playerNum > 3 ? BlueTeam : RedTeam;
    Picture(car, race_art::Car(team, slot.playerNum), race_art::kCarSize, kCarOrder);
    auto& script = car.AddComponent<RacePlayerScript>();
    script.RaceBattleSc = &game;
    script.PlayerNum = slot.playerNum;
    car.SetActive(false);
    return car;
}

// Children get their local positions straight from race_track and race_layout figures, so the
// track object has to stay unmoved and unscaled; RaceBot steers by the same figures in world
// space.
void BuildTrack(engine::Scene& s, MatchScene& m, RaceBattleScript& game) {
    MakeWorldTable(s, m, race_track::kUnitsPerMetre);

    GameObject& track = s.CreateObject("Track");
    Picture(track, race_art::Table(), race_art::kTableSize, kTableOrder);

    // Only these two walls get a RaceKabeScript, so a car held by a barrier throws no sparks.
    for (GameObject* wall : {&Wall(s, "OuterKabe", &track, race_track::kOuterRadius),
                             &Wall(s, "InnerKabe", &track, race_track::kInnerRadius)})
        wall->AddComponent<RaceKabeScript>().ParticleObjpre = HitSpark;

    // Triggers report a car without stopping it. The index is shifted by one because the digit at
    // the end of "check1" to "check4" is read back as the checkpoint number.
    for (size_t i = 0; i < race_layout::kCheckGates.size(); ++i)
        Line(s, "check" + std::to_string(i + 1), &track, race_layout::kCheckGates[i], true);
    Line(s, "Goal", &track, race_layout::kGoalGate, true);

    GameObject& boost = s.CreateObject("speedup", &track);
    boost.transform().SetLocalPosition({race_layout::kBoostCentre.x, race_layout::kBoostCentre.y, 0});
    auto& boostBox = boost.AddComponent<engine::BoxCollider2D>();
    boostBox.size = race_layout::kBoostSize;
    boostBox.isTrigger = true;
    GameObject& spin = s.CreateObject("spin", &track);
    spin.transform().SetLocalPosition({race_layout::kSpinCentre.x, race_layout::kSpinCentre.y, 0});
    auto& spinCircle = spin.AddComponent<engine::CircleCollider2D>();
    spinCircle.radius = race_layout::kSpinRadius;
    spinCircle.isTrigger = true;

    // An empty marker at the middle of the finish line, (1.75, 0.6), gives the burst its origin.
    GameObject& finish = s.CreateObject("GoalMarker", &track);
    const Vec2 mid = (race_layout::kGoalGate.inner + race_layout::kGoalGate.outer) * 0.5f;
    finish.transform().SetLocalPosition({mid.x, mid.y, 0});
    game.GoalObj = &finish;
    game.GoalParticlePre = GoalBurst;

    // Each player's barriers sit on a layer of their own that meets only that player's car.
    for (int pnum = 1; pnum <= 6; ++pnum) {
        const size_t k = static_cast<size_t>(pnum - 1);
        // Unlike the checkpoints these lines are solid (`trigger` is false). Both exist from the
        // start, and PlayerSet and CheckPoint then switch them on and off.
        GameObject& a = Line(s, "KabeA" + std::to_string(pnum), &track, race_layout::kKabeAGate, false);
        GameObject& b = Line(s, "KabeB" + std::to_string(pnum), &track, race_layout::kKabeBGate, false);
        for (GameObject* barrier : {&a, &b}) {
            // Player 3's barriers, for instance, go on layer 9 with mask 1 << 3 = 8, which matches
            // only the car on layer 3. Layers 7 to 12 keep clear of the cars' 1 to 6.
            barrier->layer = 6 + pnum;
            barrier->GetComponent<engine::BoxCollider2D>()->collisionMask = static_cast<uint16_t>(1u << pnum);
        }
        game.KabeAObj[k] = &a;
        game.KabeBObj[k] = &b;
    }

    for (const race_layout::StartSlot& slot : race_layout::kStartSlots) {
        GameObject& car = Car(s, &track, slot, game);
        // slot.car is a plain C string, so the copy into std::string makes == compare the text and
        // not the addresses. A new car name needs a line here as well as a grid slot.
        const std::string name = slot.car;
        if (name == "R1") game.PlayerR1Obj = &car;
        if (name == "R2") game.PlayerR2Obj = &car;
        if (name == "R3") game.PlayerR3Obj = &car;
        if (name == "B1") game.PlayerB1Obj = &car;
        if (name == "B2") game.PlayerB2Obj = &car;
        if (name == "B3") game.PlayerB3Obj = &car;
    }
}

}  // namespace

// The order matters: the script is attached to the match objects, and BuildTrack needs it to
// exist, since each car keeps a pointer to it.
void BuildRaceBattleScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    RaceBattleScript& game = AddMatchGame<RaceBattleScript>(m, RaceBattle);
    ShowPoints(m, game);
    BuildTrack(scene, m, game);
}
