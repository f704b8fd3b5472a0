// The art of the demo chapter (the lighthouse keeper's house): the kitchen, study, cellar and
// lamp room backdrops with their furniture, the clutter of the kitchen, the chapter's keys,
// doors and puzzle objects, and their inventory icons. Drawn with shape_paint.h: shaded parts
// and soft shadows, in the demo palette.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace demoart {

struct NamedArt {
    const char* name;
    Canvas art;
};

// The kitchen's clutter, keys, doors, hatch, Mira's note and the cards (chapter_things.cpp).
std::vector<NamedArt> ChapterThings();
// Writes keeper/<name>.png of every thing and of the rooms' puzzle objects, the backdrops
// keeper/kitchen_bg.jpg, study_bg.jpg, cellar_bg.jpg, lamp_sky.jpg and lamp_room_wall.png,
// and the icons of the chapter's keys; false when a file could not be written.
bool DrawChapterArt(const std::string& data);

}  // namespace demoart
