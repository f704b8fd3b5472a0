// The harbour town's people: a face generator (skin, hair, hats, glasses, beards, age, mood),
// the 25 customers of the customer mode (each also with a sad face), the portraits of the
// characters who ask the player for things (search-for-a-set and clue modes, one per
// location) and the tutorial's speaker.
#pragma once

#include <string>
#include <vector>

#include "ui_parts.h"

namespace shopart {

struct Person {
    Color skin, hair, clothes, trim;
    int hair_style;  // 0 short, 1 bun, 2 long, 3 bald, 4 curly, 5 ponytail, 6 braids
    int hat;  // 0 none, 1 sailor cap, 2 sou'wester, 3 straw hat, 4 beret, 5 flower, 6 captain's cap
    int beard;  // 0 none, 1 moustache, 2 full beard
    int age;    // 0 child, 1 grown up, 2 old
    bool glasses, freckles, earrings, stripes;
};

// The person of a number (the same number, the same person).
Person Townsfolk(int n);

// A head and shoulders about a head of radius `r` centred at (cx, cy); `sad` droops the face.
void DrawPerson(Canvas& c, const Person& p, float cx, float cy, float r, bool sad);

// The customers (customers/ui_customer_NNN.png and _sad), the portraits (ui_img/portraits/)
// and the tutorial's speaker (ui_img/tutorial/ui_tutorial_portrait_001.png).
std::vector<UiPiece> DrawPeople();
constexpr int kCustomers = 25;
constexpr int kPortraits = 15;

}  // namespace shopart
