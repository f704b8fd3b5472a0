// Launching through START_MINIGAME and the minigame popup on the popup manager: the refusal
// texts, a win that pays the reward once, runs OnComplete and opens NextGame (refused when it
// names itself), a close request that pays nothing and runs only OnClose, rounds, a minigame
// in a room of its own (child of the base room, given back at the end), the keyword reset
// when the last minigame closes, which drops only staged keywords, the completion keywords,
// the hint button's three paths, a missing layout and DisableClickClose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "hom/actions/hom_action.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/hidden_object/hom_minigame_closeup.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "minigames/minigame_fixture.h"
#include "support/log_capture.h"

namespace {

using hom::HOMMinigamePopup;
using hom::HOMPopupManager;
using vt_test::LogCapture;

class Holder : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        rewards_ = std::make_unique<minigametest::RewardRecorder>();
        hom::RegisterMinigameActions();
        PutRoom("yard", Box("cup", 100, 100) + Box("rope", 200, 100) + Box("bell", 300, 100));
        PutRoom("view", Box("lid", 400, 300));
        PutRoom("shed", Box("cup", 500, 500));
        PutTables(
            R"({ Name = "yard", File = "yard/yard.lua" }, { Name = "view", File = "yard/view.lua" },
   { Name = "shed", File = "yard/shed.lua" },)",
            R"({ Name = "cup", IsVisible = true, IsActive = true },
   { Name = "rope", IsVisible = true, IsActive = true },
   { Name = "lid", IsVisible = true, IsActive = true, ShowHint = true, HintID = "H_LID" },
   { Name = "compass", IsInventory = true },
   { Name = "bell", IsVisible = true, IsActive = true, OnUse = "START_MINIGAME[nested]" },)",
            R"({ Name = "find", Type = "minigame", OnActivate = "open.wav", OnDeactivate = "shut.wav", OnCorrect = "won.wav" },
   { Name = "cup", Type = "item", OnHint = "cup_hint.wav" }, { Name = "lid", Type = "item", OnHint = "lid_hint.wav" },)");
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "cup", Item = "cup", IsStatic = true },
   { Name = "nolock", Item = "lever", VariationC = 1 },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "find", Type = "ho_normal", ItemList = "cup", ItemC = 1, RewardItem = "compass", OnComplete = "DONE", OnClose = "CLOSED", OnStart = "STARTED", NextGame = "look" },
   { Name = "again", Type = "ho_normal", ItemList = "cup", ItemC = 1, NextGame = "again", Rounds = 2 },
   { Name = "look", Type = "closeup", Room = "view", OnClose = "LOOKED" },
   { Name = "here", Type = "closeup", Room = "YARD" },
   { Name = "badtype", Type = "swap" },
   { Name = "badroom", Type = "closeup", Room = "nowhere" },
   { Name = "orphan", Type = "ho_slave" },
   { Name = "list", Type = "ho_normal", ItemList = "cup", ItemC = 1, RewardItem = "medal", OnComplete = "LISTED" },
   { Name = "nested", Type = "ho_slave", Room = "shed", OnClose = "SLAVE_CLOSED" },
   { Name = "nolock", Type = "combi", ItemList = "nolock", RewardItem = "key", OnComplete = "UNLOCKED", OnClose = "LOCK_CLOSED" },
   { Name = "once", Type = "ho_normal", ItemList = "cup", ItemC = 1, RewardItem = "compass", CompletionKeyword = "cup_found", CompletedMessage = "SEEN_IT", CompletedKeyword = "cup_found,yard_done[+2]" },
   { Name = "stuck", Type = "closeup", Room = "view", Param1 = "DisableClickClose", Value1 = 1 },
   { Name = "hinted", Type = "ho_normal", ItemList = "cup", ItemC = 1, OnHint = "HINTED" },
   { Name = "badlayout", Type = "pictureswap", ItemList = "cup", Layout = "nowhere", Param1 = "UseLayoutRotate", Value1 = 1 },
   { Name = "watch", Type = "ho_normal", ItemList = "cup", ItemC = 1, RewardItem = "bell", CompletionKeyword = "bell_rung", CompletedKeyword = "yard_done[+2]" },
})");
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        hom::HOMActionRegistry::Get().SetMaker(nullptr);
        room_ = LoadRoom("yard");
    }
    void TearDown() override {
        HOMPopupManager::Get().Clear();
        hom::HOMTransitionList::Get().Clear();
        rewards_.reset();
        MinigameTest::TearDown();
    }
    // START_MINIGAME run by the room, as an action list names it.
    void Start(const std::string& name) {
        room_->RunActions(name.empty() ? "START_MINIGAME" : "START_MINIGAME[" + name + "]", false);
    }
    // Frames of the popup service (and the room, while no popup pauses it).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hom::HOMPopupState* open = HOMPopupManager::Get().GetActiveState();
            if (!open || !open->PausesRoom()) room_->Update(0.05f);
            HOMPopupManager::Get().Update(0.05f);
        }
    }
    HOMMinigamePopup* Active() {
        return dynamic_cast<HOMMinigamePopup*>(HOMPopupManager::Get().GetActiveState());
    }
    // Records the action lists the base room runs by name instead of running them.
    void RecordLists() {
        hom::HOMActionRegistry::Get().SetMaker(
            [this](const std::string& name, hom::HOMRoom*, hom::HOMItem*, hom::HOMActionList& out) {
                if (name.rfind("START_MINIGAME", 0) == 0) {
                    auto record = hom::HOMActionRegistry::ParseInlineAction(name);
                    hom::HOMAction* a = hom::HOMActionRegistry::Get().Find("START_MINIGAME")(
                        nullptr, record.get(), room_);
                    a->SetOwnsRecord(true);
                    record.release();
                    out.emplace_back(a);
                    return;
                }
                if (name != "HIDE_ITEM") lists_.push_back(name);
            });
    }

    hom::HOMRoom* room_ = nullptr;
    std::unique_ptr<minigametest::RewardRecorder> rewards_;
    std::vector<std::string> lists_;
};

