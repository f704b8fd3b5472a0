// ui::UIMultiLine (.ui type "multiline"): a long localised text broken into lines by its font
// and drawn with the lines centred (left-aligned under the UI manager's ForceLeftAlign switch).
// The lines that fit the box are drawn from the first line on; ScrollUp and ScrollDown move the
// first line.
#pragma once

#include <string>
#include <vector>

#include "render/text/font.h"
#include "uikit/ui_widget.h"

namespace ui {

class UIMultiLine : public UIWidget {
public:
    UIMultiLine(UIWidget* parent, const std::string& name);
    ~UIMultiLine() override;

    bool Tick(float dt) override;
    bool Render(bool force) override;
    void SetText(const std::string& utf8) override;
    void SetTextW(const std::wstring& text) override;
    void RefreshText() override;
    UIWidget* Clone() override;

    void ScrollUp();
    void ScrollDown();
    int GetFirstLine() const { return first_line_; }
    int GetLineCount() const { return line_count_; }
    // Lines of the box: 0 while the line height is unknown.
    int GetVisibleLines() const;
    float GetLineHeight() const { return line_height_; }
    const std::wstring& GetDisplayedText() const { return displayed_; }

protected:
    const std::wstring& GetSourceText() const override { return source_text_; }

private:
    // Breaks the displayed text into lines for the box with the current font; false without
    // font.
    bool BreakText();
    math::Vec2 Box() const;

    std::wstring source_text_;
    std::wstring displayed_;
    std::vector<Font::LineData> lines_;
    std::vector<Font::GlyphData*> glyphs_;
    int line_count_ = 0;
    int char_count_ = 0;
    int first_line_ = 0;
    float line_height_ = 0.0f;
};

}  // namespace ui
