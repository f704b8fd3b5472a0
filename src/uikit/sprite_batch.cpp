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
    if (!g) return;
    if (sort) {
        // Stable, so sprites of one texture keep the order they overlap in.
        for (int i = 0; i < count; ++i) entries_[i].surface = SurfaceOf(entries_[i].sprite);
        std::stable_sort(entries_, entries_ + count,
                         [](const Entry& a, const Entry& b) { return a.surface < b.surface; });
    }
    Image* first = entries_[0].sprite->GetImage();
    g->SetTexture(0, first);
    const Surface* bound = first ? first->GetSurface() : nullptr;
    const QuadPlacement placement = QuadPlacement::Current();
    // Each run of one surface goes out as quads written straight into the renderer's stream:
    // four corners each, drawn as 0 1 2, 3 2 1.
    for (int i = 0; i < count;) {
        Image* image = entries_[i].sprite->GetImage();
        entries_[i].image = image;
        if (!image) {
            ++i;
            continue;
        }
        const Surface* surface = image->GetSurface();
        if (surface != bound) {
            g->SetTexture(0, image);
            bound = surface;
        }
        // The run: sprites of this surface, those without an image left out. Sprites of one
        // sprite-set entry share its image, so most need no surface asked for.
        int end = i + 1, quads = 1;
        for (Image* same = image; end < count && quads < kMaxQuadsPerDraw; ++end) {
            Image* next = entries_[end].sprite->GetImage();
            entries_[end].image = next;
            if (next == same) {
                ++quads;
                continue;
            }
            if (!next) continue;
            if (next->GetSurface() != surface) break;
            same = next;
            ++quads;
        }
        ScreenVertex* out = g->BeginQuads(quads);
        if (!out) return;
        const uint32_t color = entries_[i].sprite->GetColor();
        bool one_color = true;
        for (; i < end; ++i) {
            const Entry& e = entries_[i];
            if (!e.image) continue;
            // Built at the queued place less the offset; the sprite keeps its own position, so
            // a sprite queued every frame does not creep by the offset.
            const math::Vec2 at = e.position - offset;
            one_color &= e.sprite->GetColor() == color;
            if (e.kind == 0 && !e.rotated && e.sprite->BuildQuadCorners(out, at, placement)) {
                out += 4;
                continue;
            }
            // The others build six vertices: the four corners and two repeated.
            ScreenVertex six[6];
            if (e.kind == 1)
                e.sprite->BuildClippedQuadVertices(six, at, e.clipA, e.clipB);
            else if (e.rotated)
                e.sprite->BuildRotatedQuadVertices(six, at, e.angle);
            else
                e.sprite->BuildQuadVertices(six, at);
            if (e.kind != 1 && e.rotated) {
                // P Q R, P R S as Q R P, S P R: the same triangles, each turning the same way.
                out[0] = six[1], out[1] = six[2], out[2] = six[0], out[3] = six[5];
            } else {
                for (int k = 0; k < 4; ++k) out[k] = six[k];
            }
            out += 4;
        }
        g->DrawQuads(quads, QUAD_COLOR_KNOWN | (one_color ? QUAD_ONE_COLOR : 0u));
    }
}

}  // namespace ui
