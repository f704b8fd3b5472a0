// The campaign's rooms as the room modes load them, through the framework's own room: every
// room level of infos/minigames.lua loads under its name with its black list, and holds what
// its goal needs (the list search's targets, the character's set, the customers' wishes, the
// clued things).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "support/room_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(VT_SOURCE_DIR) + "/data";

using Row = std::map<std::string, std::string>;

// Runs the file in a Lua state of its own and turns the list under the global name into maps of
// text. A file that does not run, or a global that is no table, gives no rows, so callers see it
// as a count of zero.
std::vector<Row> Rows(const std::string& path, const char* name) {
    std::vector<Row> rows;
    // lua_close as the deleter shuts the state on the early returns too.
    std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
    if (luaL_dofile(L.get(), path.c_str()) != LUA_OK) return rows;
    lua_getglobal(L.get(), name);
    if (!lua_istable(L.get(), -1)) return rows;
    for (int i = 1; i <= int(lua_rawlen(L.get(), -1)); ++i) {
        lua_rawgeti(L.get(), -1, i);
        Row r;
        lua_pushnil(L.get());
        while (lua_istable(L.get(), -2) && lua_next(L.get(), -2)) {
            // The key's type is tested before lua_tostring, which would turn a number key into a
            // string in place and confuse lua_next. Number values are kept as text, and nested
            // tables are left out.
            if (lua_type(L.get(), -2) == LUA_TSTRING &&
                (lua_type(L.get(), -1) == LUA_TSTRING || lua_type(L.get(), -1) == LUA_TNUMBER))
                r[lua_tostring(L.get(), -2)] = lua_tostring(L.get(), -1);
            // Takes off the value but leaves the key, from which lua_next finds the following
            // pair.
            lua_pop(L.get(), 1);
        }
        rows.push_back(r);
        lua_pop(L.get(), 1);
    }
    return rows;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class CampaignRooms : public roomtest::RoomTest {};

TEST_F(CampaignRooms, EveryRoomLevelLoadsWithWhatItsGoalNeeds) {
    fs::copy(kData + "/rooms", dir_ + "/rooms", fs::copy_options::recursive);
    // fs::copy of a single file does not make the folder it goes to.
    fs::create_directories(dir_ + "/infos");
    for (const char* table : {"room.lua", "items.lua", "itemlist.lua", "actions.lua"})
        fs::copy(kData + "/infos/" + table, dir_ + "/infos/" + table);
    ReadTables();
    hom::GetItemListTable().Reload();
    std::map<std::string, int> clued;
    // Only whether a name is there matters below; at() throws on a clue row without a Name.
    for (const Row& c : Rows(kData + "/infos/itemclues.lua", "ItemClues")) ++clued[c.at("Name")];

    int levels = 0;
    for (const Row& r : Rows(kData + "/infos/minigames.lua", "Minigames")) {
        const std::string type = r.count("Type") ? r.at("Type") : "";
        if (!r.count("Data") || (type != "nh" && type != "ho" && type != "pc" && type != "rm"))
            continue;
        ++levels;
        const std::string data = r.at("Data");
        const std::string black = r.count("BlackList") ? r.at("BlackList") : "";
        const int goal = std::atoi(r.at("Var1").c_str());
        SCOPED_TRACE(data);
        rooms_.push_back(std::make_unique<hom::HOMRoom>());
        hom::HOMRoom* room = rooms_.back().get();
        if (type != "ho") room->SetBlackList(black);  // the character's set is no black list
        ASSERT_TRUE(room->Load(data));
        int targets = 0, set = 0, wishes = 0, clues = 0, money = 0;
        // For "ho" the BlackList column names the item list of the character's set, so it is
        // looked up here and not given to the room.
        const hom::HOM_ITEMLIST_DATA* list = hom::GetItemListTable().Find(black);
        for (hom::HOMItem* item : room->GetItems().Items()) {
            const std::string name = item->GetName();
            // Coins are counted before the filter below drops them from the goal counts.
            if (Has(name, "money")) ++money;
            if (!hom::GetItemTable().Find(name) || Has(name, "money") || Has(name, "hintbutton"))
                continue;
            EXPECT_FALSE(type != "ho" && room->IsBlackListed(name)) << name;
            ++wishes;
            targets += Has(name, "item");
            clues += clued.count(name) > 0;
            if (list)
                for (const hom::HOMItemListEntry& e : list->Entries) set += e.Matches(name);
        }
        EXPECT_GE(money, 3) << "the modes keep three coins";
        // The list search needs exactly its goal in targets; the other modes may hold more than
        // they ask for.
        if (type == "nh") {
            EXPECT_EQ(targets, goal);
        }
        if (type == "ho") {
            EXPECT_GE(set, goal);
        }
        if (type == "rm") {
            EXPECT_GE(wishes, goal);
        }
        if (type == "pc") {
            EXPECT_GE(clues, goal);
        }
    }
    // Also catches a minigames table that did not load, since Rows then gives nothing and the loop
    // checks no room.
    EXPECT_EQ(levels, 45);
}

}  // namespace
