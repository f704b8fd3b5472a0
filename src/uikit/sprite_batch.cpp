#include "uikit/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "render/graphics.h"
#include "render/image.h"
#include "uikit/ui_sprite.h"

namespace ui {

namespace {

const Surface* SurfaceOf(const UISprite* sprite) {
    Image* image = sprite->GetImage();
    return image ? image->GetSurface() : nullptr;
}

}  // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::Entry* SpriteBatch::Queue(UISprite* sprite) {
    if (!sprite) return nullptr;
    if (count_ >= kCapacity) {
        if (!overflow_logged_)
            VT_LOG(MSG_ERROR, "Sprite batch is full (" << kCapacity
                                                       << " sprites): more are dropped until "
                                                          "the next flush");
        overflow_logged_ = true;
        return nullptr;
    }
    Entry* e = &entries_[count_++];
    e->sprite = sprite;
    e->position = sprite->GetPosition();
    e->rotated = 0;
    e->angle = 0.0f;
    return e;
}

bool SpriteBatch::Add(UISprite* sprite, float angle) {
    Entry* e = Queue(sprite);
    if (!e) return false;
    sprite->SetRotation(angle);
    e->kind = 0;
    e->angle = angle;
    e->rotated = std::fabs(angle) > 0.0f ? 1 : 0;
    return true;
}

bool SpriteBatch::AddClipped(UISprite* sprite, const math::Vec2& clipA, const math::Vec2& clipB) {
    Entry* e = Queue(sprite);
    if (!e) return false;
    e->kind = 1;
    e->clipA = clipA;
    e->clipB = clipB;
    return true;
}

void SpriteBatch::Flush(const math::Vec2& offset, bool sort) {
    if (count_ < 1) return;
    const int count = count_;
    count_ = 0;
    overflow_logged_ = false;
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    uint16_t* index = GetTempIndexBuffer();
    if (!g || !v || !index) return;
    if (sort) {
        // Stable, so sprites of one texture keep the order they overlap in.
        for (int i = 0; i < count; ++i) entries_[i].surface = SurfaceOf(entries_[i].sprite);
        std::stable_sort(entries_, entries_ + count,
                         [](const Entry& a, const Entry& b) { return a.surface < b.surface; });
    }
    Image* first = entries_[0].sprite->GetImage();
    g->SetTexture(0, first);
    const Surface* bound = first ? first->GetSurface() : nullptr;
    // Each quad goes out as its four corners and six indices: the same two triangles as the
    // builders' six vertices, with a third less vertex work for the device.
    int written = 0, indices = 0;
    auto draw = [&] {
        if (written > 0) g->DrawIndexedVertices(v, written, index, indices, PRIM_TRIANGLELIST);
        written = indices = 0;
    };
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        UISprite* sprite = e.sprite;
        Image* image = sprite->GetImage();
        if (!image) continue;
        const Surface* surface = image->GetSurface();
        if (surface != bound || written + 6 > kTempVertexCount) {
            draw();
            g->SetTexture(0, image);
            bound = surface;
        }
        // Built at the queued place less the offset; the sprite keeps its own position, so a
        // sprite queued every frame does not creep by the offset.
        const math::Vec2 at = e.position - offset;
        ScreenVertex* out = v + written;
        const uint16_t base = uint16_t(written);
        uint16_t* ix = index + indices;
        if (e.kind != 1 && e.rotated) {
            // Rotated: P Q R, P R S.
            sprite->BuildRotatedQuadVertices(out, at, e.angle);
            out[3] = out[5];
            ix[0] = base, ix[1] = uint16_t(base + 1), ix[2] = uint16_t(base + 2);
            ix[3] = base, ix[4] = uint16_t(base + 2), ix[5] = uint16_t(base + 3);
        } else {
            // Axis-aligned, flipped and clipped quads: 0 1 2, 3 2 1.
            if (e.kind == 1)
                sprite->BuildClippedQuadVertices(out, at, e.clipA, e.clipB);
            else
                sprite->BuildQuadVertices(out, at);
            ix[0] = base, ix[1] = uint16_t(base + 1), ix[2] = uint16_t(base + 2);
            ix[3] = uint16_t(base + 3), ix[4] = uint16_t(base + 2), ix[5] = uint16_t(base + 1);
        }
        written += 4;
        indices += 6;
    }
    draw();
}

}  // namespace ui
