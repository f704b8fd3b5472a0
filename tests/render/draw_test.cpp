// Cached render and stage states, draws through the device's stream, quads, primitive counts.
#include <cstring>
#include <string>
#include <vector>

#include "render/image.h"
#include "support/render_fixture.h"

using namespace rendertest;

namespace {

// Draws need an open scene, so SetUp begins a frame. The reset puts the state cache at a known
// start, and the call list is cleared last so that set-up calls do not enter the counts.
class DrawTest : public FakeRenderer {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(g_->BeginFrame());
        g_->ResetRenderStates();
        fake_->ClearCalls();
    }
};

TEST_F(DrawTest, RepeatedRenderStatesReachTheDeviceOnce) {
    g_->SetRenderState(RS_ALPHABLEND, 1);
    g_->SetRenderState(RS_ALPHABLEND, 1);
    EXPECT_EQ(Calls("SetRenderState(27,1)"), 1);
    g_->ResetRenderStates();
    fake_->ClearCalls();
    // The value is the same as before the reset, yet it must reach the device again. A cache that
    // still held it would leave blending off.
    g_->SetRenderState(RS_ALPHABLEND, 1);
    EXPECT_EQ(Calls("SetRenderState(27,1)"), 1);
    // A frame of sprites all asking for the same blending costs three calls in total.
    fake_->ClearCalls();
    g_->ResetRenderStates();
    fake_->ClearCalls();
    for (int i = 0; i < 100; ++i) g_->SetAdditiveBlend(false);
    // A hundred requests would be 300 calls without the cache; only the first request gets
    // through.
    EXPECT_EQ(Calls("SetRenderState"), 3);
    // Kinds above 8 do nothing.
    fake_->ClearCalls();
    // The kind selects a cache entry, so a number past the last kind must be dropped before it is
    // used.
    g_->SetRenderState(9, 1);
    EXPECT_EQ(Calls("SetRenderState"), 0);
}

TEST_F(DrawTest, BlendAndCullValuesMapToDeviceCodes) {
    // The renderer's values are not the device's codes, so each row pins one translation. Values
    // outside the lists fall back instead of failing: blend 99 gives code 5, and cull mode 7 gives
    // 3, the same as CULL_CCW.
    struct Case {
        int kind;
        uint32_t value;
        const char* call;
    } cases[] = {
        {RS_SRCBLEND, BLEND_ONE, "SetRenderState(19,2)"},
        {RS_SRCBLEND, BLEND_ZERO, "SetRenderState(19,1)"},
        {RS_SRCBLEND, BLEND_SRCCOLOR, "SetRenderState(19,3)"},
        {RS_SRCBLEND, BLEND_INVSRCCOLOR, "SetRenderState(19,4)"},
        {RS_SRCBLEND, BLEND_DESTCOLOR, "SetRenderState(19,9)"},
        {RS_DESTBLEND, BLEND_INVDESTCOLOR, "SetRenderState(20,10)"},
        {RS_DESTBLEND, BLEND_DESTALPHA, "SetRenderState(20,7)"},
        {RS_DESTBLEND, BLEND_INVDESTALPHA, "SetRenderState(20,8)"},
        {RS_DESTBLEND, 99, "SetRenderState(20,5)"},  // unknown: source alpha
        {RS_CULLMODE, CULL_CW, "SetRenderState(22,2)"},
        {RS_CULLMODE, CULL_NONE, "SetRenderState(22,1)"},
        {RS_CULLMODE, CULL_CCW, "SetRenderState(22,3)"},
        {RS_CULLMODE, 7, "SetRenderState(22,3)"},
        {RS_ALPHAREF, 128, "SetRenderState(24,128)"},
    };
    for (const Case& c : cases) {
        // Without the reset, a value cached by an earlier row could swallow the call this row
        // expects.
        g_->ResetRenderStates();
        fake_->ClearCalls();
        g_->SetRenderState(c.kind, c.value);
        EXPECT_EQ(Calls(c.call), 1) << c.call;
    }
}

