#pragma once
// The player numbers painted on the steered pieces (the cars of Race, the pieces of Soccer). The pieces
// are world pictures that turn freely, so the number is part of the picture rather than a label.
#include "engine/render/Painter.h"

// Paints the digit 1 to 6 in strokes of `thickness` inside `box` (picture pixels, y down).
void PaintPieceNumber(engine::Painter& p, int digit, engine::Rect box, float thickness, engine::Color color);
