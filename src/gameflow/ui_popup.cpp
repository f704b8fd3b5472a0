/*
 * Shows, hides and stacks popup panels over the screen, animates them from steps held in a Lua
 * file, and keeps one dimming panel behind them. A show or hide goes through the manager, which
 * settles the dim panel and the stacking first and then lets the popup move its own panel; the
 * animation player turns the steps into movers queued on that panel. Movers still present mean the
 * popup is animating: its guarded buttons are deaf and a hide asked of the manager is parked until
 * the per-frame update finds the panel still. Popups are owned by one list, and the lists of
 * closing and waiting popups point into it, so they must be emptied together.
 */
#include "gameflow/ui_popup.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "core/log.h"
#include "core/script_rows.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/widget_records.h"
#include "platform/win32/win32_text.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"

namespace gameflow {

// --- one popup ------------------------------------------------------------------------------

UIPopup::UIPopup(const std::string& name_or_file, const std::string& close_button)
    : name_(name_or_file), file_(name_or_file), close_button_(close_button) {
    // The constructor starts with the file as the name, so a popup whose panel failed to load can
    // still be found by that text. Once a panel exists, its own name takes over and the file stays
    // as the second key.
    panel_ = GetUIMan()->AddPanel(file_);
    AttachCloseButton();
    HideNow();
    if (panel_) name_ = panel_->GetName();
}

UIPopup::~UIPopup() = default;

// The click goes to Close without asking TakesClicks. With a dim panel set, a click made during
// the start animation is therefore not lost: the manager keeps the hide and carries it out when
// the panel stands still.
void UIPopup::AttachCloseButton() {
    if (panel_ && !close_button_.empty())
        if (ui::UIWidget* close = panel_->GetWidgetByName(close_button_))
            close->SetEventCallback(ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) { Close(); });
}

// A null panel means the old one was deleted; the popup stays in the manager's list and its
// methods then do nothing or answer false. Callbacks live on the widgets, so a reloaded panel
// needs its close button attached anew. Those set through SetWidgetCallback or SetButtonCallback
// are not remembered here.
void UIPopup::ReplacePanel(ui::UIWidget* panel) {
    panel_ = panel;
    AttachCloseButton();
}

// ShowPopup has already pushed the dim panel to the front, so pushing this panel afterwards puts
// it above the dim one. Calling Show directly skips the dim panel and leaves a waiting hide in
// place.
void UIPopup::Show(bool instant) {
    if (!panel_) return;
    panel_->SetIsVisible(true);
    panel_->SetBlockAllEvents(block_all_);
    GetUIMan()->PushPanelToFront(panel_);
    if (instant)
        panel_->SetPosition(math::Vec2(0.0f, 0.0f));
    else {
        UIPopupAnimations* animations = UIPopupAnimations::GetInstance();
        animations->Play(panel_, animations->PickStartAnimation(), 0.0f, false, nullptr);
    }
}

void UIPopup::Hide() {
    // A popup not showing has nothing to animate out: shown for its end animation, it would
    // flash over the next screen.
    if (!panel_ || !panel_->GetIsVisible()) return;
    UIPopupAnimations* animations = UIPopupAnimations::GetInstance();
    // The name is picked once and kept, because a second pick could give another animation. With a
    // name, the panel stays visible until the hide queued behind the last mover, so IsVisible
    // remains true while it leaves.
    const std::string name = animations->PickEndAnimation();
    if (!name.empty())
        animations->Play(panel_, name, 0.0f, true, nullptr);
    else
        panel_->SetIsVisible(false);
}

void UIPopup::HideNow() {
    if (panel_) panel_->SetIsVisible(false);
}

void UIPopup::OnNavigate(int, int, int) {}

// Without a dim panel there is no stacking to put right, so the popup hides itself directly. That
// path does not wait for a running animation: Play drops the movers and starts the end animation
// from where the panel is.
void UIPopup::Close() {
    UIPopupManager* manager = UIPopupManager::GetInstance();
    if (manager->GetDimPanel())
        manager->HidePopup(name_);
    else
        Hide();
}

bool UIPopup::IsVisible() const { return panel_ && panel_->GetIsVisible(); }

bool UIPopup::IsAnimating() const { return panel_ && panel_->HasMovers(); }

