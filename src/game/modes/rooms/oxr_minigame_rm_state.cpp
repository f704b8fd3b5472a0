/*
 * Runs a round in which customers slide into panel slots, each asks for one thing of the room and
 * pays by the patience it has left. SetUpCustomers fills the queue requests_, and UpdateRound
 * gives the next request to a slot through Arrive once the slot is free and its bag gone. A click
 * on a requested thing starts a flight whose landing calls ServeCustomer, which shows a money bag;
 * releasing the mouse on the bag runs ResetCustomer through Lua, and that pays. The game ends when
 * the queue is used up, no customer waits and no bag shows.
 */
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/input_manager.h"
#include "core/log.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_rm_rules.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "scene/anim_engine.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// The user pointer carries the slot's index as a number, not an address, so nothing has to be
// freed. ServeCustomer checks its range.
void Served(int event, vfx::AnimActionBase*, void* user) {
    if (event != vfx::AnimActionBase::EVENT_FINISH) return;
    if (OXRMinigameRMState* state = GetStateMinigameRM())
        state->ServeCustomer(int(reinterpret_cast<intptr_t>(user)));
}

// The payment for 1..3 hearts.
int Reward(int tier) {
    // Tiers 1 to 3 read entries 0 to 2 of the reward table; any other tier pays 0 and does not
    // touch the table.
    return tier >= 1 && tier <= 3 ? ConstantInt(constant::kRmRewardHeart[tier - 1]) : 0;
}

ui::UIWidget* Child(ui::UIWidget* parent, const std::string& name) {
    return parent ? parent->GetWidgetByName(name) : nullptr;
}

// Pads the number to three digits: "ui_customer_" and 7 give "ui_customer_007". Text beyond 47
// characters is cut off.
std::string Numbered(const char* prefix, int n) {
    char text[48];
    std::snprintf(text, sizeof(text), "%s%03d", prefix, n);
    return text;
}

bool Tutorials() { return GetInt(save::kTutorials) == 1; }

constexpr const char* kAllBagsText = "PICKY_CUSTOMERS_ALL_MONEY_TXT";

int Draw() { return std::rand(); }

const OXRRoomModeState::Traits kRmTraits = {OXRMinigameRMState::kName,
                                            OXRMinigameRMState::kPanel,
                                            OXRMinigameRMState::kFindParticles,
                                            "has no customers' things",
                                            kFlyTrail,
                                            true,
                                            true,
                                            true};

}  // namespace

OXRMinigameRMState::OXRMinigameRMState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRRoomModeState(camera, ui_file, enter_script, exit_script, kRmTraits) {}

OXRMinigameRMState::~OXRMinigameRMState() = default;

// A visible bag means money not yet collected. It blocks the next arrival, freezes the payment and
// holds back the end of the game; a slot without a money widget counts as having no bag.
bool OXRMinigameRMState::BagShows(const Customer& c) { return c.money && c.money->GetIsVisible(); }

void OXRMinigameRMState::BindModeWidgets(ui::UIWidget* panel) {
    m_pMoneyCounter = Child(panel, kMoneyText);
}

void OXRMinigameRMState::ClearRound() {
    served_ = 0;
    hint_nudge_.Set(kHintNudge);
    // Set only while tutorials are on and their first step is not done. As long as it holds,
    // UpdateRound lets customers into slot 0 only.
    first_customer_ = GetInt(save::RmTutorialStep(0)) == 0 && GetInt(save::kTutorials) != 0;
    first_payment_ = false;
    all_bags_asked_ = false;
    rm_tutor::Reset();
}

bool OXRMinigameRMState::BeginRound(OXRRoom& room) {
    // Thinned before the money arrow looks for a pile and the customers draw their things.
    ThinPickups();
    for (hom::HOMItem* item : room.GetItems().Items())
        if (!item->IsKilled() && NamedAfterFirst(item->GetName(), "money")) {
            // Remembers a spot just left of the first money pile still there, for the arrow
            // ServeCustomer may show later.
            money_arrow_ = item->GetPosition() - math::Vec2(0.02f, 0.0f);
            break;
        }
    all_paid_ = false;
    customers_left_ = 0;
    if (m_pCounter) m_pCounter->SetText("0");
    SetUpCustomers();
    return true;
}

