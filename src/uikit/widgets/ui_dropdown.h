// ui::UIDropDown (.ui type "dropdown"): a closed field showing the selected option's text, with
// a drop button. Clicking the button (or, when it covers the widget, anywhere on it) opens the
// list of option texts below the widget; clicking an option selects it, closes the list and
// fires the widget event "selected". While open, the drop-down holds the UI manager's pointer
// capture, so a click elsewhere closes it. The button image is state sprite 5, the background
// of the open list state sprite 6.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UIDropDown : public UIWidget {
public:
    static constexpr int kButtonSprite = 5;
    static constexpr int kListSprite = 6;
    // The options are drawn this far (a fraction of the widget width) from the left edge.
    static constexpr float kOptionIndent = 0.05f;

    UIDropDown(UIWidget* parent, const std::string& name);
    ~UIDropDown() override;

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    bool OnMouseHeld(const math::Vec2& position, int button) override;
    bool HitTest(const math::Vec2& point) override;
    void SetPosition(const math::Vec2& relative) override;
    bool HasImage() override;
    void SetText(const std::string& utf8) override;
    void SetTextW(const std::wstring& text) override;
    void RefreshText() override;
    UIWidget* Clone() override;
    void ResetFont() override;
    bool SaveExtra(WriteLua& out) override;
    bool GetOpen() const override { return open_; }
    void SetOpen(bool open) override { open_ = open; }

    // Appends an option; the first option of a drop-down without selection becomes selected.
    bool AddOption(const std::string& utf8);
    void AddOptionW(const std::wstring& text);
    // Selects without checking the range (an invalid index selects nothing); `fire` sends
    // "selected".
    void SelectOption(int index, bool fire);
    void Clear();
    int GetSelected() const { return selected_; }
    std::string GetSelectedText() const;
    std::string GetOriginalSelectedText() const;
    // Selects the first option whose source text is exactly that text, without the event.
    void SetCurrentOptionFromText(const std::string& utf8);
    int GetOptionCount() const { return int(options_.size()); }
    const WidgetText& GetOption(int index) const { return *options_[size_t(index)]; }
    const math::Vec2& GetButtonPosition() const { return button_pos_; }
    const math::Vec2& GetButtonSize() const { return button_size_; }
    // The rectangle option `index` answers in while the list is open.
    void GetOptionRect(int index, math::Vec2& position, math::Vec2& size) const;

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIDropDown>& Keys();
    void PlaceButton();
    void ConfigureOption(WidgetText& option);

    std::vector<std::unique_ptr<WidgetText>> options_;
    bool open_ = false;
    int selected_ = -1;
    math::Vec2 button_pos_;
    math::Vec2 button_size_;
    bool covers_ = false;
};

}  // namespace ui
