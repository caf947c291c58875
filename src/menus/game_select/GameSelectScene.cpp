/*
 * Builds the game select scene and wires its controls to one GameSelectScript on the manager
 * object. The catalog is turned into a list of cards, the six first games ahead of the others; the
 * length of that list sets the scale and lower edge of the grid, and the random and cup buttons
 * are placed from that edge. On the way the builder hands the script what its Start and its button
 * handlers rely on: the game lists, the arrow, the dialog canvas and templates, and the fade
 * layer.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/MenuScenes.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/DialogTemplates.h"
#include "menus/game_select/GameSelectScript.h"
#include "menus/ui/MenuUi.h"
#include "menus/ui/PulseScript.h"

namespace {

using engine::Vec2;

// The six first games keep the buttons they have always had; a game added later takes its own.
struct Card {
    EN_GAME_MODE mode;
    // A member pointer, as the table exists before any script does; the scene builder binds it to
    // its own script.
    void (GameSelectScript::*handler)();
};

constexpr Vec2 kCardSize{272, 220};
constexpr float kCardGap = 18;  // between rows; columns are a little further apart
constexpr float kColumnGap = 20;
// The band the cards fill: three rows at full size, or more rows a little smaller, all alike.
constexpr float kCardsTop = 400;
// 400 - 3 * 220 - 2 * 18 = -296.
constexpr float kThreeRowsBottom = kCardsTop - 3 * kCardSize.y - 2 * kCardGap;
constexpr float kMoreRowsBottom = kThreeRowsBottom - 6;
constexpr float kRandomBelowCards = 82;  // from the band's bottom to the random card's centre
// Sets the order on screen, which is not the order of the handler numbers: Race stands fourth but
// calls TouchButton6. The random draw goes by handler number, so moving a row here leaves the draw
// unchanged.
const std::array<Card, 6> kFirstCards = {{
    {TapBattle, &GameSelectScript::TouchButton1},
    {QuickBattle, &GameSelectScript::TouchButton2},
    {ColorDartsBattle, &GameSelectScript::TouchButton3},
    {RaceBattle, &GameSelectScript::TouchButton6},
    {DomeBattle, &GameSelectScript::TouchButton4},
    {SoccerBattle, &GameSelectScript::TouchButton5},
}};

// Two columns in the order of the cards; the rows follow the number of games.
struct CardLayout {
    float scale = 1;
    float bottom = kThreeRowsBottom;
    // Gives a card's centre; even indexes go left, odd ones right. At full size index 3 is in row
    // 1, so x = (272 + 20) / 2 = 146 and y = 400 - 110 - 238 = 52.
    Vec2 Place(size_t index) const {
        const float w = kCardSize.x * scale, h = kCardSize.y * scale;
        const float x = (w + kColumnGap) / 2;
        const float row = static_cast<float>(index / 2);
        return {index % 2 == 0 ? -x : x, kCardsTop - h / 2 - row * (h + kCardGap)};
    }
};

// Up to six cards keep full size. Beyond that the scale is solved so that the rows and the
// unscaled gaps between them exactly fill the band: 7 cards make 4 rows, and (400 + 302 - 3 * 18)
// / (4 * 220) is about 0.74.
CardLayout LayoutFor(size_t cards) {
    // Rounds up, so an odd last card gets a row of its own.
    const size_t rows = (cards + 1) / 2;
    CardLayout l;
    if (rows <= 3) return l;
    l.bottom = kMoreRowsBottom;
    const float n = static_cast<float>(rows);
    l.scale = (kCardsTop - l.bottom - (n - 1) * kCardGap) / (n * kCardSize.y);
    return l;
}

void BuildCard(engine::Scene& scene, engine::GameObject& canvas, std::function<void()> onTap, Vec2 pos,
               float scale, const GameEntry& game) {
    engine::Button& button =
        menus::ButtonElement(scene, &canvas, std::string("GameButton_") + game.reportName,
                             menus::PanelSprite(), menus::palette::Neutral, pos, kCardSize, std::move(onTap));
    engine::GameObject& obj = button.gameObject();
    // The card is laid out at full size and shrunk as a whole, so the offsets and sizes of its
    // children below need no scaling of their own.
    obj.transform().SetLocalScale({scale, scale, 1});
    menus::Picture(scene, obj, "Icon", menus::GameIconSprite(game.mode), {0, 32}, {150, 120});
    engine::GameObject& plate = menus::Picture(scene, obj, "NamePlate", menus::PanelSprite(), {0, -66},
                                               {248, 62}, menus::GameColor(game.mode));
    menus::LanguageLabel(scene, plate, "Name", game.englishName, game.japaneseName, {0, 3}, {240, 50},
                         {26, menus::palette::White, 3, menus::palette::TextOutline});
}

}  // namespace

void BuildGameSelectScene(engine::Scene& scene, GameList games) {
    menus::BuildCamera(scene);

    // The dialogs find game select by this name, so it must stay equal to kGameSelectManagerName.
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

    // The first six in their places, then every further game of the catalog in its order.
    std::vector<std::pair<const GameEntry*, std::function<void()>>> cards;
    // A first game that the catalog lacks gets no card, and the later cards move up to fill its
    // place.
    for (const Card& card : kFirstCards)
        if (const GameEntry* game = FindGame(games, card.mode))
            cards.emplace_back(game, [&sc, handler = card.handler] { (sc.*handler)(); });
    for (const GameEntry& game : games) {
        // Games already placed by the loop above are skipped here, so they do not appear twice.
        const bool first = std::any_of(kFirstCards.begin(), kFirstCards.end(),
                                       [&game](const Card& c) { return c.mode == game.mode; });
        if (first) continue;
        // Filled in card order. The random draw uses this list for values from 6 up: with two
        // further games a draw of 7.4 picks MoreGames[1].
        sc.MoreGames.push_back(game.mode);
        cards.emplace_back(&game, [&sc, mode = game.mode] { sc.TouchGame(mode); });
    }
    // Needs the full list of cards, since their number decides the scale for all of them.
    const CardLayout layout = LayoutFor(cards.size());
    for (size_t i = 0; i < cards.size(); ++i)
        BuildCard(scene, canvas, cards[i].second, layout.Place(i), layout.scale, *cards[i].first);

    // Placed from the grid's lower edge: with three rows its centre is at -296 - 82 = -378.
    engine::Button& random = menus::ButtonElement(
        scene, &canvas, "RandomButton", menus::PanelSprite(), menus::palette::Gold,
        {-104, layout.bottom - kRandomBelowCards}, {356, 112}, [&sc] { sc.TouchButton7(); });
    menus::Picture(scene, random.gameObject(), "Dice", menus::DiceIconSprite(), {-116, 4});
    menus::Label(scene, random.gameObject(), "Label", "RANDOM", {42, 4}, {236, 80},
                 {42, menus::palette::White, 4, menus::palette::TextOutline});
    // The cup beside RANDOM, in its style: every game once, first team to a majority of wins.
    sc.games = games;
    engine::Button& cup = menus::ButtonElement(scene, &canvas, "CupButton", menus::PanelSprite(),
                                               menus::palette::Gold, {186, layout.bottom - kRandomBelowCards},
                                               {192, 112}, [&sc] { sc.TouchCupButton(); });
    menus::Picture(scene, cup.gameObject(), "Trophy", menus::TrophyIconSprite(), {-56, 4}, {68, 68});
    menus::LanguageLabel(scene, cup.gameObject(), "Label", "CUP", "カップ", {28, 4}, {116, 70},
                         {30, menus::palette::White, 4, menus::palette::TextOutline});

    // Sits 44 above the top edge of the first card, whatever the scale: at full size y = 290 + 110
    // + 44 = 444.
    engine::GameObject& arrow =
        menus::Picture(scene, canvas, "TutorialArrow", menus::TutorialArrowSprite(64),
                       layout.Place(0) + Vec2{0, kCardSize.y * layout.scale / 2 + 44});
    arrow.AddComponent<PulseScript>();
    // Hidden until the script's Start shows it to players whose save does not have the tutorial
    // marked as done.
    arrow.SetActive(false);
    sc.TutorialArrowObj = &arrow;

    engine::Button& gear = menus::RoundButton(scene, &canvas, "MenuButton", menus::palette::Slate, {}, 92,
                                              [&sc] { sc.MenuView(); });
    // Sets the button's place from the top right corner, which is why it is created with an empty
    // position.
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
    // Kept so that Start can hide the button on a device that is not Japanese.
    sc.LineBtnObj = &line.gameObject();

    // Parent of the dialogs, which are created from the two templates below only when their button
    // is pressed.
    sc.DialogCanvasObj = &menus::BuildCanvas(scene, "DialogCanvas", menus::kDialogCanvasOrder);
    sc.PreSettingDialog = SettingDialogTemplate();
    sc.PreLineDialog = LineDialogTemplate();
    // Escape, Backspace or a gamepad's B close an open dialog with its close button; game select itself
    // is the first menu, with nothing behind it.
    scene.backTarget = [&scene] { return scene.Find("CloseButton"); };

    // Start uses the fade layer without a null check, so it has to be set here.
    sc.FadeSc = &menus::BuildFadeLayer(scene);
}