ui::UIWidget* UIPopup::GetWidget(const std::string& name) const {
    return panel_ ? panel_->GetWidgetByName(name) : nullptr;
}

// Unlike SetButtonCallback, this passes events on even while the popup animates. A missing widget
// is ignored without a word.
void UIPopup::SetWidgetCallback(const std::string& widget, int event, ui::EventCallback callback) {
    if (ui::UIWidget* w = GetWidget(widget)) w->SetEventCallback(event, std::move(callback));
}

bool UIPopup::SetButtonCallback(const std::string& widget, ui::EventCallback callback) {
    ui::UIWidget* w = GetWidget(widget);
    if (!w) return false;
    // The wrapper tests the popup at the moment of the click, not at registration. It holds a
    // pointer to this popup, so the popup must live as long as the widget can still send the
    // event.
    w->SetEventCallback(ui::EVENT_LMB_RELEASE,
                        [this, callback = std::move(callback)](int event, ui::UIWidget* button) {
                            if (TakesClicks() && callback) callback(event, button);
                        });
    return true;
}

void UIPopup::RegisterPopupButton(const std::string& widget, const std::string& popup,
                                  ClickCallback click) {
    // A missing widget arrives as null and is dropped by the manager without a log line.
    UIPopupManager::GetInstance()->RegisterPopupButton(GetWidget(widget), popup, std::move(click));
}

void UIPopup::RegisterTransitionButton(const std::string& widget, const std::string& target,
                                       const std::string& extra, TransitionCallback end_callback) {
    ui::UIWidget* w = GetWidget(widget);
    if (!w) {
        VT_LOG(MSG_ERROR, "No ui Widget " << widget << " exists in the pupup " << name_);
        return;
    }
    GameFlowManager::GetInstance()->GetTransitions().RegisterTransitionButton(
        w, target, extra, [this](int) { Close(); }, std::move(end_callback));
}

// --- animations -----------------------------------------------------------------------------

UIPopupAnimations& UIPopupAnimations::Instance() {
    static UIPopupAnimations instance;
    return instance;
}

// The flag is set before loading, so a file that fails is tried once and not again at each popup;
// the lists stay empty and popups then appear and vanish without animation. Forget clears the
// flag.
UIPopupAnimations* UIPopupAnimations::GetInstance() {
    UIPopupAnimations& instance = Instance();
    if (!instance.tried_) {
        instance.tried_ = true;
        instance.LoadFile(kFile);
    }
    return &instance;
}

UIPopupAnimations::UIPopupAnimations() = default;

namespace {

// A step's Duration, in seconds.
constexpr float kMaxStepSeconds = 10.0f;
// A whole animation, in seconds: clicks on a popup wait for its animation to end, so the steps
// past this are cut (one jump to where the last step ends). It bounds the steps' own time (each
// Duration, twice with a fade, a frame at least); the movers' frames around their times come on
// top, within kMoverFrames for the whole: an animation of 4 s in a few steps plays whole.
constexpr float kMaxAnimationSeconds = 4.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Sixteen frames are about 0.27 s. A plain step is charged three frames beyond its own time, so
// five plain steps filling 4 s need fifteen frames and fit, while six need eighteen and are cut.
constexpr float kMoverFrames = 16.0f * kFrameSeconds;
// What sums of float durations may differ from their figures (ten steps of 0.4 s are 4 s).
constexpr float kDurationRounding = 1e-4f;

// A wrong entry is reported and skipped, so one bad name does not cost the rest of the list.
std::vector<std::string> ReadNames(const script::LuaObject& list, const char* what) {
    std::vector<std::string> names;
    script::ForEachRow(
        list, what,
        [&names, what](const script::LuaObject& name, long long) {
            if (name.IsString())
                names.push_back(name.GetString());
            else
                script::DataFileScope::Report(what, "holds a name that is not a string; skipped");
        },
        limits::kAnimationNames);
    return names;
}

// Each entry has about the same chance, so a name listed twice among three comes up about two
// times in three. The empty check also keeps the modulo from dividing by zero.
std::string Pick(const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    return names[size_t(std::rand()) % names.size()];
}

}  // namespace