TEST_F(Holder, RefusalsLogTheirTextsAndOpenNothing) {
    LogCapture log(LogCapture::Form::MessageOnly);
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"nosuch", "Could not find minigame data nosuch !!!"},
        {"badtype", "Could not create minigame type swap !!!"},
        {"badroom", "Could not load room for minigame badroom !!!"},
        {"orphan", "ho_slave minigame could not find a valid parent!!!"},
    };
    for (const Case& c : cases) {
        LogCapture::Clear();
        Start(c.name);
        EXPECT_TRUE(log.Has(c.text)) << c.name;
        EXPECT_TRUE(log.Has("Start minigame failed -- Invalid minigame data!")) << c.name;
        EXPECT_EQ(HOMPopupManager::Get().GetQueuedCount(), 0) << c.name;
        EXPECT_EQ(hom::HOMMinigameStack::Count(), 0) << c.name;
    }
    LogCapture::Clear();
    Start("");
    EXPECT_TRUE(log.Has("Minigames need at least Var1 set!"));
    EXPECT_FALSE(log.Has("Start minigame failed"));
    // A refused room is given back: none stays active.
    EXPECT_EQ(hom::HOMRoomManager::Get().GetActiveRooms().size(), 0u);
}

TEST_F(Holder, AWinPaysOnceRunsOnCompleteAndOpensTheNextGame) {
    RecordLists();
    Start("find");
    Frames(2);
    HOMMinigamePopup* popup = Active();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetName(), "find");
    EXPECT_EQ(popup->kind, 1);
    EXPECT_EQ(sounds_.Count("sound:open.wav"), 1);
    Frames(1);
    EXPECT_EQ(lists_, (std::vector<std::string>{"STARTED"}));
    EXPECT_TRUE(HOMPopupManager::Get().OnMouseUp(Px(110, 110), 0));  // the cup
    Frames(40);
    EXPECT_EQ(rewards_->paid(), (std::vector<std::string>{"compass"}));
    EXPECT_EQ(sounds_.Count("sound:won.wav"), 1);
    EXPECT_EQ(lists_, (std::vector<std::string>{"STARTED", "DONE", "CLOSED"}));
    // The close-up of NextGame is open now, in its own room, the child of the yard.
    HOMMinigamePopup* next = Active();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetName(), "look");
    hom::HOMRoom* view = next->GetHolder()->GetRoom();
    ASSERT_NE(view, room_);
    EXPECT_EQ(view->GetParentRoom(), room_);
    EXPECT_FALSE(next->CoversScreen());
    // A click on its item stays in; one beside it closes it without a reward.
    HOMPopupManager::Get().OnMouseUp(Px(410, 310), 0);
    Frames(2);
    EXPECT_NE(Active(), nullptr);
    HOMPopupManager::Get().OnMouseUp(Px(10, 700), 0);
    Frames(40);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(rewards_->paid().size(), 1u);
    EXPECT_EQ(lists_.back(), "LOOKED");
    EXPECT_EQ(room_->GetChildRoom(), nullptr);
    EXPECT_EQ(hom::HOMRoomManager::Get().GetActiveRooms().size(), 0u);
}

