/*
 * Lays out the title scene in one pass: services, camera, canvas with backdrop, the logo pieces,
 * then the fade layer and the manager. Two constant tables, one for the tap marks and one for the
 * letter rows, drive the logo. Every piece is created at scale zero and handed to TitleLogoScript
 * with its resting place and appearance time, and that script animates it from there.
 */
#include <array>
#include <string>

#include "core/services/Services.h"
#include "menus/MenuScenes.h"
#include "menus/art/MenuArt.h"
#include "menus/title/TitleLogoScript.h"
#include "menus/title/TitleManagerScript.h"
#include "menus/ui/MenuUi.h"

namespace {

using engine::Vec2;

struct LogoRow {
    const char* letters;
    float y;
    float fontSize;
    float spacing;
    engine::Color color;
};

struct MarkPlace {
    Vec2 pos;
    float size;
    EN_TEAM team;
};

// Red's marks on Red's (lower) side of the logo, Blue's on the upper side.
constexpr std::array<MarkPlace, 8> kMarks = {{
    {{-215, -175}, 78, RedTeam},
    {{-120, -230}, 54, RedTeam},
    {{190, -200}, 66, RedTeam},
    {{60, -265}, 44, RedTeam},
    {{210, 265}, 78, BlueTeam},
    {{110, 320}, 52, BlueTeam},
    {{-195, 290}, 64, BlueTeam},
    {{-60, 350}, 44, BlueTeam},
}};

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
    PlaceServices(scene);
    menus::BuildCamera(scene);

    engine::GameObject& canvas = menus::BuildCanvas(scene, "Canvas", menus::kMainCanvasOrder);
    menus::BuildBackground(scene, canvas);

    engine::GameObject& logo = menus::Element(scene, &canvas, "Logo", {0, 40}, {640, 600});
    auto& logoSc = logo.AddComponent<TitleLogoScript>();

    for (size_t i = 0; i < kMarks.size(); ++i) {
        const MarkPlace& m = kMarks[i];
        engine::GameObject& mark =
            menus::Picture(scene, logo, "TapMark" + std::to_string(i + 1),
                           menus::TapMarkSprite(m.team, static_cast<int>(m.size)), m.pos);
        mark.transform().SetLocalScale({0, 0, 1});
        // The marks follow the letters: the first comes at 0.7 s and the eighth at 0.7 + 7 * 0.16
        // = 1.82 s.
        logoSc.TapMarks.push_back({&mark, m.pos, 0.7f + 0.16f * static_cast<float>(i)});
    }

    const std::array<LogoRow, 2> rows = {{
        {"TAP", 120, 170, 124, menus::palette::Red},
        {"PARTY", -70, 140, 106, menus::palette::Blue},
    }};
    float appear = 0.1f;
    for (const LogoRow& row : rows) {
        std::string letters = row.letters;
        // Centres the row on x = 0 by starting half its span to the left: TAP spans 2 * 124, so
        // its letters rest at -124, 0 and 124, and PARTY runs from -212 to 212.
        float x0 = -row.spacing * (static_cast<float>(letters.size()) - 1) * 0.5f;
        for (size_t i = 0; i < letters.size(); ++i) {
            Vec2 rest{x0 + row.spacing * static_cast<float>(i), row.y};
            std::string text(1, letters[i]);
            engine::GameObject& letter = menus::Element(scene, &logo, std::string("Letter_") + text, rest,
                                                        {row.spacing + 40, row.fontSize * 1.3f});
            // A dark copy below gives the letters depth.
            menus::Label(scene, letter, "Shadow", text, {0, -9}, {row.spacing + 40, row.fontSize * 1.3f},
                         {row.fontSize, engine::Color::Hex(0x0D1226), 7, engine::Color::Hex(0x0D1226)});
            menus::Label(scene, letter, "Face", text, {0, 0}, {row.spacing + 40, row.fontSize * 1.3f},
                         {row.fontSize, row.color, 7, menus::palette::White});
            // Hidden until the logo script first scales it; otherwise the letter could show at
            // full size before its turn.
            letter.transform().SetLocalScale({0, 0, 1});
            logoSc.Letters.push_back({&letter, rest, appear});
            // The delay runs on across both rows: TAP appears at 0.10, 0.18 and 0.26 s, PARTY from
            // 0.34 to 0.66 s.
            appear += 0.08f;
        }
    }

    FadeCanvasScript& fade = menus::BuildFadeLayer(scene);
    engine::GameObject& manager = scene.CreateObject("TitleManager");
    // FadeSc has to be set before the manager's Start runs, because Start dereferences it.
    manager.AddComponent<TitleManagerScript>().FadeSc = &fade;
}
