/*
 * Builds the Soccer scene: the shared match objects, the game script, then the table with its
 * walls, goals, ball and six hidden pieces. Nothing here runs the game; the colliders, layers and
 * scripts set up here do that once the match starts. Walls, goals, ball and pieces are all
 * children of the "Field" object, so their positions are in pitch units around its centre. Several
 * object names are looked up or compared by other scripts, and the effects keep pointers to the
 * components they animate.
 */
#include "games/soccer/SoccerBattleScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/tween/Tween.h"
#include "games/soccer/SoccerArt.h"
#include "games/soccer/SoccerBallScript.h"
#include "games/soccer/SoccerBattleScript.h"
#include "games/soccer/SoccerField.h"
#include "games/soccer/SoccerGoalScript.h"
#include "games/soccer/SoccerKabeScript.h"
#include "games/soccer/SoccerPlayerScript.h"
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

// Layers: the pieces, the ball, and the lines across the goal mouths that keep the pieces out of the
// nets (the ball passes them).
constexpr int kPieceLayer = 1;
constexpr int kBallLayer = 2;
constexpr int kKeeperLayer = 3;

// A heavy piece at three units a second sends the ball off at nearly five, which a light drag lets
// roll the length of the pitch; the pieces' own drag stops a released piece within a second or two.
constexpr float kBallMass = 1;
constexpr float kBallDrag = 0.3f;
// Taken as the bounce of a hit from a piece of mass 8 at speed 3, this gives the ball 8 / (8 + 1)
// * 3 * 1.85, about 4.9 units a second.
constexpr float kBallBounce = 0.85f;
constexpr float kPieceDrag = 4;
constexpr float kWallBounce = 0.6f;

// Higher numbers are drawn later: the ball over the pieces, and the effects over both. The
// confetti uses one more than kEffectOrder to stay in front of the glow.
constexpr int kTableOrder = 0;
constexpr int kPieceOrder = 5;
constexpr int kBallOrder = 6;
constexpr int kEffectOrder = 8;

MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = soccer_art::HowToPlay();
    // The winning count of three is typed into both languages, so a change to
    // SoccerBattleScript::kGoalsToWin has to be repeated here.
    setup.english = {
        "SOCCER",
        {"Your piece spins on the spot.", "Hold your pad to dash ahead!", "Push the ball in: 3 goals win!"}};
    setup.japanese = {"サッカー",
                      {"コマはその場でくるくる回るよ。", "おしっぱなしで矢印の向きにダッシュ！",
                       "相手のゴールに3点入れたら勝ち！"}};
    return setup;
}

void FadeOut(GameObject& o, engine::SpriteRenderer& sr, float seconds) {
    // The tween runs on after this function returns, so its callbacks hold a copy of the pointer,
    // not the reference parameter. The renderer must live as long as the tween.
    engine::SpriteRenderer* p = &sr;
    engine::Tween::To(
        &o, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, 0, seconds);
}

// A burst where the ball is struck: a ring and a few sparks.
engine::Template Burst(const char* name, Color tint, float size) {
    // The template is run later, at each hit, so name, tint and size are captured by value. For
    // name that copies just the pointer, which is why callers should pass a string literal.
    return [=](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = s.CreateObject(name, parent);
        GameObject& ring = s.CreateObject("Ring", &root);
        ring.transform().SetLocalScale({0.3f, 0.3f, 1});
        FadeOut(ring, Picture(ring, soccer_art::Ring(), {size, size}, kEffectOrder, tint), 0.35f);
        // The ring grows from 0.3 to 1.3 of its size in the same 0.35 seconds in which it fades,
        // so it vanishes at its widest.
        engine::Tween::Scale(ring, {1.3f, 1.3f, 1}, 0.35f).SetEase(engine::Ease::OutCubic);
        for (int k = 0; k < 4; ++k) {
            GameObject& spark = s.CreateObject("Spark", &root);
            // The sparks leave along the diagonals at 45, 135, 225 and 315 degrees. For size 0.36
            // each travels 0.8 * 0.36 = 0.288 units from the centre.
            const float a = (static_cast<float>(k) * 90.f + 45.f) * engine::kDegToRad;
            FadeOut(spark, Picture(spark, soccer_art::Spark(), {0.1f, 0.1f}, kEffectOrder, mp::kWhite), 0.4f);
            engine::Tween::LocalMove(spark, {std::cos(a) * size * 0.8f, std::sin(a) * size * 0.8f, 0}, 0.4f)
                .SetEase(engine::Ease::OutCubic);
        }
        return root;
    };
}

