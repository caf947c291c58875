/*
 * Builds UI objects in two steps: Ui or Stretched creates an object with its RectTransform, then
 * AddImage or AddText puts a graphic on it. Each returns a reference to what it added, so the
 * caller can go on adjusting it.
 */
#include "match/MatchUi.h"

#include "engine/ui/RectTransform.h"

namespace match_ui {

engine::GameObject& Ui(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                       engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject& o = s.CreateObject(name, parent);
    o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    o.transform().SetLocalPosition({pos.x, pos.y, 0});
    return o;
}

engine::GameObject& Stretched(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = s.CreateObject(name, parent);
    o.AddComponent<engine::RectTransform>().Stretch();
    return o;
}

engine::Image& AddImage(engine::GameObject& o, engine::Sprite sprite, engine::Color color, bool hits) {
    auto& img = o.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    // The default of false keeps a decoration, such as the chip on a computer's pad, from taking
    // touches meant for what lies under it.
    img.raycastTarget = hits;
    return img;
}

engine::Text& AddText(engine::GameObject& o, const std::string& text, float size, engine::Color color,
                      float outline) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.outline = outline;
    t.outlineColor = match_palette::kTextOutline;
    return t;
}

}  // namespace match_ui