void OXRMinigameRMState::EndRound() {
    all_items_ = false;
    rm_tutor::Hide(true);
    for (auto& c : customers_)
        if (c->panel) {
            // Movers are cleared before the panel goes home, so a slide still running cannot carry
            // it off again. SetUpCustomers reads the home from the panel's position, so a panel
            // left aside would give the next round a wrong one.
            c->panel->ClearMovers();
            c->panel->SetPosition(c->home);
        }
    requests_.clear();
}

void OXRMinigameRMState::SetUpCustomers() {
    OXRRoom* room = GetRoom();
    if (!room) {
        AbortToMap("minigame_rm: the room " + GetDataName() + " has no customers' things");
        return;
    }
    const OXRMinigameRecord* record = GetRecord();
    customer_count_ = all_items_ ? room->GetItems().Count() - 1 : (record ? record->Var1 : 0);
    customers_left_ = customer_count_;
    customers_.clear();
    // Slots are numbered from 0 and the first missing panel ends the search. Their number is not
    // that of the customers: with 5 slots and 12 customers the slots are used again.
    for (int index = 0;; ++index) {
        ui::UIWidget* panel = GetUIMan()->GetWidget("minigame_customer_" + std::to_string(index));
        if (!panel) break;
        auto c = std::make_unique<Customer>();
        const std::string stem = "customer_" + std::to_string(index);
        c->index = index;
        c->panel = panel;
        c->text = Child(panel, stem + "_text");
        c->money = GetUIMan()->GetWidget(stem + "_money");
        for (int h = 0; h < 3; ++h)
            c->hearts[h] = Child(c->text, stem + "_heart_" + std::to_string(h + 1));
        c->amount = GetUIMan()->GetWidget(stem + "_moneyamount");
        if (c->money) c->money->SetIsVisible(false);
        if (c->amount) c->amount->SetImage(0, "ui_fsmoney_001");
        c->patience = kRMPatience;
        c->payment = Reward(3);
        // One value serves all slots and the last panel's x remains, so the slides need panels
        // that share the same x.
        slot_x_ = panel->GetPosition().x;
        c->home = panel->GetPosition();
        panel->ClearMovers();
        // Parks the panel one width to the left of its home, where Arrive starts its slide.
        panel->SetPosition(math::Vec2(c->home.x - panel->GetSize().x, c->home.y));
        customers_.push_back(std::move(c));
    }

    next_request_ = 0;
    requests_.clear();
    std::vector<hom::HOMItem*>& items = room->GetItems().Items();
    std::vector<std::string> names;
    std::vector<bool> eligible;
    for (hom::HOMItem* item : items) {
        const std::string& name = item->GetName();
        // Both lists get one entry for each item, in the same order, so that an index from
        // DrawRequests also fits the items.
        names.push_back(name);
        eligible.push_back(item->GetRecord() && !item->IsKilled() &&
                           name.find("money") == std::string::npos &&
                           name.find("hintbutton") == std::string::npos);
    }
    if (all_items_) {
        for (int i = 0; i < customer_count_ && i < int(items.size()); ++i)
            if (eligible[size_t(i)]) requests_.push_back(items[size_t(i)]);
    } else {
        const bool fan = first_customer_ && GetInt(save::kCurrentLocation) == kFanLocation;
        for (int i : DrawRequests(names, eligible, customer_count_, fan, Draw))
            requests_.push_back(items[size_t(i)]);
    }
    // Fewer things than customers: the round serves the ones there are.
    customer_count_ = all_items_ ? customer_count_ : int(requests_.size());
    customers_left_ = customer_count_;
    for (hom::HOMItem* item : requests_) item->SetSavesState(false);
    // Empties each slot without paying and marks it free, which is what lets UpdateRound send
    // customers in.
    for (auto& c : customers_) ResetCustomer(c->index, false);
    ParkWrongClick();
}

