// A texture with transparent texels is drawn without blending where a draw reads only its
// opaque texels (a picture in a larger texture, a piece of a sheet), and the picture is the
// blended one.
#include "gl_test_fixture.h"
#include "platform/d3d8/formats.h"

namespace {

TEST(OpaqueRunsTest, RowsKeepTheirLongestOpaqueRuns) {
    struct Case {
        const char* row;  // '#' opaque, '.' transparent, '+' translucent
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        {"################", {{0, 16}}},
        {"........", {}},
        {"##..####.#", {{4, 8}, {0, 2}, {9, 10}}},
        {"#+#########+##", {{2, 11}, {12, 14}, {0, 1}}},
        // More runs than are kept: the longest four, longest first.
        {"#.##.###.####.#####", {{14, 19}, {9, 13}, {5, 8}, {2, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> texels;
        for (const char* p = c.row; *p; ++p)
            texels.push_back(*p == '#' ? 0xFF808080u : *p == '+' ? 0xFE808080u : 0u);
        const OpaqueRuns r =
            RowOpaqueRuns(Format::A8R8G8B8, reinterpret_cast<const uint8_t*>(texels.data()),
                          uint32_t(texels.size()));
        for (int k = 0; k < OpaqueRuns::kRuns; ++k) {
            const std::pair<int, int> want =
                size_t(k) < c.runs.size() ? c.runs[size_t(k)] : std::make_pair(0, 0);
            EXPECT_EQ(r.to[k] - r.from[k], want.second - want.first) << c.row << " run " << k;
            if (want.second > want.first) {
                EXPECT_EQ(r.from[k], want.first) << c.row;
            }
        }
    }
    // Without alpha the row is opaque; formats not looked into have no runs.
    const uint8_t any[8] = {};
    EXPECT_EQ(RowOpaqueRuns(Format::X8R8G8B8, any, 2).to[0], 2);
    EXPECT_EQ(RowOpaqueRuns(Format::A8, any, 8).to[0], 0);
    // A rectangle is covered only when each of its rows holds it in one run.
    OpaqueRuns rows[2];
    rows[0].from[0] = 2, rows[0].to[0] = 6;
    rows[1].from[1] = 0, rows[1].to[1] = 5;
    EXPECT_TRUE(RunsCover(rows, 2, 0, 4, 1));
    EXPECT_FALSE(RunsCover(rows, 2, 0, 5, 1));
    EXPECT_FALSE(RunsCover(rows, 1, 0, 3, 1));
}

// A 16 x 8 texture: its left 8 x 6 texels opaque (red left half, green right half), the rest
// transparent or translucent, as a picture padded to a power-of-two texture.
std::vector<uint32_t> PaddedPicture() {
    std::vector<uint32_t> texels(16 * 8, 0x00000000u);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x) texels[y * 16 + x] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    texels[7 * 16 + 2] = 0x80FFFFFFu;
    return texels;
}

TEST_F(GlDeviceTest, ADrawReadingOnlyOpaqueTexelsOfATextureLeavesBlendingOff) {
    Texture* t = MakeTexture(16, 8, Format::A8R8G8B8, PaddedPicture());
    const uint32_t back = 0xFF102030;
    struct Case {
        const char* what;
        float x1, y1;      // the quad from (0, 0), pixels
        float u1, v1;      // its texture coordinates from (0, 0)
        uint32_t filter;   // texf::Point or Linear
        uint32_t address;  // taddr::
        uint32_t diffuse;
        bool blended;
    } cases[] = {
        {"the picture 1:1", 8, 6, 0.5f, 0.75f, texf::Linear, taddr::Wrap, 0xFFFFFFFF, false},
        {"the picture 1:1, point", 8, 6, 0.5f, 0.75f, texf::Point, taddr::Wrap, 0xFFFFFFFF, false},
        {"a part of it", 4, 3, 0.25f, 0.375f, texf::Linear, taddr::Wrap, 0xFFFFFFFF, false},
        // Stretched: filtering at its right and bottom edges reads the transparent texels.
        {"the picture stretched", 32, 24, 0.5f, 0.75f, texf::Linear, taddr::Clamp, 0xFFFFFFFF,
         true},
        // Stretched by point sampling: only the picture's texels are read.
        {"stretched, point", 32, 24, 0.5f, 0.75f, texf::Point, taddr::Clamp, 0xFFFFFFFF, false},
        {"a row too many", 8, 7, 0.5f, 0.875f, texf::Linear, taddr::Wrap, 0xFFFFFFFF, true},
        {"translucent colour", 8, 6, 0.5f, 0.75f, texf::Linear, taddr::Wrap, 0x80FFFFFF, true},
        {"the whole texture", 16, 8, 1.0f, 1.0f, texf::Linear, taddr::Wrap, 0xFFFFFFFF, true},
    };
    for (const Case& c : cases) {
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->SetTextureStageState(0, StageState::MinFilter, c.filter);
        dev_->SetTextureStageState(0, StageState::MagFilter, c.filter);
        dev_->SetTextureStageState(0, StageState::AddressU, c.address);
        dev_->SetTextureStageState(0, StageState::AddressV, c.address);
        dev_->Clear(0, nullptr, clear::Target, back, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, c.x1, c.y1, c.diffuse, 0, 0, c.u1, c.v1);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended) << c.what;
        dev_->EndScene();
        if (c.diffuse >> 24 != 0xFF) continue;
        // The same picture either way: the opaque texels, unblended.
        const auto px = BackBuffer();
        EXPECT_PIXEL(At(px, 0, 0), 0xFFFF0000);
        if (c.u1 == 0.5f && c.x1 == 8) EXPECT_PIXEL(At(px, 7, 5), 0xFF00FF00);
    }
    t->Release();
}

TEST_F(GlDeviceTest, TexelsWrittenLaterDecideWhereADrawIsOpaque) {
    Texture* t = MakeTexture(16, 8, Format::A8R8G8B8, PaddedPicture());
    auto blends = [&](float x1, float y1, float u1, float v1) {
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->BeginScene();
        DrawQuad(0, 0, x1, y1, 0xFFFFFFFF, 0, 0, u1, v1);
        const bool on = glIsEnabled(GL_BLEND) == GL_TRUE;
        dev_->EndScene();
        return on;
    };
    ASSERT_FALSE(blends(8, 6, 0.5f, 0.75f));
    // One texel of the picture made translucent (a locked part: the rest of its row stays).
    LockedRect lr;
    Rect cell{5, 2, 6, 3};
    ASSERT_EQ(t->LockRect(0, &lr, &cell, 0), kOk);
    *static_cast<uint32_t*>(lr.bits) = 0x80CC8800;
    ASSERT_EQ(t->UnlockRect(0), kOk);
    EXPECT_TRUE(blends(8, 6, 0.5f, 0.75f));
    EXPECT_FALSE(blends(4, 6, 0.25f, 0.75f));  // the left half does not read it
    // Rows written whole (as pictures loaded ahead are): the padding made opaque too.
    std::vector<uint32_t> rows(16 * 8, 0xFF0000FFu);
    ASSERT_EQ(t->WriteRows(0, 8, rows.data(), 16 * 4, RowsAlpha::Unknown), kOk);
    EXPECT_FALSE(blends(16, 8, 1.0f, 1.0f));
    rows[3 * 16 + 12] = 0x00000000u;
    ASSERT_EQ(t->WriteRows(0, 8, rows.data(), 16 * 4, RowsAlpha::Varies), kOk);
    EXPECT_TRUE(blends(16, 8, 1.0f, 1.0f));
    EXPECT_FALSE(blends(8, 8, 0.5f, 1.0f));
    t->Release();
}

// A render target with alpha is never taken for opaque: what was drawn into it is not looked
// at, so a draw of it blends its transparent texels over what lies under it (a panel's
// snapshot scaled in over the screen) rather than painting them in their colour. The first
// target is new storage, the second storage the first left behind.
TEST_F(GlDeviceTest, ARenderTargetWithAlphaBlendsItsTransparentTexels) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Texture* rt = nullptr;
        ASSERT_EQ(CreateTexture(dev_, 32, 32, 1, usage::RenderTarget, Format::A8R8G8B8,
                                Pool::Default, &rt),
                  kOk);
        Surface* surf = nullptr;
        ASSERT_EQ(rt->GetSurfaceLevel(0, &surf), kOk);
        RenderToSurface* rts = nullptr;
        ASSERT_EQ(
            CreateRenderToSurface(dev_, 32, 32, Format::A8R8G8B8, false, Format::Unknown, &rts),
            kOk);
        EngineStates();
        dev_->SetTexture(0, nullptr);
        ASSERT_EQ(dev_->BeginScene(), kOk);
        dev_->Clear(0, nullptr, clear::Target, 0xFF203040, 1.0f, 0);
        ASSERT_EQ(rts->BeginScene(surf, nullptr), kOk);
        dev_->Clear(0, nullptr, clear::Target, 0x00FFFFFF, 1.0f, 0);  // transparent white
        DrawQuad(0, 0, 16, 32, 0xFFFF0000);                           // its left half red
        ASSERT_EQ(rts->EndScene(), kOk);
        dev_->SetTexture(0, rt);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        DrawQuad(0, 0, 32, 32, 0xFFFFFFFF);
        dev_->EndScene();
        const auto px = BackBuffer();
        EXPECT_PIXEL(At(px, 4, 4), 0xFFFF0000);
        EXPECT_PIXEL(At(px, 24, 4), 0xFF203040);  // the back buffer, not the target's white
        dev_->SetTexture(0, nullptr);
        rts->Release();
        surf->Release();
        rt->Release();
    }
}

}  // namespace
