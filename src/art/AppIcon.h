#pragma once
// The game's icon (window, desktop entry): the table seen from above, Blue's pad at the top with its
// circle mark, Red's at the bottom with its triangle, and a gold tap ring between them.
#include "engine/render/Sprite.h"

namespace art {

// A square icon of size x size pixels, transparent around its rounded corners.
engine::Sprite AppIcon(int size);

}  // namespace art
