// The gate of data runs on the engine's full state, with a small class of the engine's bound by
// luabind: a binding off the allow-list is refused where it is called however the script reached
// it (a method of an object a listed binding handed out, pcall, a coroutine, a comparator of
// table.sort, a local alias, a function kept by one script and called by another); a listed one
// runs and is charged kEngineCallUnits a call.
#include "core/scripthelper.h"

#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_prices.h"
#include "support/data_allowance.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vt_test::LogCapture;

struct Door {
    int opened = 0;
    int burned = 0;
    int Open() { return ++opened; }
    void Burn() { ++burned; }
};

// A class no name of the list offers.
struct Vault {
    int taken = 0;
    void Take() { ++taken; }
};

Door g_door;
Vault g_vault;
int g_unlisted = 0;

Door* GetDoor() { return &g_door; }
// A listed factory that hands out an object of a class off the list.
Vault* MakeVault() { return &g_vault; }
void Unlisted() { ++g_unlisted; }

const luaplus::AllowedName kGateBindings[] = {
    {"GetDoor", "a test's"}, {"Door:Open", "a test's"}, {"MakeVault", "a test's"}};

const luaplus::AllowList& GateList() {
    static const luaplus::AllowList list = vt_test::LibraryAnd(kGateBindings);
    return list;
}

class DataGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts, &GateList());
        ASSERT_TRUE(state_);
        using namespace luabind;
        module(state_->GetCState())
            [class_<Door>("Door").def("Open", &Door::Open).def("Burn", &Door::Burn),
             class_<Vault>("Vault").def(constructor<>()).def("Take", &Vault::Take),
             def("GetDoor", &GetDoor), def("MakeVault", &MakeVault), def("Unlisted", &Unlisted)];
        g_door = Door();
        g_vault = Vault();
        g_unlisted = 0;
    }
    void TearDown() override {
        state_.reset();
        script::SetDataFileBudget(saved_);
    }
    bool Data(const std::string& code,
              const std::string& origin = "gate.ui, widget W, event on_load") {
        return script::RunDataScript(state_.get(), code, origin);
    }

    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

TEST_F(DataGateTest, ABindingOffTheListIsRefusedAtItsCallHoweverReached) {
    ASSERT_TRUE(Data("Kept = GetDoor().Burn function Burner(d) d:Burn() end"));
    const struct {
        const char* how;
        const char* code;
        const char* name;  // refused
    } cases[] = {
        {"a method of an object a listed binding gave", "GetDoor():Burn()", "Door:Burn"},
        {"under pcall", "pcall(GetDoor().Burn, GetDoor()) After = 1", "Door:Burn"},
        {"a method under pcall", "local d = GetDoor() pcall(function() d:Burn() end) After = 1",
         "Door:Burn"},
        {"in a coroutine", "coroutine.wrap(function() GetDoor():Burn() end)() After = 1",
         "Door:Burn"},
        {"resumed", "coroutine.resume(coroutine.create(GetDoor().Burn), GetDoor()) After = 1",
         "Door:Burn"},
        {"a comparator of table.sort",
         "table.sort({ 3, 1, 2 }, function(a, b) GetDoor():Burn() return a < b end)", "Door:Burn"},
        {"a local alias", "local burn = GetDoor().Burn burn(GetDoor())", "Door:Burn"},
        {"an alias in a table", "local t = { f = GetDoor().Burn } t.f(GetDoor())", "Door:Burn"},
        {"kept by an earlier script", "Kept(GetDoor())", "Door:Burn"},
        {"a function of data's calling it", "Burner(GetDoor())", "Door:Burn"},
        {"a second caller of the same function", "pcall(Burner, GetDoor()) After = 1", "Door:Burn"},
        {"an object of a class off the list from a listed factory", "MakeVault():Take()",
         "Vault:Take"},
        {"its method under pcall", "local v = MakeVault() pcall(v.Take, v) After = 1",
         "Vault:Take"},
        {"a class off the list made", "local v = Vault()", "Vault"},
        {"a function off the list", "Unlisted()", "Unlisted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data(c.code, "gate.ui, widget W, event lmb_release"));
        EXPECT_EQ(
            log.Count(std::string("Script of gate.ui, widget W, event lmb_release refused: ") +
                      c.name + " is not available to data files"),
            1)
            << log.All();
        EXPECT_EQ(log.Count("refused"), 1) << log.All();
        EXPECT_TRUE(state_->GetGlobal("After").IsNil());  // stopped where it was refused
        EXPECT_EQ(g_door.burned, 0);
        EXPECT_EQ(g_vault.taken, 0);
        EXPECT_EQ(g_unlisted, 0);
        // The listed method still runs, for data and as before.
        const int opened = g_door.opened;
        ASSERT_TRUE(Data("Opened = GetDoor():Open()"));
        EXPECT_EQ(g_door.opened, opened + 1);
    }
    // A typed command reaches every binding.
    ASSERT_TRUE(state_->RunString("GetDoor():Burn() MakeVault():Take() Unlisted()", "=(console)"));
    EXPECT_EQ(g_door.burned, 1);
    EXPECT_EQ(g_vault.taken, 1);
    EXPECT_EQ(g_unlisted, 1);
}

// An allowed call is charged kEngineCallUnits beyond the instructions that make it: the same loop
// calling a function of the script's own costs that much less a call.
TEST_F(DataGateTest, AnAllowedCallIsChargedAsEngineWork) {
    constexpr int kCalls = 100'000;
    const std::string n = std::to_string(kCalls);
    auto charged = [this](const std::string& code) {
        const luaplus::AccountScope scope(1LL << 40, 600.0);
        const long long before = scope.Account()->UnitsLeft();
        EXPECT_TRUE(Data(code));
        return before - scope.Account()->UnitsLeft();
    };
    const long long engine =
        charged("local d = GetDoor() for i = 1, " + n + " do local o = d:Open() end");
    const long long own = charged(
        "local d = GetDoor() local t = { Open = function() return 1 end } "
        "for i = 1, " +
        n + " do local o = t:Open() end");
    EXPECT_EQ(g_door.opened, kCalls);
    const double per_call = double(engine - own) / kCalls;
    EXPECT_NEAR(per_call, double(luaplus::kEngineCallUnits), 2.0) << engine << " " << own;
}

}  // namespace
