// KeyTable: a load order apart from the written order, and a table written in two parts.
#include "core/key_table.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the order its keys are read in; B's default is A's value.
struct Rec {
    int a = 0;
    int b = 0;
    int c = 0;
    std::vector<std::string> read;
};
using T = script::KeyTable<Rec>;

T::Key Logged(const char* name, int Rec::*member) {
    return {name,
            [member](Rec& r, const script::LuaObject& t, const char* k) {
                r.read.push_back(k);
                r.*member = script::GetInt(t, k, r.*member);
            },
            [member](const Rec& r, WriteLua& out, const char* k) { out.WriteInt(k, r.*member); }};
}

T::Key DefaultsToA(const char* name) {
    return {name,
            [](Rec& r, const script::LuaObject& t, const char* k) {
                r.read.push_back(k);
                r.b = script::GetInt(t, k, r.a);
            },
            [](const Rec& r, WriteLua& out, const char* k) { out.WriteInt(k, r.b); }};
}

class KeyTableOrderTest : public ::testing::Test {
protected:
    script::LuaObject Read(const std::string& text) {
        const std::string path = temp_ / "in.lua";
        EXPECT_TRUE(vt_test::WriteFile(path, "Rec = { " + text + " }"));
        state_ = script::CreateLuaState();
        EXPECT_TRUE(script::LoadScript(state_.get(), path));
        return script::GetGlobal(state_.get(), "Rec");
    }
    // What `save` writes into a table of its own.
    std::string Written(const std::function<void(WriteLua&)>& save) {
        const std::string path = temp_ / "out.lua";
        WriteLua out;
        EXPECT_TRUE(out.Open(path));
        out.BeginTable("Rec");
        save(out);
        out.EndTable(false);
        EXPECT_TRUE(out.Close());
        return vt_test::ReadFile(path);
    }

    vt_test::TempFolder temp_{"keyorder"};
    std::unique_ptr<script::LuaState> state_;
};

// Written B, C, A; read A first, so that B's default is the A just read.
TEST_F(KeyTableOrderTest, LoadFollowsTheLoadOrderAndSaveTheTable) {
    const T keys({DefaultsToA("B"), Logged("C", &Rec::c), Logged("A", &Rec::a)}, {"A", "B", "C"});
    Rec r;
    keys.Load(r, Read("A = 7, C = 2"));
    EXPECT_EQ(r.read, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(r.b, 7);
    EXPECT_EQ(Written([&](WriteLua& out) { keys.Save(r, out); }),
              "Rec = \n{ \n   B = 7,\n   C = 2,\n   A = 7,\n}\n\n");
    // Without a load order the table's order is the load order.
    const T plain{DefaultsToA("B"), Logged("A", &Rec::a)};
    Rec p;
    plain.Load(p, Read("A = 7"));
    EXPECT_EQ(p.read, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(p.b, 0);
}

TEST_F(KeyTableOrderTest, PartsOfTheTableAreWrittenAroundOtherKeys) {
    const T keys{Logged("A", &Rec::a), Logged("B", &Rec::b), Logged("C", &Rec::c)};
    Rec r;
    r.a = 1;
    r.b = 2;
    r.c = 3;
    EXPECT_EQ(Written([&](WriteLua& out) {
                  keys.Save(r, out, nullptr, "C");
                  out.WriteInt("Mine", 9);
                  keys.Save(r, out, "C", nullptr);
              }),
              "Rec = \n{ \n   A = 1,\n   B = 2,\n   Mine = 9,\n   C = 3,\n}\n\n");
    EXPECT_EQ(Written([&](WriteLua& out) { keys.Save(r, out, "B", "C"); }),
              "Rec = \n{ \n   B = 2,\n}\n\n");
}

// A load order that misses, repeats or misnames a key is refused when the table is made.
TEST_F(KeyTableOrderTest, LoadOrderMustNameEveryKeyOnce) {
    const auto make = [](std::initializer_list<const char*> order) {
        return T({Logged("A", &Rec::a), Logged("B", &Rec::b)}, order);
    };
    EXPECT_NO_THROW(make({"B", "A"}));
    EXPECT_THROW(make({"A"}), std::logic_error);
    EXPECT_THROW(make({"A", "A"}), std::logic_error);
    EXPECT_THROW(make({"A", "B", "C"}), std::logic_error);
    EXPECT_THROW(make({"A", "b"}), std::logic_error);
}

}  // namespace