TEST_F(DrawTest, StageValuesMapToDeviceCodesAndStagesAboveOneBypassTheCache) {
    struct Case {
        int kind, value;
        const char* call;
    } cases[] = {
        {TSS_COLOROP, TSV_ADD, "SetTextureStageState(0,1,7)"},
        {TSS_COLOROP, TSV_SELECTARG1, "SetTextureStageState(0,1,2)"},
        {TSS_ALPHAOP, TSV_SELECTARG2, "SetTextureStageState(0,4,3)"},
        {TSS_ALPHAOP, TSV_DISABLE, "SetTextureStageState(0,4,1)"},
        {TSS_COLORARG1, TSV_DIFFUSE, "SetTextureStageState(0,2,0)"},
        {TSS_COLORARG2, TSV_CURRENT, "SetTextureStageState(0,3,1)"},
        {TSS_ALPHAARG1, TSV_TEXTURE, "SetTextureStageState(0,5,2)"},
        {TSS_ALPHAARG2, TSV_TFACTOR, "SetTextureStageState(0,6,3)"},
        {TSS_MIPFILTER, TSV_TEXTURE2, "SetTextureStageState(0,18,2)"},
        {TSS_MIPFILTER, TSV_DIFFUSE2, "SetTextureStageState(0,18,0)"},
        {TSS_COLOROP, TSV_MODULATE, "SetTextureStageState(0,1,4)"},
        {42, 2, "SetTextureStageState(0,1,4)"},  // unknown kind: colour op; 2: modulate
    };
    for (const Case& c : cases) {
        g_->ResetRenderStates();
        fake_->ClearCalls();
        g_->SetTextureStageState(0, c.kind, c.value);
        // The repeat tests the cache. A known kind is sent once, but kind 42 has no entry of its
        // own and goes out both times as the colour operation.
        g_->SetTextureStageState(0, c.kind, c.value);
        EXPECT_EQ(Calls(c.call), c.kind == 42 ? 2 : 1) << c.call;
    }
    fake_->ClearCalls();
    // Stages 0 and 1 are cached; stage 2 is not, so both equal calls arrive.
    g_->SetTextureStageState(2, TSS_COLOROP, TSV_DISABLE);
    g_->SetTextureStageState(2, TSS_COLOROP, TSV_DISABLE);
    EXPECT_EQ(Calls("SetTextureStageState(2,1,1)"), 2);
}

TEST_F(DrawTest, StateResetAlwaysLeavesLinearFiltering) {
    g_->SetFiltering(false);
    EXPECT_EQ(Calls("SetTextureStageState(0,16,1)"), 1);
    fake_->ClearCalls();
    // The open-ended pattern matches whatever value might follow, so it proves that the repeat
    // sends nothing for this state.
    g_->SetFiltering(false);
    EXPECT_EQ(Calls("SetTextureStageState(0,16"), 0);
    // The reset switches filtering back on, in the flag as well as on the device. Code that wants
    // point filtering has to ask for it again after each reset.
    g_->ResetRenderStates();
    EXPECT_TRUE(g_->GetFiltering());
    EXPECT_EQ(Calls("SetTextureStageState(0,16,2)"), 1);
    EXPECT_EQ(Calls("SetTextureStageState(0,17,2)"), 1);
    EXPECT_EQ(Calls("SetVertexShader(0x144)"), 1);
}

TEST_F(DrawTest, DrawsGoThroughTheDeviceStreamUpToItsSize) {
    std::vector<ScreenVertex> v(80000, ScreenVertex{0, 0, 0, 1, 0xFFFFFFFF, 0, 0});
    // 2 MB is 2097152 bytes; at 28 bytes a vertex that holds 74898 vertices with 8 bytes left
    // over. The source array of 80000 is larger, so the count one past the limit still reads valid
    // memory.
    const int largest = int((2u << 20) / sizeof(ScreenVertex));
    for (int count : {1, 31, 65536, largest, largest + 1}) {
        fake_->ClearCalls();
        g_->DrawVertices(v.data(), count, PRIM_POINTLIST);
        const std::string n = std::to_string(count);
        EXPECT_EQ(Calls("LockStream(" + n + ",28)"), 1) << count;
        // One vertex too many still reaches LockStream, but the refused lock must stop the draw.
        EXPECT_EQ(Calls("DrawPrimitive(1,0," + n + ")"), count <= largest ? 1 : 0) << count;
    }
    // No buffer objects of the renderer's own: nothing in the default pool to release on a loss.
    EXPECT_EQ(Calls("CreateVertexBuffer"), 0);
}