// The goal's celebration, replayed each time it is shown: a glow in the mouth and confetti thrown
// out over the pitch (`inward` is the way into the pitch from this goal).
GameObject& GoalCelebration(engine::Scene& s, GameObject& goal, float inward) {
    GameObject& fx = s.CreateObject("GoalParticle", &goal);
    auto& timeline = fx.AddComponent<engine::TimelineAnimation>();
    // Slightly longer than the last key below, at 1.5 seconds, so every track reaches its end.
    timeline.duration = 1.6f;
    GameObject& glow = s.CreateObject("Glow", &fx);
    auto* glowSr = &Picture(glow, soccer_art::Glow(), {1.6f, 1.6f}, kEffectOrder, mp::kGold);
    engine::Transform* glowTr = &glow.transform();
    // Each key is a time, a value and an optional ease towards the next key. The glow opens from
    // 0.3 to 1.4 in half a second, flattened to 0.7 of its height to suit the wide goal mouth.
    timeline.AddTrack({{0, 0.3f, engine::Ease::OutCubic}, {0.5f, 1.4f}}, [glowTr](float k) {
        glowTr->SetLocalScale({k, k * 0.7f, 1});
    });
    timeline.AddTrack({{0, 1}, {0.3f, 1}, {1.0f, 0}}, [glowSr](float a) { glowSr->color.a = a; });
    const std::array<Color, 4> colours{mp::kGold, mp::kWhite, mp::kRedLight, mp::kBlueLight};
    for (int k = 0; k < 14; ++k) {
        GameObject& chip = s.CreateObject("Confetti", &fx);
        // Every third piece is a spark and the rest are chips: 5 and 9 of the 14. Colours repeat
        // every four, so shape and colour do not march in step.
        auto* sr = &Picture(chip, k % 3 == 0 ? soccer_art::Spark() : soccer_art::Chip(), {0.12f, 0.08f},
                            kEffectOrder + 1, colours[static_cast<size_t>(k) % colours.size()]);
        // Spreads the 14 pieces evenly from 20 to 160 degrees. The sine is positive over that
        // whole range, so inward alone decides whether they fly up or down.
        const float a = (20.f + 140.f * static_cast<float>(k) / 13.f) * engine::kDegToRad;
        // Three distances in turn, 0.9, 1.15 and 1.4 units, keep the confetti from forming one
        // neat arc.
        const float r = 0.9f + 0.25f * static_cast<float>(k % 3);
        const Vec2 to{std::cos(a) * r, inward * std::sin(a) * r};
        engine::Transform* tr = &chip.transform();
        // The callbacks run long after this loop, so the target, the index and the transform
        // pointer are captured by value. Odd and even pieces turn opposite ways.
        timeline.AddTrack({{0, 0, engine::Ease::OutCubic}, {1.0f, 1}}, [tr, to, k](float t) {
            tr->SetLocalPosition({to.x * t, to.y * t, 0});
            tr->SetLocalRotation(t * (k % 2 ? 300.f : -300.f));
        });
        timeline.AddTrack({{0, 1}, {0.8f, 1}, {1.5f, 0}}, [sr](float v) { sr->color.a = v; });
    }
    // Hidden once everything is in place; the goal script receives this object and showing it
    // starts the celebration.
    fx.SetActive(false);
    return fx;
}

// Makes a solid line through the given points, open between last and first. Every wall gets its
// own hit burst through its SoccerKabeScript.
GameObject& Wall(engine::Scene& s, const std::string& name, GameObject* parent, std::vector<Vec2> points) {
    GameObject& wall = s.CreateObject(name, parent);
    auto& edge = wall.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints(std::move(points));
    edge.bounciness = kWallBounce;
    edge.friction = 0.2f;
    wall.AddComponent<SoccerKabeScript>().KabeParticlePre = Burst("KabeParticle", mp::kWhite, 0.3f);
    return wall;
}

// The Kabe names are keys: SoccerBallScript compares them to choose the push for a stalled ball.
// Renaming a wall or swapping its points with another's would switch that push off or aim it
// wrongly.
void BuildWalls(engine::Scene& s, GameObject& field) {
    using namespace soccer_field;
    const auto& c = kCorners;
    // The sides, then the corners (-x, +y), (+x, +y), (+x, -y), (-x, -y): each name's nudge points back
    // into the pitch.
    Wall(s, "Kabe1", &field, {c[7], c[6]});
    Wall(s, "Kabe2", &field, {c[2], c[3]});
    Wall(s, "Kabe3", &field, {c[6], c[5]});
    Wall(s, "Kabe4", &field, {c[3], c[4]});
    Wall(s, "Kabe5", &field, {c[1], c[2]});
    Wall(s, "Kabe6", &field, {c[0], c[7]});
    for (int end : {1, -1}) {
        // The two end walls stop at the posts, leaving the goal mouth open, and the net begins and
        // ends on those same points, so the ball finds no gap between them. These walls have other
        // names than the six above and give no push.
        const float line = GoalLineY(end), back = line + static_cast<float>(end) * kGoalDepth;
        const std::string side = end > 0 ? "Top" : "Bottom";
        Wall(s, "End" + side + "Left", &field, {{-kHalfWidth + kCorner, line}, {-kGoalHalfWidth, line}});
        Wall(s, "End" + side + "Right", &field, {{kGoalHalfWidth, line}, {kHalfWidth - kCorner, line}});
        Wall(s, "Net" + side, &field,
             {{-kGoalHalfWidth, line},
              {-kGoalHalfWidth, back},
              {kGoalHalfWidth, back},
              {kGoalHalfWidth, line}});
    }
}

