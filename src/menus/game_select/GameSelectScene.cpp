#include <array>
#include <string>

#include "menus/MenuScenes.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/DialogTemplates.h"
#include "menus/game_select/GameSelectScript.h"
#include "menus/ui/MenuUi.h"
#include "menus/ui/PulseScript.h"

namespace {

using engine::Vec2;

struct Card {
    EN_GAME_MODE mode;
    Vec2 pos;
    void (GameSelectScript::*handler)();
};

constexpr Vec2 kCardSize{272, 220};
// Two columns, three rows, in the order of the games.
const std::array<Card, 6> kCards = {{
    {TapBattle, {-146, 290}, &GameSelectScript::TouchButton1},
    {QuickBattle, {146, 290}, &GameSelectScript::TouchButton2},
    {ColorDartsBattle, {-146, 52}, &GameSelectScript::TouchButton3},
    {RaceBattle, {146, 52}, &GameSelectScript::TouchButton6},
    {DomeBattle, {-146, -186}, &GameSelectScript::TouchButton4},
    {SoccerBattle, {146, -186}, &GameSelectScript::TouchButton5},
}};

void BuildCard(engine::Scene& scene, engine::GameObject& canvas, GameSelectScript& sc, const Card& card,
               const GameEntry& game) {
    auto handler = card.handler;
    engine::Button& button = menus::ButtonElement(
        scene, &canvas, std::string("GameButton_") + game.reportName, menus::PanelSprite(),
        menus::palette::Neutral, card.pos, kCardSize, [&sc, handler] { (sc.*handler)(); });
    engine::GameObject& obj = button.gameObject();
    menus::Picture(scene, obj, "Icon", menus::GameIconSprite(card.mode), {0, 32}, {150, 120});
    engine::GameObject& plate = menus::Picture(scene, obj, "NamePlate", menus::PanelSprite(), {0, -66},
                                               {248, 62}, menus::GameColor(card.mode));
    menus::LanguageLabel(scene, plate, "Name", game.englishName, game.japaneseName, {0, 3}, {240, 50},
                         {26, menus::palette::White, 3, menus::palette::TextOutline});
}

}  // namespace

void BuildGameSelectScene(engine::Scene& scene, GameList games) {
    menus::BuildCamera(scene);

    engine::GameObject& manager = scene.CreateObject("GameSelectManager");
    auto& sc = manager.AddComponent<GameSelectScript>();

    engine::GameObject& canvas = menus::BuildCanvas(scene, "Canvas", menus::kMainCanvasOrder);
    menus::BuildBackground(scene, canvas);

    engine::GameObject& header = menus::Element(scene, &canvas, "Header", {0, 0}, {300, 64});
    menus::AnchorToEdge(header, {0.5f, 1}, {0, -62});
    menus::Label(scene, header, "Tap", "TAP", {-84, 0}, {150, 64},
                 {48, menus::palette::Red, 4, menus::palette::White});
    menus::Label(scene, header, "Party", "PARTY", {66, 0}, {200, 64},
                 {48, menus::palette::Blue, 4, menus::palette::White});

    for (const Card& card : kCards)
        if (const GameEntry* game = FindGame(games, card.mode)) BuildCard(scene, canvas, sc, card, *game);

    engine::Button& random =
        menus::ButtonElement(scene, &canvas, "RandomButton", menus::PanelSprite(), menus::palette::Gold,
                             {0, -378}, {564, 112}, [&sc] { sc.TouchButton7(); });
    menus::Picture(scene, random.gameObject(), "Dice", menus::DiceIconSprite(), {-196, 4});
    menus::Label(scene, random.gameObject(), "Label", "RANDOM", {24, 4}, {340, 80},
                 {50, menus::palette::White, 4, menus::palette::TextOutline});

    engine::GameObject& arrow =
        menus::Picture(scene, canvas, "TutorialArrow", menus::TutorialArrowSprite(64), {-146, 444});
    arrow.AddComponent<PulseScript>();
    arrow.SetActive(false);
    sc.TutorialArrowObj = &arrow;

    engine::Button& gear = menus::RoundButton(scene, &canvas, "MenuButton", menus::palette::Slate, {}, 92,
                                              [&sc] { sc.MenuView(); });
    menus::AnchorToEdge(gear.gameObject(), {1, 1}, {-62, -62});
    menus::Picture(scene, gear.gameObject(), "Icon", menus::GearIconSprite(54), {0, 3});

    engine::Button& apps = menus::RoundButton(scene, &canvas, "SpecialButton", engine::Color::Hex(0xF29B1D),
                                              {}, 84, [&sc] { sc.SpecialButtonOn(); });
    menus::AnchorToEdge(apps.gameObject(), {0, 0}, {64, 66});
    menus::Picture(scene, apps.gameObject(), "Icon", menus::AppsIconSprite(48), {0, 3});

    engine::Button& line = menus::RoundButton(scene, &canvas, "LineButton", menus::palette::Chat, {}, 84,
                                              [&sc] { sc.LineButtonOn(); });
    menus::AnchorToEdge(line.gameObject(), {1, 0}, {-64, 66});
    menus::Picture(scene, line.gameObject(), "Icon", menus::ChatIconSprite(52), {0, 3});
    sc.LineBtnObj = &line.gameObject();

    sc.DialogCanvasObj = &menus::BuildCanvas(scene, "DialogCanvas", menus::kDialogCanvasOrder);
    sc.PreSettingDialog = SettingDialogTemplate();
    sc.PreLineDialog = LineDialogTemplate();
    // Escape, Backspace or a gamepad's B close an open dialog with its close button; game select itself
    // is the first menu, with nothing behind it.
    scene.backTarget = [&scene] { return scene.Find("CloseButton"); };

    sc.FadeSc = &menus::BuildFadeLayer(scene);
}