TEST_F(DrawTest, QuadsAreWrittenInPlaceAndDrawnAsTwoTrianglesEach) {
    // The pointer leads into the locked stream, with four vertices for each quad. It is good only
    // until the matching DrawQuads() or another draw, so fill it at once and do not keep it.
    ScreenVertex* v = g_->BeginQuads(2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Calls("LockStream(8,28)"), 1);
    for (int q = 0; q < 2; ++q)
        v += BuildQuadCorners(math::Vec2(0.1f * q, 0), math::Vec2(0.1f, 0.1f), math::Vec2(0, 0),
                              math::Vec2(1, 1), 0xFFFFFFFF, v);
    g_->DrawQuads(2, QUAD_COLOR_KNOWN | QUAD_ONE_COLOR);
    // Two quads are 8 vertices and 4 triangles; the shared index buffer saves writing two corners
    // of each quad twice.
    EXPECT_EQ(Calls("DrawIndexedPrimitive(4,0,8,0,4)"), 1);
    EXPECT_FALSE(LogCapture::Has("Unable to draw array"));
    // Beyond the limit there is no room; a draw without room is refused and logged.
    EXPECT_EQ(g_->BeginQuads(kMaxQuadsPerDraw + 1), nullptr);
    EXPECT_EQ(g_->BeginQuads(0), nullptr);
    fake_->ClearCalls();
    g_->DrawQuads(1, 0);
    EXPECT_TRUE(LogCapture::Has("Unable to draw array : DX Error: D3DERR_INVALIDCALL"));
    // Another draw between the two ends the room.
    LogCapture::Lines().clear();
    ASSERT_NE(g_->BeginQuads(1), nullptr);
    ScreenVertex tri[3] = {};
    // This draw takes the stream for itself, so the room from BeginQuads() is gone and the later
    // DrawQuads() must not draw what now lies there.
    g_->DrawVertices(tri, 3, PRIM_TRIANGLELIST);
    g_->DrawQuads(1, 0);
    EXPECT_TRUE(LogCapture::Has("Unable to draw array : DX Error: D3DERR_INVALIDCALL"));
}

TEST_F(DrawTest, QuadCornersAreTheFirstFourVerticesOfTheTwoTriangles) {
    ScreenVertex six[6], four[4];
    // The four corner coordinates of the texture all differ, so a swapped corner would show up in
    // the comparison.
    const math::Vec2 pos(0.25f, 0.5f), size(0.125f, 0.0625f), uv0(0.1f, 0.2f), uv1(0.9f, 0.7f);
    for (bool snap : {false, true}) {
        PixelSnap = snap;
        ASSERT_EQ(BuildQuad(pos, size, uv0, uv1, 0x80FF0000, six), 6);
        ASSERT_EQ(BuildQuadCorners(pos, size, uv0, uv1, 0x80FF0000, four), 4);
        // Indices 0 1 2, 3 2 1 give BuildQuad's triangles vertex for vertex.
        const int index[6] = {0, 1, 2, 3, 2, 1};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(std::memcmp(&six[i], &four[index[i]], sizeof(ScreenVertex)), 0) << i;
    }
    // The flag is global, so it is put back for the tests that follow.
    PixelSnap = false;
}

TEST_F(DrawTest, PrimitiveCountsPerType) {
    struct Case {
        int type;
        uint32_t n;
        d3d8::PrimitiveType pt;
        uint32_t prims;
    } cases[] = {{PRIM_POINTLIST, 5, d3d8::PrimitiveType::PointList, 5},
                 {PRIM_LINELIST, 7, d3d8::PrimitiveType::LineList, 3},
                 {PRIM_LINESTRIP, 7, d3d8::PrimitiveType::LineStrip, 6},
                 {PRIM_TRIANGLELIST, 6, d3d8::PrimitiveType::TriangleList, 2},
                 {PRIM_TRIANGLESTRIP, 6, d3d8::PrimitiveType::TriangleStrip, 4},
                 {PRIM_TRIANGLEFAN, 6, d3d8::PrimitiveType::TriangleFan, 4},
                 {17, 9, d3d8::PrimitiveType::TriangleList, 3},
                 {PRIM_LINESTRIP, 0, d3d8::PrimitiveType::LineStrip, 0}};
    for (const Case& c : cases) {
        d3d8::PrimitiveType pt;
        // Starting at 99 shows that the result is written even when it is 0.
        uint32_t prims = 99;
        Dx8Graphics::CountPrimitives(c.type, c.n, pt, prims);
        EXPECT_EQ(pt, c.pt) << c.type;
        EXPECT_EQ(prims, c.prims) << c.type;
    }
}