// Clears a slot and, with `paid` set, collects its bag. It is called at set-up, by UpdateRound
// after the last customer and by the bag's Lua script, hence the range check on the index. A slot
// whose bag does not show pays nothing, even when `paid` is true.
void OXRMinigameRMState::ResetCustomer(int index, bool paid) {
    if (index < 0 || index >= int(customers_.size())) return;
    Customer& c = *customers_[size_t(index)];
    if (!c.panel) return;
    c.panel->SetIsVisible(false);
    if (c.text) c.text->SetText("");
    c.patience = 0;
    c.request = nullptr;
    c.free = false;
    if (BagShows(c)) {
        c.money->AddPartZoomAndHide(0.0f, 0.25f, false, kMoney);
        if (paid) {
            first_payment_ = true;
            AddRoundMoney(c.payment);
            rm_tutor::Done("FIRST_CUSTOMER_2_TXT");
        }
    }
    c.free = true;
    for (ui::UIWidget* heart : c.hearts)
        if (heart) heart->SetIsVisible(false);
}

// Puts the next request of the queue into a free slot. The caller must make sure that one is left,
// since next_request_ is used as an index without a check.
void OXRMinigameRMState::Arrive(Customer& c) {
    c.patience = kRMPatience;
    // The new customer pays and shows by its own patience, not by the last one's in the slot.
    const RMMood mood = MoodOf(c.patience);
    c.payment = Reward(mood.tier);
    if (c.amount) c.amount->SetImage(0, Numbered("ui_fsmoney_", mood.amount));
    const std::string stem = "customer_" + std::to_string(c.index);
    if (c.panel) {
        c.panel->SetIsVisible(true);
        c.free = false;
        const float y = c.panel->GetPosition().y;
        c.panel->AddMove(0.0f, 0.5f, math::Vec2(slot_x_ - c.panel->GetSize().x, y),
                         math::Vec2(slot_x_, y));
        // The first customer's arrival explains the request. The next one in slot 0 after the
        // first payment saves the step as done and clears first_customer_, which opens the other
        // slots.
        if (first_customer_ && c.index == 0 && Tutorials()) {
            if (!first_payment_) {
                rm_tutor::SetArrow(c.panel->GetSize().x, y + c.panel->GetSize().y * 0.5f, 3);
                rm_tutor::Show("FIRST_CUSTOMER_1_TXT", true);
            } else {
                SetInt(save::RmTutorialStep(0), 1);
                first_customer_ = false;
                rm_tutor::Show("FIRST_CUSTOMER_3_TXT");
            }
        }
    }
    c.request = requests_[size_t(next_request_++)];
    if (c.panel) {
        c.panel->SetImage(0, "ui_customerbar_001");
        if (ui::UIWidget* circle = Child(c.panel, stem + "_circle"))
            circle->SetImage(0, Numbered("ui_customercircle_", mood.circle));
        if (ui::UIWidget* face = Child(c.panel, stem + "_image")) {
            // The remainder 0 to 24 plus 1 picks one of 25 faces. The name is kept in c.face
            // because ShowMood later adds to it.
            c.face = Numbered("ui_customer_", std::rand() % 25 + 1);
            face->SetImage(0, c.face);
            face->SizeToImage();
            face->Tick(0.0f);
            if (!face->GetStateSprite(0).HasImage())
                VT_LOG(MSG_ERROR, "ERROR loading customer image " << c.face);
        }
    }
    if (c.text) {
        c.text->SetText(c.request->GetDescription());
        c.text->SetIsVisible(true);
    }
    for (ui::UIWidget* heart : c.hearts)
        if (heart) heart->SetIsVisible(IsTimedPlay());
}

