/*
 * Builds the match scene and fills in what the game script needs: the rows, their tiles and the
 * templates for its effects. The tiles are made once, while the streak, shine and break are stored
 * as functions that build a fresh object each time the script instantiates them. Row positions,
 * sizes and effect times here have to agree with the constants in TapBattleScript.cpp. Arrays with
 * one entry per team are indexed by EN_TEAM, Red first.
 */
#include "games/tap/TapBattleScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/tap/TapBattleArt.h"
#include "games/tap/TapBattleLineScript.h"
#include "games/tap/TapBattleScorePanel.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"
#include "match/art/MatchPalette.h"
#include "match/dialog/DialogScript.h"

namespace mp = match_palette;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::Ui;

namespace {

// The board in its own frame: rows 62 apart around the centre, seven tiles 84 apart; shrunk on screen
// to fit between the two rows of pads and clear of the pause button.
constexpr float kBoardScale = 0.78f;
// A tile's body is 76 wide, so a pitch of 84 leaves gaps of 8. The images are 92 wide and overlap
// by 8, but only in their glow margins.
constexpr float kTilePitch = 84;

MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = tap_art::HowToPlay();
    setup.english = {"TAP BATTLE",
                     {"Tap your pad as fast as you can!", "Enough taps and your team takes a row.",
                      "Push your colour to the far edge to win!"}};
    setup.japanese = {"タップバトル",
                      {"パッドをどんどんタップしよう！", "タップがたまると1列すすむよ。",
                       "相手のはしまで色をぬったら勝ち！"}};
    return setup;
}

// The pivot fractions are 10 / 80 = 0.125 from the bottom for Blue and 1 - 0.125 = 0.875 for Red.
// Moving the object therefore moves the bright edge, and the effects placed at its origin appear
// on that edge. A change to the streak picture's margin needs new fractions.
engine::Template LightLine(int team) {
    return [team](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& line =
            Ui(s, team == BlueTeam ? "LightLineBlue" : "LightLineRed", parent, {0, 0}, {600, 80});
        // The object sits on the streak's bright leading edge, 10 units in from the picture's edge.
        line.rectTransform()->SetPivot({0.5f, team == BlueTeam ? 0.125f : 0.875f});
        AddImage(line, tap_art::LightLine(team));
        return line;
    };
}

// The tweens start as the object is built and last at most 0.5 seconds, the time lightmove waits
// before it destroys the effect.
engine::Template Shine(int team) {
    return [team](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = Ui(s, "Shine", parent, {0, 0}, {10, 10});
        GameObject& flash = Ui(s, "Flash", &root, {0, 0}, {220, 220});
        auto& flashImg = AddImage(flash, tap_art::Flash(), mp::TeamLight(team));
        flash.transform().SetLocalScale({0.3f, 0.3f, 1});
        engine::Tween::Scale(flash, {1.8f, 1.2f, 1}, 0.35f).SetEase(engine::Ease::OutCubic);
        engine::Tween::Fade(flashImg, 0, 0.5f);
        for (int k = 0; k < 10; ++k) {
            GameObject& spark = Ui(s, "Spark", &root, {0, 0}, {30, 30});
            auto& img = AddImage(spark, tap_art::Spark(), k % 2 ? mp::kWhite : mp::TeamLight(team));
            // Ten sparks spread evenly from -279 to 279, inside the 600-wide row. Their heights
            // cycle through -34, 0 and 34, shifted by 14 in the direction the team is pushing.
            const float x = (static_cast<float>(k) - 4.5f) * 62.f;
            const float y = (k % 3 - 1) * 34.f + (team == BlueTeam ? -14.f : 14.f);
            engine::Tween::LocalMove(spark, {x, y, 0}, 0.45f).SetEase(engine::Ease::OutCubic);
            engine::Tween::Fade(img, 0, 0.5f);
        }
        return root;
    };
}