TEST_F(DrawTest, IndexedDrawsStreamTheirVerticesAndTwoTextureDrawsRestoreStageOne) {
    ScreenVertex v[4] = {};
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    g_->DrawIndexedVertices(v, 4, idx, 6, PRIM_TRIANGLELIST);
    EXPECT_EQ(Calls("LockStream(4,28)"), 1);
    EXPECT_EQ(Calls("DrawIndexedPrimitive(4,0,4,0,2)"), 1);
    EXPECT_EQ(Calls("CreateIndexBuffer"), 0);
    // An index past the vertices is refused by the device.
    const uint16_t bad[3] = {0, 1, 4};
    g_->DrawIndexedVertices(v, 4, bad, 3, PRIM_TRIANGLELIST);
    EXPECT_TRUE(LogCapture::Has("Unable to draw array : DX Error: D3DERR_INVALIDCALL"));
    LogCapture::Lines().clear();
    EXPECT_FALSE(LogCapture::Has("Unable to draw array"));

    fake_->ClearCalls();
    TwoTextureVertex t[4] = {};
    for (auto& x : t) x.rhw = 1;
    g_->DrawIndexedTwoTextures(t, 4, idx, 6, PRIM_TRIANGLELIST);
    // Stage 1 is switched on for this draw only. Its colour and alpha operations must go back to
    // 1, disabled, or the next draw with one texture would still mix in the second.
    EXPECT_EQ(Calls("SetTextureStageState(1,1,16)"), 1);
    EXPECT_EQ(Calls("SetVertexShader(0x244)"), 1);
    // A vertex here has 36 bytes, the usual 28 plus a second pair of texture coordinates.
    EXPECT_EQ(Calls("DrawIndexedPrimitiveUP(4,0,4,2,36)"), 1);
    EXPECT_EQ(Calls("SetTextureStageState(1,1,1)"), 1);
    EXPECT_EQ(Calls("SetTextureStageState(1,4,1)"), 1);
    EXPECT_EQ(g_->GetBoundImage(0), nullptr);

    fake_->ClearCalls();
    WorldVertex w[3] = {};
    g_->DrawVertices3D(w, 3, PRIM_TRIANGLELIST);
    EXPECT_EQ(Calls("SetVertexShader(0x142)"), 1);
    // World vertices are not yet transformed and have no rhw, which makes them 24 bytes instead of
    // 28.
    EXPECT_EQ(Calls("DrawPrimitiveUP(4,1,24)"), 1);
}

TEST_F(DrawTest, ViewportIsIgnoredWhileTheDeviceIsLost) {
    GraphicsViewport vp;
    vp.width = 10;
    vp.height = 10;
    g_->SetViewport(vp);
    EXPECT_EQ(Calls("SetViewport(0,0,10,10)"), 1);
    // The open frame is ended before the device is released, and the second SetViewport() must
    // then return without touching it.
    g_->EndFrame();
    g_->ReleaseDevice();
    fake_->ClearCalls();
    g_->SetViewport(vp);
    EXPECT_EQ(Calls("SetViewport"), 0);
}

}  // namespace

namespace {

class DrawFaultTest : public DrawTest {};

TEST_F(DrawFaultTest, AStreamWithoutRoomSkipsTheDrawNeverDrawingStaleData) {
    ScreenVertex v[6] = {};
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    // Three failures cover the three locks that follow, one for each way into the stream. The
    // fourth lock succeeds, which shows that a failure leaves nothing behind to block later draws.
    fake_->FailNext("LockStream", d3d8::kOutOfVideoMemory, 3);
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    g_->DrawIndexedVertices(v, 4, idx, 6, PRIM_TRIANGLELIST);
    EXPECT_EQ(g_->BeginQuads(1), nullptr);
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), 0);
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);  // the next one is fine
    EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);
}

TEST_F(DrawFaultTest, DeviceErrorsAreLoggedAndTheFrameGoesOn) {
    fake_->FailNext("DrawPrimitive", d3d8::kInvalidCall, 1);
    ScreenVertex v[6] = {};
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    EXPECT_TRUE(LogCapture::Has("Unable to draw array : DX Error: D3DERR_INVALIDCALL"));
    // The two failures take different paths and have different log texts. Neither is returned to
    // the caller, so the log is where they can be seen.
    fake_->FailNext("SetTextureStageState", d3d8::kInvalidCall, 1);
    g_->SetTextureStageState(0, TSS_COLOROP, TSV_ADD);
    EXPECT_TRUE(LogCapture::Has("Unable to set texture stage because D3DERR_INVALIDCALL"));
    fake_->ClearCalls();
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);
}

}  // namespace
