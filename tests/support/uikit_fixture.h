// The UI kit's drawables on the recording fake device: a renderer at 1024 x 768, a temporary
// data folder as the working folder (relative names resolve there), image and Lua files written
// into it, and the sprite set, skins and UI context emptied again after each test.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/res_man.h"
#include "render/graphics.h"
#include "support/image_files.h"
#include "support/log_capture.h"
#include "support/render_fixture.h"
#include "support/test_files.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_skin.h"

namespace uikittest {

class UikitTest : public rendertest::FakeRenderer {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.Entered());
        ASSERT_TRUE(Start());
        ASSERT_EQ(ScreenWidth, 1024u);
        ASSERT_EQ(ScreenHeight, 768u);
        g_->BeginFrame();
        g_->ResetRenderStates();
        fake_->ClearCalls();
    }

    void TearDown() override {
        // Images go before the device that holds their textures.
        ui::UISkinSet::GetInstance()->DeleteAll();
        ui::SpriteSet::GetInstance()->DeleteAll();
        ui::SpriteSet::GetInstance()->SetLazyLoading(false);
        ui::GetUIContext() = ui::UIContext();
        PurgeSurfaces();
        if (g_) g_->EndFrame();
        FakeRenderer::TearDown();
    }

    // Surfaces are filed under their relative names, and every test has its own data folder:
    // the next test's "img/a.tga" must not find this test's surface.
    static void PurgeSurfaces() {
        res::ResMan& rm = res::ResMan::GetInstance();
        std::vector<res::ResourceFile*> unused;
        rm.GetResources().ForEachEntry([&](uint32_t, res::ResourceFile* r) {
            if (r && r->GetUsers() == 0) unused.push_back(r);
        });
        for (res::ResourceFile* r : unused) {
            rm.Forget(r);
            delete r;
        }
        rm.ForgetRefusals();
    }

    // A 32-bit TGA of the given pixels (0xAARRGGBB, rows from the top) under the data folder.
    void PutImage(const std::string& name, int w, int h, const std::vector<uint32_t>& argb) {
        vt_test::WriteFile(dir_ + "/" + name, ToString(rendertest::MakeTga(w, h, argb, true)));
    }
    void PutSolid(const std::string& name, int w, int h, uint32_t argb = 0xFFFFFFFFu) {
        PutImage(name, w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
    }
    void PutText(const std::string& name, const std::string& text) {
        vt_test::WriteFile(dir_ + "/" + name, text);
    }

    // The six vertices the last 2D draw left in the scratch array.
    static const ScreenVertex* Drawn() { return GetTempVertexBuffer(); }

    static std::string ToString(const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }

    vt_test::TempFolder temp_{"uikit"};
    std::string dir_ = temp_.Path();
    vt_test::WorkingFolder cwd_{dir_};
};

}  // namespace uikittest
