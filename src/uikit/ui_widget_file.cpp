// The .ui widget table: reading (Load), writing (Save) and the factory of kinds.
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "core/log.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_factory.h"
#include "uikit/widgets/ui_calendar.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_drag_widget.h"
#include "uikit/widgets/ui_dropdown.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_moviewidget.h"
#include "uikit/widgets/ui_multiline.h"
#include "uikit/widgets/ui_polyline.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {

namespace {

int g_noname_counter = 0;

template <class T>
UIWidget* Make(UIWidget* parent) {
    return new T(parent, std::string());
}

std::map<std::string, WidgetCreator>& Creators() {
    static std::map<std::string, WidgetCreator> creators = {
        {"widget", &Make<UIWidget>},       {"progress", &Make<UIProgress>},
        {"slider", &Make<UISlider>},       {"verslider", &Make<UIVerSlider>},
        {"checkbox", &Make<UICheckBox>},   {"list", &Make<UIListWidget>},
        {"dropdown", &Make<UIDropDown>},   {"drag", &Make<UIDragWidget>},
        {"multiline", &Make<UIMultiLine>}, {"graph", &Make<UIGraph>},
        {"polyline", &Make<UIPolyLine>},   {"calendar", &Make<UICalendar>},
        {"movie", &Make<UIMovieWidget>},
    };
    return creators;
}

}  // namespace

void RegisterWidgetKind(const std::string& type_name, WidgetCreator creator) {
    if (creator) Creators()[win32::AsciiLower(type_name)] = creator;
}

UIWidget* CreateWidget(const std::string& type_name, UIWidget* parent) {
    const auto& creators = Creators();
    auto it = creators.find(win32::AsciiLower(type_name));
    return it != creators.end() ? it->second(parent) : new UIWidget(parent, std::string());
}

UIWidget* CreateWidgetFromTable(const script::LuaObject& table, UIWidget* parent) {
    static thread_local int depth = 0;
    if (!table.IsTable() || depth >= kMaxWidgetDepth) return nullptr;
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    std::unique_ptr<UIWidget> widget(
        CreateWidget(script::GetString(table, "Type", "Widget"), parent));
    if (!widget->Load(table)) return nullptr;
    return widget.release();
}

namespace {

struct TreeCheck {
    std::vector<const void*> path;
    int widgets = 0;
    std::string why;

    bool Visit(const script::LuaObject& table) {
        if (++widgets > kMaxWidgets) {
            why = "more than " + std::to_string(kMaxWidgets) + " widgets";
            return false;
        }
        const void* id = table.Identity();
        for (const void* p : path) {
            if (p == id) {
                why = "a widget holds itself";
                return false;
            }
        }
        if (int(path.size()) >= kMaxWidgetDepth) {
            why = "widgets nested deeper than " + std::to_string(kMaxWidgetDepth) + " levels";
            return false;
        }
        const script::LuaObject children = script::GetField(table, "Children");
        if (!children.IsTable()) return true;
        path.push_back(id);
        const size_t count = children.Length();
        for (size_t i = 1; i <= count; ++i) {
            const script::LuaObject child = children.GetIndex((long long)i);
            if (child.IsTable() && !Visit(child)) return false;
        }
        path.pop_back();
        return true;
    }
};

}  // namespace

bool CheckWidgetTree(const script::LuaObject& table, std::string* why) {
    TreeCheck check;
    if (!table.IsTable() || check.Visit(table)) return true;
    if (why) *why = check.why;
    return false;
}

// --- reading ------------------------------------------------------------------------------