void OXRMinigameRMState::UpdateBeforeRoom(float dt) {
    rm_tutor::Update(dt);
    // The countdown to the hint reminder runs only while no tutorial text is up and input is
    // allowed. A click in the room starts it again.
    if (!rm_tutor::IsActive() && IsInputAllowed()) hint_nudge_.Tick(dt);
    if (hint_nudge_.IsDone() && GetInt(save::kTutorials) == 1 && !m_bGameOver &&
        GetInt(save::RmTutorialStep(2)) == 0 && m_pHintWidget) {
        const math::Vec2 at = m_pHintWidget->GetPosition();
        rm_tutor::SetArrow(at.x, at.y + m_pHintWidget->GetSize().y * 0.5f, 2);
        rm_tutor::Show(IsTimedPlay() ? "TUTORIAL_CLICK_ON_HINT" : "TUTORIAL_CLICK_ON_HINT_UNTIMED",
                       true);
        // Saved as soon as the reminder is shown, so it does not come back in later rounds.
        SetInt(save::RmTutorialStep(2), 1);
    }
}

void OXRMinigameRMState::UpdateRound() {
    if (m_bGameOver || gameflow::PopupShows() || !GetRoom()) return;

    for (auto& slot : customers_) {
        Customer& c = *slot;
        // The next customer comes once the bag is collected and gone: a customer arriving over
        // the bag would be sent away by its collection.
        const bool bag_gone = !c.money || (!c.money->HasMovers() && !BagShows(c));
        // A slot needs all of this at once: its bag gone, marked free, no open request, and one
        // left in the queue. During the first customer's tutorial it must be slot 0 too.
        if (bag_gone && c.free && !c.request && (!first_customer_ || c.index == 0) &&
            next_request_ < int(requests_.size()))
            Arrive(c);
    }
    bool bags_gone = true;
    // True only when the whole queue was handed out and no slot still holds a request.
    bool served_all = next_request_ >= customer_count_;
    for (auto& c : customers_) {
        bags_gone = bags_gone && !BagShows(*c);
        served_all = served_all && !c->request;
    }
    // Said while it is true: a bag was collected, none waits, and customers wait or are to come
    // (the last bag ends the game). Asked for then, it may wait its turn behind another text; a
    // bag that comes meanwhile withdraws it, and takes it down once up. Its step is done once
    // it has been up.
    const bool all_bags = bags_gone && first_payment_ && !first_customer_ && !served_all;
    if (!all_bags) {
        if (all_bags_asked_) rm_tutor::Withdraw(kAllBagsText);
        all_bags_asked_ = false;
    } else if (!all_bags_asked_ && GetInt(save::kTutorials) == 1 &&
               GetInt(save::RmTutorialStep(1)) == 0) {
        rm_tutor::Show(kAllBagsText);
        all_bags_asked_ = true;
    }
    if (rm_tutor::Current() == kAllBagsText) SetInt(save::RmTutorialStep(1), 1);
    if (m_pCounter) m_pCounter->SetText(std::to_string(customers_left_));
    // After the last customer the bags still waiting are collected for the player, so no payment
    // is lost. all_paid_ makes this happen once.
    if (customers_left_ < 1 && !all_paid_) {
        for (auto& c : customers_) ResetCustomer(c->index, true);
        all_paid_ = true;
    }
    bool waiting = false;
    for (auto& c : customers_) waiting = waiting || c->request;
    // Checked anew because the bags may just have been collected above; the end waits until none
    // is visible any more.
    bags_gone = true;
    for (auto& c : customers_) bags_gone = bags_gone && !BagShows(*c);
    if (!waiting && bags_gone && next_request_ >= customer_count_) {
        // No text stays or waits to come over the story and the summary.
        rm_tutor::Hide(true);
        EndGame();
    }
}

