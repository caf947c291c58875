#pragma once
// Small helpers for scene builders that place UI elements, as a scene editor would.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "match/art/MatchPalette.h"

namespace match_ui {

// An element of `size` at anchored position `pos` (from the parent's centre unless anchors are changed).
engine::GameObject& Ui(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                       engine::Vec2 pos, engine::Vec2 size);
// An element that fills its parent.
engine::GameObject& Stretched(engine::Scene& s, const std::string& name, engine::GameObject* parent);
// A picture; only `hits` pictures take touches.
engine::Image& AddImage(engine::GameObject& o, engine::Sprite sprite, engine::Color color = {1, 1, 1, 1},
                        bool hits = false);
// White text with a dark outline, as every label on colour is drawn.
engine::Text& AddText(engine::GameObject& o, const std::string& text, float size,
                      engine::Color color = match_palette::kWhite, float outline = 3);

}  // namespace match_ui
