/*
 * Assembles the dome game's scene: the physics world, the shared match objects, the game script
 * and then the table with its walls, goals and paddles. Shapes come from dome_table and pictures
 * from dome_art, both placed at Red's end and carried to Blue's by AtEnd. Balls and hit sparks are
 * not created here but handed over as templates, functions that build a new object at each call.
 * The scripts get their links to each other and to their effects while the objects are built, so
 * the game script has to exist before the table.
 */
#include "games/dome/DomeBattleScene.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RevoluteJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/tween/Tween.h"
#include "games/dome/DomeBattleArt.h"
#include "games/dome/DomeBattleScript.h"
#include "games/dome/DomeFripperScript.h"
#include "games/dome/DomeGoalScript.h"
#include "games/dome/DomeKabeScript.h"
#include "games/dome/DomeSparkleScript.h"
#include "games/dome/DomeTable.h"
#include "games/dome/DomeTamaScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"
#include "match/art/MatchPalette.h"

namespace mp = match_palette;
namespace dt = dome_table;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Ui;

namespace {

// Scene values of the table's physics. A ball weighs 1, so the per-step push of 0.1 is an acceleration
// of 5 units/s^2 towards the nearer end; its drag holds it under about 10 units/s.
constexpr float kBallMass = 1;
// Top speed under a steady push is the push divided by the drag, 5 / 0.5 = 10, so halving this
// value doubles it.
constexpr float kBallDrag = 0.5f;
constexpr float kBallBounce = 0.35f;
constexpr float kWallBounce = 0.5f;
// A paddle is heavier than a ball so that it carries the ball with it. Its joint's motor pulls it back
// down against the lower limit with far less torque than a held pad raises it.
constexpr float kPaddleMass = 4;
constexpr float kTorqueForce = 220;
constexpr float kReturnTorque = 30;
constexpr float kReturnSpeed = 720;

// Layer 3 gives 8. The layer must lie between 0 and 15, since a higher bit is lost in the 16-bit
// result and the mask would then match nothing.
constexpr uint16_t Bit(int layer) { return static_cast<uint16_t>(1u << layer); }

// Sprite orders of the world pictures, bottom first.
constexpr int kTableOrder = 0;
constexpr int kBallOrder = 2;
constexpr int kSparkleOrder = 3;
// Above the balls and their sparkle, so a ball that touches a paddle is drawn beneath it.
constexpr int kPaddleOrder = 4;
constexpr int kFlashOrder = 5;
constexpr int kSparkOrder = 6;

// The points and the winning score are plain text here, so a change to the rules must be carried
// into both languages by hand.
MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = dome_art::HowToPlay();
    setup.english = {"DOME BATTLE",
                     {"Hold your pad to raise your flippers!", "Knock the balls back to the other side.",
                      "Gold balls score 2. First to 8 wins!"}};
    setup.japanese = {"ドームバトル",
                      {"パッドをおすとフリッパーが上がるよ！", "ボールを相手のゴールへはじき返そう。",
                       "金のボールは2点。先に8点で勝ち！"}};
    return setup;
}

// The size is in world units, whatever the picture's pixel size. The renderer is returned so that
// callers can tint it or give a script a pointer to it.
engine::SpriteRenderer& AddSprite(GameObject& o, engine::Sprite sprite, Vec2 size, int order) {
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.size = size;
    sr.sortingOrder = order;
    return sr;
}

engine::Template Tama(bool rare) {
    // rare is captured by value because the template is called long after Tama has returned.
    return [rare](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& ball = s.CreateObject(rare ? "DomeTamaRareObj" : "DomeTamaNormalObj", parent);
        // The masks of the paddles and goals name this layer, so a ball left on another one would
        // pass through the paddles and never score.
        ball.layer = dt::kBallLayer;
        AddSprite(ball, dome_art::Ball(rare), {dome_art::kBallPictureSize, dome_art::kBallPictureSize},
                  kBallOrder);
        auto& rb = ball.AddComponent<engine::Rigidbody2D>();
        rb.mass = kBallMass;
        rb.linearDrag = kBallDrag;
        // Its highlight stays where the light is; the ball slides rather than rolls.
        rb.freezeRotation = true;
        auto& circle = ball.AddComponent<engine::CircleCollider2D>();
        circle.radius = dt::kBallRadius;
        circle.bounciness = kBallBounce;
        circle.friction = 0.1f;
        ball.AddComponent<DomeTamaScript>();
        if (rare) {
            // The star is a child so that it travels with the ball, while its script sits on the
            // ball itself and reaches the star through the renderer's pointer.
            GameObject& sparkle = s.CreateObject("Sparkle", &ball);
            sparkle.transform().SetLocalPosition({0.07f, 0.08f, 0});
            auto& sparkleScript = ball.AddComponent<DomeSparkleScript>();
            sparkleScript.star = &AddSprite(sparkle, dome_art::Star(), {0.3f, 0.3f}, kSparkleOrder);
        }
        return ball;
    };
}