void OXRMinigameRMState::ShowMood(Customer& c) {
    const RMMood mood = MoodOf(c.patience);
    const std::string stem = "customer_" + std::to_string(c.index);
    ui::UIWidget* circle = Child(c.panel, stem + "_circle");
    ui::UIWidget* face = Child(c.panel, stem + "_image");
    if (circle) circle->SetImage(0, Numbered("ui_customercircle_", mood.circle));
    c.payment = Reward(mood.tier);
    if (c.amount) c.amount->SetImage(0, Numbered("ui_fsmoney_", mood.amount));
    if (c.hearts[2]) c.hearts[2]->SetIsVisible(mood.hearts >= 3);
    if (c.hearts[1]) c.hearts[1]->SetIsVisible(mood.hearts >= 2);
    const std::string sad = "_sad";
    // Adds the ending once: "ui_customer_007" becomes "ui_customer_007_sad", and the next tick
    // finds the ending and leaves the name alone. The size test keeps the subtraction from
    // wrapping around on a shorter name.
    if (mood.sad && face && !c.face.empty() &&
        (c.face.size() < sad.size() ||
         c.face.compare(c.face.size() - sad.size(), sad.size(), sad))) {
        VT_LOG(MSG_COMMENT, "attempting to load sad customer image " << c.face << sad);
        c.face += sad;
        face->SetImage(0, c.face);
        if (!face->GetStateSprite(0).HasImage())
            VT_LOG(MSG_ERROR, "ERROR loading customer image " << c.face);
    }
}

// Takes one point of patience per tick, down to 0, and lets ShowMood turn it into hearts and
// payment. A slot with a visible bag is skipped, so its earned payment stays fixed. A request is
// cleared only when its thing lands, so patience still falls during the flight. Untimed play keeps
// the full payment and hides the hearts.
void OXRMinigameRMState::OnSecondTick() {
    for (auto& slot : customers_) {
        Customer& c = *slot;
        if (BagShows(c)) continue;
        if (!IsTimedPlay()) {
            c.payment = Reward(3);
            for (ui::UIWidget* heart : c.hearts)
                if (heart) heart->SetIsVisible(false);
            continue;
        }
        c.patience = std::max(0, c.patience - 1);
        if (c.panel && c.request) ShowMood(c);
    }
}

void OXRMinigameRMState::RenderOverRoom() {
    if (!m_bGameOver && !gameflow::PopupShows()) rm_tutor::Render();
}

void OXRMinigameRMState::OnRoomClick(int button, const math::Vec2& at) {
    // The tutorial's text stays: it goes when the player closes it or its step is done.
    hint_nudge_.Set(kHintNudge);
    PassClickToRoom(button, at);
}

bool OXRMinigameRMState::RoomTakes(RoomInput input, const math::Vec2& at) const {
    // Only a held button is stopped by the panel's widgets; presses and other inputs are left to
    // the base class.
    if (input == RoomInput::kHeld && m_pPanel) {
        std::vector<ui::UIWidget*> widgets;
        m_pPanel->GetChildren(widgets);
        for (ui::UIWidget* widget : widgets)
            if (widget->FindWidgetAt(at)) return false;
    }
    return OXRRoomModeState::RoomTakes(input, at);
}

void OXRMinigameRMState::OnKeyHeld(input::KeyState* key) {
    OXRRoomModeState::OnKeyHeld(key);
    if (!key || key->code != kAllItemsKey || !DeveloperKeysAllowed() || !GetRoom()) return;
    // The panels must be home before the slots are set up again, because SetUpCustomers takes
    // their current position as the home.
    for (auto& c : customers_)
        if (c->panel) c->panel->SetPosition(c->home);
    all_items_ = true;
    SetUpCustomers();
}

void OXRMinigameRMState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    Customer* found = nullptr;
    for (auto& c : customers_)
        if (c->request == item) found = c.get();
    if (!found) {
        ShowWrongClick();
        Play("negative_click");
        return;
    }
    BurstAt(GetFind(), ItemCentre(*item));
    Play("action_building_placed");
    TakeItem(*item);
    // Aims at the slot's home and not at the panel's present position, which may still be sliding
    // in.
    vfx::AnimActionBase* fly = Fly(*item, found->home + math::Vec2(0.1f, 0.07f));
    fly->finish_callback = Served;
    fly->finish_user = reinterpret_cast<void*>(intptr_t(found->index));
    CheckItemQuickBonus();
}

