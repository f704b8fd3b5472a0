// The recording fake: scripted answers and injected faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/fake.h"
#include "test_util.h"

using namespace d3d8;

namespace {

PresentParameters Params(uint32_t w = 32, uint32_t h = 24) {
    PresentParameters pp;
    pp.backBufferWidth = w;
    pp.backBufferHeight = h;
    pp.backBufferFormat = Format::X8R8G8B8;
    pp.backBufferCount = 1;
    pp.swapEffect = swap::Discard;
    pp.windowed = true;
    return pp;
}

// Both pointers start null and are tested in TearDown, because some tests create no device and one
// gives its device up early. A test that releases either object itself must null the pointer, or
// TearDown releases it a second time.
class FakeTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (dev_) dev_->Release();
        if (d3d_) d3d_->Release();
    }
    // Creates both objects from the script and expects success, so a test that wants CreateDevice
    // to fail has to call FakeDirect3D::Create itself. It returns void because ASSERT_EQ leaves
    // the enclosing function with a plain return.
    void Make(const FakeConfig& config = FakeConfig()) {
        d3d_ = FakeDirect3D::Create(config);
        PresentParameters pp = Params();
        ASSERT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::HardwareVertexProcessing,
                                     &pp, &dev_),
                  kOk);
    }
    FakeDirect3D* d3d_ = nullptr;
    Device* dev_ = nullptr;
};

TEST_F(FakeTest, RecordsCallsWithTheirArguments) {
    Make();
    // The log is compared as a whole list below, so whatever was recorded during Make has to go
    // first.
    d3d_->ClearCalls();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 1);
    dev_->SetTextureStageState(1, StageState::ColorOp, top::Disable);
    dev_->BeginScene();
    dev_->EndScene();
    dev_->Present(nullptr, nullptr, nullptr, nullptr);
    // State setters are logged with numeric arguments, such as 27 for AlphaBlendEnable, while
    // Present is logged with its result. Changing this text breaks the tests that count calls by
    // it.
    const std::vector<std::string> expected = {"SetRenderState(27,1)",
                                               "SetTextureStageState(1,1,1)", "BeginScene()",
                                               "EndScene()", "Present() = S_OK"};
    EXPECT_EQ(d3d_->calls(), expected);
    EXPECT_EQ(d3d_->CountCalls("SetRenderState("), 1);
}

TEST_F(FakeTest, StatesReadBackAndStartAtPlatformDefaults) {
    Make();
    // The same variable is reused for each query, and neighbouring expectations differ, so a
    // getter that left it untouched would show up as the previous value.
    uint32_t v = 0;
    dev_->GetRenderState(RenderState::AlphaBlendEnable, &v);
    EXPECT_EQ(v, 0u);
    dev_->GetRenderState(RenderState::SrcBlend, &v);
    EXPECT_EQ(v, blend::One);
    dev_->GetRenderState(RenderState::TextureFactor, &v);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    dev_->GetTextureStageState(0, StageState::ColorOp, &v);
    EXPECT_EQ(v, top::Modulate);
    dev_->GetTextureStageState(1, StageState::ColorOp, &v);
    EXPECT_EQ(v, top::Disable);
    dev_->GetTextureStageState(0, StageState::AddressU, &v);
    EXPECT_EQ(v, taddr::Wrap);
    dev_->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    dev_->GetRenderState(RenderState::DestBlend, &v);
    EXPECT_EQ(v, blend::InvSrcAlpha);
    // Stages run from 0 to 7, so 8 is the first one refused.
    EXPECT_EQ(dev_->SetTextureStageState(8, StageState::ColorOp, top::Disable), kInvalidCall);
    // No pixel shader has been created, so 1 is not a valid handle.
    EXPECT_EQ(dev_->SetPixelShader(1), kInvalidCall);
}

TEST_F(FakeTest, ClearWritesTheBackBufferInsideTheViewport) {
    Make();
    // With no viewport set yet, this fills all 32 x 24 pixels and gives the later checks a known
    // background.
    dev_->Clear(0, nullptr, clear::Target, 0xFF112233, 0, 0);
    // Starts at 4,4 and is 8 wide and 8 high, so it covers columns and rows 4 to 11.
    Viewport vp{4, 4, 8, 8, 0, 1};
    dev_->SetViewport(&vp);
    dev_->Clear(0, nullptr, clear::Target | clear::ZBuffer, 0xFFAABBCC, 1, 0);
    Surface* bb = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    auto px = d3d8test::ReadPixels(bb);
    bb->Release();
    // Pixels are indexed as y * 32 + x. The four samples are the far corner of the background, the
    // first and last pixel inside the viewport (4,4 and 11,11), and 12,12, just past its exclusive
    // edge.
    EXPECT_EQ(px[0], 0xFF112233u);
    EXPECT_EQ(px[4 * 32 + 4], 0xFFAABBCCu);
    EXPECT_EQ(px[11 * 32 + 11], 0xFFAABBCCu);
    EXPECT_EQ(px[12 * 32 + 12], 0xFF112233u);
}

