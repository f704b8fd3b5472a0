// The .ui widget table: reading (Load), writing (Save) and the factory of kinds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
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

// Shared by every unnamed widget of the program, whatever its parent. It is raised before use, so
// the first one is Noname_widget1 and two unnamed siblings get different names.
int g_noname_counter = 0;

// Gives each kind's constructor the one function signature the creator map stores. The name stays
// empty here because the Name key fills it in during Load.
template <class T>
UIWidget* Make(UIWidget* parent) {
    return new T(parent, std::string());
}

// The map is built on the first call, so a kind may register itself from another file's static
// initialiser without depending on initialisation order. Its keys must be lower case, because both
// registering and looking up lower the type name first.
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

// A null creator is ignored. A name already present, built-in kinds included, is replaced, and
// widgets made from then on use the new creator.
void RegisterWidgetKind(const std::string& type_name, WidgetCreator creator) {
    if (creator) Creators()[win32::AsciiLower(type_name)] = creator;
}

// An unknown type name yields a plain widget instead of a failure, so the rest of its table still
// loads. The caller owns the result, which has no name yet and is not in the parent's child list.
UIWidget* CreateWidget(const std::string& type_name, UIWidget* parent) {
    const auto& creators = Creators();
    auto it = creators.find(win32::AsciiLower(type_name));
    return it != creators.end() ? it->second(parent) : new UIWidget(parent, std::string());
}

// Recurses through Load: the Children key calls this again for each entry. The result has its
// parent set but is not in the parent's list, so the caller must add it or delete it. Null comes
// back for a value that is no table, for nesting that is too deep and for a failed Load.
UIWidget* CreateWidgetFromTable(const script::LuaObject& table, UIWidget* parent) {
    // Counts the calls now on this thread's stack, not the widgets made. With a limit of 3, calls
    // entered at depth 0, 1 and 2 go ahead and the one entered at 3 returns null, which also ends
    // the recursion for a table that contains itself.
    static thread_local int depth = 0;
    if (!table.IsTable() || depth >= kMaxWidgetDepth) return nullptr;
    // The destructor lowers the count on every way out, the early return after a failed Load
    // included. A missed decrement would shrink the allowed depth for the rest of the thread's
    // life.
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    // Holds the widget until Load has succeeded, so a failure deletes it together with the
    // children it has already taken. The parent goes to the constructor because Pos, read in Load,
    // is relative to it.
    std::unique_ptr<UIWidget> widget(
        CreateWidget(script::GetString(table, "Type", "Widget"), parent));
    if (!widget->Load(table)) return nullptr;
    return widget.release();
}

namespace {

// State of one depth-first walk over a widget table, made before any widget is created. The
// counters run on across the whole tree and are not reset, so each check needs a fresh object.
struct TreeCheck {
    // Identities of the tables from the root down to the one being visited, not of all tables
    // seen. One table used for two siblings is therefore accepted and counted twice, as it would
    // make two widgets, while a table below itself is refused.
    std::vector<const void*> path;
    int widgets = 0;
    long long points_left = limits::kWidgetPointsInAll;
    std::string why;

    // The entries of the list a drop-down, graph or poly-line reads, taken from what the file
    // may still hold; counted no further than that.
    bool TakePoints(const script::LuaObject& table) {
        // Lowered like the factory's lookup, so "DropDown" and "dropdown" are charged alike. A
        // missing Type gives an empty string, which matches no list and costs nothing.
        const std::string type = win32::AsciiLower(script::ToString(table.GetField("Type"), ""));
        const char* list = type == "dropdown"   ? "Options"
                           : type == "graph"    ? "Nodes"
                           : type == "polyline" ? "Points"
                                                : nullptr;
        if (!list) return true;
        // The budget is not negative here, since the walk ends as soon as it is overdrawn; the
        // cast to an unsigned type relies on that.
        const size_t room = size_t(std::min(points_left, limits::kWidgetPoints));
        // Counting one entry past the room is enough to notice an overdraft: with 10 points left
        // and a larger limit per list, a list of 500 counts as 11 and leaves -1. A list above the
        // limit per list is charged that limit and is not refused for its own length.
        const size_t count =
            std::min(table.GetField(list).CountEntries(room + 1), size_t(limits::kWidgetPoints));
        points_left -= (long long)count;
        if (points_left >= 0) return true;
        why = "drop-down options, graph nodes and poly-line points of more than " +
              std::to_string(limits::kWidgetPointsInAll) + " in all";
        return false;
    }