// Makes a burst of six sparks that starts moving as soon as the template is called, with no
// separate call to play it.
engine::Template HitParticle(bool rare) {
    return [rare](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = s.CreateObject(rare ? "HitParticleRare" : "HitParticle", parent);
        constexpr int kSparks = 6;
        for (int k = 0; k < kSparks; ++k) {
            GameObject& spark = s.CreateObject("Spark", &root);
            auto& sr = AddSprite(spark, dome_art::Spark(), {0.14f, 0.14f}, kSparkOrder);
            sr.color = rare ? mp::kGold : mp::kNeutral;
            // The half step puts the sparks at 30, 90, 150, 210, 270 and 330 degrees, even all
            // round.
            const float a = (static_cast<float>(k) + 0.5f) * (360.f / kSparks) * engine::kDegToRad;
            const float reach = rare ? 0.34f : 0.24f;
            engine::Tween::LocalMove(spark, {std::cos(a) * reach, std::sin(a) * reach, 0}, 0.3f)
                .SetEase(engine::Ease::OutCubic);
            // The tween's functions outlive this loop pass, so they copy a pointer to the
            // renderer, which must stay alive while the fade runs. The fade lasts 0.4 seconds
            // against 0.3 for the move, so a spark comes to rest before it vanishes.
            engine::SpriteRenderer* srp = &sr;
            engine::Tween::To(
                &spark, [srp] { return srp->color.a; }, [srp](float v) { srp->color.a = v; }, 0, 0.4f);
        }
        return root;
    };
}

// The glow and the points over a goal mouth, facing the side the goal credits.
GameObject& GoalAnime(engine::Scene& s, MatchScene& m, int credited, int end, bool rare) {
    // The middle of the mouth's depth in world units, scaled below to canvas units. The table
    // picture uses the same point for the team marks.
    const Vec2 at = dt::AtEnd(end, {0, (dt::kGoalLineY - dt::kInnerHalfLength) * 0.5f});
    GameObject& anime = Ui(s, rare ? "GoalAnimeRare" : "GoalAnime", m.boardObj,
                           {at.x * dome_art::kPixelsPerUnit, at.y * dome_art::kPixelsPerUnit}, {480, 120});
    if (credited == BlueTeam) anime.transform().SetLocalRotation(180);
    const engine::Color tint = rare ? mp::kGold : mp::TeamLight(credited);
    auto& glow = AddImage(Ui(s, "Glow", &anime, {0, 0}, {480, 120}), dome_art::GoalGlow(), tint);
    GameObject& pointObj = Ui(s, "Point", &anime, {0, 0}, {160, 90});
    auto& point = AddText(pointObj, rare ? "+2" : "+1", 64, tint, 4);
    auto& timeline = anime.AddComponent<engine::TimelineAnimation>();
    timeline.duration = 1.6f;
    // The tracks run after this function has returned, so they hold pointers to the components and
    // not to the local references.
    engine::Image* g = &glow;
    // The glow is gone by 1.2 seconds, while the points hold full strength until 1.1 and fade out
    // at 1.6, the end of the timeline.
    timeline.AddTrack({{0, 0}, {0.08f, 1}, {0.5f, 0.8f}, {1.2f, 0}}, [g](float a) { g->color.a = a; });
    engine::Text* t = &point;
    timeline.AddTrack({{0, 0}, {0.06f, 1}, {1.1f, 1}, {1.6f, 0}}, [t](float a) { t->color.a = a; });
    engine::Transform* tr = &pointObj.transform();
    timeline.AddTrack({{0, 0.3f, engine::Ease::OutBack}, {0.35f, 1.f}}, [tr](float k) {
        tr->SetLocalScale({k, k, 1});
    });
    // Built hidden; the goal's script receives the pointer in goalAnime.
    anime.SetActive(false);
    return anime;
}