TEST_F(FakeTest, LostAtPresentThenNotResetThenResetWorks) {
    FakeConfig c;
    // The count starts at one: two calls to Present succeed and the third loses the device.
    c.faults.loseAtPresent = 3;
    // Two calls to TestCooperativeLevel will answer that the device is still lost; the one after
    // them says it can be reset.
    c.faults.lostChecks = 2;
    Make(c);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kDeviceLost);
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kDeviceLost);
    // While lost, drawing calls succeed and do nothing, as on the original platform.
    EXPECT_EQ(dev_->BeginScene(), kOk);
    EXPECT_EQ(dev_->Clear(0, nullptr, clear::Target, 0xFFFFFFFF, 0, 0), kOk);
    EXPECT_EQ(dev_->EndScene(), kOk);
    PresentParameters pp = Params();
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDeviceLost);
    EXPECT_EQ(dev_->Reset(&pp), kDeviceLost);  // still lost: cannot reset yet
    // This is the second lost check. The refused Reset in between did not use one up, otherwise
    // this call would already answer kDeviceNotReset.
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDeviceLost);
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDeviceNotReset);
    EXPECT_EQ(dev_->Reset(&pp), kOk);
    EXPECT_EQ(dev_->TestCooperativeLevel(), kOk);
    // The loss happens once: after a successful Reset, Present does not trigger it again.
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
}

TEST_F(FakeTest, LostAtBeginScene) {
    FakeConfig c;
    // Losing the device here looks different from losing it at Present: the second BeginScene
    // itself answers kInvalidCall and leaves no scene open. lostChecks keeps its default, and the
    // first TestCooperativeLevel already reports that a reset is possible.
    c.faults.loseAtBeginScene = 2;
    Make(c);
    EXPECT_EQ(dev_->BeginScene(), kOk);
    EXPECT_EQ(dev_->EndScene(), kOk);
    EXPECT_EQ(dev_->BeginScene(), kInvalidCall);
    EXPECT_FALSE(dev_->IsInScene());
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDeviceNotReset);
    PresentParameters pp = Params();
    EXPECT_EQ(dev_->Reset(&pp), kOk);
    EXPECT_EQ(dev_->BeginScene(), kOk);
    dev_->EndScene();
}

TEST_F(FakeTest, ResetFailsTheScriptedNumberOfTimes) {
    FakeConfig c;
    // The device is never lost in this test; Reset simply fails three times with the chosen code,
    // then succeeds.
    c.faults.resetFailures = 3;
    c.faults.resetFailure = kDeviceNotReset;
    Make(c);
    PresentParameters pp = Params();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dev_->Reset(&pp), kDeviceNotReset) << i;
    EXPECT_EQ(dev_->Reset(&pp), kOk);
    // Refused resets are logged too: three failures and one success make four.
    EXPECT_EQ(d3d_->CountCalls("Reset("), 4);
}

TEST_F(FakeTest, ResetRefusedWhileDefaultPoolResourcesLive) {
    Make();
    Texture* rt = nullptr;
    VertexBuffer* vb = nullptr;
    Texture* managed = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(16, 16, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt),
        kOk);
    ASSERT_EQ(dev_->CreateVertexBuffer(280, 0x208, 0x144, Pool::Default, &vb), kOk);
    ASSERT_EQ(dev_->CreateTexture(16, 16, 1, 0, Format::A8R8G8B8, Pool::Managed, &managed), kOk);
    // A size other than the fixture's 32 x 24, so the description read back later proves that
    // Reset applied the new parameters.
    PresentParameters pp = Params(64, 48);
    EXPECT_EQ(dev_->Reset(&pp), kInvalidCall);
    rt->Release();
    // The vertex buffer alone is enough to block the reset, so each default pool resource counts,
    // not just render targets.
    EXPECT_EQ(dev_->Reset(&pp), kInvalidCall);
    vb->Release();
    EXPECT_EQ(dev_->Reset(&pp), kOk);  // managed textures do not block a reset
    Surface* bb = nullptr;
    dev_->GetBackBuffer(0, kBackBufferMono, &bb);
    SurfaceDesc d;
    bb->GetDesc(&d);
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 48u);
    EXPECT_EQ(dev_->Reset(&pp), kInvalidCall);  // the back buffer is still referenced
    bb->Release();
    managed->Release();
}