TEST_F(Holder, WithNothingRegisteredAWonMinigamesRewardGoesIntoTheInventory) {
    rewards_.reset();  // the holders a program gets without registering anything
    hom::HOMInventory* inventory = hom::GetInventory();
    ASSERT_NE(inventory, nullptr);
    inventory->Clear();
    RecordLists();
    Start("find");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(HOMPopupManager::Get().OnMouseUp(Px(110, 110), 0));  // the cup
    Frames(40);
    EXPECT_NE(inventory->Find("compass"), nullptr);
    EXPECT_EQ(hom::HOMGainItemPrompt::Get().GetRoom(), room_);
    inventory->Clear(true);
}

TEST_F(Holder, ASlaveStartedInsideItsParentPlaysOverItAndItsFindCountsForBoth) {
    RecordLists();
    Start("list");
    Frames(2);
    HOMMinigamePopup* parent = Active();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->GetName(), "list");
    // The bell's OnUse starts the slave from the parent's own click.
    EXPECT_TRUE(HOMPopupManager::Get().OnMouseUp(Px(310, 110), 0));
    Frames(2);
    HOMMinigamePopup* slave = Active();
    ASSERT_NE(slave, nullptr);
    ASSERT_EQ(slave->GetName(), "nested");
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 2);
    auto* ho = dynamic_cast<hom::HOMSlaveMinigame*>(slave->GetHolder()->GetMinigame());
    ASSERT_NE(ho, nullptr);
    EXPECT_EQ(ho->GetParent(), parent->GetHolder()->GetMinigame());
    // The shed's cup: found for the slave and for the parent, which waits below it.
    HOMPopupManager::Get().OnMouseUp(Px(510, 510), 0);
    Frames(3);
    EXPECT_TRUE(rewards_->paid().empty());  // the parent pays once the slave is gone
    Frames(60);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(rewards_->paid(), (std::vector<std::string>{"medal"}));
    EXPECT_EQ(lists_, (std::vector<std::string>{"SLAVE_CLOSED", "LISTED"}));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(Holder, ALockWithoutSwitchesFinishesAtOnceWithoutReward) {
    RecordLists();
    Start("nolock");
    Frames(5);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(rewards_->paid().empty());
    EXPECT_EQ(lists_, (std::vector<std::string>{"LOCK_CLOSED"}));
}

TEST_F(Holder, TheCloseRequestPaysNothingAndRunsOnlyOnClose) {
    RecordLists();
    Start("find");
    Frames(3);
    HOMMinigamePopup* popup = Active();
    ASSERT_NE(popup, nullptr);
    popup->GetHolder()->GetMinigame()->RequestClose();  // as the UI's close button does
    Frames(40);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(rewards_->paid().empty());
    EXPECT_EQ(lists_, (std::vector<std::string>{"STARTED", "CLOSED"}));
    EXPECT_EQ(sounds_.Count("sound:won.wav"), 0);
    EXPECT_EQ(sounds_.Count("sound:shut.wav"), 1);
}

