/*
 * Builds the settings, official account and popup dialogs. Each public function returns a
 * template, a function that makes a new dialog under the given parent whenever it is run and
 * returns the dialog's root. DialogFrame supplies the backdrop and the panel for all three; the
 * script goes on the root, the labels and buttons on the panel. Button handlers hold a reference
 * to that script, so it must be added before them and must live as long as they can be pressed.
 */
#include "menus/dialogs/DialogTemplates.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/tween/Tween.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/LineDialogScript.h"
#include "menus/dialogs/PopupScript.h"
#include "menus/dialogs/SettingDialogScript.h"
#include "menus/ui/MenuUi.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

const menus::LabelStyle kTitleStyle{44, menus::palette::Navy, 0};
const menus::LabelStyle kBodyStyle{30, menus::palette::Navy, 0};
const menus::LabelStyle kButtonStyle{36, menus::palette::White, 3, menus::palette::TextOutline};

// The full-screen dimmed backdrop that keeps every touch off the screen below, and the panel on it,
// which opens with a little pop.
GameObject& DialogFrame(Scene& scene, GameObject* parent, const std::string& name, GameObject*& root,
                        Vec2 panelSize) {
    // The root goes out through the reference parameter and the panel is the return value, because
    // callers need both: the root for the script, the panel for the content.
    root = &menus::StretchedElement(scene, parent, name);
    menus::AddImage(*root, nullptr, {0, 0, 0, 0.6f}, true);
    GameObject& panel = menus::Picture(scene, *root, "Panel", menus::PanelSprite(), {0, 0}, panelSize,
                                       menus::palette::Neutral);
    // Starts the panel at 0.85 of its size and lets the tween bring it to 1; OutBack goes slightly
    // past the target before settling. The root is not scaled, so the backdrop covers the screen
    // from the start.
    panel.transform().SetLocalScale({0.85f, 0.85f, 1});
    engine::Tween::Scale(panel, {1, 1, 1}, 0.18f).SetEase(engine::Ease::OutBack);
    return panel;
}

engine::Button& CloseButton(Scene& scene, GameObject& panel, Vec2 pos, std::function<void()> onClick) {
    engine::Button& close =
        menus::RoundButton(scene, &panel, "CloseButton", menus::palette::Close, pos, 88, std::move(onClick));
    // Sits 3 above the button's middle, as the lip at the foot of the round button puts its face a
    // little above the middle too.
    menus::Picture(scene, close.gameObject(), "Icon", menus::CloseIconSprite(48), {0, 3});
    return close;
}

engine::Button& WideButton(Scene& scene, GameObject& panel, const std::string& name, engine::Color color,
                           Vec2 pos, std::function<void()> onClick) {
    return menus::ButtonElement(scene, &panel, name, menus::PanelSprite(), color, pos, {420, 96},
                                std::move(onClick));
}

}  // namespace

engine::Template SettingDialogTemplate() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject* root = nullptr;
        GameObject& panel = DialogFrame(scene, parent, "SettingDialog", root, {540, 520});
        auto& sc = root->AddComponent<SettingDialogScript>();

        menus::LanguageLabel(scene, panel, "Title", "SETTINGS", "せってい", {0, 186}, {440, 64}, kTitleStyle);

        engine::Button& sound = WideButton(scene, panel, "SoundButton", menus::palette::Blue, {0, 72},
                                           [&sc] { sc.SoundButtonOn(); });
        // The icon and the caption are handed to the script. Both are built in their sound-on form
        // without a look at the saved setting, so showing the muted state is up to the script.
        sc.SoundIcon =
            menus::Picture(scene, sound.gameObject(), "Icon",
                           menus::SpeakerIconSprite(SettingDialogScript::kSoundIconSize), {-158, 4})
                .GetComponent<engine::Image>();
        sc.SoundLabel = &menus::Label(scene, sound.gameObject(), "Caption",
                                      SettingDialogScript::kSoundOnCaption, {30, 4}, {320, 60}, kButtonStyle);

        engine::Button& social = WideButton(scene, panel, "TwitterButton", engine::Color::Hex(0x2AA7D6),
                                            {0, -46}, [&sc] { sc.TwitterButtonOn(); });
        menus::LanguageLabel(scene, social.gameObject(), "Caption", "FOLLOW US", "公式SNS", {0, 4}, {400, 60},
                             kButtonStyle);

        engine::Button& privacy = WideButton(scene, panel, "PrivacyButton", menus::palette::Slate, {0, -164},
                                             [&sc] { sc.HttpJumpButtonOn(); });
        menus::LanguageLabel(scene, privacy.gameObject(), "Caption", "PRIVACY POLICY", "プライバシーポリシー",
                             {0, 4}, {400, 60}, {32, menus::palette::White, 3, menus::palette::TextOutline});

        // Half the panel is 270 by 260, so the button's middle lies 34 inside the top and right
        // edges; being 88 wide, it reaches 10 past both.
        CloseButton(scene, panel, {236, 226}, [&sc] { sc.CloseDialog(); });
        return *root;
    };
}

