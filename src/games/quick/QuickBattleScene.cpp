#include "games/quick/QuickBattleScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/scene/TimelineAnimation.h"
#include "engine/ui/Graphic.h"
#include "games/quick/QuickBattleArt.h"
#include "games/quick/QuickBattleScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"
#include "match/art/MatchPalette.h"

namespace mp = match_palette;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Ui;

namespace {

// Hands wait in front of their pads, clear of the score labels, and lean towards the drop point at the
// centre of the board. Seat k of a side is its k-th pad from that side's own left.
constexpr float kHandX = 190;
constexpr float kHandY = 260;
constexpr float kHandSize = quick_art::kHandImage;
// The items' places are given close together around the drop point; the parent spreads them to a size
// that reads across the table.
constexpr float kDropScale = 2.5f;
constexpr float kItemSize = 28;
constexpr float kMarkSize = 100;

MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = quick_art::HowToPlay();
    setup.english = {"QUICK BATTLE",
                     {"Tap when items drop in the middle!", "A star scores +1, a bomb costs -2.",
                      "Reach your team's target to win!"}};
    setup.japanese = {
        "クイックバトル",
        {"まん中にアイテムが出たらタップ！", "ほしは+1、ばくだんは-2！", "目標の点数をとったら勝ち！"}};
    return setup;
}

// Where hand i (player i + 1) waits, on the board: Red along the bottom, Blue along the top, Blue's
// seats numbered from Blue's own left.
Vec2 HandHome(int i) {
    const float seatX = (static_cast<float>(i % 3) - 1.f) * kHandX;
    return i < 3 ? Vec2{seatX, -kHandY} : Vec2{-seatX, kHandY};
}

// The mark that pops on a hand that took an item: it springs up over the palm, floats towards the
// middle and fades; the game destroys it later.
engine::Template Mark(bool good) {
    return [good](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = Ui(s, good ? "SpeedPlus" : "SpeedMinus", parent, {0, 10}, {kMarkSize, kMarkSize});
        auto& group = root.AddComponent<engine::CanvasGroup>();
        group.blocksRaycasts = false;
        AddImage(Ui(s, "Badge", &root, {0, 0}, {kMarkSize, kMarkSize}), quick_art::MarkBadge(good));
        AddText(Ui(s, "Text", &root, {0, -2}, {kMarkSize, 70}), good ? "+1" : "-2", 46,
                good ? mp::kWhite : mp::kRedLight, 4);
        auto& anim = root.AddComponent<engine::TimelineAnimation>();
        anim.duration = 1.6f;
        engine::Transform* tr = &root.transform();
        anim.AddTrack({{0, 0.2f, engine::Ease::OutBack}, {0.22f, 1.25f, engine::Ease::OutQuad}, {0.4f, 1}},
                      [tr](float k) {
                          tr->SetLocalScale({k, k, 1});
                      });
        anim.AddTrack({{0.35f, 10, engine::Ease::OutQuad}, {1.5f, 80}}, [tr](float y) {
            engine::Vec3 p = tr->localPosition();
            p.y = y;
            tr->SetLocalPosition(p);
        });
        engine::CanvasGroup* g = &group;
        anim.AddTrack({{0, 1}, {1.05f, 1}, {1.5f, 0}}, [g](float a) { g->alpha = a; });
        return root;
    };
}

void BuildTable(engine::Scene& s, MatchScene& m, QuickBattleScript& game) {
    GameObject& board = *m.boardObj;
    AddImage(Ui(s, "DropMat", &board, {0, 0}, {300, 300}), quick_art::DropMat());
    GameObject& particle = Ui(s, "DropParticle", &board, {0, 0}, {240, 240});
    AddImage(particle, quick_art::DropGlow());
    particle.SetActive(false);
    game.DropParticleObj = &particle;

    GameObject& oya = Ui(s, "DropOya", &board, {0, 0}, {10, 10});
    oya.transform().SetLocalScale({kDropScale, kDropScale, 1});
    game.DropOyaObj = &oya;
    for (size_t k = 0; k < game.DropObj.size(); ++k) {
        GameObject& item = Ui(s, "Drop" + std::to_string(k), &oya, {0, 0}, {kItemSize, kItemSize});
        AddImage(item, quick_art::Star());
        item.SetActive(false);
        game.DropObj[k] = &item;
    }
    game.PreItemSprite = {quick_art::Star(), quick_art::Bomb()};

    // Above the items, so a hand reaching the middle closes over them.
    GameObject& hands = Ui(s, "Hands", &board, {0, 0}, {10, 10});
    for (int i = 0; i < 6; ++i) {
        const int team = i < 3 ? RedTeam : BlueTeam;
        const Vec2 home = HandHome(i);
        // Lean so the fingers point at the drop point; Blue's are Red's turned half a turn.
        const Vec2 redHome = HandHome(i % 3);
        const float lean = std::atan2(-redHome.x, -redHome.y) / engine::kDegToRad;
        GameObject& hand = Ui(s, "Hand" + std::to_string(i + 1), &hands, home, {kHandSize, kHandSize});
        AddImage(hand, quick_art::Hand(team, lean));
        if (team == BlueTeam) hand.transform().SetLocalRotation(180);
        game.HandObj[static_cast<size_t>(i)] = &hand;
    }
    game.PreSpeedPlusObj = Mark(true);
    game.PreSpeedMinusObj = Mark(false);
}

}  // namespace

void BuildQuickBattleScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    QuickBattleScript& game = AddMatchGame<QuickBattleScript>(m, QuickBattle);
    BuildTable(scene, m, game);
    game.ScoreTeamRedNowPoint = m.ScoreTeamRedNowPoint;
    game.ScoreTeamBlueNowPoint = m.ScoreTeamBlueNowPoint;
    game.ScoreTeamRedClearPoint = m.ScoreTeamRedClearPoint;
    game.ScoreTeamBlueClearPoint = m.ScoreTeamBlueClearPoint;
    // The running points are written only on a grab; the targets when the game sets up.
    m.ScoreTeamRedNowPoint->text = "0";
    m.ScoreTeamBlueNowPoint->text = "0";
}
