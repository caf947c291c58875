/*
 * Builds the cup's result screen in one pass from the cup as it stands; nothing here updates it
 * afterwards. The canvas holds the coloured table, then one half per team from the same code, then
 * the two buttons both sides share. A second canvas lies above it with a black layer that starts
 * opaque. The buttons call into CupResultScript, which also gets the fade here, since its Start
 * dereferences that pointer without a check.
 */
#include <optional>
#include <string>

#include "art/CupArt.h"
#include "core/fade/FadeCanvasScript.h"
#include "core/fitting/AspectUtility.h"
#include "core/fitting/CanvasScreenAutoFix.h"
#include "core/fitting/CustomGraphicRaycaster.h"
#include "core/services/Cup.h"
#include "core/services/Services.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchUi.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/cup/CupResultScript.h"

namespace mp = match_palette;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Stretched;
using match_ui::Ui;

namespace {

constexpr int kScreenLayer = 0;
constexpr int kFadeLayer = 100;
// Rows are 36 high, so this step leaves a gap of 4 between them.
constexpr float kRowStep = 40;

// One number sets both the drawing order and the touch priority, so the two cannot drift apart
// between canvases.
GameObject& MakeCanvas(engine::Scene& s, const std::string& name, int layer) {
    GameObject& o = s.CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Canvas>().sortingOrder = layer;
    o.AddComponent<CanvasScreenAutoFix>();
    o.AddComponent<CustomGraphicRaycaster>().priority = layer;
    return o;
}

// Picks each wording by language. An empty team means nobody won: the title then calls the cup a
// tie, and a match's chip reads as a draw.
struct Texts {
    bool japanese;
    std::string Title(std::optional<EN_TEAM> winner) const {
        if (!winner) return japanese ? "引き分け" : "IT'S A TIE!";
        if (japanese) return *winner == BlueTeam ? "ブルーの優勝!" : "レッドの優勝!";
        return *winner == BlueTeam ? "BLUE WINS THE CUP!" : "RED WINS THE CUP!";
    }
    std::string Team(std::optional<EN_TEAM> team) const {
        if (!team) return japanese ? "引き分け" : "DRAW";
        if (japanese) return *team == BlueTeam ? "ブルー" : "レッド";
        return *team == BlueTeam ? "BLUE" : "RED";
    }
    const char* Game(const GameEntry& g) const { return japanese ? g.japaneseName : g.englishName; }
    const char* Again() const { return japanese ? "もう一度" : "AGAIN"; }
};

// One half of the screen, read from Red's edge; Blue's is the same turned half a turn.
void BuildHalf(engine::Scene& s, GameObject& canvas, int team, const Cup& cup, const Texts& texts) {
    GameObject& half = Stretched(s, team == BlueTeam ? "BlueHalf" : "RedHalf", &canvas);
    // All offsets below are written for Red. The half turn flips both signs for Blue, so the
    // banner at (0, -168) lands at (0, 168) on the canvas, upright for the player opposite.
    if (team == BlueTeam) half.transform().SetLocalRotation(180);
    const std::optional<EN_TEAM> winner = cup.Winner();

    // Added first so that the banner, trophy and match list are drawn over it.
    AddImage(Ui(s, "Confetti", &half, {0, -380}, {640, 320}), match_art::Confetti());
    GameObject& banner = Ui(s, "Banner", &half, {0, -168}, {560, 110});
    if (winner) {
        AddImage(banner, match_art::Banner(*winner));
    } else {
        // Without a winner there is no team banner to choose, so a plain panel tinted gold takes
        // its place.
        AddImage(banner, match_art::Panel(), mp::kGold);
    }
    AddText(Ui(s, "Text", &banner, {0, -2}, {420, 70}), texts.Title(winner), texts.japanese ? 40 : 34,
            mp::kWhite, 4);
    auto& pop = banner.AddComponent<engine::TimelineAnimation>();
    pop.duration = 0.5f;
    // The track runs after this function has returned, so it captures the transform's pointer by
    // value; capturing a local by reference would dangle.
    engine::Transform* bannerTr = &banner.transform();
    pop.AddTrack({{0, 0.3f, engine::Ease::OutBack}, {0.5f, 1}}, [bannerTr](float k) {
        bannerTr->SetLocalScale({k, k, 1});
    });

    GameObject& trophy = Ui(s, "Trophy", &half, {-172, -384}, {200, 200});
    AddImage(trophy, match_art::Cached("cup_trophy_200", [] { return art::Trophy(200); }));

    // Every match played, in order, with who won it.
    GameObject& list = Ui(s, "Matches", &half, {96, -384}, {400, 280});
    // Centres the rows on the list: three matches, all played, start at 0.5 * 40 * 2 = 40 and sit
    // at 40, 0 and -40.
    float y = 0.5f * kRowStep * static_cast<float>(cup.matches().size() - 1);
    int row = 0;
    for (const Cup::Match& m : cup.matches()) {
        // A cup can be decided with matches left over. These are passed over before the row number
        // and height move on, so they leave no gap.
        if (!m.played) continue;
        const GameEntry* game = FindGame(cup.games(), m.mode);
        GameObject& line = Ui(s, "Match" + std::to_string(++row), &list, {0, y}, {400, 36});
        y -= kRowStep;
        // A mode that is not among the cup's games gives a null entry; its row stays, with an
        // empty name, so the result is still listed.
        auto& name = AddText(Ui(s, "Game", &line, {-50, 0}, {290, 36}), game ? texts.Game(*game) : "", 22,
                             mp::kWhite, 2);
        name.align = engine::TextAlign::Left;
        GameObject& chip = Ui(s, "Winner", &line, {148, 0}, {104, 34});
        AddImage(chip, match_art::Panel(), m.winner ? mp::TeamColor(*m.winner) : mp::kNeutralOutline);
        AddText(Ui(s, "Text", &chip, {0, -1}, {100, 30}), texts.Team(m.winner), 20, mp::kWhite, 2);
    }

    // Under the AGAIN button as this half reads it (the button sits right of the middle for Red).
    GameObject& again = Ui(s, "AgainLabel", &half, {team == BlueTeam ? -90.f : 90.f, -84}, {170, 40});
    AddText(again, texts.Again(), 28, mp::kWhite, 3);
}

}  // namespace

