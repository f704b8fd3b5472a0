// Commands on one room object: the glows, hinting, the attribute setters (SET_ACTIVE,
// SET_VISIBLE, KILL_ITEM, ENABLE_HINTING, ENABLE_SPARKLING, ENABLE_GLOWING), SHOW_HINT and
// SET_ANIMATION.
#include "core/log.h"
#include "hom/actions/hom_action_common.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"

namespace hom {

namespace {

// GLOW_ITEM and DEMO_GLOW: the forced glow for Var1 seconds (a whole number above 0), else for
// the command's own time; it does not hold up the player.
class Action_Glow : public HOMAction {
public:
    // The given time is only the default; Execute may replace it once the record is read.
    Action_Glow(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float seconds)
        : HOMAction(item, record, room) {
        timer_.Set(seconds);
    }
    // Without an item the action is not marked finished, so it lasts its default time and then
    // ends like any other.
    void Execute() override {
        if (!item_) {
            VT_LOG(MSG_ERROR, "No valid item to glow!");
            return;
        }
        // A missing record or unset Var1 reads as 0, which keeps the constructor's time. Var1 "6"
        // glows for six seconds, while "0" or a negative number leaves GLOW_ITEM at its default of
        // four.
        const int seconds = record_ && IsSet(record_->Var1) ? ReadInt(record_->Var1) : 0;
        if (seconds > 0) timer_.Set(float(seconds));
        item_->SetForceGlow(true);
    }
    // Takes back the forced glow set in Execute. The check is needed because an action without an
    // item reaches its end too.
    void OnFinish() override {
        if (item_) item_->SetForceGlow(false);
    }
    bool BlocksInput() const override { return false; }
};

// HINT_ITEM: the room hints the item; without either it runs out its timer.
class Action_HintItem : public HOMAction {
public:
    using HOMAction::HOMAction;
    // Only the path that really hints sets finished_; the two error returns leave the action to
    // its timer.
    void Execute() override {
        if (!room_) {
            VT_LOG(MSG_ERROR, "No valid room to hint item!");
            return;
        }
        if (!item_) {
            VT_LOG(MSG_ERROR, "No valid item to hint!");
            return;
        }
        room_->HintItem(item_);
        finished_ = true;
    }
    bool BlocksInput() const override { return false; }
};

// Each value is bound to its command as a template argument in RegisterItemActions and comes back
// through GetConstant, so the numbers themselves do not matter, only that both places use the same
// names.
enum Attribute { ATTR_ACTIVE, ATTR_VISIBLE, ATTR_KILLED, ATTR_HINT, ATTR_SPARKLE, ATTR_GLOW };

// One body serves six commands; the constant picks the attribute and Var1 gives the flag. Apart
// from killing, a setter is called only when the state would change.
void SetAttribute(Action_Instant& a) {
    HOMItem* item = a.Item();
    if (!item) {
        VT_LOG(MSG_WARNING, "Set Item Attribute needs a valid item to work!");
        return;
    }
    const bool on = ReadFlag(a.Values().Var1);
    switch (a.GetConstant()) {
        case ATTR_ACTIVE:
            // An item already in the wanted state gets no event, so running SET_ACTIVE twice with
            // the same flag announces the change once.
            if (on == item->IsActive()) return;
            // The event goes out before the state is changed, as it does for visibility below.
            HOMEventManager::Get().OnItemEvent(item, on ? EVENT_ON_ACTIVATE : EVENT_ON_DEACTIVATE);
            item->SetActive(on);
            return;
        case ATTR_VISIBLE: {
            // An item counts as shown only when it is visible and not excluded. One that is
            // visible but excluded gives false here, so switching it on is not skipped as "no
            // change" and the exclusion is lifted.
            const bool shown = item->IsVisible() && !item->IsExcluded();
            if (on == shown) return;
            HOMEventManager::Get().OnItemEvent(item, on ? EVENT_ON_SHOW : EVENT_ON_HIDE);
            item->SetVisible(on);
            // Excluded before the store, so the stored state is the one shown.
            item->SetExcluded(!on);
            StoreItemState(*item);
            return;
        }
        case ATTR_KILLED:
            // The flag plays no part here: KILL_ITEM kills whatever Var1 says and cannot bring an
            // item back.
            item->SetKilled(true);
            return;
        case ATTR_HINT:
            if (on != item->GetHint()) item->SetHint(on);
            return;
        case ATTR_SPARKLE:
            if (on != item->GetSparkle()) item->SetSparkle(on);
            return;
        case ATTR_GLOW:
            if (on != item->GetGlow()) item->SetGlow(on);
            return;
    }
}

void ShowHint(Action_Instant& a) {
    if (!a.Item()) {
        VT_LOG(MSG_WARNING, "Show hint need a valid item!");
        return;
    }
    if (!a.Room()) {
        VT_LOG(MSG_WARNING, "Show hint need a valid room!");
        return;
    }
    const HOM_ITEM_DATA* record = a.Item()->GetRecord();
    // An item without a record or a HintID is passed over without a log line, unlike a missing
    // item or room.
    if (record && IsSet(record->HintID)) a.Room()->ShowHint(record->HintID, 4.0f, 0);
}

// A missing item or an unset image name leaves everything as it is, without a warning.
void SetAnimation(Action_Instant& a) {
    if (a.Item() && IsSet(a.Values().Var1)) a.Item()->SetImage(a.Values().Var1);
}

HOMAction* MakeGlow(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Glow(item, record, room, 4.0f);
}
// The same action as GLOW_ITEM, only with one second as the default instead of four; Var1
// overrides both alike.
HOMAction* MakeDemoGlow(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Glow(item, record, room, 1.0f);
}
HOMAction* MakeHintItem(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_HintItem(item, record, room);
}

}  // namespace

// The last six commands share SetAttribute and differ only in the constant. A new attribute needs
// a value in the enum, a case in the switch and a line here.
void RegisterItemActions(HOMActionRegistry& registry) {
    registry.Register("GLOW_ITEM", &MakeGlow, false);
    registry.Register("DEMO_GLOW", &MakeDemoGlow, false);
    registry.Register("HINT_ITEM", &MakeHintItem, false);
    registry.Register("SHOW_HINT", &MakeInstant<&ShowHint>, false);
    registry.Register("SET_ANIMATION", &MakeInstant<&SetAnimation>, false);
    registry.Register("SET_ACTIVE", &MakeInstant<&SetAttribute, ATTR_ACTIVE>, false);
    registry.Register("SET_VISIBLE", &MakeInstant<&SetAttribute, ATTR_VISIBLE>, false);
    registry.Register("KILL_ITEM", &MakeInstant<&SetAttribute, ATTR_KILLED>, false);
    registry.Register("ENABLE_HINTING", &MakeInstant<&SetAttribute, ATTR_HINT>, false);
    registry.Register("ENABLE_SPARKLING", &MakeInstant<&SetAttribute, ATTR_SPARKLE>, false);
    registry.Register("ENABLE_GLOWING", &MakeInstant<&SetAttribute, ATTR_GLOW>, false);
}

}  // namespace hom
