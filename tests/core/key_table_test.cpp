// KeyTable: one list of keys that both reads and writes a data file.
#include "core/key_table.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Speed, count, on and at start at values other than their keys' defaults, so a test can tell a
// default that was applied from a member left alone: speed starts at 0 and a missing Speed makes
// it 1.5.
struct Thing {
    float speed = 0.0f;
    float size = 7.0f;  // its own default
    int count = 0;
    bool on = false;
    math::Vec2 at;
    math::Vec4 color;

    // Built on the first call and kept for the whole run, so the reference stays good and the
    // tests share one table.
    static const script::KeyTable<Thing>& Keys() {
        using T = script::KeyTable<Thing>;
        static const T keys{
            T::Float("Speed", &Thing::speed, 1.5f),
            T::Float("Size", &Thing::size),
            T::Int("Count", &Thing::count, 3),
            T::Bool("On", &Thing::on, true),
            T::Vec2("At", &Thing::at, math::Vec2(0.25f, 0.5f)),
            T::Vec4("Color", &Thing::color, math::Vec4(1.0f, 1.0f, 1.0f, 1.0f)),
        };
        return keys;
    }
};

class KeyTableTest : public ::testing::Test {
protected:
    script::LuaObject Read(const std::string& text) {
        const std::string path = temp_ / "in.lua";
        EXPECT_TRUE(vt_test::WriteFile(path, "Thing = { " + text + " }"));
        return ReadFile(path);
    }
    // Assigning state_ destroys the state of the call before, so finish with an earlier result
    // before reading again. The fixture holds the state so that it outlives the object returned
    // here.
    script::LuaObject ReadFile(const std::string& path) {
        state_ = script::CreateLuaState();
        EXPECT_TRUE(script::LoadScript(state_.get(), path));
        return script::GetGlobal(state_.get(), "Thing");
    }

    vt_test::TempFolder temp_{"keytable"};
    std::unique_ptr<script::LuaState> state_;
};

TEST_F(KeyTableTest, MissingKeysTakeTheirDefaults) {
    Thing t;
    Thing::Keys().Load(t, Read("Count = 9"));
    EXPECT_EQ(t.speed, 1.5f);
    EXPECT_EQ(t.size, 7.0f);  // no default given: the member keeps its value
    EXPECT_EQ(t.count, 9);
    EXPECT_TRUE(t.on);
    EXPECT_EQ(t.at.y, 0.5f);
    EXPECT_EQ(t.color.w, 1.0f);
}

// What Save writes, Load reads back under the same names.
TEST_F(KeyTableTest, SavedKeysReadBackUnchanged) {
    Thing a;
    // These floats are exact binary fractions, so they can pass through decimal text and still
    // compare equal. On is false because its default is true: a lost key would show.
    a.speed = 2.5f;
    a.size = 0.125f;
    a.count = -4;
    a.on = false;
    a.at = math::Vec2(0.75f, -1.0f);
    a.color = math::Vec4(0.5f, 0.25f, 0.0f, 1.0f);
    const std::string path = temp_ / "out.lua";
    {
        WriteLua out;
        ASSERT_TRUE(out.Open(path));
        out.BeginTable("Thing");
        Thing::Keys().Save(a, out);
        out.EndTable(false);
        ASSERT_TRUE(out.Close());
    }
    // Walks the table's own list, so a key added to Thing is looked for here too; the value checks
    // below go member by member.
    for (const auto& key : Thing::Keys().Keys())
        EXPECT_NE(vt_test::ReadFile(path).find(std::string(key.name) + " = "), std::string::npos)
            << key.name;
    Thing b;
    // Size has no default, so if its key were missing b would keep 99 and not match 0.125.
    b.size = 99.0f;
    Thing::Keys().Load(b, ReadFile(path));
    EXPECT_EQ(b.speed, a.speed);
    EXPECT_EQ(b.size, a.size);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(b.on, a.on);
    EXPECT_EQ(b.at.x, a.at.x);
    EXPECT_EQ(b.at.y, a.at.y);
    EXPECT_EQ(b.color.y, a.color.y);
    EXPECT_EQ(b.color.w, a.color.w);
}

// Optional keys are left out of the file while unset, and read back as their defaults.
TEST_F(KeyTableTest, OptionalKeysAreWrittenOnlyWhenSet) {
    struct Note {
        std::string text = "x";
        bool pinned = true;
    };
    using T = script::KeyTable<Note>;
    const T keys{T::String("Text", &Note::text, "", T::kWhenSet),
                 T::Bool("Pinned", &Note::pinned, false, T::kWhenSet)};
    // Whole files are compared, which proves a key absent as well as present. A set bool is
    // written as 1 and has to load as true.
    const struct {
        std::string text;
        bool pinned;
        const char* expected;
    } cases[] = {
        {"", false, "Note = \n{ \n}\n\n"},
        {"hi", false, "Note = \n{ \n   Text = \"hi\",\n}\n\n"},
        {"", true, "Note = \n{ \n   Pinned = 1,\n}\n\n"},
    };
    for (const auto& c : cases) {
        Note n;
        n.text = c.text;
        n.pinned = c.pinned;
        // Every case writes to the same path, so the comparison also needs Open to replace the
        // earlier text.
        const std::string path = temp_ / "note.lua";
        WriteLua out;
        ASSERT_TRUE(out.Open(path));
        out.BeginTable("Note");
        keys.Save(n, out);
        out.EndTable(false);
        ASSERT_TRUE(out.Close());
        EXPECT_EQ(vt_test::ReadFile(path), c.expected);
        state_ = script::CreateLuaState();
        ASSERT_TRUE(script::LoadScript(state_.get(), path));
        // Starts as "x" and true, so in the first case, where the table is empty, Load itself has
        // to turn pinned to false.
        Note back;
        keys.Load(back, script::GetGlobal(state_.get(), "Note"));
        EXPECT_EQ(back.text, c.text);
        EXPECT_EQ(back.pinned, c.pinned);
    }
}

}  // namespace