TEST_F(FakeTest, CreationFailuresAndRejectedVertexProcessing) {
    FakeConfig c;
    // A mask: a creation whose behavior flags hit either bit is refused with kNotAvailable.
    c.faults.rejectBehaviorFlags = create::HardwareVertexProcessing | create::MixedVertexProcessing;
    // Only an attempt that passes the flag check uses this failure up. The hardware and mixed
    // attempts leave it in place, the first software attempt takes it, and the second succeeds.
    c.faults.createFailures = 1;
    c.faults.createFailure = kOutOfVideoMemory;
    d3d_ = FakeDirect3D::Create(c);
    PresentParameters pp = Params();
    Device* dev = nullptr;
    EXPECT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::HardwareVertexProcessing, &pp,
                                 &dev),
              kNotAvailable);
    EXPECT_EQ(
        d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::MixedVertexProcessing, &pp, &dev),
        kNotAvailable);
    EXPECT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::SoftwareVertexProcessing, &pp,
                                 &dev),
              kOutOfVideoMemory);
    EXPECT_EQ(dev, nullptr);
    // The successful device goes into the fixture's pointer, so TearDown releases it.
    EXPECT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::SoftwareVertexProcessing, &pp,
                                 &dev_),
              kOk);
    CreationParameters cp;
    dev_->GetCreationParameters(&cp);
    EXPECT_EQ(cp.behaviorFlags, create::SoftwareVertexProcessing);
}

TEST_F(FakeTest, ScriptedAdapterAnswers) {
    FakeConfig c;
    c.adapterCount = 2;
    c.capsFailAdapters = {0};
    c.caps.textureCaps = texcaps::SquareOnly;
    c.caps.maxTextureAspectRatio = 1;
    // Makes the fake answer with the caps set above rather than its built-in ones.
    c.useDefaultCaps = false;
    c.checkDeviceTypeResult = kNotAvailable;
    c.modes = {{800, 600, 75, Format::R5G6B5}};
    c.desktop = {1280, 800, 60, Format::R5G6B5};
    d3d_ = FakeDirect3D::Create(c);
    Caps caps;
    EXPECT_EQ(d3d_->GetDeviceCaps(0, DeviceType::Hal, &caps), kInvalidCall);
    ASSERT_EQ(d3d_->GetDeviceCaps(1, DeviceType::Hal, &caps), kOk);
    EXPECT_EQ(caps.textureCaps, texcaps::SquareOnly);
    // The script sets no ordinal; the fake fills in the adapter that was asked about.
    EXPECT_EQ(caps.adapterOrdinal, 1u);
    EXPECT_EQ(d3d_->CheckDeviceType(1, DeviceType::Hal, Format::X8R8G8B8, Format::X8R8G8B8, true),
              kNotAvailable);
    ASSERT_EQ(d3d_->GetAdapterModeCount(1), 1u);
    DisplayMode m;
    ASSERT_EQ(d3d_->EnumAdapterModes(1, 0, &m), kOk);
    EXPECT_EQ(m.refreshRate, 75u);
    EXPECT_EQ(m.format, Format::R5G6B5);
    // One mode is scripted, so index 1 is just past the end; likewise adapter 2 is refused below
    // when there are two.
    EXPECT_EQ(d3d_->EnumAdapterModes(1, 1, &m), kInvalidCall);
    // The current mode comes from the desktop entry, 1280 wide, and not from the list of modes,
    // whose only entry is 800 wide.
    ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &m), kOk);
    EXPECT_EQ(m.width, 1280u);
    AdapterIdentifier id;
    ASSERT_EQ(d3d_->GetAdapterIdentifier(1, 0, &id), kOk);
    EXPECT_STREQ(id.description, "Fake renderer");
    EXPECT_EQ(d3d_->GetAdapterIdentifier(2, 0, &id), kInvalidCall);
    d3d_->config().displayModeResult = kNotAvailable;  // scripts change on the fly
    EXPECT_EQ(d3d_->GetAdapterDisplayMode(0, &m), kNotAvailable);
}