    bool Visit(const script::LuaObject& table) {
        // The count includes the root and is raised before the other tests, so it also covers the
        // table that makes the check fail.
        if (++widgets > kMaxWidgets) {
            why = "more than " + std::to_string(kMaxWidgets) + " widgets";
            return false;
        }
        if (!TakePoints(table)) return false;
        const void* id = table.Identity();
        for (const void* p : path) {
            if (p == id) {
                why = "a widget holds itself";
                return false;
            }
        }
        // The path holds the ancestors alone, so its size is this table's depth, 0 for the root.
        // This is the same bound CreateWidgetFromTable applies: a tree that passes here is not cut
        // off there for its own nesting.
        if (int(path.size()) >= kMaxWidgetDepth) {
            why = "widgets nested deeper than " + std::to_string(kMaxWidgetDepth) + " levels";
            return false;
        }
        // Uses the same child limit as the Children key in Load.
        const std::vector<script::Row> children =
            script::TakeRows(script::GetField(table, "Children"), "Children", kMaxChildren);
        // Pushed after the loop test, or the table would find itself. A failing child returns
        // without the pop, which does no harm because the failure ends the whole walk.
        path.push_back(id);
        for (const script::Row& child : children)
            if (child.value.IsTable() && !Visit(child.value)) return false;
        path.pop_back();
        return true;
    }
};

}  // namespace

// A value that is no table passes with a count of 0. Either pointer may be null; the count is
// written on success and failure alike, the reason on failure alone. After a failure the count is
// how far the walk got, not the size of the tree.
bool CheckWidgetTree(const script::LuaObject& table, std::string* why, int* widgets) {
    TreeCheck check;
    const bool good = !table.IsTable() || check.Visit(table);
    if (widgets) *widgets = check.widgets;
    if (good) return true;
    if (why) *why = check.why;
    return false;
}

// --- keys ---------------------------------------------------------------------------------

