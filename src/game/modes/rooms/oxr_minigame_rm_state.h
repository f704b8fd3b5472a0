// The mode "rm": customers slide in at the left edge, one a slot, each asking for a thing of the
// room. The thing clicked flies to its customer, who leaves a bag of coins; the bag pays by the
// hearts of patience left (three in timed play, falling as the customer waits). The round ends
// when the record's Var1 customers are served and every bag is gone. A scripted tutorial
// guides the first customer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "game/data/oxr_modes.h"
#include "game/modes/rooms/oxr_room_mode_state.h"

struct lua_State;

namespace hom {
class HOMItem;
}

namespace oxr {

class OXRMinigameRMState : public OXRRoomModeState {
public:
    static constexpr const char* kName = mode::kRM.state;
    static constexpr const char* kUIFile = mode::kRM.ui_file;
    static constexpr const char* kPanel = "minigame_rm";
    static constexpr const char* kMoneyText = "minigame_totalmoney_text";
    static constexpr const char* kFindParticles = "effects/ui_ho_removeitem.p2d";
    static constexpr float kHintNudge = 6.0f;
    // The location whose first customer asks for a fan in the tutorial.
    static constexpr int kFanLocation = 3;
    // The developer key that asks for every thing of the room (F7, held).
    static constexpr int kAllItemsKey = 118;

    struct Customer {
        int patience = 0;
        int index = 0;
        hom::HOMItem* request = nullptr;
        ui::UIWidget* panel = nullptr;
        ui::UIWidget* text = nullptr;
        ui::UIWidget* money = nullptr;
        ui::UIWidget* hearts[3] = {};
        ui::UIWidget* amount = nullptr;
        math::Vec2 home;
        bool free = false;
        int payment = 0;
        std::string face;  // the face image shown
    };

    OXRMinigameRMState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameRMState() override;

    bool ShowHint() override;
    void OnSecondTick() override;
    void OnKeyHeld(input::KeyState* key) override;
    // A held button over a widget of the panel stays out of the room.
    bool RoomTakes(RoomInput input, const math::Vec2& at) const override;

    // Lua: the slot empties; `paid` collects its bag's payment.
    void ResetCustomer(int index, bool paid);
    // The flight to customer `index` landed: the customer leaves a bag.
    void ServeCustomer(int index);
    void OnRemoveItem(hom::HOMItem* item) override;
    // The coins also end the money tutorial.
    void OnAddMoney(hom::HOMItem* item) override;

    const std::vector<std::unique_ptr<Customer>>& GetCustomers() const { return customers_; }
    const std::vector<hom::HOMItem*>& GetRequests() const { return requests_; }
    int GetCustomersLeft() const { return customers_left_; }
    int GetServed() const { return served_; }

protected:
    void BindModeWidgets(ui::UIWidget* panel) override;
    void ClearRound() override;
    bool BeginRound(OXRRoom& room) override;
    // The tutorial and the hint nudge (no first-play help).
    void UpdateBeforeRoom(float dt) override;
    void UpdateRound() override;
    // A click restarts the hint nudge and lets the tutorial's arrow go.
    void OnRoomClick(int button, const math::Vec2& at) override;
    void EndRound() override;
    void RenderOverRoom() override;

private:
    void SetUpCustomers();
    void Arrive(Customer& c);
    void ShowMood(Customer& c);
    static bool BagShows(const Customer& c);

    std::vector<std::unique_ptr<Customer>> customers_;
    std::vector<hom::HOMItem*> requests_;
    bool all_items_ = false;
    int customer_count_ = 0;
    int served_ = 0;
    float slot_x_ = 0.0f;
    int next_request_ = 0;
    bool first_customer_ = false;
    bool first_payment_ = false;   // a bag was collected this round
    bool all_bags_asked_ = false;  // the word that every bag is collected asked for
    int customers_left_ = 0;
    math::Counter hint_nudge_;
    math::Vec2 money_arrow_;
    bool all_paid_ = false;
};

// The state registered as "minigame_rm"; null when there is none.
OXRMinigameRMState* GetStateMinigameRM();
// Lua: the class "OXRMinigameRMState" and the getter "GetStateMinigameRM".
void RegisterOXRMinigameRMStateLua(lua_State* L);

}  // namespace oxr
