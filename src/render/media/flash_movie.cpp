/*
 * Drops the old movie before loading, so a failed load leaves movie null while path keeps its
 * former value.
 */
#include "render/media/flash_movie.h"

#include "core/log.h"
#include "render/media/flash_driver.h"

bool FlashMovie::Create(const std::string& file) {
    movie.reset();
    if (FlashDriver* driver = FlashDriver::GetCurrent()) movie = driver->LoadMovie(file);
    if (!movie) {
        VT_LOG(MSG_ERROR, "Can't create a movie Instance from flash file " << file);
        return false;
    }
    path = file;
    return true;
}
