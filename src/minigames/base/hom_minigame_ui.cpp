/*
 * Binds the widgets of a minigame's panel by name, wires their buttons to the running minigame and
 * fills its list of things to find. The factory creates the UI for a kind and binds it at once;
 * Show then installs the handlers and Hide removes them again. The list kinds build on the generic
 * one: Show requests a new layout, and the next SetList works it out and rebuilds the rows. The
 * message kind uses the shared prompt popup instead of a panel list. Widgets missing from a panel
 * stay null and are skipped.
 */
#include "minigames/base/hom_minigame_ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_rms.h"
#include "core/hash.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "gameflow/ui_popup.h"
#include "hom/cursor/hom_cursor.h"
#include "render/graphics.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace hom {

namespace {

constexpr uint32_t kDefaultColour = 0xFFFFFFFFu;
constexpr int kLeaveCursorSlot = 4;

ui::UIWidget* FindChild(ui::UIWidget* panel, const char* name) {
    return panel ? panel->GetWidgetByName(name) : nullptr;
}

}  // namespace

uint32_t PackColour(float r, float g, float b, float a) {
    // Clamps each channel to 0..1 and rounds it to a byte: 0.5 gives 127.5, rounded to 128, so the
    // grey of found entries is 0xFF808080.
    auto c = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// --- generic ------------------------------------------------------------------------------

void HOMGenericUI::Bind() {
    close_ = FindChild(panel_, "minigame_close");
    skip_ = FindChild(panel_, "minigame_skip");
    hint_ = FindChild(panel_, "minigame_hint");
    // Read before Show changes the visibility. Hide puts this value back, so the next UI bound to
    // the same panel reads the data's setting and not the player's.
    hint_in_data_ = hint_ && hint_->GetIsVisible();
}

bool HOMGenericUI::HintsWanted() {
    const GameRMS* rms = GetRMS();
    return !rms || rms->AreHintsEnabled();
}

void HOMGenericUI::Show() {
    // The handlers hold this shared cell and not the object, so they can test whether the UI still
    // exists before calling it.
    std::shared_ptr<HOMGenericUI*> self = self_;
    if (close_)
        close_->SetEventCallback(ui::EVENT_LMB_RELEASE, [self](int, ui::UIWidget*) {
            if (*self) (*self)->OnClosePressed();
        });
    if (skip_)
        skip_->SetEventCallback(ui::EVENT_LMB_RELEASE, [self](int, ui::UIWidget*) {
            if (*self) (*self)->OnSkipPressed();
        });
    if (hint_) {
        hint_->SetEventCallback(ui::EVENT_LMB_RELEASE, [self](int, ui::UIWidget*) {
            if (*self) (*self)->OnHintPressed();
        });
        hint_->SetIsVisible(hint_in_data_ && HintsWanted());
    }
    if (panel_ && show_panel_) panel_->SetIsVisible(true);
}

void HOMGenericUI::Update(float seconds) {
    HOMMinigameUI::Update(seconds);
    // The setting may change while the minigame runs (the settings popup over it).
    if (hint_ && hint_in_data_ && hint_->GetIsVisible() != HintsWanted())
        hint_->SetIsVisible(!hint_->GetIsVisible());
}

void HOMGenericUI::Hide() {
    if (close_) close_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
    if (skip_) skip_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
    if (hint_) {
        hint_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
        hint_->SetIsVisible(hint_in_data_);  // the panel as its data has it, for the next one
    }
    if (panel_ && show_panel_) panel_->SetIsVisible(false);
}

// The panel's visibility is tested along with the button's own, so a button of a hidden panel
// takes no clicks.
bool HOMGenericUI::ButtonAt(const math::Vec2& point) const {
    for (ui::UIWidget* button : {close_, skip_, hint_})
        if (button && button->GetIsVisible() && panel_ && panel_->GetIsVisible() &&
            button->HitTest(point))
            return true;
    return false;
}

void HOMGenericUI::OnHintPressed() {
    if (!minigame_ || minigame_->IsOver() || !HintsWanted()) return;
    // Shown before the line starts: the hint may load its effects, and their lines would split it.
    const int shown = minigame_->ShowHint(0);
    VT_LOG(MSG_COMMENT, "Minigame hint: " << shown);
}

void HOMGenericUI::OnClosePressed() {
    if (!minigame_ || minigame_->IsOver()) return;
    // The hook runs before the request, while the minigame has not yet been told to close. Presses
    // after the minigame is over are dropped above.
    OnCloseButton();
    minigame_->RequestClose();
}

void HOMGenericUI::OnSkipPressed() {
    if (!minigame_ || minigame_->IsOver()) return;
    OnSkipButton();
    minigame_->Skip();
}

// --- text list ----------------------------------------------------------------------------

void HOMListUI::Bind() {
    HOMGenericUI::Bind();
    // A widget of that name but of another type gives null here, and the list code then does
    // nothing.
    list_ = dynamic_cast<ui::UIListWidget*>(FindChild(panel_, "ho_list"));
    leave_ = FindChild(panel_, "ho_leave");
    if (leave_) leave_->SetIsVisible(false);
}

void HOMListUI::Show() {
    HOMGenericUI::Show();
    if (panel_ && leave_) {
        const bool full = minigame_ && minigame_->IsFullScreen();
        // The leave button serves full-screen minigames only; for the others its handler is
        // cleared and it stays hidden. The cast in the handler holds because self_ was made by
        // this same HOMListUI.
        if (full)
            leave_->SetEventCallback(ui::EVENT_LMB_RELEASE, [self = self_](int, ui::UIWidget*) {
                if (*self) static_cast<HOMListUI*>(*self)->OnLeavePressed();
            });
        else
            leave_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
        leave_->SetIsVisible(full);
    }
    if (!minigame_) return;
    if (list_) {
        ApplyColumns();
        // The row height depends on the number of entries, which is known only at the next
        // SetList.
        relayout_ = true;
    }
    show_found_ = int(minigame_->GetParam("ShowFound")) > 0;
}

// A negative ColumnC keeps the list's columns, and so does 0, since neither step below applies to
// it. Missing columns are added until the count is reached or the list refuses one, which also
// ends the loop.
void HOMListUI::ApplyColumns() {
    const int columns = int(minigame_->GetParam("ColumnC"));
    if (columns < 0) return;
    while (list_->GetColumnC() < columns)
        if (!list_->AddColumn("")) break;
    if (columns > 0 && columns < list_->GetColumnC()) {
        // Columns are reduced by clearing and rebuilding. The loop counts on one column being left
        // after ClearList: for a ColumnC of 3 it adds two.
        list_->ClearList();
        for (int k = 1; k < columns; ++k) list_->AddColumn("");
    }
}

void HOMListUI::Hide() {
    HOMGenericUI::Hide();
    if (leave_) {
        leave_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
        leave_->SetIsVisible(false);
    }
}

void HOMListUI::Update(float seconds) {
    HOMGenericUI::Update(seconds);
    if (leave_ && leave_->HitTest(input::MouseManager::GetInstance().GetPosition()))
        HOMCursor::Get().Request(kLeaveCursorSlot, false, false);
}

void HOMListUI::OnLeavePressed() {
    if (minigame_) minigame_->RequestClose();
}

void HOMListUI::ClearList() {
    if (list_) list_->DeleteAllItems();
}

uint32_t HOMListUI::EntryColour(const HOMListEntry& entry) {
    // White doubles as the mark for "no colour set", so an entry given plain white still turns
    // grey once found.
    if (entry.colour != kDefaultColour) return entry.colour;
    return entry.found ? PackColour(0.5f, 0.5f, 0.5f, 1.0f) : PackColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void HOMListUI::SetList(const std::vector<HOMListEntry>& entries, int count, bool resort) {
    if (!list_) return;
    const int n = list_->GetColumnC();
    if (n < 1) return;
    count = std::min(count, int(entries.size()));
    if (relayout_) {
        // Rounds up, so 7 entries in 3 columns need (7 + 2) / 3 = 3 rows. The height is worked out
        // once after Show, from all entries including found ones, so rows keep their size as the
        // list shrinks. With no entries relayout_ stays set for a later call.
        const int rows = (count + n - 1) / n;
        if (rows > 0) {
            list_->SetListFlags(41);
            // The rows and the spaces between them fill the list's height.
            list_->SetRowHeight((list_->GetSize().y - list_->GetRowSpacing() * float(rows - 1)) /
                                float(rows));
            relayout_ = false;
        }
    }
    list_->DeleteAllItems();
    if (n == 1) {
        for (int i = 0; i < count; ++i) {
            const HOMListEntry& e = entries[size_t(i)];
            if (!e.always_listed && e.found && !show_found_) continue;
            const int row = list_->InsertItemW(e.text, "", math::Vec2(0.0f, 0.0f), i);
            if (row < 0) continue;
            // The item data is the index into entries, not the row. When entry 0 is hidden as
            // found, entry 1 still carries 1.
            list_->SetItemData(i, row, 0);
            list_->SetItemColor(EntryColour(e), row, 0, false);
        }
        if (resort) list_->ReSortList(true);
        return;
    }
    // Counts listed entries only, so hidden ones leave no gap. With 3 columns and entry 1 hidden,
    // entries 0, 2 and 3 fill the first row and entry 4 starts the second.
    int cell = 0;
    int row = -1;
    for (int i = 0; i < count; ++i) {
        const HOMListEntry& e = entries[size_t(i)];
        if (e.found && !show_found_) continue;
        const int column = cell % n;
        if (column == 0) {
            row = list_->InsertItemW(e.text, "", math::Vec2(0.0f, 0.0f), cell / n);
        } else if (row >= 0) {
            list_->SetItemTextW(e.text, row, column);
        }
        // When the row could not be inserted, its remaining cells are skipped too, until column 0
        // comes round and a new row is tried.
        if (row >= 0) {
            list_->SetItemData(i, row, column);
            list_->SetItemColor(EntryColour(e), row, column, false);
        }
        ++cell;
    }
}

// --- icon list ----------------------------------------------------------------------------

void HOMIconListUI::SetList(const std::vector<HOMListEntry>& entries, int count, bool) {
    if (!list_) return;
    const int n = list_->GetColumnC();
    if (n < 1) return;
    count = std::min(count, int(entries.size()));
    if (relayout_) {
        list_->SetListFlags(9);
        relayout_ = false;
    }
    list_->DeleteAllItems();
    const int row = list_->InsertItem("", 0);
    if (row < 0) return;
    const math::Vec2 size = list_->GetSize();
    // Sizes are fractions of the screen, so equal numbers are not equal pixels. The comparison
    // below is made in pixels and the longer side is cut to match the shorter, giving a square
    // icon. On a 1000 by 500 screen, 0.1 by 0.1 is 100 by 50 pixels, so w becomes 0.05.
    float w = size.x / float(n) * 0.99f - float(n) * list_->GetColumnSpacing();
    float h = size.y * 0.99f - list_->GetRowSpacing();
    const float sw = float(std::max<uint32_t>(ScreenWidth, 1));
    const float sh = float(std::max<uint32_t>(ScreenHeight, 1));
    if (w * sw > h * sh)
        w = h * sh / sw;
    else
        h = w * sw / sh;
    int placed = 0;
    // There is a single row, so at most n entries get an icon; found ones that are hidden use up
    // no column.
    for (int i = 0; i < count && placed < n; ++i) {
        const HOMListEntry& e = entries[size_t(i)];
        if (e.found && !show_found_) continue;
        list_->SetItemIcon("ICON_" + e.name + "_sm", math::Vec2(w, h), row, placed);
        list_->SetItemData(i, row, placed);
        if (ui::UISprite* icon = list_->GetItemIconSprite(row, placed))
            icon->SetColor(EntryColour(e));
        ++placed;
    }
}

// --- message ------------------------------------------------------------------------------

void HOMMessageUI::ShowMessage(const std::wstring& text, const std::wstring& title) {
    std::string heading = util::WideToUtf8(title);
    if (heading.empty()) {
        const HOM_MINIGAME_DATA* record = minigame_ ? minigame_->GetRecord() : nullptr;
        std::string own = record ? "MG_TITLE_" + record->Name : std::string();
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which bytes outside ASCII can be.
        for (char& c : own) c = char(std::toupper(static_cast<unsigned char>(c)));
        heading = !own.empty() && !lang::StrMan::GetInstance().GetString(own).empty()
                      ? own
                      : "MG_MESSAGE_TITLE";
    }
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt(heading, util::WideToUtf8(text), "OK", nullptr);
}

bool HOMMessageUI::IsBusy() const {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    // Looks the prompt up by name, so a visible prompt raised by something else makes the puzzle
    // wait as well.
    gameflow::UIPopup* prompt = popups ? popups->FindPopup("Prompt", false) : nullptr;
    return prompt && prompt->IsVisible();
}

// --- registry -----------------------------------------------------------------------------

HOMMinigameUIFactory& HOMMinigameUIFactory::Get() {
    static HOMMinigameUIFactory factory;
    return factory;
}

HOMMinigameUIFactory::HOMMinigameUIFactory() {
    auto generic = [](HOMRoom* room, ui::UIWidget* panel) -> HOMMinigameUI* {
        return new HOMGenericUI(room, panel);
    };
    // With replace false the first creator of a kind stays. These are registered in the
    // constructor, ahead of any outside call, so changing a built-in kind takes replace true.
    Register("default", generic, false);
    Register("ui_generic", generic, false);
    Register(
        "ui_ho", [](HOMRoom* r, ui::UIWidget* p) -> HOMMinigameUI* { return new HOMListUI(r, p); },
        false);
    Register(
        "ui_hosprite",
        [](HOMRoom* r, ui::UIWidget* p) -> HOMMinigameUI* { return new HOMIconListUI(r, p); },
        false);
    Register(
        "ui_simonsays",
        [](HOMRoom* r, ui::UIWidget* p) -> HOMMinigameUI* { return new HOMMessageUI(r, p); },
        false);
}

void HOMMinigameUIFactory::Register(const std::string& kind, Creator creator, bool replace) {
    if (kind.empty()) return;
    // Only the hash is stored, so two kinds with the same hash would share one entry.
    const uint32_t key = util::HashString(kind, true);
    if (!replace && creators_.count(key)) return;
    creators_[key] = std::move(creator);
}

HOMMinigameUI* HOMMinigameUIFactory::Create(const std::string& kind, HOMRoom* room,
                                            ui::UIWidget* panel) const {
    auto it = creators_.find(util::HashString(kind, true));
    if (it == creators_.end() || !it->second) return nullptr;
    HOMMinigameUI* made = it->second(room, panel);
    // Bind is virtual and so cannot be left to the base constructor, where it would not reach the
    // derived class. The caller owns the returned object.
    if (made) made->Bind();
    return made;
}

}  // namespace hom