bool UIWidget::Load(const script::LuaObject& t) {
    using namespace script;
    SetPosition(GetVec2(t, "Pos", math::Vec2(0.0f, 0.0f)));
    uv1_ = GetVec2(t, "UV1", math::Vec2(0.0f, 0.0f));
    uv2_ = GetVec2(t, "UV2", math::Vec2(1.0f, 1.0f));
    play_sound_event_ = GetBool(t, "PlaySoundEvent", true);
    disable_over_sound_ = GetBool(t, "DisableOverSound", false);
    disable_click_sound_ = GetBool(t, "DisableClickSound", false);
    next_ = GetString(t, "Next", "");
    SetIsPassword(GetBool(t, "IsPassword", false));
    block_all_ = GetBool(t, "BlockAll", false);

    const math::Vec4 color = GetVec4(t, "Color", math::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    const math::Vec4 text_color = GetVec4(t, "TextColor", math::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    SetColor(color.x, color.y, color.z, color.w);
    rotation_ = GetFloat(t, "Rotation", 0.0f);
    const std::string skin = GetString(t, "SkinElement", "");
    if (!skin.empty()) ApplySkinElement(skin);
    use_mask_ = GetBool(t, "UseMask", false);

    const std::string images[3] = {GetString(t, "MouseOff", ""), GetString(t, "MouseOver", ""),
                                   GetString(t, "MouseClick", "")};
    for (int i = 0; i < 3; ++i) {
        if (images[i].empty()) continue;
        sprites_[i].Load(images[i], uv1_, uv2_, false);
        if (use_mask_) sprites_[i].BuildMask();
    }

    math::Vec2 size = GetVec2(t, "Size", math::Vec2(0.0f, 0.0f));
    if (skin_) size = skin_->ClampSize(size);
    if (size.Magnitude() < 0.0001f) {
        size = math::Vec2(0.3f, 0.3f);
        if (sprites_[0].HasImage()) sprites_[0].GetImageSize(size, 1.0f);
    }
    SetSize(size);

    name_ = GetString(t, "Name", "");
    if (name_.empty()) {
        char name[40];
        std::snprintf(name, sizeof name, "Noname_widget%i", ++g_noname_counter);
        name_ = name;
    }
    text_.SetFont(GetString(t, "Font", manager_->GetDefaultFont()));
    text_.SetBorder(GetVec2(t, "BorderSize", math::Vec2(0.005f, 0.005f)));
    text_.SetRect(position_, size_);
    const std::string hjust = GetString(t, "HJust", "");
    const std::string vjust = GetString(t, "VJust", "");
    const int max_input = GetInt(t, "MaxInput", 0);
    const bool can_edit = GetBool(t, "CanEdit", false);
    const bool multi_line = GetBool(t, "CanEditMultiline", false);
    SetTextColor(text_color.x, text_color.y, text_color.z, text_color.w);
    if (!hjust.empty()) text_.SetHJust(ParseAlignment(hjust, false));
    if (!vjust.empty()) text_.SetVJust(ParseAlignment(vjust, true));
    if (max_input > 0) text_.SetMaxLength(max_input);
    text_.SetEditable(can_edit);
    if (multi_line) text_.SetMultiLine(true);
    SetText(GetString(t, "Text", ""));
    text_.SetUnderline(GetBool(t, "Underline", false));
    SetAdditive(GetBool(t, "Additive", false));

    for (int e = 0; e < EVENT_COUNT; ++e) {
        const LuaObject value = GetField(t, EventName(e));
        if (value.IsString()) scripts_[e] = value.GetString();
    }
    const LuaObject children = GetField(t, "Children");
    if (children.IsTable()) {
        for (size_t i = 1; i <= children.Length(); ++i) {
            UIWidget* child = CreateWidgetFromTable(children.GetIndex((long long)i), this);
            if (!child) {
                VT_LOG(MSG_WARNING, "Unable to create child!");
                continue;
            }
            if (!AddChild(child)) {
                VT_LOG(MSG_WARNING, "Duplicate child name " << child->GetName() << " in " << name_
                                                            << ": child dropped");
                delete child;
            }
        }
    }

    const LuaObject can_drag = GetField(t, "CanDrag");
    if (can_drag.IsNumber()) can_drag_ = can_drag.GetInteger(0) != 0;
    const LuaObject active = GetField(t, "Active");
    if (active.IsNumber()) active_ = active.GetInteger(1) == 1;
    tip_ = GetString(t, "Tip", "");
    FireEvent(EVENT_ON_LOAD);
    return true;
}

// --- writing ------------------------------------------------------------------------------

void UIWidget::WriteColor(WriteLua& out, const char* key, uint32_t c) const {
    out.WriteVec4(key, math::Vec4(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                  float(c & 0xFF) / 255.0f, float((c >> 24) & 0xFF) / 255.0f));
}

bool UIWidget::Save(WriteLua& out) {
    out.WriteString("Name", name_);
    out.WriteString("Font", text_.GetFontName());
    out.WriteWString("Text", GetSourceText());
    out.WriteInt("Underline", text_.GetUnderline() ? 1 : 0);
    out.WriteInt("BlockAll", block_all_ ? 1 : 0);
    if (skin_) out.WriteString("SkinElement", skin_->GetName());
    if (use_mask_) out.WriteInt("UseMask", 1);
    out.WriteVec2("BorderSize", text_.GetBorder());
    out.WriteVec2("Pos", GetLocalPosition());
    out.WriteVec2("Size", size_);
    out.WriteVec2("UV1", uv1_);
    out.WriteVec2("UV2", uv2_);
    WriteColor(out, "Color", color_);
    out.WriteInt("Additive", GetAdditive() ? 1 : 0);
    out.WriteFloat("Rotation", rotation_);
    if (!next_.empty()) out.WriteString("Next", next_);
    const int h = text_.GetHJust(), v = text_.GetVJust();
    if (h >= 0 && h <= 2) out.WriteString("HJust", AlignmentName(h, false));
    if (v >= 0 && v <= 2) out.WriteString("VJust", AlignmentName(v, true));
    if (text_.GetMaxLength() != WidgetText::kDefaultMaxLength)
        out.WriteInt("MaxInput", text_.GetMaxLength());
    if (text_.IsEditable()) out.WriteInt("CanEdit", 1);
    if (text_.IsMultiLine()) out.WriteInt("CanEditMultiline", 1);
    if (can_drag_) out.WriteInt("CanDrag", 1);
    if (!active_) out.WriteInt("Active", 0);
    if (is_password_) out.WriteInt("IsPassword", 1);
    if (!play_sound_event_) out.WriteInt("PlaySoundEvent", 0);
    if (disable_over_sound_) out.WriteInt("DisableOverSound", 1);
    if (disable_click_sound_) out.WriteInt("DisableClickSound", 1);
    WriteColor(out, "TextColor", text_.GetColor());
    out.WriteString("Type", GetType());
    static const char* const kImageKeys[3] = {"MouseOff", "MouseOver", "MouseClick"};
    for (int i = 0; i < 3; ++i)
        if (sprites_[i].HasImage()) out.WriteString(kImageKeys[i], sprites_[i].GetImageName());
    SaveExtra(out);
    for (int e = 0; e < EVENT_COUNT; ++e)
        if (!scripts_[e].empty()) out.WriteString(EventName(e), scripts_[e]);
    if (!tip_.empty()) out.WriteString("Tip", tip_);
    if (Count() > 0) {
        out.BeginTable("Children");
        for (const Entry& e : *this) {
            // The name line is a Lua comment, so each child is an array entry.
            out.Printf("%s-- Child entry = \n", out.GetIndent().c_str());
            out.BeginTable("");
            e.second->Save(out);
            out.EndTable(true);
        }
        out.EndTable(true);
    }
    return true;
}

bool UIWidget::SaveExtra(WriteLua&) { return true; }

}  // namespace ui