const script::KeyTable<UIWidget>& UIWidget::FileKeys() {
    using T = script::KeyTable<UIWidget>;
    using script::LuaObject;
    using W = UIWidget;
    // The key table below is static and outlives this call, so its functions must capture this
    // value, and the helpers' parameters, by copy. A reference would dangle after the first call.
    const math::Vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    // A text alignment: applied when given, written when it is one of the three.
    auto justify = [](const char* name, bool vertical) {
        return T::Key{name,
                      [vertical](W& w, const LuaObject& t, const char* k) {
                          // A missing or empty value leaves the alignment the widget already has,
                          // such as one set by its kind's constructor.
                          const std::string j = script::GetString(t, k, "");
                          if (j.empty()) return;
                          if (vertical)
                              w.text_.SetVJust(ParseAlignment(j, true));
                          else
                              w.text_.SetHJust(ParseAlignment(j, false));
                      },
                      [vertical](const W& w, WriteLua& out, const char* k) {
                          const int j = vertical ? w.text_.GetVJust() : w.text_.GetHJust();
                          if (j >= 0 && j <= 2) out.WriteString(k, AlignmentName(j, vertical));
                      }};
    };
    // A state image: loaded with the widget's UVs (and its mask) when named.
    auto image = [](const char* name, int sprite) {
        return T::Key{name,
                      [sprite](W& w, const LuaObject& t, const char* k) {
                          const std::string file = script::GetString(t, k, "");
                          if (file.empty()) return;
                          // Takes the UVs as they are at this moment, which is why UV1 and UV2
                          // stand before the images in the load order.
                          w.sprites_[sprite].Load(file, w.uv1_, w.uv2_, false);
                          // UseMask must have been read by now, so it too comes before the images
                          // in the load order.
                          if (w.use_mask_) w.sprites_[sprite].BuildMask();
                      },
                      [sprite](const W& w, WriteLua& out, const char* k) {
                          if (w.sprites_[sprite].HasImage())
                              out.WriteString(k, w.sprites_[sprite].GetImageName());
                      }};
    };
    // A switch read only when the file gives a number; written when not `usual`.
    auto numbered = [](const char* name, bool W::*member, bool usual, bool (*read)(long long)) {
        return T::Key{name,
                      [member, usual, read](W& w, const LuaObject& t, const char* k) {
                          const LuaObject value = script::GetField(t, k);
                          // The number's meaning is up to the key: CanDrag = 2 switches dragging
                          // on, while Active = 2 switches the widget off, as just 1 counts as
                          // active. A value that is no number, true included, leaves the member
                          // unchanged.
                          if (value.IsNumber()) w.*member = read(value.GetInteger(usual ? 1 : 0));
                      },
                      [member, usual](const W& w, WriteLua& out, const char* k) {
                          if (w.*member != usual) out.WriteInt(k, w.*member ? 1 : 0);
                      }};
    };
    // Built once, on the first call. The first list defines the keys in the order Save writes
    // them, the second gives the order Load reads them, so a new key needs a place in both.
    static const T keys(
        {
            // An unnamed widget gets the next "Noname_widget<n>".
            {"Name",
             [](W& w, const LuaObject& t, const char* k) {
                 // Set directly, without a check for duplicates: the widget is not in its parent's
                 // list yet, and AddChild does that check later.
                 w.name_ = script::GetString(t, k, "");
                 if (!w.name_.empty()) return;
                 char name[40];
                 std::snprintf(name, sizeof name, "Noname_widget%i", ++g_noname_counter);
                 w.name_ = name;
             },
             [](const W& w, WriteLua& out, const char* k) { out.WriteString(k, w.name_); }},
            // Font and TextColor default to the skin's text style, if it has one.
            {"Font",
             [](W& w, const LuaObject& t, const char* k) {
                 const UISkinData* skin = w.skin_ ? w.skin_->GetSkin() : nullptr;
                 // The file's own Font wins, then the skin's if it names one, then the manager's
                 // default. SkinElement must be read before this key, or the skin's font would be
                 // missed.
                 const std::string& usual =
                     skin && !skin->font.empty() ? skin->font : w.manager_->GetDefaultFont();
                 w.text_.SetFont(script::GetString(t, k, usual));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteString(k, w.text_.GetFontName());
             }},
            {"Text",
             [](W& w, const LuaObject& t, const char* k) {
                 // Goes through the virtual setter so that a kind keeping its text elsewhere
                 // receives it. GetSourceText is its counterpart when writing.
                 w.SetText(script::GetString(t, k, ""));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteWString(k, w.GetSourceText());
             }},
            {"Underline",
             [](W& w, const LuaObject& t, const char* k) {
                 w.text_.SetUnderline(script::GetBool(t, k, false));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteInt(k, w.text_.GetUnderline() ? 1 : 0);
             }},
            T::Bool("BlockAll", &W::block_all_, false),
            {"SkinElement",
             [](W& w, const LuaObject& t, const char* k) {
                 const std::string skin = script::GetString(t, k, "");
                 if (!skin.empty()) w.ApplySkinElement(skin);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.skin_) out.WriteString(k, w.skin_->GetName());
             }},
            T::Bool("UseMask", &W::use_mask_, false, T::kWhenSet),
            // The text's rectangle is set with its border, once position and size are known.
            {"BorderSize",
             [](W& w, const LuaObject& t, const char* k) {
                 w.text_.SetBorder(script::GetVec2(t, k, math::Vec2(0.005f, 0.005f)));
                 // Copies the position and size as they stand, so Pos and Size have to be read
                 // earlier.
                 w.text_.SetRect(w.position_, w.size_);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteVec2(k, w.text_.GetBorder());
             }},
            {"Pos",
             [](W& w, const LuaObject& t, const char* k) {
                 // The parent has read its own Pos before its Children, so its corner is final
                 // here. With the parent at (0.2, 0.1), a Pos of (0.1, 0.1) is stored as (0.3,
                 // 0.2), and writing turns it back into (0.1, 0.1).
                 w.SetPosition(script::GetVec2(t, k, math::Vec2(0.0f, 0.0f)));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteVec2(k, w.GetLocalPosition());
             }},
            // Within the skin's limits; without a size, the first image's or 0.3 x 0.3.
            {"Size",
             [](W& w, const LuaObject& t, const char* k) {
                 math::Vec2 size = script::GetVec2(t, k, math::Vec2(0.0f, 0.0f));
                 // Clamped before the test for a missing size, so skin limits that turn (0, 0)
                 // into a real size win over the fallbacks below. The fallback sizes themselves
                 // are not clamped.
                 if (w.skin_) size = w.skin_->ClampSize(size);
                 // Tests the length of the vector, so a size of (0, 0.2) counts as given and is
                 // kept; just a size near zero in both directions is replaced.
                 if (size.Magnitude() < 0.0001f) {
                     size = math::Vec2(0.3f, 0.3f);
                     if (w.sprites_[0].HasImage()) w.sprites_[0].GetImageSize(size, 1.0f);
                 }
                 w.SetSize(size);
             },
             [](const W& w, WriteLua& out, const char* k) { out.WriteVec2(k, w.size_); }},
            T::Vec2("UV1", &W::uv1_, math::Vec2(0.0f, 0.0f)),
            T::Vec2("UV2", &W::uv2_, math::Vec2(1.0f, 1.0f)),
            {"Color",
             [white](W& w, const LuaObject& t, const char* k) {
                 const math::Vec4 c = script::GetVec4(t, k, white);
                 w.SetColor(c.x, c.y, c.z, c.w);
             },
             [](const W& w, WriteLua& out, const char* k) { w.WriteColor(out, k, w.color_); }},
            {"Additive",
             [](W& w, const LuaObject& t, const char* k) {
                 w.SetAdditive(script::GetBool(t, k, false));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 out.WriteInt(k, w.GetAdditive() ? 1 : 0);
             }},
            T::Float("Rotation", &W::rotation_, 0.0f),
            T::String("Next", &W::next_, "", T::kWhenSet),
            justify("HJust", false),
            justify("VJust", true),
            {"MaxInput",
             [](W& w, const LuaObject& t, const char* k) {
                 const int max_input = script::GetInt(t, k, 0);
                 // Zero, a negative number or a missing key keeps the current limit. Since the
                 // default is left out when writing, a file without the key reads back to the same
                 // limit.
                 if (max_input > 0) w.text_.SetMaxLength(max_input);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.text_.GetMaxLength() != WidgetText::kDefaultMaxLength)
                     out.WriteInt(k, w.text_.GetMaxLength());
             }},
            {"CanEdit",
             [](W& w, const LuaObject& t, const char* k) {
                 w.text_.SetEditable(script::GetBool(t, k, false));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.text_.IsEditable()) out.WriteInt(k, 1);
             }},
            {"CanEditMultiline",
             [](W& w, const LuaObject& t, const char* k) {
                 // Can switch multi-line editing on but not off: a widget that already has it
                 // keeps it even when the file says 0.
                 if (script::GetBool(t, k, false)) w.text_.SetMultiLine(true);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.text_.IsMultiLine()) out.WriteInt(k, 1);
             }},
            numbered("CanDrag", &W::can_drag_, false, [](long long v) { return v != 0; }),
            numbered("Active", &W::active_, true, [](long long v) { return v == 1; }),
            {"IsPassword",
             [](W& w, const LuaObject& t, const char* k) {
                 w.SetIsPassword(script::GetBool(t, k, false));
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.is_password_) out.WriteInt(k, 1);
             }},
            {"PlaySoundEvent",
             [](W& w, const LuaObject& t, const char* k) {
                 w.play_sound_event_ = script::GetBool(t, k, true);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (!w.play_sound_event_) out.WriteInt(k, 0);
             }},
            T::Bool("DisableOverSound", &W::disable_over_sound_, false, T::kWhenSet),
            T::Bool("DisableClickSound", &W::disable_click_sound_, false, T::kWhenSet),
            {"TextColor",
             [white](W& w, const LuaObject& t, const char* k) {
                 const UISkinData* skin = w.skin_ ? w.skin_->GetSkin() : nullptr;
                 // The same precedence as Font: the file, then the skin if it has a text colour,
                 // then opaque white.
                 const math::Vec4 c =
                     script::GetVec4(t, k, skin && skin->hasTextColor ? skin->textColor : white);
                 w.SetTextColor(c.x, c.y, c.z, c.w);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 w.WriteColor(out, k, w.text_.GetColor());
             }},
            // The kind: CreateWidgetFromTable reads it to make the widget.
            {"Type", [](W&, const LuaObject&, const char*) {},
             [](const W& w, WriteLua& out, const char* k) { out.WriteString(k, w.GetType()); }},
            image("MouseOff", 0),
            image("MouseOver", 1),
            image("MouseClick", 2),
            // Save writes the kind's own keys here. The event scripts follow, each under its
            // event's name.
            {"Events",
             [](W& w, const LuaObject& t, const char*) {
                 // There is no key called Events in a file: the entry stands for one key per
                 // event, and its name also marks where Save splits the list. A value that is no
                 // string leaves the script already held.
                 for (int e = 0; e < EVENT_COUNT; ++e) {
                     const LuaObject value = script::GetField(t, EventName(e));
                     if (value.IsString()) w.scripts_[e] = value.GetString();
                 }
             },
             [](const W& w, WriteLua& out, const char*) {
                 for (int e = 0; e < EVENT_COUNT; ++e)
                     if (!w.scripts_[e].empty()) out.WriteString(EventName(e), w.scripts_[e]);
             }},
            T::String("Tip", &W::tip_, "", T::kWhenSet),
            {"Children",
             [](W& w, const LuaObject& t, const char* k) {
                 script::ForEachRow(
                     script::GetField(t, k), k,
                     [&w](const LuaObject& entry, long long) {
                         // The child loads completely, its own children and its OnLoad event
                         // included, before it joins this widget. Its OnLoad script thus runs
                         // while the child has a parent but is not yet found in that parent's
                         // list, and before the parent's own OnLoad.
                         UIWidget* child = CreateWidgetFromTable(entry, &w);
                         if (!child) {
                             // Skips this entry alone; the remaining children are still read.
                             script::DataFileScope::Say(MSG_WARNING, "Unable to create child!");
                             return;
                         }
                         // Ownership passes to this widget on success. Names compare without case,
                         // so "Title" after "title" is refused and the first one stays.
                         if (!w.AddChild(child)) {
                             script::DataFileScope::Say(
                                 MSG_WARNING, "Duplicate child name " +
                                                  Log::Quote(child->GetName()) + " in " +
                                                  Log::Quote(w.name_) + ": child dropped");
                             // A refused child still belongs to this function. It is deleted after
                             // the message, which needs its name.
                             delete child;
                         }
                     },
                     kMaxChildren, script::RowNaming::kKeepRow);
             },
             [](const W& w, WriteLua& out, const char* k) {
                 if (w.Count() == 0) return;
                 out.BeginTable(k);
                 for (const Entry& e : w) {
                     // The name line is a Lua comment, so each child is an array entry.
                     out.Printf("%s-- Child entry = \n", out.GetIndent().c_str());
                     out.BeginTable("");
                     // Virtual and recursive: each child writes its complete table, the keys of
                     // its kind and its own children included.
                     e.second->Save(out);
                     out.EndTable(true);
                 }
                 out.EndTable(true);
             }},
        },
        // Placement and images before the size (a skin or the first image may set it); the
        // name and font before the text's rectangle, alignment and text; the children after
        // the event scripts, and whether the widget drags or is active only after them.
        {"Pos",
         "UV1",
         "UV2",
         "PlaySoundEvent",
         "DisableOverSound",
         "DisableClickSound",
         "Next",
         "IsPassword",
         "BlockAll",
         "Color",
         "Rotation",
         "SkinElement",
         "UseMask",
         "MouseOff",
         "MouseOver",
         "MouseClick",
         "Size",
         "Name",
         "Font",
         "BorderSize",
         "TextColor",
         "HJust",
         "VJust",
         "MaxInput",
         "CanEdit",
         "CanEditMultiline",
         "Text",
         "Underline",
         "Additive",
         "Events",
         "Children",
         "CanDrag",
         "Active",
         "Tip",
         "Type"});
    return keys;
}

