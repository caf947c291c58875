/*
 * Builds menu objects by stacking small helpers: Element and StretchedElement create an object
 * with its RectTransform, AddImage puts a picture on it, and the picture, label and button
 * builders combine these. Each builder returns a reference to what it made, so a caller can go on
 * configuring it. Touch handling is decided in AddImage, whose flag is off unless a builder asks
 * for it, as the fade layer and the buttons do. No state is kept between calls.
 */
#include "menus/ui/MenuUi.h"

#include "core/fade/FadeCanvasScript.h"
#include "core/fitting/AspectUtility.h"
#include "core/fitting/CanvasScreenAutoFix.h"
#include "core/fitting/CustomGraphicRaycaster.h"
#include "core/fitting/SafeAreaBounds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/TextChangeLangage.h"

namespace menus {

engine::GameObject& BuildCamera(engine::Scene& scene) {
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>().background = palette::Navy;
    cam.AddComponent<AspectUtility>();
    return cam;
}

engine::GameObject& BuildCanvas(engine::Scene& scene, const std::string& name, int order) {
    engine::GameObject& obj = scene.CreateObject(name);
    obj.AddComponent<engine::RectTransform>();
    obj.AddComponent<engine::Canvas>().sortingOrder = order;
    obj.AddComponent<CanvasScreenAutoFix>();
    obj.AddComponent<CustomGraphicRaycaster>().priority = order;
    return obj;
}

// The script sits on the stretched "Fade" child and not on the canvas, so deactivating the
// script's gameObject() switches off the black image and leaves the canvas object itself active.
FadeCanvasScript& BuildFadeLayer(engine::Scene& scene) {
    engine::GameObject& canvas = BuildCanvas(scene, "FadeCanvas", kFadeCanvasOrder);
    engine::GameObject& layer = StretchedElement(scene, &canvas, "Fade");
    // With no sprite the image is plain opaque black. It is a touch target, so while the layer is
    // active it can catch presses meant for the canvases below it.
    AddImage(layer, nullptr, {0, 0, 0, 1}, true);
    layer.AddComponent<engine::CanvasGroup>().alpha = 1;
    return layer.AddComponent<FadeCanvasScript>();
}

engine::GameObject& BuildBackground(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& bg = StretchedElement(scene, &canvas, "Background");
    AddImage(bg, BackgroundSprite());
    return bg;
}

// `size` becomes the size delta and `pos` the local position with z = 0. AnchorToEdge later
// overwrites that position, so a `pos` given here does not survive it.
engine::GameObject& Element(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject& obj = scene.CreateObject(name, parent);
    obj.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    obj.transform().SetLocalPosition({pos.x, pos.y, 0});
    return obj;
}

engine::GameObject& StretchedElement(engine::Scene& scene, engine::GameObject* parent,
                                     const std::string& name) {
    engine::GameObject& obj = scene.CreateObject(name, parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    return obj;
}

engine::Image& AddImage(engine::GameObject& obj, engine::Sprite sprite, engine::Color color,
                        bool takesTouches) {
    auto& img = obj.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = takesTouches;
    return img;
}

engine::GameObject& Picture(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Sprite sprite, engine::Vec2 pos, engine::Vec2 size, engine::Color color) {
    engine::GameObject& obj = Element(scene, &parent, name, pos, size);
    AddImage(obj, std::move(sprite), color);
    return obj;
}

engine::GameObject& Picture(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Sprite sprite, engine::Vec2 pos) {
    // The size has to be read before the sprite is moved into the call below, since a moved-from
    // sprite could no longer be asked for it. A null sprite gives a zero-sized element instead of
    // being dereferenced. One sprite pixel becomes one canvas unit, so a 78 x 78 sprite fills 78 x
    // 78 units.
    engine::Vec2 size =
        sprite ? engine::Vec2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)}
               : engine::Vec2{};
    return Picture(scene, parent, name, std::move(sprite), pos, size);
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                    const std::string& text, engine::Vec2 pos, engine::Vec2 size, const LabelStyle& style) {
    engine::GameObject& obj = Element(scene, &parent, name, pos, size);
    auto& label = obj.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.outline = style.outline;
    label.outlineColor = style.outlineColor;
    return label;
}

engine::Text& LanguageLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            const std::string& english, const std::string& japanese, engine::Vec2 pos,
                            engine::Vec2 size, const LabelStyle& style) {
    // The label starts out in English; the added component holds both texts, so the two strings
    // must be kept in step when one is edited.
    engine::Text& label = Label(scene, parent, name, english, pos, size, style);
    auto& lang = label.gameObject().AddComponent<TextChangeLangage>();
    lang.EnglishText = english;
    lang.JapaneseText = japanese;
    return label;
}

engine::Button& ButtonElement(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                              engine::Sprite sprite, engine::Color color, engine::Vec2 pos, engine::Vec2 size,
                              std::function<void()> onClick) {
    engine::GameObject& obj = Element(scene, parent, name, pos, size);
    // The touch flag is passed as true here because AddImage leaves it off by default, and the
    // button relies on its picture to receive the press.
    AddImage(obj, std::move(sprite), color, true);
    auto& button = obj.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

engine::Button& RoundButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            engine::Color color, engine::Vec2 pos, int diameter,
                            std::function<void()> onClick) {
    // The same diameter makes the sprite and the square element, so the two stay matched; `color`
    // goes to the image as its tint.
    const float d = static_cast<float>(diameter);
    return ButtonElement(scene, parent, name, RoundButtonSprite(diameter), color, pos, {d, d},
                         std::move(onClick));
}

// The object must already have a RectTransform, as those made by Element do. Giving both anchors
// the same point keeps the element from stretching with its parent. With anchor {0, 1} and offset
// {60, -60} the centre lies 60 units right of the parent's top left corner and 60 below it.
void AnchorToEdge(engine::GameObject& obj, engine::Vec2 anchor, engine::Vec2 offset) {
    engine::RectTransform* rt = obj.rectTransform();
    rt->SetAnchors(anchor, anchor);
    obj.transform().SetLocalPosition({offset.x, offset.y, 0});
    obj.AddComponent<SafeAreaBounds>();
}

}  // namespace menus