bool UIPopupAnimations::LoadFile(const std::string& file) {
    // Cleared before loading, so a failed read leaves no names from an earlier file. On success
    // the Lua state stays open, because Play reads the step tables from it each time.
    start_.clear();
    end_.clear();
    file_ = file;
    const script::DataFileScope checked(file);
    if (!Load(file)) return false;
    start_ = ReadNames(GetObject("StartAnimations"), "StartAnimations");
    end_ = ReadNames(GetObject("EndAnimations"), "EndAnimations");
    return true;
}

// The state is closed along with the lists: names without their step tables would be of no use to
// Play.
void UIPopupAnimations::Forget() {
    start_.clear();
    end_.clear();
    CloseState();
    tried_ = false;
}

std::string UIPopupAnimations::PickStartAnimation() const { return Pick(start_); }

std::string UIPopupAnimations::PickEndAnimation() const { return Pick(end_); }

void UIPopupAnimations::Play(ui::UIWidget* panel, const std::string& animation, float delay,
                             bool hide_at_end, ui::MoverCallback end_callback) {
    // Returning here, or below when the name is no table, leaves the panel's running movers and
    // position untouched.
    if (!panel || !HasState()) return;
    const script::LuaObject steps = script::GetGlobal(GetState(), animation);
    if (!steps.IsTable()) return;
    // Lines name the animation as well as the file.
    script::DataFileScope checked(file_ + " (animation " + Log::Quote(animation) + ")");
    const std::vector<script::Row> rows =
        script::TakeRows(steps, Log::Quote(animation), limits::kAnimationSteps);
    // The movers of an animation still playing go at once: cancelled ones would each still take
    // a frame or more before this one starts.
    panel->DeleteMovers();
    // Follows the place where the last step ends, starting from the panel's present position. It
    // is kept up for dropped steps too, so the closing jump lands where the full animation would
    // have.
    math::Vec2 running = panel->GetPosition();
    bool first = true;
    // Two budgets run side by side. Steps of 3 s and 3 s without fade: the first leaves 1 s of own
    // time, the second is shortened to 1 s, a jump to the end is added, and the report says 6.1 s
    // cut to 4 s.
    float own_left = kMaxAnimationSeconds;             // the steps' own time
    float left = kMaxAnimationSeconds + kMoverFrames;  // that and the movers' frames
    double whole = 0.0;
    bool cut = false;
    // An x of -1 or less stands for no fade; the default of -2 falls there, so a real fade from
    // alpha 0 is still told apart.
    math::Vec2 last_fade(-2.0f, -2.0f);
    for (const script::Row& row : rows) {
        const script::LuaObject& step = row.value;
        checked.SetRow(row.index);
        // A step that is not a table takes every default: a second's move where the last ended.
        if (!step.IsTable()) script::DataFileScope::Report("", "is not a table");
        float duration = script::GetFloat(step, "Duration", 1.0f);
        // Written as a negated range test so that a NaN, which fails both comparisons, also gets
        // the default. Zero is allowed and gives a jump.
        if (!(duration >= 0.0f && duration <= kMaxStepSeconds)) {
            script::DataFileScope::Report("Duration",
                                          "is out of 0..10 seconds; the default is used");
            duration = 1.0f;
        }
        script::GetString(step, "Audio", "");  // read; it plays nothing
        // Each default leans on the value before it: Pos on the last end, From on Pos, To on From.
        // A step with only To moves on from where the last one stopped; one with only Pos stands
        // at that place for its duration.
        const math::Vec2 pos = script::GetVec2(step, "Pos", running);
        const math::Vec2 from = script::GetVec2(step, "From", pos);
        const math::Vec2 to = script::GetVec2(step, "To", from);
        const std::string image = script::GetString(step, "Anim", "");
        const math::Vec2 fade = script::GetVec2(step, "XFade", math::Vec2(-2.0f, -2.0f));
        // The movers run one after the other (a step with a fade takes its time twice); each
        // waits a frame to start and ends a frame or two after its time: what a step takes.
        const float timed = fade.x > -1.0f ? 2.0f : 1.0f;
        const float instant = image.empty() ? 0.0f : 2.0f * kFrameSeconds;
        // Own time counts at least one frame per mover, so a long run of zero-length steps still
        // uses up the budget.
        auto own = [&](float seconds) { return timed * std::max(seconds, kFrameSeconds); };
        // What the step is charged against the wider budget. A 1 s step with a fade costs 2 s plus
        // six frames, 2.1 s; an image adds two more frames.
        auto cost = [&](float seconds) {
            return own(seconds) + timed * 3.0f * kFrameSeconds + instant;
        };
        // Added before any cutting, with the duration as read, so the report tells the uncut
        // length.
        whole += double(cost(duration));
        running = to;
        if (fade.x > -1.0f) last_fade = fade;
        // Tests whether even a zero-length version of this step fits. If not, it is skipped, but
        // its end point and fade have already been noted above for the closing jump.
        if (own_left + kDurationRounding < own(0.0f) || left + kDurationRounding < cost(0.0f)) {
            cut = true;  // the rest of the steps is one jump to where the last one ends
            continue;
        }
        // The step across the bound is shortened.
        if (own(duration) > own_left + kDurationRounding) {
            // Divided by timed because the fade and the move each take the duration: with 1 s
            // left, a step with a fade gets 0.5 s for each.
            duration = own_left / timed;
            cut = true;
        }
        if (cost(duration) > left + kDurationRounding) {
            // Solves cost() for the duration: take off the image's frames, share the rest between
            // the movers, then take three frames from each share. The floor at zero keeps a tiny
            // remainder from going negative.
            duration = std::max((left - instant) / timed - 3.0f * kFrameSeconds, 0.0f);
            cut = true;
        }
        // Charged after both cuts, so the budgets shrink by what is really queued.
        own_left -= own(duration);
        left -= cost(duration);
        // The first mover waits a frame before it starts; without this the panel would be seen at
        // its old place until then. Later steps leave the position to their movers, since they are
        // queued long before their turn.
        if (first) panel->SetPosition(from);
        first = false;
        // Movers run in the order they are added, so within a step the image changes first, then
        // the fade runs, then the move.
        if (!image.empty()) panel->AddSetImage(delay, image);
        if (fade.x > -1.0f) panel->AddXFade(delay, duration, fade.x, fade.y);
        ui::UIMover* move = panel->AddMove(delay, duration, from, to);
        // The callback is set on each step's move, not just on the last one.
        if (end_callback) move->SetCallback(end_callback);
    }
    if (cut) {
        // Start and end alpha are the same, so this sets the final transparency at once. Without
        // it, a fade that was dropped would leave the panel at an earlier alpha.
        if (last_fade.x > -1.0f) panel->AddXFade(delay, 0.0f, last_fade.y, last_fade.y);
        ui::UIMover* move = panel->AddMove(delay, 0.0f, running, running);
        if (end_callback) move->SetCallback(end_callback);
    }
    // Queued last, so the panel vanishes after the moves and the closing jump. An animation with
    // an empty step table still hides the panel this way.
    if (hide_at_end) panel->AddHide();
    if (cut) {
        // The length concerns the whole animation, so the row of the last step read is reset
        // before reporting.
        checked.SetRow(0);
        std::ostringstream text;
        text << "takes ";
        if (whole < 100.0)
            text << std::fixed << std::setprecision(1) << whole;
        else
            text << int(whole + 0.5);
        text << " s in all; it is cut to " << int(kMaxAnimationSeconds) << " s";
        script::DataFileScope::Report("", text.str());
    }
}

