#pragma once
// Which seat a gamepad plays: the first gamepad takes player 1, the next player 6, then 2, 5, 3 and 4,
// counting only the seats in play, so the first two gamepads always sit on opposite sides. A gamepad
// keeps its number while it stays connected (the platform gives a new one the lowest free number), so a
// controller plugged in later takes the next free seat in this order.
#include <array>

#include "engine/scene/Scene.h"

inline constexpr std::array<int, 6> kGamepadSeatOrder{1, 6, 2, 5, 3, 4};

// Binds gamepad n to the n-th seat in play (its pad shown) in that order: its face buttons hold a
// finger on the seat's pad, which during the how-to-play overlay lands on the seat's confirm button
// above it; its start button presses the pause button. Entry i of `pads` is player i + 1's pad.
void BindGamepadSeats(engine::Scene& scene, const std::array<engine::GameObject*, 6>& pads,
                      engine::GameObject* pauseButton);