void BuildWalls(engine::Scene& s, GameObject& table) {
    // The plain burst is entry 0 and the gold one entry 1, the same order as goalAnime. Each wall
    // object gets its own copy of the pair.
    const std::array<engine::Template, 2> sparks{HitParticle(false), HitParticle(true)};
    auto wallObject = [&](const std::string& name) -> GameObject& {
        GameObject& o = s.CreateObject(name, &table);
        o.layer = dt::kWallLayer;
        o.AddComponent<DomeKabeScript>().HitParticlePre = sparks;
        return o;
    };
    GameObject& kabe = wallObject("Kabe");
    // An edge collider is a hollow line, so the balls can move about inside it, where a filled
    // polygon would treat them as overlapping. loop joins the last point to the first and closes
    // the gap there.
    auto& edge = kabe.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints(dt::WallOutline());
    edge.loop = true;
    edge.bounciness = kWallBounce;
    edge.friction = 0.1f;
    int n = 0;
    for (int end = 0; end < 2; ++end) {
        for (float x : dt::kPostX) {
            GameObject& post = wallObject("KabePost" + std::to_string(++n));
            auto& poly = post.AddComponent<engine::PolygonCollider2D>();
            std::vector<Vec2> outline;
            // The post object stays at the table's origin, so its points are moved to the right
            // end one by one and not by a transform.
            for (Vec2 p : dt::PostOutline(x)) outline.push_back(dt::AtEnd(end, p));
            poly.SetPoints(std::move(outline));
            poly.bounciness = kWallBounce;
            poly.friction = 0.1f;
        }
    }
}

void BuildGoals(engine::Scene& s, MatchScene& m, GameObject& table, DomeBattleScript& game) {
    for (int end = 0; end < 2; ++end) {
        // The goal at a team's own end credits the other team.
        const int credited = end == RedTeam ? BlueTeam : RedTeam;
        GameObject& goal = s.CreateObject(end == RedTeam ? "GoalRedEnd" : "GoalBlueEnd", &table);
        goal.layer = dt::kGoalLayer;
        const float depth = 0.5f;
        // The centre lies half the depth behind the goal line, 0.25 units, which puts the box's
        // front edge exactly on the line.
        const Vec2 centre = dt::AtEnd(end, {0, dt::kGoalLineY - depth * 0.5f});
        goal.transform().SetLocalPosition({centre.x, centre.y, 0});
        auto& box = goal.AddComponent<engine::BoxCollider2D>();
        box.size = {dt::kInnerHalfWidth * 2, depth};
        // A trigger reports the ball without stopping it, so the ball can roll on into the mouth.
        box.isTrigger = true;
        box.collisionMask = Bit(dt::kBallLayer);
        auto& script = goal.AddComponent<DomeGoalScript>();
        script.DomeBattleSc = &game;
        script.Team = static_cast<EN_TEAM>(credited);
        // Entry 0 is the plain animation and entry 1 the gold one. Both are built once for each
        // goal and reused.
        script.goalAnime = {&GoalAnime(s, m, credited, end, false), &GoalAnime(s, m, credited, end, true)};
    }
}

