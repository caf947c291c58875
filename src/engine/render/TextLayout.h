#pragma once
// Choices the renderer makes for a text label before it asks SDL_ttf for pixels.
#include <string_view>

namespace engine {

// SDL_ttf does not fall back from one font to another, so a label is drawn wholly in the font that has
// its characters: VL Gothic when it holds Japanese, DejaVu Sans Bold otherwise.
enum class FontFace { Latin, Japanese };

FontFace FaceForText(std::string_view utf8);
const char* FontFileName(FontFace face);

// The pixel size to render a label of `fontSize` canvas units at, when the canvas maps a unit to
// `canvasScale` pixels and the element's own scale (tweens, parents) makes it `elementScale` times
// bigger. The element scale is snapped to quarter-octave steps so a label popping in a tween is
// rendered a handful of times rather than every frame; the drawing stretches the rest.
int TextRenderPixels(float fontSize, float canvasScale, float elementScale);

}  // namespace engine
