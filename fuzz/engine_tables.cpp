// The engine's own tables, made from the bytes with the right shape: the first byte picks the
// kind (font table, word filter, popup animations, credits, difficulty table, boot pages;
// VT_FUZZ_KIND=<name> holds a run to one), the rest drives the rows, keys and values (NaN,
// infinities, huge numbers, long strings, wrong types), lists longer than their readers take
// and lists whose rows stand at 1, 2, 4 ... 2^k (Lua reports a length of 2^k). Each file goes
// through its reader and what uses it; a refusal is fine, a crash, hang or sanitizer report is
// not. Files are written in a copy of the data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "application/boot_loader.h"
#include "application/game_script.h"
#include "game/states/oxr_credits_state.h"
#include "gameflow/ui_popup.h"
#include "minigames/base/hom_difficulty.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "render/text/swear.h"
#include "structured_shaper.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

using fuzz::Put;
using fuzz::Shaper;

std::string Scratch(const char* name) { return fuzz::ScratchPath(name); }

// The font table's entry of a language: system and bitmap fonts, and a mapping.
void Fonts(Shaper& s) {
    static const std::string path = Scratch("fonts.lua");
    s.SetNames({"DejaVu Sans", "fonts/small.lua", "default", "english", "TextFont"});
    const std::string rows = s.Rows("Entry",
                                    {"Name:s", "Bitmap:s", "Face:s", "Border:b", "HasDropShadow:b",
                                     "Width:n", "Height:n", "Weight:n", "Color:4"},
                                    6);
    if (!Put(path,
             rows + "FONTS = { default = Entry, english = { MapTo = " + s.Value('s') + " } }\n"))
        return;
    script::ResetFonts(path, s.Below(2) ? "english" : "");
    FontManager& fonts = FontManager::GetInstance();
    if (Font* font = fonts.Find("n1")) {
        math::Vec2 pos, size;
        font->MeasureText(std::string("Fuzz"), math::Vec2(0.5f, 0.1f), pos, size, 0);
    }
    // As the program does before it ends: no system font may outlive the font library, which
    // goes first at exit.
    fonts.Shutdown();
    fuzz::UseSmallFont();
}

void Words(Shaper& s) {
    static const std::string path = Scratch("swear.lua");
    const std::string rows = s.Rows("Swear", {"From:x", "To:s"}, 6);
    if (!Put(path, rows)) return;
    SwearFilter& filter = SwearFilter::GetInstance();
    filter.Load(path);
    std::string out;
    filter.FilterUtf8("n1 x n2 xxxx the quick brown fox", out);
    filter.Clear();
}

// Popup animations played on a panel, then updated until their movers end.
void PopupAnimations(Shaper& s) {
    static const std::string path = Scratch("popup_anim.lua");
    const std::string steps =
        s.Rows("n1", {"Duration:n", "Pos:v", "From:v", "To:v", "Anim:s", "XFade:v", "Audio:s"});
    const std::string names = "StartAnimations = { " + s.Value('s') + ", 'n1', " + s.Value('s') +
                              " }\nEndAnimations = " + s.Value('g') + "\n";
    if (!Put(path, steps + names)) return;
    gameflow::UIPopupAnimations animations;
    if (!animations.LoadFile(path)) return;
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* panel = ui->CreatePanel("fuzz_popup");
    if (!panel) return;
    animations.Play(panel, animations.PickStartAnimation(), 0.0f, s.Below(2) != 0, nullptr);
    animations.Play(panel, "n1", 0.1f, false, nullptr);
    for (int f = 0; f < 8; ++f) ui->Update(0.5f);
    // Steps each within their bound that add up (up to 256 of up to 10 s, with fades): the
    // whole animation ends within its bound of 4 s, the 16 frames its movers may take around
    // their times and a few frames (the jump to its end).
    const int long_count = s.Byte() + 1;
    const std::string long_steps = "Long = {}\nfor i = 1, " + std::to_string(long_count) +
                                   " do Long[i] = { From = { 0, -1 }, To = { 0, 0 }, Duration = " +
                                   std::to_string(s.Below(11)) + ", XFade = { 0, 1 } } end\n";
    if (Put(path, long_steps + names) && animations.LoadFile(path)) {
        animations.Play(panel, "Long", 0.0f, s.Below(2) != 0, nullptr);
        for (int f = 0; f < 4 * 60 + 16 + 12 && panel->HasMovers(); ++f) panel->Tick(1.0f / 60.0f);
        if (panel->HasMovers()) std::abort();
    }
    ui->RemovePanel(panel, true);
}

void Credits(Shaper& s) {
    static const std::string path = Scratch("credits.lua");
    std::string text = Shaper::Prelude() + "CREDITS = { ";
    for (int i = s.Below(12); i > 0; --i) text += s.Value('s') + ", ";
    text += "}\n";
    if (s.Below(4) == 0)
        text += "for k = " + std::to_string(s.Below(31)) + ", 0, -1 do CREDITS[2^k] = '#x' end\n";
    if (!Put(path, text + s.Tie("CREDITS"))) return;
    oxr::OXRCreditsState::ReadLines(path);
}

void Difficulty(Shaper& s) {
    static const std::string path = Scratch("difficulty.lua");
    s.SetNames({"easy", "medium", "hard", "insane", "EASY"});
    if (!Put(path, s.Rows("Difficulty", {"Difficulty:s", "easy:n", "medium:n", "hard:n"}))) return;
    hom::HOMDifficulty table(path);
    // The shares each level draws by: normalised, never NaN.
    for (int level = 0; level < hom::HOMDifficulty::kLevels; ++level)
        for (int c = 0; c < hom::HOMDifficulty::kClasses; ++c)
            if (!(table.GetShare(level, c) >= 0.0f && table.GetShare(level, c) <= 1.0f))
                std::abort();
}

// Boot pages: read, then a few frames of the splash (each phase bounded).
void BootPages(Shaper& s) {
    static const std::string path = Scratch("pages.lua");
    s.SetNames({"distro/studio.jpg", "sounds/intro_chime.ogg", "ui_img/blue.png"});
    std::string pages = s.Rows(
        "Pages", {"Image:s", "StayTime:n", "FadeIn:n", "FadeOut:n", "AllowSkip:b", "Sound:s"});
    // Now and then pages each within their bounds that add up to 24 minutes.
    if (s.Below(4) == 0)
        pages +=
            "for i = 1, 16 do Pages[i] = { Image = 'distro/studio.jpg', AllowSkip = false, "
            "StayTime = 30, FadeIn = 30, FadeOut = 30 } end\n";
    if (!Put(path, pages)) return;
    BootLoader splash(true);
    splash.Load(path);
    for (int f = 0; f < 6 && !splash.IsFinished(); ++f) {
        splash.Update();
        splash.Render();
    }
}

}  // namespace

const char* const kKinds[] = {"fonts",   "words",      "popup_anims",
                              "credits", "difficulty", "boot_pages"};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    static const int held = [] {
        fuzz::UseSmallFont();
        GetUIMan();
        return fuzz::HeldKind(kKinds, kKindCount);
    }();

    Shaper s(data, size);
    const int picked = s.Byte();
    switch (held >= 0 ? held : picked % kKindCount) {
        case 0:
            Fonts(s);
            break;
        case 1:
            Words(s);
            break;
        case 2:
            PopupAnimations(s);
            break;
        case 3:
            Credits(s);
            break;
        case 4:
            Difficulty(s);
            break;
        default:
            BootPages(s);
            break;
    }
    renderer.Clear();
    return 0;
}
