// The hint button's dog, a biped of its own: its bones' pictures (chars/dog_*.png) and its
// three animations as .sbp sources (anim/dog_active_idle, dog_inactive_idle, dog_active_bark):
// sitting up and wagging while a hint is ready, asleep while it grows back, and one bark.
#pragma once

#include <string>
#include <vector>

#include "shop_paint.h"

namespace shopart {

struct DogKey {
    float x, y, rot;  // the bone's joint (pixels from the feet, y down) and angle (0 up, 90 left)
    bool visible;
};
struct DogBone {
    std::string name, image;
    int sort;
    std::vector<DogKey> frames;
};
struct DogAnimation {
    std::string name;
    std::vector<DogBone> bones;
};

std::vector<DogAnimation> DogAnimations();

// Writes chars/dog_*.png and anim/dog_*.sbp under `data`.
bool WriteDog(const std::string& data);

// One frame of an animation drawn as the game poses it, the feet at (x, y), at `scale`.
void DrawDogFrame(Canvas& c, const DogAnimation& a, int frame, float x, float y, float scale);

}  // namespace shopart