void BuildGoals(engine::Scene& s, GameObject& field, SoccerBattleScript& game) {
    using namespace soccer_field;
    for (int end : {1, -1}) {
        const float line = GoalLineY(end);
        // The goal at Blue's end (top) scores for Red, and the one at Red's end for Blue.
        GameObject& goal = s.CreateObject(end > 0 ? "GoalTop" : "GoalBottom", &field);
        // The trigger is 0.15 deep and centred 0.325 behind the line, so its near edge lies 0.25
        // behind it. A ball that merely touches the line does not reach it.
        goal.transform().SetLocalPosition({0, line + static_cast<float>(end) * 0.325f, 0});
        auto& net = goal.AddComponent<engine::BoxCollider2D>();
        // The width leaves 0.02 units free at each side of the net.
        net.size = {2 * kGoalHalfWidth - 0.04f, 0.15f};
        net.isTrigger = true;
        auto& script = goal.AddComponent<SoccerGoalScript>();
        script.SoccerBattleSc = &game;
        script.Team = end > 0 ? RedTeam : BlueTeam;
        // The way into the pitch is opposite to end: down (-1) from the top goal, up (1) from the
        // bottom one.
        script.GoalParticleObj = &GoalCelebration(s, goal, -static_cast<float>(end));

        GameObject& keeper = s.CreateObject(end > 0 ? "KeeperTop" : "KeeperBottom", &field);
        keeper.layer = kKeeperLayer;
        keeper.transform().SetLocalPosition({0, line, 0});
        auto& bar = keeper.AddComponent<engine::BoxCollider2D>();
        bar.size = {2 * kGoalHalfWidth, 0.04f};
        // A mask has one bit per layer, here just the pieces' bit. Without it this solid bar would
        // also stop the ball, and no goal could be scored.
        bar.collisionMask = 1u << kPieceLayer;
    }
}

GameObject& Piece(engine::Scene& s, GameObject& field, const char* name, int pnum) {
    // Numbers 1 to 3 are Red and 4 to 6 Blue; SoccerBot splits the seats at the same number to
    // choose its direction of attack.
    const int team = pnum > 3 ? BlueTeam : RedTeam;
    GameObject& piece = s.CreateObject(name, &field);
    piece.layer = kPieceLayer;
    // Each side starts facing the other's goal.
    piece.transform().SetLocalRotation(team == BlueTeam ? 180.f : 0.f);
    auto& rb = piece.AddComponent<engine::Rigidbody2D>();
    rb.linearDrag = kPieceDrag;
    rb.angularDrag = 0;
    auto& body = piece.AddComponent<engine::CircleCollider2D>();
    body.radius = soccer_field::kPieceRadius;
    body.bounciness = 0.3f;
    body.friction = 0.2f;
    Picture(piece, soccer_art::Piece(team, pnum), {soccer_art::kPieceSize, soccer_art::kPieceSize},
            kPieceOrder);
    auto& script = piece.AddComponent<SoccerPlayerScript>();
    script.SoccerHitParticlePre = Burst("SoccerHitParticle", mp::kGold, 0.36f);
    // All six pieces are built but stay hidden until SoccerBattleScript::Place shows those the
    // player count calls for.
    piece.SetActive(false);
    return piece;
}

void BuildField(engine::Scene& s, MatchScene& m, SoccerBattleScript& game) {
    MakeWorldTable(s, m, soccer_field::kUnitsPerMetre);

    GameObject& field = s.CreateObject("Field");
    Picture(field, soccer_art::Table(), soccer_art::kTableSize, kTableOrder);
    BuildWalls(s, field);
    BuildGoals(s, field, game);

    // SoccerBot finds the ball by this name, so both must change together.
    GameObject& ball = s.CreateObject("soccer_ball", &field);
    ball.layer = kBallLayer;
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.mass = kBallMass;
    rb.linearDrag = kBallDrag;
    rb.angularDrag = 0.8f;
    auto& body = ball.AddComponent<engine::CircleCollider2D>();
    body.radius = soccer_field::kBallRadius;
    body.bounciness = kBallBounce;
    body.friction = 0.2f;
    // Twice the collider's radius, so the ball is drawn as large as the body that bounces.
    Picture(ball, soccer_art::Ball(), {2 * soccer_field::kBallRadius, 2 * soccer_field::kBallRadius},
            kBallOrder);
    ball.AddComponent<SoccerBallScript>();

    hold_steering_scene::PlaceSeats(game.pieceObjects, [&](const char* name, int pnum) -> GameObject& {
        return Piece(s, field, name, pnum);
    });
}

}  // namespace

void BuildSoccerBattleScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    // The script has to exist before the field is built, because the goals keep its address and
    // the seats are placed through its pieceObjects.
    SoccerBattleScript& game = AddMatchGame<SoccerBattleScript>(m, SoccerBattle);
    ShowPoints(m, game);
    BuildField(scene, m, game);
}
