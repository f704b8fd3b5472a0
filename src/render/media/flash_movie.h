// One movie of a Flash widget: loaded through the current player host and sent to a frame by
// its widget; never advanced or drawn here.
#pragma once

#include <memory>
#include <string>

#include "platform/swf/swf.h"

class FlashMovie {
public:
    // Loads the movie at path through FlashDriver::GetCurrent (the previous movie is released).
    // False, logged, when there is no movie.
    bool Create(const std::string& path);

    std::shared_ptr<swf::Root> movie;
    bool paused = false;
    bool looping = true;
    std::string path;
};