TEST_F(Holder, RoundsReplayAndANextGameNamingItselfIsRefused) {
    LogCapture log(LogCapture::Form::MessageOnly);
    Start("again");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    hom::HOMMinigameHolder* holder = Active()->GetHolder();
    HOMPopupManager::Get().OnMouseUp(Px(110, 110), 0);
    Frames(30);
    EXPECT_EQ(holder->GetRound(), 1);  // the second round started
    EXPECT_FALSE(holder->IsFinished());
    EXPECT_TRUE(room_->FindItem("cup")->IsVisible());  // found again
    HOMPopupManager::Get().OnMouseUp(Px(110, 110), 0);
    Frames(30);
    EXPECT_TRUE(log.Has("Minigame again is already open!!!"));
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(HOMPopupManager::Get().GetQueuedCount(), 0);
}

TEST_F(Holder, AMinigameNamingTheBaseRoomPlaysInItAndCoversTheScreenOnlyWhenFull) {
    Start("here");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetHolder()->GetRoom(), room_);
    EXPECT_TRUE(Active()->PausesRoom());
    EXPECT_FALSE(Active()->CoversScreen());
}

// Records the input its room passes on.
class InputLog : public editor::HostedEditor {
public:
    explicit InputLog(std::vector<std::string>* log) : log_(log) {}
    void OnKeyDown(int key) override { log_->push_back("key " + std::to_string(key)); }
    void OnMousePressed(int, const math::Vec2&) override { log_->push_back("press"); }
    void OnMouseMove(const math::Vec2&, const math::Vec2&) override { log_->push_back("move"); }

private:
    std::vector<std::string>* log_;
};

TEST_F(Holder, KeysAndMovesReachTheMinigamesRoomAndAPressKeepsTheHeldItem) {
    Start("look");
    for (int i = 0; i < 100 && !(Active() && Active()->IsRunning() && Active()->AllowsInput()); ++i)
        Frames(1);
    ASSERT_NE(Active(), nullptr);
    ASSERT_TRUE(Active()->AllowsInput());
    hom::HOMRoom* room = Active()->GetHolder()->GetRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room, room_);
    std::vector<std::string> log;
    room->SetEditor(std::make_unique<InputLog>(&log));
    HOMPopupManager& popups = HOMPopupManager::Get();
    popups.OnKeyDown(hom::HOMRoom::kKeyShowNames);  // the room's own debug key
    EXPECT_TRUE(room->GetShowNames());
    popups.OnKeyDown(65);
    popups.OnMouseMove(math::Vec2(0.5f, 0.5f), 0);
    // A press away from the inventory leaves the held item for the release to use.
    hom::HOMHeldItem::Get().Set(hom::GetItemTable().Find("rope"));
    ASSERT_NE(hom::HOMHeldItem::Get().GetItem(), nullptr);
    popups.OnMouseDown(math::Vec2(0.5f, 0.5f), 0);
    EXPECT_NE(hom::HOMHeldItem::Get().GetItem(), nullptr);
    hom::HOMHeldItem::Get().Clear(false);
    EXPECT_EQ(log, (std::vector<std::string>{"key 65", "move"}));
    room->SetEditor(nullptr);
}

TEST_F(Holder, TheLastMinigameToCloseDropsOnlyStagedKeywords) {
    hom::SetKeywordsEnabled(true);
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    ASSERT_NE(store, nullptr);
    store->SetProfileSource([] { return 0; });
    hom::SetKeyword(store, "door_open", false, nullptr, false);
    hom::SetKeyword(store, "half_done", true, nullptr, false);
    ASSERT_NE(store->FindStaged("half_done"), nullptr);
    Start("look");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    Active()->GetHolder()->GetMinigame()->RequestClose();
    Frames(40);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(store->FindStaged("half_done"), nullptr);
    EXPECT_TRUE(store->GetStaged().empty());
    EXPECT_TRUE(hom::TestKeywords(store, "door_open"));
}

