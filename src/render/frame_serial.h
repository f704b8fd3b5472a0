// Counts the frames the renderer began (Dx8Graphics::BeginFrame, and Init for a new renderer):
// what is drawn under one count is one frame's work, for budgets shared by everything drawn in
// a frame.
#pragma once

#include <cstdint>

namespace render {

uint64_t GetFrameSerial();
void AdvanceFrameSerial();

}  // namespace render