TEST_F(FakeTest, DrawsAreValidatedAndRecorded) {
    Make();
    dev_->SetVertexShader(d3d8test::kScreenFvf);
    d3d8test::ScreenVertex v[6];
    d3d8test::Quad(0, 0, 4, 4, 0xFFFFFFFF, v);
    // Six vertices are passed, so indices 0 to 5 are valid and 6 is one too many.
    const uint16_t bad[3] = {0, 1, 6};
    dev_->BeginScene();
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kOk);
    EXPECT_EQ(dev_->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, 6, 1, bad,
                                           Format::Index16, v, sizeof v[0]),
              kInvalidCall);
    EXPECT_EQ(dev_->DrawPrimitive(PrimitiveType::TriangleList, 0, 2), kInvalidCall);  // no stream
    // Without a vertex format the same draw that succeeded above is refused.
    dev_->SetVertexShader(0);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kInvalidCall);
    dev_->EndScene();
    // The text holds primitive type 4, two primitives and a stride of 28 bytes. Both calls count,
    // the accepted and the refused one; the indexed draw is logged under another name.
    EXPECT_EQ(d3d_->CountCalls("DrawPrimitiveUP(4,2,28)"), 2);
}

TEST_F(FakeTest, ResourcesKeepTheDeviceAlive) {
    Make();
    Texture* t = nullptr;
    ASSERT_EQ(dev_->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
    dev_->SetTexture(0, t);
    // Release returns the references left. Binding the texture to a stage adds none to the device;
    // the one remaining belongs to the texture.
    EXPECT_EQ(dev_->Release(), 1u);  // the texture still holds the device
    // The fixture's reference is gone, so TearDown must not release it again.
    dev_ = nullptr;
    Device* owner = nullptr;
    ASSERT_EQ(t->GetDevice(&owner), kOk);
    // GetDevice added a reference, taking the count to two, and this drops it back to the
    // texture's own.
    EXPECT_EQ(owner->Release(), 1u);
    LockedRect lr;
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    t->UnlockRect(0);
    t->Release();  // releases the device too
}

TEST_F(FakeTest, ReleasedTexturesAreUnbound) {
    Make();
    Texture* t = nullptr;
    ASSERT_EQ(dev_->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
    dev_->SetTexture(1, t);
    t->Release();
    // A non-null marker that is never dereferenced: it shows that GetTexture really wrote null
    // instead of leaving the variable alone. A stage does not keep its texture alive, so the last
    // Release has to clear the binding.
    BaseTexture* bound = reinterpret_cast<BaseTexture*>(1);
    ASSERT_EQ(dev_->GetTexture(1, &bound), kOk);
    EXPECT_EQ(bound, nullptr);
}

TEST_F(FakeTest, ScriptedFailuresAnswerTheNextCalls) {
    Make();
    // Each failure waits for the function it names, whatever else is called in between, and is
    // used once unless a count is given, as for DrawPrimitiveUP.
    d3d_->FailNext("CreateTexture", kOutOfVideoMemory);
    d3d_->FailNext("LockRect", kInvalidCall);
    d3d_->FailNext("GetBackBuffer", kNotAvailable);
    d3d_->FailNext("DrawPrimitiveUP", kDriverInternalError, 2);
    d3d_->FailNext("TestCooperativeLevel", kDriverInternalError);
    // A non-null marker again: a failed creation must set the output pointer to null. The back
    // buffer query below is checked the same way.
    Texture* t = reinterpret_cast<Texture*>(1);
    EXPECT_EQ(dev_->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t),
              kOutOfVideoMemory);
    EXPECT_EQ(t, nullptr);
    ASSERT_EQ(dev_->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
    LockedRect lr;
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kInvalidCall);
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);  // not left locked by the scripted failure
    t->UnlockRect(0);
    Surface* bb = reinterpret_cast<Surface*>(1);
    EXPECT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kNotAvailable);
    EXPECT_EQ(bb, nullptr);
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDriverInternalError);
    // The scripted answer did not change the device's state, so the next call gives the real one.
    EXPECT_EQ(dev_->TestCooperativeLevel(), kOk);
    dev_->SetVertexShader(d3d8test::kScreenFvf);
    d3d8test::ScreenVertex v[6];
    d3d8test::Quad(0, 0, 4, 4, 0xFFFFFFFF, v);
    dev_->BeginScene();
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]),
              kDriverInternalError);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]),
              kDriverInternalError);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kOk);
    dev_->EndScene();
    // A scripted failure is logged by function and error name, without arguments, so a search for
    // "DrawPrimitiveUP(" would miss these two.
    EXPECT_EQ(d3d_->CountCalls("DrawPrimitiveUP = D3DERR_DRIVERINTERNALERROR (scripted)"), 2);
    t->Release();
}

