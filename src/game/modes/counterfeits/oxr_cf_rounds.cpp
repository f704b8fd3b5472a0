/*
 * Decides what a counterfeit round lays out, what its answer is and what a hint removes, using
 * plain names and indexes without touching sprites. PointsUsed is the common limit: the item
 * builders and RoundProblem all go through it, so the check and the layout agree on how many
 * pictures fit. The random source must return non-negative numbers, since its result is reduced to
 * an index with a remainder.
 */
#include "game/modes/counterfeits/oxr_cf_rounds.h"

#include <algorithm>
#include <cstdlib>

#include "game/modes/counterfeits/oxr_cf_data.h"

namespace oxr::cf {

int DefaultRandom() { return std::rand(); }

// 99 points give 99, 100 give 98, and a negative count gives 0.
int PointsUsed(int layout_points) { return layout_points > 99 ? 98 : std::max(layout_points, 0); }

std::vector<std::string> PairRoundItems(const OXR_MINIGAME_CF_DATA& record, int points,
                                        const Random& random) {
    std::vector<std::string> items;
    const int used = PointsUsed(points);
    for (int t = 0; t < used; ++t) {
        // The last point is kept for the twin even if the record has an entry for it. Entries a,
        // b, c on 4 points give a, b, c and a repeat of one; on 3 points c is left out. With a
        // single point nothing is laid yet, so the entry itself is placed.
        if (t == used - 1 && !items.empty()) {
            // the twin repeats a picture laid already, never an empty entry
            items.push_back(items[size_t(random() % int(items.size()))]);
            break;
        }
        if (t < int(record.items.size()) && !record.items[size_t(t)].empty())
            items.push_back(record.items[size_t(t)]);
    }
    return items;
}

std::vector<std::string> OddRoundItems(const OXR_MINIGAME_CF_DATA& record, int points) {
    std::vector<std::string> items;
    const int used = PointsUsed(points);
    for (int t = 0; t < used && t < int(record.items.size()); ++t)
        if (!record.items[size_t(t)].empty()) items.push_back(record.items[size_t(t)]);
    return items;
}

int PointsNeeded(const OXR_MINIGAME_CF_DATA& record, bool pairs) {
    const int entries = record.UsedEntries();
    return entries + (pairs && entries > 0 ? 1 : 0);
}

std::string Reference(const std::vector<std::string>& names) {
    if (names.size() < 2) return std::string();
    // With one counterfeit the genuine picture must be among the first two, so only those are
    // compared: A, B, B gives B. Two names or fewer give an empty result.
    for (size_t i = 2; i < names.size(); ++i) {
        if (names[i] == names[0]) return names[0];
        if (names[i] == names[1]) return names[1];
    }
    return std::string();
}

std::pair<int, int> FindTwins(const std::vector<std::string>& names) {
    // For a, b, a the scan starts at index 2, finds its match at 0 and returns {2, 0}.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        for (int j = int(names.size()) - 1; j >= 0; --j)
            if (j != i && names[size_t(i)] == names[size_t(j)]) return {i, j};
    return {-1, -1};
}

int FindUnique(const std::vector<std::string>& names) {
    for (int i = int(names.size()) - 1; i >= 0; --i) {
        bool shared = false;
        for (int j = 0; j < int(names.size()) && !shared; ++j)
            shared = j != i && names[size_t(j)] == names[size_t(i)];
        if (!shared) return i;
    }
    return -1;
}

std::vector<int> PairHintDecoys(const std::vector<BoardItem>& items) {
    const int count = int(items.size());
    int n = count / 2;
    // At least two pictures must remain for the twins: 5 pictures give n = 2, 3 give 1, and 2 give
    // 0. Below two n is negative and the loop does not run.
    if (count - n < 2) n = count - 2;
    std::vector<BoardItem> board = items;
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
        int decoy = -1;
        for (int i = 0; i < count && decoy < 0; ++i) {
            if (!board[size_t(i)].Settled()) continue;
            bool shared = false;
            for (int j = 0; j < count && !shared; ++j)
                shared = j != i && board[size_t(j)].Settled() &&
                         board[size_t(j)].name == board[size_t(i)].name;
            if (!shared) decoy = i;
        }
        if (decoy < 0) break;
        // Marked in the copy only, so the next pass skips this decoy; the returned indexes still
        // fit the caller's list.
        board[size_t(decoy)].removed = board[size_t(decoy)].fading = true;
        out.push_back(decoy);
    }
    return out;
}

std::vector<int> OddHintRemovals(const std::vector<BoardItem>& items, int target,
                                 const Random& random) {
    const int count = int(items.size());
    int n = count / 2;
    // 6 pictures lose 3. For 4, half would leave 2, so n becomes 3 and just the target remains.
    if (count - n < 3) n = count - 1;
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (i != target && !items[size_t(i)].removed) candidates.push_back(i);
    std::vector<int> out;
    for (int k = 0; k < n && !candidates.empty(); ++k) {
        const size_t pick = size_t(random() % int(candidates.size()));
        out.push_back(candidates[pick]);
        // Erasing the drawn index keeps a picture from being picked twice.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    return out;
}

std::string RoundProblem(const OXR_MINIGAME_CF_DATA* record, const std::string& record_name,
                         const std::string& layout_path, int layout_points, bool pairs) {
    // The null test has to come first, as the checks below read the record.
    if (!record) return "no round " + record_name + " in " + OXRMinigameCFData::kFile;
    const int needed = PointsNeeded(*record, pairs);
    if (needed == 0) return "the round " + record_name + " names no picture";
    const int used = PointsUsed(layout_points);
    if (used < needed)
        return layout_path + " has " + std::to_string(used) + " usable points for the " +
               std::to_string(needed) + " pictures of " + record_name;
    // the pairs game always lays a twin once one picture lies
    if (pairs) return std::string();
    const std::vector<std::string> names = OddRoundItems(*record, used);
    const std::string genuine = Reference(names);
    bool counterfeit = false;
    // A, A, A has the reference A and no other name, so it is refused; A, B, A passes because of
    // B.
    for (const std::string& name : names) counterfeit = counterfeit || name != genuine;
    if (!counterfeit) return "the round " + record_name + " has no counterfeit";
    return std::string();
}

}  // namespace oxr::cf