GameObject& Paddle(engine::Scene& s, GameObject& table, int pair, bool left) {
    // Pairs 1 to 3 belong to Red and 4 to 6 to Blue.
    const int team = pair > 3 ? BlueTeam : RedTeam;
    const float cx = dt::kPairCentreX[static_cast<size_t>(dt::SlotOfPair(pair))];
    // The two pivots stand on the outer sides of the pair's centre, so the tips reach towards each
    // other and leave the gap between them.
    const Vec2 pivot =
        dt::AtEnd(team, {left ? cx - dt::kPivotOffset : cx + dt::kPivotOffset, dt::kPivotLineY});
    GameObject& paddle = s.CreateObject("Frip" + std::to_string(pair) + (left ? "L" : "R"), &table);
    paddle.layer = dt::kPaddleLayer;
    paddle.transform().SetLocalPosition({pivot.x, pivot.y, 0});
    // The slope drops each tip towards its own goal: a left paddle reaches right and turns
    // clockwise, a right one reaches left and turns the other way. Blue's half turn is added on
    // top so that its paddles face the centre too.
    paddle.transform().SetLocalRotation((left ? -dt::kRestSlope : dt::kRestSlope) +
                                        (team == BlueTeam ? 180.f : 0.f));
    // The scene paints every pair for player 1 or player 6; the game repaints those that have a player
    // of their own.
    const int owner = team == BlueTeam ? 5 : 0;
    AddSprite(paddle, dome_art::Paddle(owner, left), dome_art::kPaddleSize, kPaddleOrder);
    auto& rb = paddle.AddComponent<engine::Rigidbody2D>();
    rb.mass = kPaddleMass;
    rb.angularDrag = 0;
    // Limited to balls so that a paddle does not catch on the walls, the posts or its partner as
    // it swings.
    rb.collisionMask = Bit(dt::kBallLayer);
    auto& poly = paddle.AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints(dt::PaddleOutline(left));
    poly.bounciness = 0.2f;
    poly.friction = 0.2f;
    // Raised is counter-clockwise for a left paddle and clockwise for a right one, in its own frame.
    auto& joint = paddle.AddComponent<engine::RevoluteJoint2D>();
    joint.useLimits = true;
    // Angle 0 is the resting pose and the swing lies to one side of it. A right paddle swings
    // through negative angles, so its range is -kSwing to 0, which keeps the lower limit below the
    // upper.
    joint.lowerAngle = left ? 0 : -dt::kSwing;
    joint.upperAngle = left ? dt::kSwing : 0;
    joint.useMotor = true;
    // The motor turns against the raising direction and stays on, so whatever lifts the paddle has
    // to overcome kReturnTorque, and the paddle falls back once that push ends.
    joint.motorSpeed = left ? -kReturnSpeed : kReturnSpeed;
    joint.maxMotorTorque = kReturnTorque;

    // As a child at the paddle's origin, the flash shares its pivot and turns with it.
    GameObject& flash = s.CreateObject("FripperAnime", &paddle);
    AddSprite(flash, dome_art::PaddleFlash(left), dome_art::kPaddleFlashSize, kFlashOrder);
    flash.SetActive(false);
    paddle.AddComponent<DomeFripperScript>().FripperAnime = &flash;
    return paddle;
}

void BuildTable(engine::Scene& s, MatchScene& m, DomeBattleScript& game) {
    GameObject& table = s.CreateObject("DomeTable");
    AddSprite(s.CreateObject("TableImage", &table), dome_art::Table(), dome_art::kTableSize, kTableOrder);
    BuildWalls(s, table);
    BuildGoals(s, m, table, game);
    for (int pair = 1; pair <= 6; ++pair)
        game.FripObj(pair) = {&Paddle(s, table, pair, true), &Paddle(s, table, pair, false)};
    // Holds both sides of all six players' paddles, so that a pair can be repainted by swapping
    // its sprite. Entry k belongs to player k + 1.
    for (size_t k = 0; k < 6; ++k) {
        game.FripLImagePre[k] = dome_art::Paddle(static_cast<int>(k), true);
        game.FripRImagePre[k] = dome_art::Paddle(static_cast<int>(k), false);
    }
    // The script keeps the templates and makes balls from them during play; the scene starts with
    // none on the table.
    game.TamaNormalObjPre = Tama(false);
    game.TamaRareObjPre = Tama(true);
    game.torqueForce = kTorqueForce;
}

}  // namespace

void BuildDomeBattleScene(engine::Scene& scene) {
    // The physics world goes in first, ahead of the bodies, colliders and joints that BuildTable
    // adds.
    scene.AddSystem<engine::PhysicsWorld>(dt::kUnitsPerMetre);
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    // The table is drawn in the world, under every canvas: the game canvas keeps only the score labels.
    for (const char* name : {"Background", "PlayArea"})
        if (GameObject* o = m.Canvas->Child(name)) o->SetActive(false);
    DomeBattleScript& game = AddMatchGame<DomeBattleScript>(m, DomeBattle);
    game.ScoreTeamRedNowPoint = m.ScoreTeamRedNowPoint;
    game.ScoreTeamBlueNowPoint = m.ScoreTeamBlueNowPoint;
    game.ScoreTeamRedClearPoint = m.ScoreTeamRedClearPoint;
    game.ScoreTeamBlueClearPoint = m.ScoreTeamBlueClearPoint;
    // The labels show a score before the first goal; either pointer may be null and is then
    // skipped.
    for (engine::Text* now : {m.ScoreTeamRedNowPoint, m.ScoreTeamBlueNowPoint})
        if (now) now->text = "0";
    // Comes last because it needs the board from m for the goal animations and the game script for
    // the goals, paddles and templates.
    BuildTable(scene, m, game);
}