// --- reading ------------------------------------------------------------------------------

bool UIWidget::Load(const script::LuaObject& t) {
    FileKeys().Load(*this, t);
    // Fires once the base keys and all children are in place, so the script can reach them. A kind
    // that calls this Load first and reads its own keys afterwards has not read those yet when the
    // script runs.
    FireEvent(EVENT_ON_LOAD);
    return true;
}

// --- writing ------------------------------------------------------------------------------

void UIWidget::WriteColor(WriteLua& out, const char* key, uint32_t c) const {
    // Unpacks 0xAARRGGBB into the order r, g, b, a that the colour keys are read in: 0x80FF0000 is
    // written as 1, 0, 0 and about 0.502.
    out.WriteVec4(key, math::Vec4(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                  float(c & 0xFF) / 255.0f, float((c >> 24) & 0xFF) / 255.0f));
}

// Writes the key list in two runs around SaveExtra: up to but not including Events, then from
// Events to the end. A null bound leaves that side open, so Tip and Children land after the kind's
// keys.
bool UIWidget::Save(WriteLua& out) {
    // The kind's own keys go between the images and the event scripts.
    FileKeys().Save(*this, out, nullptr, "Events");
    SaveExtra(out);
    FileKeys().Save(*this, out, "Events", nullptr);
    return true;
}

// The base has no keys of its own to add; a kind overrides this to write its keys. Save ignores
// the result.
bool UIWidget::SaveExtra(WriteLua&) { return true; }

}  // namespace ui
