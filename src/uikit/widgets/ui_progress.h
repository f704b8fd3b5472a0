// ui::UIProgress (.ui type "progress"): a value between 0 and 1 shown with two images, an
// "empty" image drawn whole and a "full" image over it, cut to the filled part (bar kinds),
// faded by the value (fade kinds), or both. The full image is state sprite 3, the empty one
// state sprite 4.
#pragma once

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

enum ProgressKind {
    PROGRESS_HORZ = 0,
    PROGRESS_VERT = 1,
    PROGRESS_FADE = 2,
    PROGRESS_FADE_HORZ = 3,
    PROGRESS_FADE_VERT = 4,
};

// "horz", "vert", "fade", "fade_horz", "fade_vert"; parsing ignores case, unknown names give 0.
const char* ProgressKindName(int kind);
int ParseProgressKind(const std::string& name);

class UIProgress : public UIWidget {
public:
    static constexpr int kFullSprite = 3;
    static constexpr int kEmptySprite = 4;

    UIProgress(UIWidget* parent, const std::string& name);

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    void SetColor(float r, float g, float b, float a) override;
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    // Clamped to [0, 1].
    void SetProgress(float value);
    float GetProgress() const { return value_; }
    void SetFullImage(const std::string& name) { SetImage(kFullSprite, name); }
    void SetEmptyImage(const std::string& name) { SetImage(kEmptySprite, name); }
    int GetKind() const { return kind_; }
    bool IsFlipped() const { return flipped_; }
    bool IsFlipFade() const { return flip_fade_; }

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIProgress>& Keys();
    int kind_ = PROGRESS_HORZ;
    float value_ = 0.0f;
    bool flipped_ = false;
    bool flip_fade_ = false;
    uint32_t full_color_ = 0xFFFFFFFFu;
    uint32_t empty_color_ = 0xFFFFFFFFu;
};

}  // namespace ui
