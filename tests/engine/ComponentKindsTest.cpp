// An object notes the components drawing and hit testing ask it for as they are attached (its
// rectangle, first graphic, first canvas group, first camera, whether it has a sprite renderer or a
// canvas), by what each component's type is, whatever else that type derives from.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Component;
using engine::GameObject;

// Types whose engine part does not start where the object does.
struct Padding {
    double before[3] = {};
};
struct PaddedImage : Padding, engine::Image {};
struct PaddedGroup : Padding, engine::CanvasGroup {};
struct PaddedRect : Padding, engine::RectTransform {};
struct PaddedCamera : Padding, engine::Camera {};
struct Plain : engine::Component {};

TEST(ComponentKinds, AnObjectNotesEachKindAsItsComponentsAreAttached) {
    // The defaults describe an object with none of the kinds, so a case fills in only what its
    // components should change. Pointers are held as Component so that every kind compares as one
    // type.
    struct Noted {
        Component* rect = nullptr;
        Component* graphic = nullptr;
        bool moreGraphics = false;
        Component* group = nullptr;
        Component* camera = nullptr;
        bool sprite = false;
        size_t renderersMore = 0;
    };
    struct Case {
        const char* what;
        // Attaches the components and returns what the object should then report; the expected
        // addresses exist only once the components are made.
        std::function<Noted(GameObject&)> attach;
    };
    const Case cases[] = {
        {"none of the kinds",
         [](GameObject& o) {
             o.AddComponent<Plain>();
             return Noted{};
         }},
        {"a rectangle and an image",
         [](GameObject& o) {
             Noted n;
             n.rect = &o.AddComponent<engine::RectTransform>();
             n.graphic = &o.AddComponent<engine::Image>();
             return n;
         }},
        {"two graphics: the first is noted",
         [](GameObject& o) {
             Noted n;
             // The label comes first and must stay the noted graphic when the image follows; the
             // image only sets the flag for more.
             n.graphic = &o.AddComponent<engine::Text>();
             o.AddComponent<engine::Image>();
             n.moreGraphics = true;
             return n;
         }},
        {"kinds whose part lies inside",
         [](GameObject& o) {
             Noted n;
             // Casting to the engine type first lets the compiler work out where that part lies in
             // the padded type, and the object must report exactly that address.
             n.rect = static_cast<engine::RectTransform*>(&o.AddComponent<PaddedRect>());
             n.graphic = static_cast<engine::Image*>(&o.AddComponent<PaddedImage>());
             n.group = static_cast<engine::CanvasGroup*>(&o.AddComponent<PaddedGroup>());
             n.camera = static_cast<engine::Camera*>(&o.AddComponent<PaddedCamera>());
             return n;
         }},
        {"the first group and camera, the last rectangle",
         [](GameObject& o) {
             Noted n;
             // A second group or camera is passed over, even one of a derived type, while a second
             // rectangle takes the place of the first.
             n.group = &o.AddComponent<engine::CanvasGroup>();
             o.AddComponent<PaddedGroup>();
             n.camera = &o.AddComponent<engine::Camera>();
             o.AddComponent<engine::Camera>();
             o.AddComponent<engine::RectTransform>();
             n.rect = &o.AddComponent<engine::RectTransform>();
             return n;
         }},
        {"sprite renderers",
         [](GameObject& o) {
             Noted n;
             o.AddComponent<engine::SpriteRenderer>();
             o.AddComponent<engine::SpriteRenderer>();
             n.sprite = true;
             n.renderersMore = 1;  // one object, however many it carries
             return n;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new engine for each case, so components of an earlier case cannot show up in this one.
        EngineFixture f;
        GameObject* o = nullptr;
        Noted want;
        // The build function must have run by the time Load returns, since attach uses o straight
        // away.
        f.Load("S", [&](engine::Scene& s) { o = &s.CreateObject("O"); });
        // This count is not tied to one object or scene, so it is read just before attaching and
        // only its rise is compared.
        const size_t renderers = engine::ObjectsWithSpriteRenderers();
        want = k.attach(*o);
        // A null result stays null through the cast, so a kind the object lacks matches the
        // default in want.
        EXPECT_EQ(static_cast<Component*>(o->rectTransform()), want.rect);
        EXPECT_EQ(static_cast<Component*>(o->firstGraphic()), want.graphic);
        EXPECT_EQ(o->hasMoreGraphics(), want.moreGraphics);
        EXPECT_EQ(static_cast<Component*>(o->canvasGroup()), want.group);
        EXPECT_EQ(static_cast<Component*>(o->firstCamera()), want.camera);
        EXPECT_EQ(o->hasSpriteRenderer(), want.sprite);
        EXPECT_EQ(engine::ObjectsWithSpriteRenderers(), renderers + want.renderersMore);
    }
}

}  // namespace