// With keywords on: a win sets CompletedKeyword, which then refuses the minigame with its
// message; a CompletionKeyword that comes to hold while it is open finishes it as won.
TEST_F(Holder, WithKeywordsOnTheCompletionKeywordsRefuseAndFinish) {
    class MessageRoom : public hom::HOMRoom {
    public:
        void ShowMessage(const std::string& text, float, int) override { messages.push_back(text); }
        std::vector<std::string> messages;
    };
    hom::SetKeywordsEnabled(true);
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    ASSERT_NE(store, nullptr);
    store->SetProfileSource([] { return 0; });
    auto owned = std::make_unique<MessageRoom>();
    MessageRoom* base = owned.get();
    rooms_.push_back(std::move(owned));
    ASSERT_TRUE(base->Load("yard"));
    room_ = base;
    RecordLists();
    LogCapture log(LogCapture::Form::MessageOnly);

    Start("once");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(HOMPopupManager::Get().OnMouseUp(Px(110, 110), 0));  // the cup
    Frames(40);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(rewards_->paid(), (std::vector<std::string>{"compass"}));
    EXPECT_TRUE(hom::TestKeywords(store, "cup_found,yard_done[2]"));

    Start("once");
    Frames(3);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(base->messages, std::vector<std::string>{"SEEN_IT"});
    EXPECT_TRUE(log.Has("Not opening minigame once because it was already completed."));

    // A keyword that comes to hold from outside while it is open: won and paid.
    Start("watch");
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    hom::SetKeywords(store, "bell_rung", false, nullptr, true);
    Frames(40);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(rewards_->paid(), (std::vector<std::string>{"compass", "bell"}));
    EXPECT_TRUE(hom::TestKeywords(store, "yard_done[4]"));
}

// The hint button's path: the record's OnHint list when it has one; else the minigame's own
// hint (a search points at a thing still to find); else, for a minigame that passes input to
// its room (a close-up), a random hintable thing of the room.
TEST_F(Holder, AHintRunsOnHintElseTheMinigamesHintElseTheRooms) {
    struct Case {
        const char* minigame;
        const char* list;   // the action list run, or none
        const char* sound;  // the hinted thing's OnHint sound, or none
    } const cases[] = {
        {"hinted", "HINTED", ""},
        {"find", "", "sound:cup_hint.wav"},
        {"look", "", "sound:lid_hint.wav"},
    };
    RecordLists();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minigame);
        lists_.clear();
        Start(c.minigame);
        Frames(3);
        HOMMinigamePopup* popup = Active();
        ASSERT_NE(popup, nullptr);
        lists_.clear();
        sounds_.calls.clear();
        EXPECT_TRUE(popup->GetHolder()->Hint());
        EXPECT_EQ(lists_, *c.list ? std::vector<std::string>{c.list} : std::vector<std::string>{});
        EXPECT_EQ(sounds_.Count("sound:cup_hint.wav") + sounds_.Count("sound:lid_hint.wav"),
                  *c.sound ? 1 : 0);
        if (*c.sound) {
            EXPECT_EQ(sounds_.Count(c.sound), 1);
        }
        popup->GetHolder()->GetMinigame()->RequestClose();
        Frames(40);
        ASSERT_EQ(Active(), nullptr);
        HOMPopupManager::Get().Clear();
    }
}

TEST_F(Holder, AMissingLayoutIsLoggedAndThePuzzleStillClosesCleanly) {
    LogCapture log(LogCapture::Form::MessageOnly);
    Start("badlayout");
    Frames(3);
    EXPECT_TRUE(log.Has("Failed to load layout nowhere for minigame!!!"));
    if (HOMMinigamePopup* popup = Active()) {
        popup->GetHolder()->GetMinigame()->RequestClose();
        Frames(40);
    }
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(Holder, AClickBesideACloseUpClosesItUnlessDisableClickClose) {
    struct Case {
        const char* minigame;
        bool closes;
    } const cases[] = {{"look", true}, {"stuck", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minigame);
        Start(c.minigame);
        Frames(30);
        ASSERT_NE(Active(), nullptr);
        HOMPopupManager::Get().OnMouseUp(Px(410, 310), 0);  // on its lid: stays
        Frames(5);
        EXPECT_NE(Active(), nullptr);
        HOMPopupManager::Get().OnMouseUp(Px(10, 700), 0);  // beside it
        Frames(40);
        EXPECT_EQ(Active() == nullptr, c.closes);
        if (HOMMinigamePopup* popup = Active()) {
            popup->GetHolder()->GetMinigame()->RequestClose();
            Frames(40);
        }
        ASSERT_EQ(Active(), nullptr);
    }
}

}  // namespace
