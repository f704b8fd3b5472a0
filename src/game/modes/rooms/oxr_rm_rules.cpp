/*
 * Turns patience into what a customer shows and pays, and picks the distinct items a round's
 * customers ask for. Both functions work on their arguments alone, and the random source is passed
 * in as a function.
 */
#include "game/modes/rooms/oxr_rm_rules.h"

#include "core/log.h"

namespace oxr {

RMMood MoodOf(int patience) {
    RMMood mood;
    // Later tests overwrite earlier ones, so they must stay in falling order. Patience 119 gives
    // two hearts, 59 gives one, and 15 changes just the circle to 4, keeping one heart and tier 1.
    if (patience < 120) mood.hearts = 2, mood.circle = 2, mood.tier = 2, mood.amount = 2;
    if (patience < 60)
        mood.hearts = 1, mood.circle = 3, mood.tier = 1, mood.amount = 3, mood.sad = true;
    if (patience <= 15) mood.circle = 4;
    return mood;
}

std::vector<int> DrawRequests(const std::vector<std::string>& names,
                              const std::vector<bool>& eligible, int count, bool fan_first,
                              int (*draw)()) {
    std::vector<int> requests;
    const int n = int(names.size());
    int available = 0;
    for (int i = 0; i < n && i < int(eligible.size()); ++i) available += eligible[size_t(i)];
    if (count > available) {
        VT_LOG(MSG_WARNING, "Customers: " << count << " wanted but the room has " << available
                                          << " things to ask for; " << available << " come");
        count = available;
    }
    // A positive count here means at least one eligible name, so n is above zero for the remainder
    // below.
    if (count <= 0) return requests;
    auto taken = [&](int i) {
        for (int r : requests)
            if (r == i) return true;
        return false;
    };
    if (fan_first) {
        for (int i = 0; i < n; ++i)
            if (eligible[size_t(i)] && names[size_t(i)].find("fan") != std::string::npos) {
                requests.push_back(i);
                break;
            }
        if (requests.empty())
            VT_LOG(MSG_WARNING,
                   "Customers: the first customer's tutorial wants a fan and the "
                   "room has none; the first customer asks for something else");
    }
    // Random draws until each request is a new eligible item; a generator that keeps missing
    // gives way to the room order after a generous number of draws.
    for (long tries = 0; int(requests.size()) < count && tries < 1000L * n; ++tries) {
        const int r = draw() % n;
        // A negative draw leaves a negative remainder: with n = 10, -3 becomes index 7.
        const int i = r < 0 ? r + n : r;
        if (eligible[size_t(i)] && !taken(i)) requests.push_back(i);
    }
    // As count was cut to the eligible items, this pass can fill whatever the draws left open.
    for (int i = 0; i < n && int(requests.size()) < count; ++i)
        if (eligible[size_t(i)] && !taken(i)) requests.push_back(i);
    return requests;
}

}  // namespace oxr
