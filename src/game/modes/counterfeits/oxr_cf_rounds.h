// The rules of the counterfeit games' rounds, apart from drawing and input: which pictures a
// round lays out, which one is genuine, which ones a hint takes away, and whether a round's data
// can be played at all (a round that cannot be won would hold the player forever).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace oxr {

struct OXR_MINIGAME_CF_DATA;

namespace cf {

// The process-wide generator by default; tests hand in their own.
using Random = std::function<int()>;
int DefaultRandom();

// The spawn points a round uses: all of them, but 98 of a layout of more than 99.
int PointsUsed(int layout_points);

// The pictures of a pairs round in point order: the non-empty entries of the record on the
// first points, and on the last point a repeat of one of the pictures laid so far (picked at
// random), so the round holds exactly one twin pair when the entries are distinct.
std::vector<std::string> PairRoundItems(const OXR_MINIGAME_CF_DATA& record, int points,
                                        const Random& random = DefaultRandom);
// The pictures of a find-the-counterfeit round: the non-empty entries on the points in order.
std::vector<std::string> OddRoundItems(const OXR_MINIGAME_CF_DATA& record, int points);

// The spawn points a round of `record` needs: one per entry, and one more for the pairs game's
// twin.
int PointsNeeded(const OXR_MINIGAME_CF_DATA& record, bool pairs);

// The genuine picture of a find-the-counterfeit round: of the first two pictures (A and B), the
// first to appear again from the third on; empty when neither does.
std::string Reference(const std::vector<std::string>& names);

// The index of the first of two pictures of one name, scanning from the last; {-1, -1} when no
// two share a name.
std::pair<int, int> FindTwins(const std::vector<std::string>& names);

// The counterfeit: scanning from the last, the first picture no other one shares; -1 when none.
int FindUnique(const std::vector<std::string>& names);

// One picture on the board as the hints see it.
struct BoardItem {
    std::string name;
    bool removed = false;
    bool appearing = false;
    bool fading = false;
    bool Settled() const { return !removed && !appearing && !fading; }
};

// The pairs game's hint with three pictures or more: n = count / 2 (count - 2 when that leaves
// fewer than two), each the first settled picture, from the first, whose name no other settled
// picture shares (a decoy). Fewer when the decoys run out.
std::vector<int> PairHintDecoys(const std::vector<BoardItem>& items);

// The find-the-counterfeit hint: n = count / 2 (count - 1 when that leaves fewer than three)
// pictures drawn at random, never the counterfeit `target` nor one drawn before.
std::vector<int> OddHintRemovals(const std::vector<BoardItem>& items, int target,
                                 const Random& random = DefaultRandom);

// Why a round cannot be played, or empty when it can: no record, no picture, a layout with too
// few points, no twin (pairs), nothing but the genuine picture (odd one).
std::string RoundProblem(const OXR_MINIGAME_CF_DATA* record, const std::string& record_name,
                         const std::string& layout_path, int layout_points, bool pairs);

}  // namespace cf
}  // namespace oxr
