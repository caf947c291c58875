/*
 * Builds a match scene's shared objects and returns pointers to them, ready for a game to add its
 * board and script. BuildMatchScene creates the empty game object first, then runs one builder per
 * canvas, and the builders write their handles into the same MatchScene. Later steps read earlier
 * handles: the controller, tutorial and dialog take MainGameObj, and the back action needs the
 * dialog and the pause button. Input handlers hold references to scripts in the scene, so those
 * scripts must live as long as the objects that call them.
 */
#include "match/MatchSceneBuilder.h"

#include <functional>
#include <tuple>
#include <utility>

#include "core/fitting/AspectUtility.h"
#include "core/fitting/CanvasScreenAutoFix.h"
#include "core/fitting/CustomGraphicRaycaster.h"
#include "core/fitting/SafeAreaBounds.h"
#include "core/services/Services.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/TimelineAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchUi.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/controller/ControllerScript.h"
#include "match/controller/GamepadSeats.h"
#include "match/controller/PlayerTapScript.h"
#include "match/controller/TapEffect.h"
#include "match/cup/CupStandingScript.h"
#include "match/dialog/CountAnimationScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"

namespace mp = match_palette;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Stretched;
using match_ui::Ui;

namespace {

// Canvas layers, lowest first; drawing order and touch priority agree.
constexpr int kGameLayer = 0;
constexpr int kControllerLayer = 10;
constexpr int kTutorialLayer = 20;
constexpr int kDialogLayer = 30;
constexpr int kFadeLayer = 100;

// Seats: three pads side by side along each team's edge.
constexpr Vec2 kPadSize{200, 160};
constexpr float kSeatRowHeight = 184;
// Centres 210 apart with pads 200 wide leave 10 units between neighbours; the three pads span 620
// of the row's 640.
constexpr std::array<float, 3> kSeatX{-210, 0, 210};

GameObject& MakeCanvas(engine::Scene& s, const std::string& name, int layer) {
    GameObject& o = s.CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = layer;
    o.AddComponent<CanvasScreenAutoFix>();
    o.AddComponent<CustomGraphicRaycaster>().priority = layer;
    return o;
}

// Players 1 to 3 are Red and 4 to 6 Blue. The pads and the confirm buttons both take their row and
// artwork from this split.
int TeamOf(int playerNum) { return playerNum > 3 ? BlueTeam : RedTeam; }

// A row of three seats along a team's edge, kept inside the safe area; Blue's row is turned to face
// Blue, so its players read 4, 5, 6 from their own left.
GameObject& SeatRow(engine::Scene& s, const std::string& name, GameObject* parent, int team) {
    // Half the height moves the row inward from its anchored edge: +92 from the bottom for Red,
    // -92 from the top for Blue, so the row's outer side lies on the edge.
    GameObject& row = Ui(s, name, parent, {0, team == BlueTeam ? -kSeatRowHeight / 2 : kSeatRowHeight / 2},
                         {640, kSeatRowHeight});
    auto* rt = row.rectTransform();
    float edge = team == BlueTeam ? 1.f : 0.f;
    // Both anchors sit on one point, so the row keeps its fixed size and follows its edge when the
    // canvas height changes.
    rt->SetAnchors({0.5f, edge}, {0.5f, edge});
    if (team == BlueTeam) row.transform().SetLocalRotation(180);
    row.AddComponent<SafeAreaBounds>();
    return row;
}

engine::Template TapEffectTemplate(const std::string& name, engine::Sprite sprite, Color tint,
                                   float endScale) {
    // Nothing is created here: the returned function makes a new effect object whenever it is run
    // with a scene and a parent. It captures by value because the arguments are gone by then, and
    // calls Play after the picture, tint and end scale are set.
    return [=](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& o = Ui(s, name, parent, {0, 0}, {160, 160});
        auto& img = AddImage(o, sprite, tint);
        auto& effect = o.AddComponent<TapEffect>();
        effect.Picture = &img;
        effect.Tint = tint;
        effect.EndScale = endScale;
        effect.Play();
        return o;
    };
}

void BuildGameLayer(engine::Scene& s, GameObject& canvas, MatchScene& m) {
    AddImage(Stretched(s, "Background", &canvas), nullptr, mp::kNavy);
    // The height is 1136 - 2 * 184 + 24 = 792. On a canvas 1136 units high with the seat rows at
    // its edges, the area runs 12 units under each row, so no strip of background shows between
    // them.
    AddImage(Ui(s, "PlayArea", &canvas, {0, 0}, {640, 1136 - 2 * kSeatRowHeight + 24}), nullptr,
             mp::kPlayArea);
    // Reaches 380 units up and down from the centre, 4 short of the seat rows' inner sides at 384
    // on a canvas 1136 units high.
    m.boardObj = &Ui(s, "BoardObj", &canvas, {0, 0}, {640, 760});

    GameObject& labels = Stretched(s, "ScoreLabels", &canvas);
    m.scoreLabelsObj = &labels;
    // Both teams' labels are laid out in Red's coordinates. Turning Blue's full-size group half a
    // turn about the centre moves NowPoint from (150, -368) to (-150, 368), so a change to these
    // positions moves both sides alike. The pair returned is the current score first, the needed
    // score second.
    auto side = [&](int team) {
        GameObject& g = Stretched(s, team == BlueTeam ? "BlueScore" : "RedScore", &labels);
        if (team == BlueTeam) g.transform().SetLocalRotation(180);
        auto& now = AddText(Ui(s, "NowPoint", &g, {150, -368}, {150, 60}), "", 48, mp::TeamLight(team));
        now.align = engine::TextAlign::Right;
        AddText(Ui(s, "Slash", &g, {238, -372}, {30, 50}), "/", 30);
        auto& clear = AddText(Ui(s, "ClearPoint", &g, {284, -372}, {64, 50}), "", 30);
        clear.align = engine::TextAlign::Left;
        return std::pair{&now, &clear};
    };
    std::tie(m.ScoreTeamRedNowPoint, m.ScoreTeamRedClearPoint) = side(RedTeam);
    std::tie(m.ScoreTeamBlueNowPoint, m.ScoreTeamBlueClearPoint) = side(BlueTeam);
}

void BuildController(engine::Scene& s, GameObject& canvas, MatchScene& m) {
    GameObject& ctrlObj = Stretched(s, "Controller", &canvas);
    auto& ctrl = ctrlObj.AddComponent<ControllerScript>();
    // The controller gets the object and not the game script, which AddMatchGame adds only after
    // BuildMatchScene has returned.
    ctrl.MainGameObj = m.MainGameObj;
    m.ControllerObj = &ctrlObj;
    m.controller = &ctrl;

    GameObject& redRow = SeatRow(s, "RedSeats", &ctrlObj, RedTeam);
    GameObject& blueRow = SeatRow(s, "BlueSeats", &ctrlObj, BlueTeam);
    // The index picks the column by i % 3 and the team by player number: i = 4 is player 5, Blue's
    // middle seat at x = 0. The same index is the pad's slot in the controller, in the handles and
    // in the key table, so the three must keep player order.
    for (int i = 0; i < 6; ++i) {
        const int pnum = i + 1;
        const int team = TeamOf(pnum);
        GameObject& pad = Ui(s, "Player" + std::to_string(pnum), team == BlueTeam ? &blueRow : &redRow,
                             {kSeatX[static_cast<size_t>(i % 3)], 0}, kPadSize);
        AddImage(pad, match_art::Pad(team), {1, 1, 1, 1}, true);
        auto& tap = pad.AddComponent<PlayerTapScript>();
        tap.ControllerObj = &ctrlObj;
        tap.PlayerNum = pnum;
        tap.ButtonMaterial = match_art::PadHeld();
        tap.AnimationTapObjpre =
            TapEffectTemplate("TapRing", match_art::TapRing(), mp::TeamLight(team), 1.5f);
        tap.AnimationSquareObjpre = TapEffectTemplate("TapSquare", match_art::TapSquare(), mp::kWhite, 1.3f);
        auto& events = pad.AddComponent<engine::PointerEvents>();
        // The handlers refer to the script on this same pad, not to a copy, so presses and
        // releases act on one shared state.
        events.onDown = [&tap] { tap.TriggerDown(); };
        events.onUp = [&tap] { tap.TriggerUp(); };
        AddText(Ui(s, "Number", &pad, {0, -4}, {120, 90}), std::to_string(pnum), 72, mp::kWhite, 4);
        ctrl.PlayerObj[static_cast<size_t>(i)] = &pad;
        m.pads[static_cast<size_t>(i)] = &pad;
        // Binds the desktop key of the same index, so 'q' acts on player 1's pad and 'p' on player
        // 6's.
        s.keyFingers[kPadKeys[static_cast<size_t>(i)]] = &pad;
    }

    // Round, at the middle of the left edge, so both sides can reach it.
    GameObject& pause = Ui(s, "PauseButton", &ctrlObj, {46, 0}, {80, 80});
    // Anchored to the left edge's midpoint. With its centre 46 units in and a width of 80, the
    // button leaves 6 units free at the edge.
    pause.rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    pause.AddComponent<SafeAreaBounds>();
    AddImage(pause, match_art::PauseButton(), {1, 1, 1, 1}, true);
    pause.AddComponent<engine::PointerEvents>().onDown = [&ctrl, &pause] { ctrl.PouseTap(&pause); };
    m.pauseButton = &pause;
    ctrl.pauseObj = &pause;
    // Every seat until the game says who plays (SetController).
    BindGamepadSeats(s, m.pads, &pause);
}

void HowToPlayBlock(engine::Scene& s, GameObject& parent, const std::string& name, const HowToPlayText& text,
                    bool turned) {
    GameObject& block = Stretched(s, name, &parent);
    // The block fills its parent, so half a turn about the centre carries the text to Blue's half,
    // upright for Blue.
    if (turned) block.transform().SetLocalRotation(180);
    AddText(Ui(s, "Title", &block, {0, -180}, {560, 50}), text.title, 40, mp::kGold, 3);
    // Lines step down by 36 units, their own height, so they neither overlap nor leave gaps: y =
    // -224, -260 and -296.
    for (size_t i = 0; i < text.lines.size(); ++i)
        AddText(Ui(s, "Line" + std::to_string(i + 1), &block, {0, -224 - 36.f * static_cast<float>(i)},
                   {600, 36}),
                text.lines[i], 26, mp::kWhite, 2);
}

void BuildTutorial(engine::Scene& s, GameObject& canvas, MatchScene& m, const MatchSceneSetup& setup) {
    GameObject& overlay = Stretched(s, "Tutorial", &canvas);
    AddImage(overlay, match_art::Veil(0.88f), {1, 1, 1, 1}, true);  // takes every touch while shown
    auto& tut = overlay.AddComponent<TutorialScript>();
    tut.MainGameObj = m.MainGameObj;
    m.TutorialObj = &overlay;
    m.tutorial = &tut;

    GameObject& picture = Ui(s, "HowToPlay", &overlay, {0, 0}, {280, 280});
    AddImage(picture, setup.howToPlayPicture);
    // A null sprite serves as a plain fill elsewhere in this scene, so a game without a picture
    // gets no blank square in the overlay.
    if (!setup.howToPlayPicture) picture.SetActive(false);
    // Only the exact name "Japanese" selects the Japanese texts; any other language gets English.
    // The choice is made once, while the scene is built.
    const bool japanese = engine::Engine::Get().platform.SystemLanguage() == "Japanese";
    const HowToPlayText& text = japanese ? setup.japanese : setup.english;
    HowToPlayBlock(s, overlay, "RedText", text, false);
    HowToPlayBlock(s, overlay, "BlueText", text, true);

    GameObject& redRow = SeatRow(s, "RedConfirm", &overlay, RedTeam);
    GameObject& blueRow = SeatRow(s, "BlueConfirm", &overlay, BlueTeam);
    for (int i = 0; i < 6; ++i) {
        const int pnum = i + 1;
        const int team = TeamOf(pnum);
        const size_t k = static_cast<size_t>(i);
        GameObject& btn = Ui(s, "Confirm" + std::to_string(pnum), team == BlueTeam ? &blueRow : &redRow,
                             {kSeatX[k % 3], 0}, kPadSize);
        AddImage(btn, match_art::ReadyButton(team), {1, 1, 1, 1}, true);
        // The player number is captured by value because it is a local of this loop pass, while
        // the tutorial script lives on in the scene.
        btn.AddComponent<engine::PointerEvents>().onDown = [&tut, pnum] { tut.PlayerTapDown(pnum); };
        GameObject& label = Ui(s, "Label", &btn, {0, -6}, {190, 60});
        AddText(label, "READY?", 40, mp::kWhite, 3);
        // Button, ticked picture and label share the index player number - 1, so the tutorial
        // script can reach all three for one player.
        tut.PlayerObj[k] = &btn;
        tut.checkImage[k] = match_art::ReadyChecked(team);
        tut.readyLabelObj[k] = &label;
    }
}

// One countdown, "3", "2", "1", "GO!" popping large, raising its timed events for the dialog.
GameObject& CountAnimation(engine::Scene& s, GameObject& parent, const std::string& name, Vec2 pos,
                           bool turned, DialogScript& dialog) {
    GameObject& anim = Ui(s, name, &parent, pos, {400, 300});
    if (turned) anim.transform().SetLocalRotation(180);
    auto& timeline = anim.AddComponent<engine::TimelineAnimation>();
    auto& relay = anim.AddComponent<CountAnimationScript>();
    relay.DialogSc = &dialog;
    // Equals the end of the last step, "GO!" at 2.5 + 1.0 seconds. A longer step needs a longer
    // duration here.
    timeline.duration = 3.5f;

    struct Step {
        const char* text;
        float at;
        float hold;
        float size;
        Color color;
    };
    // Each step starts as the one before it ends: 0.1 + 0.8 = 0.9, then 1.7, then 2.5. Changing
    // one hold means moving the later starts too.
    const std::array<Step, 4> steps{
        Step{"3", 0.1f, 0.8f, 220, mp::kWhite}, Step{"2", 0.9f, 0.8f, 220, mp::kWhite},
        Step{"1", 1.7f, 0.8f, 220, mp::kWhite}, Step{"GO!", 2.5f, 1.0f, 170, mp::kGold}};
    for (const Step& st : steps) {
        GameObject& label = Ui(s, std::string("Count_") + st.text, &anim, {0, 0}, {400, 260});
        auto& text = AddText(label, st.text, st.size, st.color, 6);
        // All four labels lie on the same spot, so they start transparent and the alpha tracks
        // reveal them in turn.
        text.color.a = 0;
        // Plain pointers, captured by value in the tracks below, because the references are locals
        // of this loop pass.
        engine::Text* t = &text;
        engine::Transform* tr = &label.transform();
        // For "3" the alpha is 0 until 0.1, full from 0.18 to 0.75 and back to 0 at 0.9, just as
        // "2" begins.
        timeline.AddTrack(
            {{0, 0}, {st.at, 0}, {st.at + 0.08f, 1}, {st.at + st.hold - 0.15f, 1}, {st.at + st.hold, 0}},
            [t](float a) { t->color.a = a; });
        // For "3" the scale drops from 1.9 at 0.1 to 1 at 0.4, then shrinks slowly to 0.8 at 0.9.
        timeline.AddTrack({{st.at, 1.9f, engine::Ease::OutBack}, {st.at + 0.3f, 1}, {st.at + st.hold, 0.8f}},
                          [tr](float k) {
                              tr->SetLocalScale({k, k, 1});
                          });
    }
    // The event times repeat the start times in the steps above and are not derived from them, so
    // the two must be changed together or the dialog's cues drift from the digits.
    timeline.AddEvent(0.1f, "Count3", [&relay] { relay.Count3(); });
    timeline.AddEvent(0.9f, "Count2", [&relay] { relay.Count2(); });
    timeline.AddEvent(1.7f, "Count1", [&relay] { relay.Count1(); });
    timeline.AddEvent(2.5f, "CountStart", [&relay] { relay.CountStart(); });
    anim.SetActive(false);
    return anim;
}

GameObject& DialogButton(engine::Scene& s, GameObject& parent, const std::string& name, Vec2 pos,
                         engine::Sprite sprite, std::function<void()> onClick) {
    GameObject& btn = Ui(s, name, &parent, pos, {120, 120});
    AddImage(btn, std::move(sprite), {1, 1, 1, 1}, true);
    btn.AddComponent<engine::Button>().onClick = std::move(onClick);
    // Starts hidden. Which of these buttons are active later also decides what the scene's back
    // action does, so showing or hiding one has an effect beyond its looks.
    btn.SetActive(false);
    return btn;
}

void BuildDialog(engine::Scene& s, GameObject& canvas, MatchScene& m) {
    GameObject& dlgObj = Stretched(s, "Dialog", &canvas);
    auto& dlg = dlgObj.AddComponent<DialogScript>();
    dlg.MainGameObj = m.MainGameObj;
    m.DialogObj = &dlgObj;
    m.dialog = &dlg;

    GameObject& back = Stretched(s, "Back", &dlgObj);
    // The tint's alpha of 0 starts the veil unseen, while the last argument makes it a touch
    // target, as it does for the tutorial's veil.
    AddImage(back, match_art::Veil(0.72f), {1, 1, 1, 0}, true);
    dlg.BackObj = &back;

    // The two countdowns mirror each other about the centre, one facing each team, and both report
    // to the same dialog script.
    dlg.countAnimObj[0] = &CountAnimation(s, dlgObj, "CountAnimationRed", {0, -170}, false, dlg);
    dlg.countAnimObj[1] = &CountAnimation(s, dlgObj, "CountAnimationBlue", {0, 170}, true, dlg);

    // The result picture reads from Red's side; the dialog turns it half a turn when Blue wins.
    GameObject& result = Stretched(s, "Result", &dlgObj);
    AddImage(Ui(s, "Confetti", &result, {0, -262}, {640, 320}), match_art::Confetti());
    GameObject& banner = Ui(s, "Banner", &result, {0, -262}, {520, 140});
    dlg.resultBanner = &AddImage(banner, match_art::Banner(RedTeam));
    dlg.resultBannerSprite = {match_art::Banner(RedTeam), match_art::Banner(BlueTeam)};
    // "BLUE WINS!", the longer text, fits between the banner's marks.
    dlg.resultText = &AddText(Ui(s, "Text", &banner, {0, -2}, {360, 90}), "", 52, mp::kWhite, 4);
    auto& pop = banner.AddComponent<engine::TimelineAnimation>();
    pop.duration = 0.4f;
    engine::Transform* bannerTr = &banner.transform();
    // The banner grows from 0.3 of its size to full size in 0.4 seconds. The track keeps a pointer
    // to the banner's transform, which belongs to the scene object and not to this function.
    pop.AddTrack({{0, 0.3f, engine::Ease::OutBack}, {0.4f, 1}}, [bannerTr](float k) {
        bannerTr->SetLocalScale({k, k, 1});
    });
    result.SetActive(false);
    dlg.ResultObj = &result;

    GameObject& score = Stretched(s, "Score", &dlgObj);
    // Builds one team's panel and returns its score text for the dialog to fill. At 118 units from
    // the centre and 96 high, a panel starts at 70, which leaves 10 units to the row of buttons,
    // whose half height is 60.
    auto panel = [&](int team) {
        GameObject& p = Ui(s, team == BlueTeam ? "BluePanel" : "RedPanel", &score,
                           {0, team == BlueTeam ? 118.f : -118.f}, {300, 96});
        if (team == BlueTeam) p.transform().SetLocalRotation(180);
        AddImage(p, match_art::Panel(), mp::TeamLight(team));
        AddImage(Ui(s, "Mark", &p, {-106, 0}, {44, 44}), match_art::TeamMark(team, 44), mp::TeamDark(team));
        return &AddText(Ui(s, "ScoreText", &p, {24, -2}, {220, 70}), "", 56, mp::kNavy, 0);
    };
    dlg.RedScoreText = panel(RedTeam);
    dlg.BlueScoreText = panel(BlueTeam);
    score.SetActive(false);
    dlg.ScoreObj = &score;

    // The three buttons sit 160 apart and are 120 wide, so 40 units stay free between them. Their
    // handlers refer to the script on the dialog object, which is also their parent.
    dlg.HomeBtnObj = &DialogButton(s, dlgObj, "HomeButton", {-160, 0}, match_art::HomeButton(),
                                   [&dlg] { dlg.HomeBtnOn(); });
    dlg.RestartBtnObj = &DialogButton(s, dlgObj, "RestartButton", {0, 0}, match_art::RestartButton(),
                                      [&dlg] { dlg.RestartBtnOn(); });
    dlg.StartBtnObj = &DialogButton(s, dlgObj, "ResumeButton", {160, 0}, match_art::ResumeButton(),
                                    [&dlg] { dlg.StartBtnOn(); });
    BuildCupStanding(s, dlgObj, dlg);
    // Hidden as a whole until TutorialEnd, a pause with its view or a game over activates it.
    // Children that are themselves inactive stay hidden even then.
    dlgObj.SetActive(false);
}

void BuildFade(engine::Scene& s, GameObject& canvas, MatchScene& m) {
    GameObject& layer = Stretched(s, "Fade", &canvas);
    layer.AddComponent<engine::CanvasGroup>().alpha = 0;
    // Black and a touch target on the topmost layer, so while it is shown it takes touches before
    // the pads, the overlay and the dialog. The group's alpha of 0 keeps it invisible at first.
    AddImage(layer, nullptr, {0, 0, 0, 1}, true);
    m.FadeSc = &layer.AddComponent<FadeCanvasScript>();
    layer.SetActive(false);  // a match scene does not fade in; the layer shows only when it is left
}

}  // namespace