// --- manager --------------------------------------------------------------------------------

UIPopupManager* UIPopupManager::GetInstance() {
    static UIPopupManager instance;
    return &instance;
}

UIPopupManager::UIPopupManager() {
    // Built first, the UI manager outlives this one: the watcher can be removed at exit.
    GetUIMan()->AddPanelWatcher(this);
}

UIPopupManager::~UIPopupManager() {
    // Runs while the UI manager still exists, since Clear may have to take down the shade there.
    Clear();
    GetUIMan()->RemovePanelWatcher(this);
}

// buttons_, closing_ and hide_waiting_ go together with the popups: the last two hold plain
// pointers that would dangle after popups_ is emptied. The UI manager holds the dim panel as its
// shade, so that link is cut as well. The panels themselves are not deleted here.
void UIPopupManager::Clear() {
    buttons_.clear();
    hide_waiting_.clear();
    popups_.clear();
    yes_ = no_ = nullptr;
    yes_callback_ = no_callback_ = prompt_callback_ = nullptr;
    dim_ = nullptr;
    dim_fading_out_ = false;
    closing_.clear();
    ui::UIManager* ui = GetUIMan();
    if (ui && ui->GetShadeBelow()) ui->SetShade(nullptr, nullptr);
}

void UIPopupManager::Shutdown() {
    Clear();
    // Instance rather than GetInstance, which could load the file just to close it again.
    UIPopupAnimations::Instance().Forget();
}

