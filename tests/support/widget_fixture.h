// The widget toolkit on the recording fake device: the drawables' fixture plus a font whose
// glyphs are all 10 x 20 pixels ("SmallFont", the default), the console's Lua state with the
// toolkit's bindings, a sound back end that records what the toolkit plays, and the UI manager
// and the localisation tables emptied after each test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/str_man.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/data_allowance.h"
#include "support/font_test_util.h"
#include "support/recording_audio.h"
#include "support/uikit_fixture.h"
#include "uikit/ui_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

namespace widgettest {

using RecordingAudio = testsupport::RecordingAudio;

// The grid font that also remembers what it was asked to draw.
class RecordingFont : public fonttest::GridFont {
public:
    struct Draw {
        std::wstring text;
        math::Vec2 pos;
        math::Vec2 box;
        uint32_t flags = 0;
        uint32_t color = 0;
    };
    void DrawText(const std::wstring& text, const math::Vec2& pos, const math::Vec2& box,
                  uint32_t flags, uint32_t color) override {
        draws.push_back(Draw{text, pos, box, flags, color});
        GridFont::DrawText(text, pos, box, flags, color);
    }
    using Font::DrawText;
    std::vector<Draw> draws;
};

class WidgetTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        font_ = new RecordingFont();
        FontManager& fonts = FontManager::GetInstance();
        fonts.Add("SmallFont", std::unique_ptr<Font>(font_));
        fonts.SetDefaultFont(font_);
        console::Console& console = GetConsole();
        console.Load("scripts/none.lua");
        console.SetEcho(false);
        ASSERT_NE(console.GetState(), nullptr);
        math::RegisterLua(console.GetState()->GetCState());
        ui::RegisterUILua(console.GetState()->GetCState());
        AllowEveryBinding();
        ui::SetSoundBackEnd(&sounds_);
        ui::ReplaceWords::GetInstance().Clear();
        ResetManager();
        log_.Lines().clear();
    }

    void TearDown() override {
        ResetManager();
        lang::StrMan::GetInstance().Clear();
        GetConsole().Shutdown();
        bindings_.reset();
        ui::SetSoundBackEnd(nullptr);
        ui::ReplaceWords::GetInstance().Clear();
        FontManager::GetInstance().Shutdown();
        uikittest::UikitTest::TearDown();
    }

    static void ResetManager() {
        ui::UIManager* m = GetUIMan();
        m->Clear();
        m->EnableInput(true);
        m->SetShown(true);
        m->ClearEditWidget();
        m->ReleaseCapture();
        m->SetNavFocus(nullptr);
        m->ForceLeftAlign(false);
    }

    // The localisation tables hold exactly these texts (until the test ends).
    static void UseStrings(const std::vector<std::pair<std::string, std::wstring>>& pairs) {
        lang::StrMan& strings = lang::StrMan::GetInstance();
        strings.Clear();
        const std::string file = lang::EncodeLanguageFile(pairs);
        ASSERT_TRUE(strings.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()),
                                           file.size(), "test.bin"));
    }
    // Writes a .ui file under the data folder and loads it.
    ui::UIWidget* LoadPanel(const std::string& name, const std::string& text) {
        PutText(name, text);
        return GetUIMan()->AddPanel(name);
    }
    // The tests' scripts are data, and reach every binding of the console's state as it is now
    // (a fixture that registers more calls it again).
    void AllowEveryBinding() {
        bindings_.reset();
        bindings_ =
            std::make_unique<vt_test::EveryBindingForData>(GetConsole().GetState()->RawState());
    }
    // Runs Lua on the console's state; true when it ran without error.
    static bool Lua(const std::string& code) { return GetConsole().Do(code) == 1; }
    static double Number(const char* global) {
        return GetConsole().GetState()->GetGlobal(global).GetNumber(-12345.0);
    }
    static std::string String(const char* global) {
        return GetConsole().GetState()->GetGlobal(global).GetString("<none>");
    }
    std::string ReadData(const std::string& name) const {
        return vt_test::ReadFile(dir_ + "/" + name);
    }

    RecordingFont* font_ = nullptr;
    RecordingAudio sounds_;
    std::unique_ptr<vt_test::EveryBindingForData> bindings_;
};

// Pointer events called as the input managers call the UI manager.
inline void PressAt(const math::Vec2& p, int button = 0) {
    input::MouseButton b;
    b.id = button;
    math::Vec2 at = p;
    GetUIMan()->OnMouseDown(&b, &at);
}
inline void ReleaseAt(const math::Vec2& p, int button = 0) {
    input::MouseButton b;
    b.id = button;
    math::Vec2 at = p;
    GetUIMan()->OnMouseUp(&b, &at);
}
inline void ClickAt(const math::Vec2& p, int button = 0) {
    PressAt(p, button);
    ReleaseAt(p, button);
}
inline void MovePointer(const math::Vec2& from, const math::Vec2& to) {
    math::Vec2 a = from, b = to;
    GetUIMan()->OnMouseMove(&a, &b);
}

// Screen units of a number of pixels.
inline float Px(float pixels) { return pixels / 1024.0f; }
inline float Py(float pixels) { return pixels / 768.0f; }

}  // namespace widgettest
