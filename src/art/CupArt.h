#pragma once
// The cup's pictures: the trophy, on the cup button of game select and on the cup result screen.
#include "engine/render/Sprite.h"

namespace art {

// A gold trophy with two handles and a star, `size` pixels square.
engine::Sprite Trophy(int size);

}  // namespace art