UIPopup* UIPopupManager::AddPopup(const std::string& name_or_file,
                                  const std::string& close_button) {
    // The popup already there keeps its own close button; the one passed now is ignored.
    if (UIPopup* existing = FindPopup(name_or_file, false)) {
        VT_LOG(MSG_WARNING, "unable to double-add popup " << name_or_file);
        return existing;
    }
    // The list holds pointers to separately allocated popups, so the returned pointer survives
    // later growth and swaps, until Clear.
    popups_.push_back(std::make_unique<UIPopup>(name_or_file, close_button));
    return popups_.back().get();
}

UIPopup* UIPopupManager::FindPopup(const std::string& name_or_file, bool bring_to_front) {
    for (size_t i = 0; i < popups_.size(); ++i) {
        UIPopup* popup = popups_[i].get();
        if (!win32::EqualsNoCase(popup->GetName(), name_or_file) &&
            !win32::EqualsNoCase(popup->GetFile(), name_or_file))
            continue;
        // A swap, not a shift: bringing C forward in A, B, C gives C, B, A. The front place
        // matters to OnNavigate and HidePopup, which look for the first visible popup in this
        // list.
        if (bring_to_front && popups_.size() >= 2) std::swap(popups_[i], popups_[0]);
        return popup;
    }
    return nullptr;
}

UIPopup* UIPopupManager::ShowPopup(const std::string& name_or_file, bool instant) {
    UIPopup* popup = FindPopup(name_or_file, true);
    if (!popup) return nullptr;
    // Showing again cancels an earlier hide. Left in hide_waiting_, the popup would be hidden as
    // soon as its start animation ended; left in closing_, it would not count for the shade.
    closing_.erase(std::remove(closing_.begin(), closing_.end(), popup), closing_.end());
    hide_waiting_.erase(std::remove(hide_waiting_.begin(), hide_waiting_.end(), popup),
                        hide_waiting_.end());
    if (dim_) {
        ui::UIManager* ui = GetUIMan();
        if (!dim_->GetIsVisible()) {
            dim_->ClearMovers();
            dim_->SetIsVisible(true);
            if (instant)
                dim_->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            else {
                dim_->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
                dim_->AddXFade(0.0f, kDimFade, 0.0f, 1.0f);
            }
        } else if (dim_fading_out_) {
            // Still fading out after the last popup went: it would hide under this one.
            const float alpha = dim_->GetColorVec().w;
            // Removes the rest of the fade together with the hide queued behind it.
            dim_->DeleteMovers();
            dim_->SetColor(1.0f, 1.0f, 1.0f, instant ? 1.0f : alpha);
            // The fade back takes time in proportion to what is missing: at alpha 0.4 it runs 0.5
            // * 0.6 = 0.3 s, so the speed matches a full fade and the brightness does not jump.
            if (!instant) dim_->AddXFade(0.0f, kDimFade * (1.0f - alpha), alpha, 1.0f);
        }
        dim_fading_out_ = false;
        // Undoes FadeOutDim, which lets clicks through; the dim panel must catch them again while
        // a popup is up.
        dim_->SetIsActive(true);
        ui->PushPanelToFront(dim_);
    }
    popup->Show(instant);
    return popup;
}

// Needs a dim panel; the callers check for one. The flag tells ShowPopup that the still visible
// panel is on its way out, and UpdateShade to leave it alone.
void UIPopupManager::FadeOutDim() {
    // Fading out over no popup, it is only a picture: clicks go to the screen below.
    dim_->SetIsActive(false);
    dim_->ClearMovers();
    dim_->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    dim_->AddXFade(0.0f, kDimFade, 1.0f, 0.0f);
    dim_->AddHide();
    dim_fading_out_ = true;
}