engine::Template LineDialogTemplate() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject* root = nullptr;
        GameObject& panel = DialogFrame(scene, parent, "LineDialog", root, {540, 460});
        auto& sc = root->AddComponent<LineDialogScript>();

        menus::LanguageLabel(scene, panel, "Title", "OFFICIAL ACCOUNT", "公式アカウント", {0, 156}, {440, 64},
                             {40, menus::palette::Navy, 0});
        menus::LanguageLabel(scene, panel, "Body1", "Add us as a friend", "友だち追加で", {0, 70}, {460, 48},
                             kBodyStyle);
        menus::LanguageLabel(scene, panel, "Body2", "for the latest news!", "最新情報をお届け！", {0, 24},
                             {460, 48}, kBodyStyle);

        engine::Button& add = WideButton(scene, panel, "TuikaButton", menus::palette::Chat, {0, -108},
                                         [&sc] { sc.TuikaButtonOn(); });
        menus::Picture(scene, add.gameObject(), "Icon", menus::ChatIconSprite(56), {-158, 4});
        menus::LanguageLabel(scene, add.gameObject(), "Caption", "ADD FRIEND", "友だち追加", {30, 4},
                             {320, 60}, kButtonStyle);

        // This panel is 460 high, so 196 keeps the same 34 from the top edge as in the settings
        // dialog.
        CloseButton(scene, panel, {236, 196}, [&sc] { sc.CloseButtonOn(); });
        return *root;
    };
}

engine::Template PopupTemplate(int buttonCount) {
    // A count of 0 becomes 1 and 7 becomes 4. The limits match the four handlers below, keep the
    // loop inside both arrays and keep the width from being divided by zero.
    const int n = std::clamp(buttonCount, 1, 4);
    // `n` is captured by value because the template runs after this function has returned.
    return [n](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject* root = nullptr;
        GameObject& panel = DialogFrame(scene, parent, "Popup", root, {560, 440});
        auto& sc = root->AddComponent<PopupScript>();
        // Title and text start empty and are reached through the script's fields, so whoever opens
        // the popup can fill them in.
        sc.TitleLabel = &menus::Label(scene, panel, "Title", "", {0, 150}, {500, 60}, kTitleStyle);
        sc.SetumeiLabel = &menus::Label(scene, panel, "Setumei", "", {0, 40}, {500, 150}, kBodyStyle);

        const std::array<void (PopupScript::*)(), 4> handlers = {
            &PopupScript::Button0, &PopupScript::Button1, &PopupScript::Button2, &PopupScript::Button3};
        // Addresses of the script's label fields, filled in as the buttons are made. The first is
        // null because button 0 always reads "OK" and has no field.
        const std::array<engine::Text**, 4> captions = {nullptr, &sc.Button1Label, &sc.Button2Label,
                                                        &sc.Button3Label};
        // The buttons share a row 500 wide with gaps of 16. Two of them are (500 - 16) / 2 = 242
        // wide, with their middles at -129 and 129; four are 113 wide.
        const float gap = 16, width = (500 - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // Copied for each button and captured by value, since this variable ends with its turn
            // of the loop while the button lives on.
            auto handler = handlers[static_cast<size_t>(i)];
            float x = -250 + width * 0.5f + (width + gap) * static_cast<float>(i);
            engine::Button& b =
                menus::ButtonElement(scene, &panel, "Button" + std::to_string(i), menus::PanelSprite(),
                                     i == 0 ? menus::palette::Blue : menus::palette::Slate, {x, -130},
                                     {width, 90}, [&sc, handler] { (sc.*handler)(); });
            engine::Text& caption =
                menus::Label(scene, b.gameObject(), "Caption", i == 0 ? "OK" : "", {0, 4}, {width - 16, 60},
                             {32, menus::palette::White, 3, menus::palette::TextOutline});
            // Fields of buttons that are not made are left untouched: with two buttons,
            // Button1Label is set here but Button2Label and Button3Label are not.
            if (i > 0) *captions[static_cast<size_t>(i)] = &caption;
        }
        return *root;
    };
}