// Runs when the thing lands: the customer leaves and the bag appears. The slot is marked free at
// once, but UpdateRound holds the next customer back until the bag is collected.
void OXRMinigameRMState::ServeCustomer(int index) {
    if (index < 0 || index >= int(customers_.size())) return;
    Customer& c = *customers_[size_t(index)];
    c.request = nullptr;
    if (c.panel) {
        const float y = c.panel->GetPosition().y;
        c.panel->AddMove(0.0f, 0.2f, math::Vec2(slot_x_, y),
                         math::Vec2(slot_x_ - c.panel->GetSize().x, y));
        c.panel->AddHide();
        c.free = true;
    }
    if (c.money) {
        c.money->SetIsVisible(true);
        c.money->AddPartZoom(0.1f, 0.2f, true, "");
        // The slot's index is written into the script text: slot 2 gets
        // "GetStateMinigameRM():ResetCustomer(2,true);". The method's name and arguments must
        // therefore match what Lua knows.
        c.money->SetEventScript(ui::EVENT_LMB_RELEASE, "GetStateMinigameRM():ResetCustomer(" +
                                                           std::to_string(index) + ",true);");
        int tier = 1;
        // Works the tier back from the amount, since the slot keeps only the payment. The highest
        // is tested first, so equal rewards would show the bigger bag.
        if (c.payment == Reward(3))
            tier = 3;
        else if (c.payment == Reward(2))
            tier = 2;
        c.money->SetImage(0, Numbered("ui_money_", tier));
    }
    if (first_customer_ && c.money) {
        const math::Vec2 at = c.money->GetPosition();
        rm_tutor::SetArrow(at.x + c.money->GetSize().x, at.y + c.money->GetSize().y * 0.5f, 3);
        rm_tutor::Done("FIRST_CUSTOMER_1_TXT");
        rm_tutor::Show("FIRST_CUSTOMER_2_TXT", true);
    }
    customers_left_ = std::max(0, customers_left_ - 1);
    ++served_;
    // After the third customer the player is told about money lying in the room, unless a pile was
    // already picked up (step 3) or the text was already shown (step 4).
    if (GetInt(save::kTutorials) == 1 && served_ == 3 && GetInt(save::RmTutorialStep(3)) == 0 &&
        GetInt(save::RmTutorialStep(4)) == 0) {
        rm_tutor::SetArrow(money_arrow_.x, money_arrow_.y, 2);
        rm_tutor::Show("TUTORIAL_MONEY_IN_LEVEL", true);
        SetInt(save::RmTutorialStep(4), 1);
    }
}

void OXRMinigameRMState::OnAddMoney(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    OXRRoomModeState::OnAddMoney(item);
    // Picking up money proves the lesson is learnt, so ServeCustomer will not show its text
    // afterwards.
    SetInt(save::RmTutorialStep(3), 1);
    rm_tutor::Done("TUTORIAL_MONEY_IN_LEVEL");
}

bool OXRMinigameRMState::ShowHint() {
    // The cursor steps over the slots there are (the screen may have fewer than five).
    const int slot = NextHintSlot(m_iHintIndex, int(customers_.size()), [this](int i) {
        const Customer& c = *customers_[size_t(i)];
        return c.request && !c.request->IsKilled() && !c.free && !BagShows(c);
    });
    // A hint is spent only when some slot can use it: an open request whose thing is still there,
    // in an occupied slot without a bag. The cursor moves only after the base class has agreed.
    if (slot < 0 || !OXRMinigameState::ShowHint()) return false;
    m_iHintIndex = slot;
    PointHintAt(customers_[size_t(slot)]->request);
    // Using a hint also finishes the reminder's step, so UpdateBeforeRoom does not bring it up
    // later. Both texts are marked done because either may be showing, depending on timed play.
    SetInt(save::RmTutorialStep(2), 1);
    rm_tutor::Done("TUTORIAL_CLICK_ON_HINT");
    rm_tutor::Done("TUTORIAL_CLICK_ON_HINT_UNTIMED");
    return true;
}

OXRMinigameRMState* GetStateMinigameRM() {
    return gameflow::FindState<OXRMinigameRMState>(OXRMinigameRMState::kName);
}

}  // namespace oxr