MatchScene BuildMatchScene(engine::Scene& scene, const MatchSceneSetup& setup) {
    // A match always opens with game time running. Restart sets the time scale to 1 and loads at the
    // end of its frame; other fingers in that frame can resume and pause again in between, and that
    // pause must not carry over into the new match, which would start frozen with no pause view.
    engine::Engine::Get().time.timeScale = 1;
    PlaceServices(scene);
    MatchScene m;

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<AspectUtility>();

    // Created before the canvases because the controller, the tutorial and the dialog store this
    // pointer while they are built. It carries no script yet.
    m.MainGameObj = &scene.CreateObject("GameManager");

    GameObject& gameCanvas = MakeCanvas(scene, "Canvas", kGameLayer);
    m.Canvas = &gameCanvas;
    BuildGameLayer(scene, gameCanvas, m);
    BuildController(scene, MakeCanvas(scene, "ControllerCanvas", kControllerLayer), m);
    BuildTutorial(scene, MakeCanvas(scene, "TutorialCanvas", kTutorialLayer), m, setup);
    BuildDialog(scene, MakeCanvas(scene, "DialogCanvas", kDialogLayer), m);
    BuildFade(scene, MakeCanvas(scene, "FadeCanvas", kFadeLayer), m);
    // Escape, Backspace or a gamepad's B: resume in the pause view, nothing in the result view (leaving
    // is the home button's, pressed on purpose), otherwise the pause button, as a tap on it would.
    scene.backTarget = [dlg = m.dialog, pause = m.pauseButton]() -> GameObject* {
        // Tested before the home button, so resume wins when both are showing. The test covers the
        // parents too: while the dialog is hidden neither button counts as active, and the pause
        // button is returned.
        if (dlg->StartBtnObj->activeInHierarchy()) return dlg->StartBtnObj;
        if (dlg->HomeBtnObj->activeInHierarchy()) return nullptr;
        return pause;
    };
    // Returned by value, but it holds only pointers, which stay good as long as the scene keeps
    // the objects. The back action above copied the two pointers it needs, since this local ends
    // here.
    return m;
}