void UIPopupManager::HidePopup(const std::string& name_or_file) {
    HidePopup(FindPopup(name_or_file, false));
}

void UIPopupManager::HidePopup(UIPopup* popup) {
    if (!popup || !popup->GetPanel() || !popup->IsVisible()) return;
    // Still animating: hidden when the animation ends (Update), the caller's part done.
    if (popup->IsAnimating()) {
        // Asking again during the same animation adds no second entry.
        if (!HideWaits(popup)) hide_waiting_.push_back(popup);
        return;
    }
    hide_waiting_.erase(std::remove(hide_waiting_.begin(), hide_waiting_.end(), popup),
                        hide_waiting_.end());
    // Marked before the animation starts, so the next UpdateShade no longer counts this popup
    // though it is still visible.
    closing_.push_back(popup);
    if (dim_ && dim_->GetIsVisible()) {
        // This popup is still visible and counts itself, so one or less means no other remains.
        // For the same reason Hide comes at the very end.
        if (GetVisibleCount() <= 1) {
            FadeOutDim();
        } else {
            size_t first = 0;
            while (first < popups_.size() && !popups_[first]->IsVisible()) ++first;
            // Restacking is needed when the popup leaving is the first visible one in the list,
            // usually the last shown. Any other one leaves without a change of order.
            if (first < popups_.size() && popups_[first].get() == popup) {
                for (size_t next = first + 1; next < popups_.size(); ++next) {
                    if (!popups_[next]->IsVisible()) continue;
                    // The next popup goes directly above the dim panel; this one stays on
                    // top while it animates out.
                    ui::UIManager* ui = GetUIMan();
                    // Each push goes on top of the one before, giving dim, next popup, leaving
                    // popup from back to front.
                    ui->PushPanelToFront(dim_);
                    ui->PushPanelToFront(popups_[next]->GetPanel());
                    ui->PushPanelToFront(popup->GetPanel());
                    break;
                }
            }
        }
    }
    popup->Hide();
}

bool UIPopupManager::HideWaits(const UIPopup* popup) const {
    return std::find(hide_waiting_.begin(), hide_waiting_.end(), popup) != hide_waiting_.end();
}

void UIPopupManager::HideAllPopups(bool animated) {
    // Both ways act at once, so hides still waiting have nothing left to do. With animation, a
    // popup in the middle of its start animation turns straight to its end animation.
    hide_waiting_.clear();
    if (!animated) {
        for (const auto& popup : popups_) popup->HideNow();
        if (dim_) {
            dim_->ClearMovers();
            dim_->SetIsVisible(false);
            dim_fading_out_ = false;
        }
        return;
    }
    for (const auto& popup : popups_) popup->Hide();
    if (dim_ && dim_->GetIsVisible()) FadeOutDim();
}

// A popup animating out still counts, as its panel stays visible until its last mover hides it.
int UIPopupManager::GetVisibleCount() const {
    int n = 0;
    for (const auto& popup : popups_) n += popup->IsVisible();
    return n;
}

int UIPopupManager::GetAnimatingCount() const {
    int n = 0;
    for (const auto& popup : popups_) n += popup->IsAnimating();
    return n;
}

void UIPopupManager::SetDimPanel(const std::string& ui_file) {
    // If loading fails, dim_ stays null and a later call tries again.
    if (dim_) return;
    dim_ = GetUIMan()->AddPanel(ui_file);
    if (dim_) dim_->SetIsVisible(false);
}

void UIPopupManager::Update() {
    // The hides that waited for an animation: a popup hidden meanwhile is left alone.
    for (size_t i = 0; i < hide_waiting_.size();) {
        UIPopup* popup = hide_waiting_[i];
        if (popup->IsVisible() && popup->IsAnimating()) {
            ++i;
            continue;
        }
        // Removed before HidePopup is called, since that function edits the same list. The index
        // stays put because the next entry has moved into this place.
        hide_waiting_.erase(hide_waiting_.begin() + std::ptrdiff_t(i));
        if (popup->IsVisible()) HidePopup(popup);
    }
    if (GetUIMan()) UpdateShade();
    if (!dim_ || !dim_->GetIsVisible()) return;
    if (GetVisibleCount() == 0) {
        // A dim panel left visible fades out by itself.
        if (!dim_->HasMovers()) FadeOutDim();
        return;
    }
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* lowest = nullptr;
    int lowest_index = 0;
    for (const auto& popup : popups_) {
        // A panel the UI manager does not hold is passed over before its index is asked for.
        if (!popup->IsVisible() || !ui->HasPanel(popup->GetPanel())) continue;
        const int index = ui->IndexOfPanel(popup->GetPanel());
        if (!lowest || index < lowest_index) {
            lowest = popup->GetPanel();
            lowest_index = index;
        }
    }
    // Lower indices lie further back, so the dim panel ends up behind all visible popups, whatever
    // order they were pushed in.
    if (lowest) ui->MovePanelBelow(dim_, lowest);
}

