// SpriteBatch: collects up to kCapacity UISprite draw requests in a frame and draws them in few
// calls: requests on one texture surface go to the renderer together, optionally after sorting
// them by surface. A request past the capacity is refused (logged once per flush) rather than
// written past the queue; callers with more sprites flush in between.
#pragma once

#include <cstdint>

#include "core/math_types.h"

class Image;
class Surface;

namespace ui {

class UISprite;

class SpriteBatch {
public:
    static constexpr int kCapacity = 1000;

    SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Queues the sprite at its current position, rotated by angle degrees (which also becomes
    // its rotation). False, with nothing queued, for null or when the batch is full.
    bool Add(UISprite* sprite, float angle = 0.0f);
    // Queues the sprite cut to the rectangle [clipA, clipB].
    bool AddClipped(UISprite* sprite, const math::Vec2& clipA, const math::Vec2& clipB);
    // Draws every request at its queued position - offset and empties the batch; with sort,
    // requests of one surface are drawn together.
    void Flush(const math::Vec2& offset, bool sort);

    int GetCount() const { return count_; }
    bool IsFull() const { return count_ >= kCapacity; }

private:
    struct Entry {
        UISprite* sprite;
        math::Vec2 position;
        uint8_t kind;  // 0 plain, 1 clipped
        uint8_t rotated;
        math::Vec2 clipA;
        math::Vec2 clipB;
        float angle;
        const Surface* surface;  // sort key
        Image* image;            // looked up once in a flush
    };

    Entry* Queue(UISprite* sprite);

    Entry entries_[kCapacity];
    int count_ = 0;
    bool overflow_logged_ = false;
};

}  // namespace ui
