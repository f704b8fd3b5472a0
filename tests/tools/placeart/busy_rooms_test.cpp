// The campaign's search rooms are busy: every level of a room mode shows sixty things or more
// (its own things left in, and the scenery among them), and the rooms grow busier along the map
// to eighty or more at the last place.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace busy_rooms {

const std::string kData = std::string(VT_SOURCE_DIR) + "/data";

std::string Text(const std::string& rel) {
    std::ifstream in(kData + "/" + rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::smatch> All(const std::string& text, const std::regex& re) {
    std::vector<std::smatch> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back(*it);
    return out;
}

TEST(BusyRooms, EveryRoomLevelShowsSixtyThingsAndTheLastPlaceEighty) {
    std::map<std::string, std::string> rooms;  // room name -> its file
    const std::string room_table = Text("infos/room.lua");
    for (const auto& m : All(room_table, std::regex("Name = \"([^\"]+)\", File = \"([^\"]+)\"")))
        rooms[m[1]] = m[2];
    std::map<std::string, std::set<std::string>> lists;
    const std::string list_table = Text("infos/itemlist.lua");
    for (const auto& m : All(list_table, std::regex("Name = \"([^\"]+)\", Item = \"([^\"]+)\"")))
        lists[m[1]].insert(m[2]);

    // the fewest things any room level of a place shows, places in the map's order
    std::vector<std::pair<std::string, int>> fewest;
    const std::string levels = Text("infos/minigames.lua");
    int room_levels = 0;
    for (const auto& m :
         All(levels, std::regex("\\{ Location = \"([^\"]+)\", Slot = \\d, Data = \"([^\"]+)\", "
                                "Type = \"(\\w+)\"[^}]*\\}"))) {
        const std::string place = m[1], data = m[2], type = m[3], row = m[0];
        if (fewest.empty() || fewest.back().first != place) fewest.push_back({place, 1 << 20});
        if (type != "nh" && type != "ho" && type != "pc" && type != "rm") continue;
        SCOPED_TRACE(place + " " + type);
        ASSERT_TRUE(rooms.count(data));
        std::smatch black;
        std::set<std::string> left_out;
        // the character's set of a search by set is asked for, not left out
        if (type != "ho" && std::regex_search(row, black, std::regex("BlackList = \"([^\"]+)\"")))
            left_out = lists[black[1]];
        const std::string room = Text(rooms[data]);
        int things = 0, scenery = 0;
        for (const auto& layer : All(room, std::regex("Name = \"((item|deco_s)[^\"]*)\"")))
            if (layer[2] == "item")
                things += !left_out.count(layer[1]);
            else
                ++scenery;
        EXPECT_GE(things, 10);
        EXPECT_GE(scenery, 25);  // look-alikes and scenery around the things to find
        EXPECT_GE(things + scenery, 60);
        fewest.back().second = std::min(fewest.back().second, things + scenery);
        ++room_levels;
    }
    EXPECT_GE(room_levels, 40);
    ASSERT_EQ(fewest.size(), 15u);
    int first = 0, last = 0;
    for (size_t i = 0; i < 5; ++i) first += fewest[i].second, last += fewest[10 + i].second;
    EXPECT_GE(last, first + 5 * 12) << "the last five places are not busier than the first";
    EXPECT_GE(fewest.back().second, 80) << fewest.back().first;
}

}  // namespace busy_rooms