engine::Template Break(int team) {
    return [team](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = Ui(s, "Break", parent, {0, 0}, {10, 10});
        for (int k = 0; k < 12; ++k) {
            GameObject& shard = Ui(s, "Shard", &root, {0, 0}, {18, 9});
            auto& img = AddImage(shard, tap_art::Shard(), k % 3 ? mp::TeamColor(team) : mp::TeamLight(team));
            // One shard every 30 degrees, with the reach cycling through 70, 92, 114 and 136 so
            // the burst looks ragged. The factors 1.8 and 0.6 flatten it along the row: shard 0
            // ends at x = 126, shard 3 at y = 81.6.
            const float a = static_cast<float>(k) * 30.f * engine::kDegToRad;
            const float r = 70.f + static_cast<float>(k % 4) * 22.f;
            engine::Tween::LocalMove(shard, {std::cos(a) * r * 1.8f, std::sin(a) * r * 0.6f, 0}, 0.5f)
                .SetEase(engine::Ease::OutCubic);
            // The lambdas keep this raw pointer and use it on later frames, so it is good only
            // while the shard exists. Odd and even shards turn opposite ways.
            engine::Transform* tr = &shard.transform();
            engine::Tween::To(
                &shard, [tr] { return tr->localRotation(); }, [tr](float v) { tr->SetLocalRotation(v); },
                static_cast<float>(k % 2 ? 240 : -240), 0.5f);
            engine::Tween::Fade(img, 0, 0.5f);
        }
        return root;
    };
}

// Row 0 is Red's edge at the bottom and row 14 Blue's at the top, the numbering the fronts in
// TapBattleScript count in.
void BuildBoard(engine::Scene& s, MatchScene& m, TapBattleScript& game) {
    GameObject& board = Ui(s, "TileObj", m.boardObj, {0, 0}, {600, 940});
    board.transform().SetLocalScale({kBoardScale, kBoardScale, 1});
    AddImage(Ui(s, "Frame", &board, {0, 0}, {612, 954}), tap_art::BoardFrame());
    game.TileObj = &board;
    const std::array<engine::Sprite, 2> owned{tap_art::Tile(RedTeam), tap_art::Tile(BlueTeam)};
    for (int row = 0; row < TapBattleScript::kRows; ++row) {
        // Row centres run from -434 through 0 at row 7 to 434. AddLineLightUp works out the same
        // heights from its own constants, so a new pitch or offset must be changed in both places
        // or the streaks miss their rows.
        GameObject& line = Ui(s, "Line" + std::to_string(row), &board,
                              {0, -434.f + 62.f * static_cast<float>(row)}, {600, 62});
        auto& script = line.AddComponent<TapBattleLineScript>();
        script.image = owned;
        // Each side starts out holding its own edge row.
        const engine::Sprite start =
            row == 0 ? owned[RedTeam]
                     : (row == TapBattleScript::kRows - 1 ? owned[BlueTeam] : tap_art::Tile(-1));
        // Offsets run from -252 to 252, with tile 3 at 0, where the light-up sweep begins.
        for (int j = 0; j < 7; ++j) {
            GameObject& tile =
                Ui(s, "Tile" + std::to_string(j), &line, {(static_cast<float>(j) - 3.f) * kTilePitch, 0},
                   {tap_art::kTileImageW, tap_art::kTileImageH});
            script.TileList[static_cast<size_t>(j)] = &AddImage(tile, start);
        }
        game.LineList[static_cast<size_t>(row)] = &line;
    }
    // The order matters: the script picks a streak and a shine by the scoring team, and a break by
    // the other one.
    game.LightLineObj = {LightLine(RedTeam), LightLine(BlueTeam)};
    game.LightParticlePre = {Shine(RedTeam), Shine(BlueTeam)};
    game.BreakParticlePre = {Break(RedTeam), Break(BlueTeam)};
}

}  // namespace

// The shared scene comes first because it supplies the board's parent and the dialog. The panel
// needs its game pointer before it is shown, as its OnEnable does nothing without one.
void BuildTapBattleScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    TapBattleScript& game = AddMatchGame<TapBattleScript>(m, TapBattle);
    BuildBoard(scene, m, game);
    // Tap Battle keeps no running score: its rows are the score. The result panel shows the rows held.
    m.scoreLabelsObj->SetActive(false);
    auto& panel = m.dialog->ScoreObj->AddComponent<TapBattleScorePanel>();
    panel.game = &game;
    panel.redText = m.dialog->RedScoreText;
    panel.blueText = m.dialog->BlueScoreText;
}
