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
#include "platform/luaplus/track_live_objects.h"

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

// A tracked class of its own, apart from Thing, and without virtual functions.
struct Bulb {
    Bulb() { luaplus::LiveObjects::Born(this); }
    ~Bulb() { luaplus::LiveObjects::Died(this); }
    int Watts() const { return 40; }
};
// Bound as derived from Bulb, so that the library's casts lead to Bulb.
struct Dimmer : Bulb {};
Bulb* g_bulb = nullptr;
Bulb* MakeBulb() { return g_bulb = new Bulb(); }
// Handed as a Thing, the class the library casts down from (to Lamp, to Rope).
Thing* g_lamp = nullptr;
Thing* MakeLampOnHeap() { return g_lamp = new Lamp(); }

// Room for either kind, so that one is made where the other was.
alignas(std::max_align_t) unsigned char g_place[sizeof(Lamp) > sizeof(Rope) ? sizeof(Lamp)
                                                                            : sizeof(Rope)];
Lamp* MakeLamp() { return new (g_place) Lamp(); }
// A lamp as the engine's bindings hand tracked objects.
luaplus::Held<Thing> HandLamp() { return luaplus::Held<Thing>::Of(MakeLamp()); }

class LiveObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = luaplus::State::Create();
        ASSERT_TRUE(state_);
        lua_State* L = state_->GetCState();
        using namespace luabind;
        module(L)[class_<Thing>("Thing").def("Base", &Thing::Base),
                  class_<Lamp, Thing>("Lamp").def("Lit", &Lamp::Lit), class_<Rope, Thing>("Rope"),
                  def("MakeLamp", &MakeLamp), def("HandLamp", &HandLamp), def("Touch", &Touch),
                  class_<Bulb>("Bulb").def("Watts", &Bulb::Watts), class_<Dimmer, Bulb>("Dimmer"),
                  def("MakeBulb", &MakeBulb), def("MakeLampOnHeap", &MakeLampOnHeap)];
        // Bulb first: its check meets every object before Thing's does.
        luaplus::TrackLiveObjects<Bulb>();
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

// A handle reaches the object it was given, never one made where it was since.
TEST_F(LiveObjectsTest, AHandleReachesOnlyTheObjectItWasGiven) {
    ASSERT_EQ(Run("Handle = HandLamp() assert(Handle:Lit() == 7 and Touch(Handle) == 1)"), "ok");
    std::launder(reinterpret_cast<Lamp*>(g_place))->~Lamp();
    MakeLamp();
    EXPECT_NE(Run("Handle:Lit()").find("Lit: argument 1, a Lamp, no longer exists"),
              std::string::npos);
    EXPECT_NE(Run("Touch(Handle)").find("Touch: argument 1, a Lamp, no longer exists"),
              std::string::npos);
    std::launder(reinterpret_cast<Lamp*>(g_place))->~Lamp();
    EXPECT_EQ(Run("Handle = HandLamp() assert(Handle:Lit() == 7)"), "ok");
    std::launder(reinterpret_cast<Lamp*>(g_place))->~Lamp();
}

// An object is checked only against the tracked classes it is of: a freed lamp handed as a Thing
// is never cast toward Bulb (the library's way there tries the casts down from Thing, which read
// the object: AddressSanitizer reports it). A class without virtual functions is tracked too.
TEST_F(LiveObjectsTest, EachTrackedClassChecksOnlyItsOwnObjects) {
    ASSERT_EQ(Run("HeldLamp = MakeLampOnHeap() HeldBulb = MakeBulb()"), "ok");
    ASSERT_EQ(Run("assert(HeldBulb:Watts() == 40)"), "ok");
    delete g_lamp;
    EXPECT_NE(Run("HeldLamp:Base()").find("Base: argument 1, a Lamp, no longer exists"),
              std::string::npos);
    EXPECT_EQ(Run("assert(HeldBulb:Watts() == 40)"), "ok");
    delete g_bulb;
    EXPECT_NE(Run("HeldBulb:Watts()").find("Watts: argument 1, a Bulb, no longer exists"),
              std::string::npos);
}

}  // namespace
