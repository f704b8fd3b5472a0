// Objects a script holds that the engine freed: a call that reaches one (as the object of a
// method or as an argument) is refused before it runs, also when the freed memory holds an
// object of another kind by then.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "platform/luaplus/live_objects.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/luaplus.h"
#include "platform/luaplus/run_guard.h"

namespace {

struct Thing {
    Thing() { luaplus::LiveObjects::Born(this); }
    virtual ~Thing() { luaplus::LiveObjects::Died(this); }
    int Base() const { return 1; }
};
struct Lamp : Thing {
    int lit = 7;
    int Lit() const { return lit; }
};
struct Rope : Thing {
    double length = 2.5;
};

int Touch(Thing* thing) { return thing->Base(); }

// Room for either kind, so that one is made where the other was.
alignas(std::max_align_t) unsigned char g_place[sizeof(Lamp) > sizeof(Rope) ? sizeof(Lamp)
                                                                            : sizeof(Rope)];
Lamp* MakeLamp() { return new (g_place) Lamp(); }

class LiveObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = luaplus::State::Create();
        ASSERT_TRUE(state_);
        lua_State* L = state_->GetCState();
        using namespace luabind;
        module(L)[class_<Thing>("Thing").def("Base", &Thing::Base),
                  class_<Lamp, Thing>("Lamp").def("Lit", &Lamp::Lit), class_<Rope, Thing>("Rope"),
                  def("MakeLamp", &MakeLamp), def("Touch", &Touch)];
        luaplus::TrackLiveObjects<Thing>();
    }
    // Runs `code` as a typed command runs (the live objects' gate), "ok" or the error.
    std::string Run(const std::string& code) {
        luaplus::RunLimits limits;
        limits.call_gate = &luaplus::LiveObjectsGate;
        luaplus::RunGuard guard(state_->RawState(), limits);
        std::string error;
        if (!state_->RunString(code, "=test", &error)) return error;
        return guard.Refused() ? guard.RefusedFor() : "ok";
    }
    std::unique_ptr<luaplus::State> state_;
};

TEST_F(LiveObjectsTest, ACallReachingAFreedObjectIsRefused) {
    ASSERT_EQ(Run("Held = MakeLamp() assert(Held:Lit() == 7 and Touch(Held) == 1)"), "ok");
    Lamp* lamp = std::launder(reinterpret_cast<Lamp*>(g_place));
    lamp->~Lamp();
    const struct {
        const char* code;
        const char* refused;
    } cases[] = {
        {"Held:Lit()", "Lit: argument 1, a Lamp, no longer exists"},
        {"Held:Base()", "Base: argument 1, a Lamp, no longer exists"},
        {"Touch(Held)", "Touch: argument 1, a Lamp, no longer exists"},
        {"pcall(Touch, Held)", "Touch: argument 1, a Lamp, no longer exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NE(Run(c.code).find(c.refused), std::string::npos) << Run(c.code);
    }
    // Another kind made where it was: the script's Lamp is no Lamp.
    Rope* rope = new (g_place) Rope();
    EXPECT_NE(Run("Held:Lit()").find("Lit: argument 1, a Lamp, is no longer one"),
              std::string::npos);
    EXPECT_NE(Run("Touch(Held)").find("Touch: argument 1, a Lamp, is no longer one"),
              std::string::npos);
    rope->~Rope();
    // A lamp again: the script's Lamp is one.
    MakeLamp();
    EXPECT_EQ(Run("assert(Held:Lit() == 7)"), "ok");
    std::launder(reinterpret_cast<Lamp*>(g_place))->~Lamp();
}

}  // namespace