void UIPopupManager::UpdateShade() {
    ui::UIManager* ui = GetUIMan();
    // Entries leave once their end animation has hidden the panel.
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](const UIPopup* p) { return !p->IsVisible(); }),
                   closing_.end());
    ui::UIWidget* top = nullptr;
    int top_index = 0;
    int shown = 0;
    if (dim_ && dim_->GetIsVisible() && !dim_fading_out_) {
        for (const auto& popup : popups_) {
            if (!popup->IsVisible() || !ui->HasPanel(popup->GetPanel())) continue;
            // With two popups up and the top one closing, shown is 1 and the shade goes at once,
            // so the remaining popup looks active while the other still slides away.
            if (std::find(closing_.begin(), closing_.end(), popup.get()) != closing_.end())
                continue;
            ++shown;
            const int index = ui->IndexOfPanel(popup->GetPanel());
            if (!top || index > top_index) {
                top = popup->GetPanel();
                top_index = index;
            }
        }
    }
    if (shown >= 2)
        ui->SetShade(dim_, top);
    else if (ui->GetShadeBelow())
        ui->SetShade(nullptr, nullptr);
}

// One popup gets the input: the first visible in list order, where ShowPopup puts the latest. The
// base popup ignores it, so a derived class must override OnNavigate to react.
void UIPopupManager::OnNavigate(int dx, int dy, int action) {
    for (const auto& popup : popups_)
        if (popup->IsVisible()) {
            popup->OnNavigate(dx, dy, action);
            return;
        }
}

// --- buttons and the standard boxes ---------------------------------------------------------

void UIPopupManager::RegisterPopupButton(ui::UIWidget* widget, const std::string& popup,
                                         ClickCallback click) {
    if (!widget) return;
    // The first registration stays in force; replacing it silently would lose its click callback.
    if (FindRecord(buttons_, widget)) {
        VT_LOG(MSG_ERROR, "There's already a popup registered for " << widget->GetName());
        return;
    }
    auto button = std::make_unique<PopupButton>();
    button->popup = popup;
    button->widget = widget;
    button->click = std::move(click);
    buttons_.push_back(std::move(button));
    // The handler looks the record up by widget at click time instead of holding it, so a record
    // removed by Clear simply makes the click do nothing.
    widget->SetEventCallback(ui::EVENT_LMB_RELEASE,
                             [this](int, ui::UIWidget* w) { OnPopupButton(w); });
}

void UIPopupManager::OnPopupButton(ui::UIWidget* widget) {
    const PopupButton* b = FindRecord(buttons_, widget);
    if (!b) return;
    // Copied because the click callback may change or clear buttons_, which would destroy the
    // record before its popup name is used.
    const ClickCallback click = b->click;
    const std::string popup = b->popup;
    if (click) click(0);
    ShowPopup(popup, false);
}

