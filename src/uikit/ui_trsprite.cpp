/*
 * Draws one image on a quad whose four corners can lie anywhere. Loading fills one of two holders,
 * a borrowed sprite-set entry or an owned image, after emptying both, and drawing uses whichever
 * is set. Render and RenderPerspective differ in the corner weights they pass to Draw, which
 * builds six vertices in the temporary buffer and hands them to DrawVertices. Corners stay in
 * fractions of the screen until Build turns them into pixels.
 */
#include "uikit/ui_trsprite.h"

#include "core/log.h"
#include "render/graphics.h"
#include "render/image.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"

namespace ui {

// Defaulted here because the header merely declares Image, and destroying owned_ needs the full
// type.
TrSprite::TrSprite() = default;
TrSprite::~TrSprite() = default;
TrSprite::TrSprite(TrSprite&&) noexcept = default;
TrSprite& TrSprite::operator=(TrSprite&&) noexcept = default;

Image* TrSprite::GetImage() const { return sprite_ ? sprite_->GetImage() : owned_.get(); }

void TrSprite::ReleaseImage() {
    sprite_ = nullptr;
    owned_.reset();
}

void TrSprite::LoadImage(const std::string& name) {
    ReleaseImage();
    if (name.empty()) {
        image_name_.clear();
        return;
    }
    std::string path = name;
    // The first "###" is replaced: with language "en", "a_###.tga" becomes "a_en.tga". image_name_
    // keeps the marker, so loading that name again follows the language of that moment.
    const size_t mark = path.find("###");
    localized_ = mark != std::string::npos;
    if (localized_) path.replace(mark, 3, GetUIContext().language);
    if (SpriteInstance* s = SpriteSet::GetInstance()->Find(path)) {
        s->LoadImage();
        sprite_ = s;
        s->GetFrameSize(size_);
    } else {
        Graphics* g = Graphics::GetInstance();
        owned_.reset(g ? g->LoadImage(path) : nullptr);
        if (!owned_) {
            VT_LOG(MSG_ERROR, "Unable to load image " << path << " into the TrSprite");
            return;
        }
        // Stored as a fraction of the screen: an image half as wide as ScreenWidth gets x = 0.5.
        size_ = math::Vec2(float(owned_->GetWidth()) / float(ScreenWidth),
                           float(owned_->GetHeight()) / float(ScreenHeight));
    }
    image_name_ = name;
}

void TrSprite::Setup(const std::string& name, bool additiveOn, bool mipFilterOn, bool visibleOn,
                     bool alphaTestOn, uint32_t color, const math::Vec2& uvMinIn,
                     const math::Vec2& uvMaxIn) {
    LoadImage(name);
    additive = additiveOn;
    mipFilter = mipFilterOn;
    visible = visibleOn;
    alphaTest = alphaTestOn;
    SetColor(color);
    uvMin = uvMinIn;
    uvMax = uvMaxIn;
}

void TrSprite::SetRect(const math::Vec2& position, const math::Vec2& size) {
    SetCorners(position, position + size);
}

void TrSprite::SetCentered(const math::Vec2& centre, const math::Vec2& halfSize) {
    SetCorners(centre - halfSize, centre + halfSize);
}

void TrSprite::SetCorners(const math::Vec2& topLeft, const math::Vec2& bottomRight) {
    corners[0] = topLeft;
    corners[1] = math::Vec2(bottomRight.x, topLeft.y);
    corners[2] = bottomRight;
    corners[3] = math::Vec2(topLeft.x, bottomRight.y);
}

void TrSprite::SetColor(uint32_t argb) {
    for (uint32_t& c : colors) c = argb;
}

bool TrSprite::Render() {
    const float rhw[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    return Draw(rhw);
}

bool TrSprite::RenderPerspective(float depth) {
    // Written as a negation so that NaN, like zero and negative depths, falls back to equal
    // weights.
    if (!(depth > 0.0f)) return Render();
    // Side heights 0.4 and 0.2 at depth 2 give weights 0.2 and 0.1, so the taller side counts as
    // the nearer one.
    const float left = (corners[3].y - corners[0].y) / depth;
    const float right = (corners[2].y - corners[1].y) / depth;
    const float rhw[4] = {left, right, right, left};
    return Draw(rhw);
}

void TrSprite::Build(const float rhw[4], ScreenVertex* v) const {
    const math::Vec2 uv[4] = {uvMin, math::Vec2(uvMax.x, uvMin.y), uvMax,
                              math::Vec2(uvMin.x, uvMax.y)};
    // With ScreenWidth 1024, x = 0.5 becomes 512 - 0.5 = 511.5, plus the letterbox offset.
    auto vertex = [&](int c) {
        return ScreenVertex{corners[c].x * float(ScreenWidth) - 0.5f + float(LetterboxX),
                            corners[c].y * float(ScreenHeight) - 0.5f + float(LetterboxY),
                            0.0f,
                            rhw[c],
                            colors[c],
                            uv[c].x,
                            uv[c].y};
    };
    // Triangles 3-0-1 and 1-2-3 share the diagonal 1-3 and wind the same way.
    static const int kOrder[6] = {3, 0, 1, 1, 2, 3};
    for (int i = 0; i < 6; ++i) v[i] = vertex(kOrder[i]);
}

void TrSprite::BuildVertices(ScreenVertex* out) const {
    const float rhw[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    Build(rhw, out);
}

bool TrSprite::DrawVertices(ScreenVertex* v, int count) {
    if (!visible || (!owned_ && !sprite_)) return false;
    Graphics* g = Graphics::GetInstance();
    if (!g || !v || count <= 0) return false;
    // A sprite-set image handed back to the resource manager comes again on first use.
    if (sprite_) sprite_->LoadImage();
    g->SetTexture(0, GetImage());
    if (additive) g->SetAdditiveBlend(true);
    if (mipFilter) g->SetTextureStageState(0, TSS_MIPFILTER, TSV_TEXTURE2);
    g->SetRenderState(RS_ALPHATEST, alphaTest ? 1 : 0);
    g->DrawVertices(v, count, PRIM_TRIANGLELIST);
    // Additive blending and the mip filter are undone if switched on above; the alpha test is
    // written at every draw and needs no undoing.
    if (additive) g->SetAdditiveBlend(false);
    if (mipFilter) g->SetTextureStageState(0, TSS_MIPFILTER, TSV_DIFFUSE2);
    return true;
}

bool TrSprite::Draw(const float rhw[4]) {
    // DrawVertices tests this again for batches; here it spares a hidden quad the building.
    if (!visible || (!owned_ && !sprite_)) return false;
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return false;
    Build(rhw, v);
    return DrawVertices(v, 6);
}

}  // namespace ui
