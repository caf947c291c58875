/*
 * Builds the team select scene: a header with the chosen game's icon and name, six player-count
 * buttons and a back arrow. The game is read from MainManagerScript, where game select stored it.
 * Each count button comes from one table row, which gives its place, its handler and the figures
 * that show how the players are split between the teams. Presses go to one TeamSelectScript, which
 * receives the game list and the fade layer here.
 */
#include <array>
#include <string>

#include "core/services/MainManagerScript.h"
#include "menus/MenuScenes.h"
#include "menus/art/MenuArt.h"
#include "menus/team_select/TeamSelectScript.h"
#include "menus/ui/MenuUi.h"

namespace {

using engine::Vec2;

struct CountButton {
    int count;
    Vec2 pos;
    // The handler passes on its own fixed number, not the row's count, so the two must agree in
    // each row.
    void (TeamSelectScript::*handler)();
    int red;   // Red's players
    int blue;  // Blue's players; 0: the computer plays Blue
};

// Red and blue add up to the count, and Red takes the extra player when it is odd: 5 is 3 against
// 2. A single player faces the computer.
const std::array<CountButton, 6> kCounts = {{
    {1, {-152, 130}, &TeamSelectScript::TouchButton1, 1, 0},
    {2, {152, 130}, &TeamSelectScript::TouchButton2, 1, 1},
    {3, {-152, -132}, &TeamSelectScript::TouchButton3, 2, 1},
    {4, {152, -132}, &TeamSelectScript::TouchButton4, 2, 2},
    {5, {-152, -394}, &TeamSelectScript::TouchButton5, 3, 2},
    {6, {152, -394}, &TeamSelectScript::TouchButton6, 3, 3},
}};

constexpr int kFigureWidth = 26;
constexpr Vec2 kFigureSize{26, 37};
// Equal to the figure's width, so neighbours stand edge to edge.
constexpr float kFigureStep = 26;
constexpr float kFiguresY = -40;

// Red's figures to the left of the middle, Blue's (or the computer) to the right.
void BuildFigures(engine::Scene& scene, engine::GameObject& button, int red, int blue) {
    // The first figure's centre: 12 + 13 = 25 from the middle, which leaves 12 free on either
    // side. Three red figures stand at -25, -51 and -77.
    const float inner = 12 + kFigureSize.x * 0.5f;
    for (int k = 0; k < red; ++k)
        menus::Picture(scene, button, "Red" + std::to_string(k + 1),
                       menus::FigureSprite(RedTeam, kFigureWidth),
                       {-(inner + kFigureStep * static_cast<float>(k)), kFiguresY}, kFigureSize);
    if (blue == 0) {
        menus::Picture(scene, button, "Computer", menus::ComputerFigureSprite(kFigureWidth),
                       {inner, kFiguresY}, kFigureSize);
        return;
    }
    for (int k = 0; k < blue; ++k)
        menus::Picture(scene, button, "Blue" + std::to_string(k + 1),
                       menus::FigureSprite(BlueTeam, kFigureWidth),
                       {inner + kFigureStep * static_cast<float>(k), kFiguresY}, kFigureSize);
}

}  // namespace

void BuildTeamSelectScene(engine::Scene& scene, GameList games) {
    menus::BuildCamera(scene);

    engine::GameObject& manager = scene.CreateObject("TeamSelectManager");
    auto& sc = manager.AddComponent<TeamSelectScript>();
    // The script looks up the scene to load in this list once a count has been chosen.
    sc.games = games;

    engine::GameObject& canvas = menus::BuildCanvas(scene, "Canvas", menus::kMainCanvasOrder);
    menus::BuildBackground(scene, canvas);

    // Which game is being set up, as chosen on game select.
    MainManagerScript* mm = MainManagerScript::Instance();
    // Without a manager the header shows Tap Battle, the same fallback the script uses when it
    // loads the game.
    EN_GAME_MODE mode = mm ? mm->GameMode : TapBattle;
    engine::GameObject& header = menus::Element(scene, &canvas, "Header", {0, 392}, {400, 200});
    // A mode that has no icon leaves the picture out; the name plate is still built.
    if (engine::Sprite icon = menus::GameIconSprite(mode))
        menus::Picture(scene, header, "Icon", icon, {0, 52}, {150, 120});
    engine::GameObject& plate = menus::Picture(scene, header, "NamePlate", menus::PanelSprite(), {0, -40},
                                               {300, 62}, menus::GameColor(mode));
    // Null when no row of the list has this mode; the name is then left empty.
    const GameEntry* game = FindGame(games, mode);
    menus::LanguageLabel(scene, plate, "Name", game ? game->englishName : "", game ? game->japaneseName : "",
                         {0, 3}, {290, 50}, {30, menus::palette::White, 3, menus::palette::TextOutline});
    menus::LanguageLabel(scene, canvas, "Question", "HOW MANY PLAYERS?", "なんにんであそぶ？", {0, 282},
                         {600, 50}, {34, menus::palette::White, 3, menus::palette::TextOutline});

    for (const CountButton& c : kCounts) {
        // Copied out so that the button's callback holds the member pointer itself and no
        // reference to the loop variable.
        auto handler = c.handler;
        engine::Button& b =
            menus::RoundButton(scene, &canvas, "CountButton" + std::to_string(c.count), menus::palette::Gold,
                               c.pos, 240, [&sc, handler] { (sc.*handler)(); });
        menus::Label(scene, b.gameObject(), "Count", std::to_string(c.count), {0, 45}, {160, 120},
                     {100, menus::palette::White, 5, menus::palette::TextOutline});
        BuildFigures(scene, b.gameObject(), c.red, c.blue);
    }

    engine::Button& back = menus::RoundButton(scene, &canvas, "BackButton", menus::palette::Slate, {}, 92,
                                              [&sc] { sc.TouchButtonBack(); });
    // Measured from the top left corner, so the empty position passed above does not matter.
    menus::AnchorToEdge(back.gameObject(), {0, 1}, {62, -62});
    menus::Picture(scene, back.gameObject(), "Icon", menus::BackArrowIconSprite(54), {0, 3});
    // Escape, Backspace or a gamepad's B press the back arrow.
    scene.backTarget = [obj = &back.gameObject()] { return obj; };

    // Must be set before the script's Start, which opens the screen through it without a null
    // check.
    sc.FadeSc = &menus::BuildFadeLayer(scene);
}