bool UIPopupManager::ShowYesNo(const std::string& message, ui::EventCallback yes,
                               ui::EventCallback no, bool instant, const std::string& yes_label,
                               const std::string& no_label) {
    // The spelling differs from the other calls but finds the same popup, as FindPopup ignores
    // letter case.
    UIPopup* popup = FindPopup("Yesno", false);
    if (!popup || !popup->GetPanel()) {
        VT_LOG(MSG_ERROR, "No valid yes/no box created!");
        return false;
    }
    ui::UIWidget* no_widget = popup->GetWidget("NoWidget");
    ui::UIWidget* yes_widget = popup->GetWidget("YesWidget");
    ui::UIWidget* text = popup->GetWidget("YesNoText");
    // Tested before anything is changed, so a false return leaves the texts and the callbacks of
    // an earlier question as they were.
    if (!no_widget || !yes_widget || !text) {
        VT_LOG(MSG_ERROR, "The Yes/No box is missing required widgets!");
        return false;
    }
    no_widget->SetText(no_label);
    yes_widget->SetText(yes_label);
    const ui::EventCallback click = [this](int event, ui::UIWidget* w) { OnYesNo(event, w); };
    no_widget->SetEventCallback(ui::EVENT_LMB_RELEASE, click);
    yes_widget->SetEventCallback(ui::EVENT_LMB_RELEASE, click);
    yes_ = yes_widget;
    no_ = no_widget;
    // A new question takes the place of one not yet answered, whose callbacks are then dropped
    // uncalled.
    yes_callback_ = std::move(yes);
    no_callback_ = std::move(no);
    text->SetText(message);
    ShowPopup("YesNo", instant);
    return true;
}

void UIPopupManager::OnYesNo(int event, ui::UIWidget* widget) {
    UIPopup* popup = FindPopup("YesNo", false);
    // A click while the box slides in or out is ignored: the answer is taken once.
    if (!popup || !popup->TakesClicks()) return;
    // Copied, so the callback may replace the stored ones while it runs. A widget that is neither
    // button gives no callback, and the box is still hidden.
    const ui::EventCallback callback = widget == yes_  ? yes_callback_
                                       : widget == no_ ? no_callback_
                                                       : nullptr;
    if (callback) callback(event, widget);
    HidePopup("YesNo");
}

bool UIPopupManager::ShowPrompt(const std::string& name, const std::string& message,
                                const std::string& button, ui::EventCallback callback) {
    UIPopup* popup = FindPopup("Prompt", false);
    if (!popup || !popup->GetPanel()) {
        VT_LOG(MSG_ERROR, "No valid prompt box created!");
        return false;
    }
    // Unlike the yes/no box, the prompt does without any widget its panel lacks.
    if (ui::UIWidget* w = popup->GetWidget("namebox")) w->SetText(name);
    if (ui::UIWidget* w = popup->GetWidget("messagebox")) w->SetText(message);
    if (ui::UIWidget* ok = popup->GetWidget("btn_ok")) {
        ok->SetText(button);
        ok->SetEventCallback(ui::EVENT_LMB_RELEASE,
                             [this](int event, ui::UIWidget* w) { OnPromptOk(event, w); });
    }
    ShowPopup("Prompt", false);
    prompt_callback_ = std::move(callback);
    return true;
}

void UIPopupManager::OnPromptOk(int event, ui::UIWidget* widget) {
    UIPopup* popup = FindPopup("Prompt", false);
    if (!popup || !popup->TakesClicks()) return;
    // Held as a copy for the same reason as in OnYesNo: the callback may open a new prompt and
    // overwrite the member.
    const ui::EventCallback callback = prompt_callback_;
    if (callback) callback(event, widget);
    HidePopup("Prompt");
}

// --- panels going away ----------------------------------------------------------------------

void UIPopupManager::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    for (const auto& popup : popups_)
        if (popup->GetPanel() == old_panel) popup->ReplacePanel(replacement);
    if (dim_ == old_panel) dim_ = replacement;
    // The test follows the widget pointers, so this must be called while the old widgets still
    // exist. The buttons are not looked up in the replacement; ShowYesNo finds and connects them
    // anew at each question.
    if (yes_ && yes_->IsInTree(old_panel)) yes_ = nullptr;
    if (no_ && no_->IsInTree(old_panel)) no_ = nullptr;
    // Click handlers stay behind on the old widgets, so the widgets that take over the records get
    // theirs here.
    MoveRecordsIn(buttons_, old_panel, replacement, [this](ui::UIWidget* w) {
        w->SetEventCallback(ui::EVENT_LMB_RELEASE,
                            [this](int, ui::UIWidget* b) { OnPopupButton(b); });
    });
}

bool PopupShows() {
    const UIPopupManager* popups = UIPopupManager::GetInstance();
    // The animating count adds popups whose panel is hidden but still has movers.
    return popups && (popups->GetVisibleCount() > 0 || popups->GetAnimatingCount() > 0);
}

}  // namespace gameflow
