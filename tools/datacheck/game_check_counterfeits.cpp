// A counterfeit round is fair to the eye: the counterfeit differs from its genuine thing (the
// odd one's round: the picture that comes once beside the one that recurs) and near twins of a
// pairs round differ from each other where a player sees it at the board's size, not by a stem
// bent a little or a nose a pixel smaller.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datacheck/game_checker.h"
#include "datacheck/screen_pictures.h"
#include "look_measure.h"

namespace datacheck::game {

void GameChecker::CheckCounterfeitLooks() {
    const std::string table = "infos/counterfeit_data.lua";
    std::map<std::string, AlphaPicture> pictures;
    auto picture = [&](const std::string& name) -> const AlphaPicture* {
        auto it = pictures.find(name);
        if (it == pictures.end()) {
            AlphaPicture p;
            if (!LoadAlpha(Path(name), p, true)) p = AlphaPicture();
            it = pictures.emplace(name, std::move(p)).first;
        }
        return it->second.rgba.empty() ? nullptr : &it->second;
    };
    std::set<std::pair<std::string, std::string>> told;
    for (const Row& round : Read(table, "Counterfeit_data", false)) {
        const std::string name = Get(round, "Name");
        std::vector<std::string> items;
        for (int i = 1; i <= 99; ++i) {
            const std::string item = Get(round, ("cf_item_" + std::to_string(i)).c_str());
            if (item.empty()) break;
            items.push_back(item);
        }
        // the odd one's round: copies of one picture, the counterfeit second; a pairs round
        // holds distinct pictures, any two of which a player must tell apart
        const bool odd = items.size() >= 3 && items[0] == items[2];
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (items[i] == items[j] || (odd && !(i == 0 && j == 1))) continue;
                const AlphaPicture *a = picture(items[i]), *b = picture(items[j]);
                if (!a || !b || a->w != b->w || a->h != b->h) continue;
                const tool::RgbaView va{a->w, a->h, a->rgba.data()}, vb{b->w, b->h, b->rgba.data()};
                int differ = 0, seen = 0;
                const float across = tool::DifferenceAcross(va, vb, &differ);
                for (uint8_t v : a->alpha) seen += v >= kSeenAlpha;
                // pictures of different things are told apart by their whole look
                if (differ == 0 || differ > seen * 3 / 10 || across >= tool::kPlainAcross) continue;
                if (!told.insert({items[i], items[j]}).second) continue;
                Add(table, name, "cf_item_" + std::to_string(j + 1),
                    items[j] + " differs from " + items[i] + " where a disc of " +
                        std::to_string(int(across)) + " pixels fits at the most (" +
                        std::to_string(int(tool::kPlainAcross)) +
                        " wanted): a player cannot tell them apart on the board");
            }
    }
}

}  // namespace datacheck::game