void BuildCupResultScene(engine::Scene& scene) {
    // The time scale belongs to the engine and not to a scene, so it is set here whatever the
    // previous scene left.
    engine::Engine::Get().time.timeScale = 1;
    PlaceServices(scene);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<AspectUtility>();

    GameObject& manager = scene.CreateObject("CupResultManager");
    auto& sc = manager.AddComponent<CupResultScript>();

    const Cup& cup = Cup::Get();
    const Texts texts{engine::Engine::Get().platform.SystemLanguage() == "Japanese"};
    GameObject& canvas = MakeCanvas(scene, "Canvas", kScreenLayer);
    const std::optional<EN_TEAM> winner = cup.Winner();
    // The winner's colour fills the table; a tie keeps the navy.
    AddImage(Stretched(scene, "Background", &canvas), nullptr, winner ? mp::TeamDark(*winner) : mp::kNavy);
    AddImage(Ui(scene, "Middle", &canvas, {0, 0}, {640, 190}), nullptr, engine::Color{0, 0, 0, 0.25f});
    BuildHalf(scene, canvas, RedTeam, cup, texts);
    BuildHalf(scene, canvas, BlueTeam, cup, texts);

    // Buttons hang on the canvas itself and not in a half, so there is one of each, level with the
    // middle and within reach of both sides.
    auto button = [&](const std::string& name, Vec2 pos, engine::Sprite sprite, auto onClick) -> GameObject& {
        GameObject& b = Ui(scene, name, &canvas, pos, {120, 120});
        AddImage(b, std::move(sprite), {1, 1, 1, 1}, true);
        b.AddComponent<engine::Button>().onClick = onClick;
        return b;
    };
    // The script is held through a reference, so these captures refer to the component itself and
    // stay valid after this function returns, as long as the component lives.
    sc.HomeBtnObj = &button("HomeButton", {-90, 0}, match_art::HomeButton(), [&sc] { sc.HomeBtnOn(); });
    sc.AgainBtnObj = &button("AgainButton", {90, 0}, match_art::RestartButton(), [&sc] { sc.AgainBtnOn(); });

    GameObject& fadeCanvas = MakeCanvas(scene, "FadeCanvas", kFadeLayer);
    GameObject& layer = Stretched(scene, "Fade", &fadeCanvas);
    AddImage(layer, nullptr, {0, 0, 0, 1}, true);
    // Opaque from the start, so the screen is covered until the script's Start opens it.
    layer.AddComponent<engine::CanvasGroup>().alpha = 1;
    sc.FadeSc = &layer.AddComponent<FadeCanvasScript>();
}