TEST_F(FakeTest, LostAnswerIsScripted) {
    FakeConfig c;
    c.faults.loseAtPresent = 1;
    c.faults.lostChecks = 1;
    // Replaces the answer given by TestCooperativeLevel during the lost checks only. Present still
    // reports kDeviceLost, and once the single check is used up the answer is kDeviceNotReset as
    // usual.
    c.faults.lostAnswer = kDriverInternalError;
    Make(c);
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kDeviceLost);
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDriverInternalError);
    EXPECT_EQ(dev_->TestCooperativeLevel(), kDeviceNotReset);
}

TEST(FaultPlanText, ParsesKnownKeysAndRefusesBadValues) {
    FaultPlan p;
    // Numbers may be decimal or hexadecimal, and an unknown key is skipped without failing the
    // parse.
    ASSERT_TRUE(ParseFaultPlan(
        "lose_at_present=5,lost_checks=2,reset_failures=3,create_failures=1,reject_flags=0x40,"
        "lose_at_begin_scene=7,caps_fail=1,unknown=9",
        &p));
    EXPECT_EQ(p.loseAtPresent, 5);
    EXPECT_EQ(p.lostChecks, 2);
    EXPECT_EQ(p.resetFailures, 3);
    EXPECT_EQ(p.createFailures, 1);
    EXPECT_EQ(p.rejectBehaviorFlags, 0x40u);
    EXPECT_EQ(p.loseAtBeginScene, 7);
    EXPECT_TRUE(p.capsFail);
    // These codes have the top bit set, so they exceed the largest signed 32-bit value and must
    // still be accepted, unlike an oversized count.
    ASSERT_TRUE(ParseFaultPlan(
        "lost_answer=0x88760827,reset_failure=0x8876086C,create_failure=0x8876017C", &p));
    EXPECT_EQ(p.lostAnswer, kDriverInternalError);
    EXPECT_EQ(p.resetFailure, kInvalidCall);
    EXPECT_EQ(p.createFailure, kOutOfVideoMemory);
    // In order: no equals sign, no value, not a number, a negative count, and a count too large
    // for 32 bits.
    const char* bad[] = {"lose_at_present", "lose_at_present=", "lose_at_present=x",
                         "lose_at_present=-1", "reset_failures=99999999999"};
    for (const char* text : bad) {
        FaultPlan q;
        EXPECT_FALSE(ParseFaultPlan(text, &q)) << text;
    }
    FaultPlan empty;
    EXPECT_TRUE(ParseFaultPlan("", &empty));
    EXPECT_EQ(empty.loseAtPresent, 0);
}

TEST(ErrorNames, KnownCodesHaveThePlatformNames) {
    EXPECT_STREQ(ErrorName(kDeviceLost), "D3DERR_DEVICELOST");
    EXPECT_STREQ(ErrorName(kDeviceNotReset), "D3DERR_DEVICENOTRESET");
    EXPECT_STREQ(ErrorName(kDriverInternalError), "D3DERR_DRIVERINTERNALERROR");
    EXPECT_STREQ(ErrorName(kInvalidCall), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(ErrorName(kNotAvailable), "D3DERR_NOTAVAILABLE");
    EXPECT_STREQ(ErrorName(kOutOfVideoMemory), "D3DERR_OUTOFVIDEOMEMORY");
    EXPECT_STREQ(ErrorName(kOutOfMemory), "E_OUTOFMEMORY");
    EXPECT_STREQ(ErrorName(kInvalidData), "D3DXERR_INVALIDDATA");
    EXPECT_STREQ(ErrorName(kFail), "E_FAIL");
    // The two lookups report a missing name differently: ErrorName returns null, while FormatName
    // returns an empty string, so callers of the first must test the pointer before printing it.
    EXPECT_EQ(ErrorName(0x12345), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(kDeviceLost), 0x88760868u);
    EXPECT_STREQ(FormatName(Format::R5G6B5), "D3DFMT_R5G6B5");
    EXPECT_STREQ(FormatName(Format::P8), "");
}

}  // namespace
