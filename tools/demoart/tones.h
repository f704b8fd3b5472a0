// Tones and constants that several of the demo pictures share.
#pragma once

#include "palette.h"

namespace demoart {

constexpr float kPi = 3.14159265f;
constexpr Color kWood{150, 88, 52};
constexpr Color kIron{96, 84, 104};
constexpr Color kSea{46, 120, 140};

}  // namespace demoart
