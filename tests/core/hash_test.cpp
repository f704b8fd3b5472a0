#include "core/hash.h"
#include "core/named_list.h"
#include "core/named_set.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HashCase {
    std::string name;
    bool upper;
    uint32_t expected;
};

// Expected values worked out by hand from h = 17, h = (h * 65599) ^ c (signed bytes).
TEST(HashString, MatchesTheFormula) {
    const HashCase cases[] = {
        {"", false, 17u},
        {"", true, 17u},
        {"A", false, 1115246u},
        {"a", true, 1115246u},
        {"a", false, 1115214u},
        {"abc", false, 643155155u},
        {"ABC", false, 909622515u},
        {"abc", true, 909622515u},
        {"\xE9", false, 4293852102u},  // sign-extended as -23
        {"\xE9", true, 4293852102u},   // bytes above 0x7F are not folded
        {"Menu", true, 3848112320u},
        {"MENU", true, 3848112320u},
        {"z{", true, 145037488u},  // only a-z fold: '{' stays
        {"ui/loading.ui", true, 466870062u},
    };
    for (const HashCase& c : cases)
        EXPECT_EQ(util::HashString(c.name, c.upper), c.expected)
            << "'" << c.name << "' " << c.upper;
}

TEST(HashString, StopsAtTheFirstNul) {
    std::string with_nul("ab\0cd", 5);
    EXPECT_EQ(util::HashString(with_nul), util::HashString("ab"));
    EXPECT_EQ(util::HashString(with_nul), 142479184u);
}

TEST(HashBytes, UsesUnsignedBytesAndNeverFolds) {
    const unsigned char e9 = 0xE9;
    EXPECT_EQ(util::HashBytes(&e9, 1), 1115334u);  // 1115183 ^ 233
    EXPECT_EQ(util::HashBytes("abc", 3), util::HashString("abc"));
    EXPECT_NE(util::HashBytes("abc", 3), util::HashString("abc", true));
    const unsigned char bytes[] = {0, 255, 128};
    EXPECT_EQ(util::HashBytes(bytes, 3), 382784658u);  // NULs are hashed too
    EXPECT_EQ(util::HashBytes(nullptr, 0), 17u);
}

struct Item {
    int id;
};

// Inserts raw keys through the hashed interface.
TEST(NamedSet, EnumeratesByBucketThenKey) {
    num::NamedSet<Item> set;
    Item items[5] = {{0}, {1}, {2}, {3}, {4}};
    for (uint32_t k = 0; k < 5; ++k) ASSERT_TRUE(set.AddKey(k, &items[k]));
    EXPECT_EQ(set.BucketCount(), 2u);
    std::vector<int> order;
    for (int i = 0; i < set.Count(); ++i) order.push_back(set.GetAt(i)->id);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(set.GetAt(-1), nullptr);
    EXPECT_EQ(set.GetAt(set.Count()), nullptr);
}

// Model of the table: bucket of key k for n buckets.
unsigned ModelBucket(uint32_t key, unsigned n) {
    uint32_t size = 2;
    while (size < n) size <<= 1;
    uint32_t mask = size - 1;
    uint32_t b = (key ^ 0xDEADBEEFu) & mask;
    if (b >= n) b -= (mask + 1) / 2;
    return b;
}

TEST(NamedSet, OrderStaysCorrectThroughManySplits) {
    num::NamedSet<Item> set;
    std::vector<Item> items(3000);
    std::mt19937 gen(7);
    std::vector<uint32_t> keys;
    for (size_t i = 0; i < items.size(); ++i) {
        uint32_t k = gen();
        items[i].id = int(i);
        if (set.AddKey(k, &items[i])) keys.push_back(k);
    }
    // Growth: before each insertion, n += 1 when count / 4 >= n.
    unsigned n = 1;
    for (size_t c = 0; c < keys.size(); ++c)
        if (c / 4 >= n) ++n;
    ASSERT_EQ(set.BucketCount(), n);
    std::vector<uint32_t> expected = keys;
    std::sort(expected.begin(), expected.end(), [n](uint32_t a, uint32_t b) {
        unsigned ba = ModelBucket(a, n), bb = ModelBucket(b, n);
        return ba != bb ? ba < bb : a < b;
    });
    ASSERT_EQ(set.Count(), int(expected.size()));
    for (int i = 0; i < set.Count(); ++i) ASSERT_EQ(set.GetKeyAt(i), expected[size_t(i)]) << i;
    for (size_t i = 0; i < keys.size(); i += 97) EXPECT_NE(set.FindKey(keys[i]), nullptr);
}

// Keys a file can make by choosing names: 32,768 keys alike in their low 16 bits all fall in one
// bucket. They still go in, are found and enumerate in key order with little work: an insertion
// into a bucket's sorted array used to move the entries after it, about 2.7 x 10^8 moves here.
TEST(NamedSet, KeysOfOneBucketGoInWithoutMovingTheBucketEachTime) {
    constexpr uint32_t kKeys = 32768;
    std::vector<uint32_t> keys;
    for (uint32_t i = 0; i < kKeys; ++i) keys.push_back(i << 16 | 0xBEEFu);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(11));
    std::vector<Item> items(kKeys);
    num::NamedSet<Item> set;
    for (uint32_t i = 0; i < kKeys; ++i) {
        items[i].id = int(keys[i] >> 16);
        ASSERT_TRUE(set.AddKey(keys[i], &items[i]));
    }
    EXPECT_FALSE(set.AddKey(keys[7], &items[0]));
    for (uint32_t i = 0; i < kKeys; i += 61) ASSERT_EQ(set.FindKey(keys[i]), &items[i]);
    EXPECT_EQ(set.FindKey(0xBEEEu), nullptr);
    // One bucket: key order.
    for (int i = 0; i < set.Count(); ++i) ASSERT_EQ(set.GetKeyAt(i), uint32_t(i) << 16 | 0xBEEFu);
    EXPECT_LE(set.Shifted(), size_t(64) * kKeys);
    // Removing most of them keeps the rest in order.
    for (uint32_t i = 0; i < kKeys; ++i) {
        if (keys[i] >> 16 >= 3) {
            ASSERT_TRUE(set.RemoveKey(keys[i]));
        }
    }
    ASSERT_EQ(set.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(set.GetKeyAt(i), uint32_t(i) << 16 | 0xBEEFu);
    EXPECT_LE(set.Shifted(), size_t(128) * kKeys);
}

TEST(NamedSet, CaseFlagDecidesLookups) {
    Item menu{1};
    num::NamedSet<Item> folded(false, true);
    num::NamedSet<Item> exact(false, false);
    folded.Add("Menu", &menu);
    exact.Add("Menu", &menu);
    EXPECT_EQ(folded.Find("MENU"), &menu);
    EXPECT_EQ(folded.Find("menu"), &menu);
    EXPECT_EQ(exact.Find("MENU"), nullptr);
    EXPECT_EQ(exact.Find("Menu"), &menu);
    EXPECT_TRUE(folded.Has("mEnU"));
    EXPECT_FALSE(exact.Has("mEnU"));
}

TEST(NamedSet, AddNeverReplaces) {
    Item first{1}, second{2};
    num::NamedSet<Item> set(true, true);
    EXPECT_TRUE(set.Add("state", &first));
    EXPECT_FALSE(set.Add("STATE", &second));  // same hash when folded
    EXPECT_EQ(set.Find("state"), &first);
    EXPECT_EQ(set.Count(), 1);

    // A key present with a null value stays null; Add still reports success.
    EXPECT_TRUE(set.Add("empty", nullptr));
    EXPECT_TRUE(set.Add("empty", &second));
    EXPECT_EQ(set.Find("empty"), nullptr);
    EXPECT_FALSE(set.Has("empty"));
    EXPECT_EQ(set.Count(), 2);
}

// A value that reports its own destruction.
struct Tracked {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() { ++*deaths; }
    int* deaths;
};

TEST(NamedSet, ClearAndDestroyNeverDeleteValuesEvenWhenOwning) {
    int deaths = 0;
    Tracked a(&deaths), b(&deaths);
    {
        num::NamedSet<Tracked> set(true, false);
        set.Add("a", &a);
        set.Add("b", &b);
        for (int i = 0; i < 40; ++i) set.Add("x" + std::to_string(i), &a);
        set.Clear();
        EXPECT_EQ(set.Count(), 0);
        EXPECT_EQ(set.BucketCount(), 1u);
        EXPECT_EQ(set.Find("a"), nullptr);
        set.Add("a", &a);
    }  // destroyed while holding a stack object: deleting it would crash
    EXPECT_EQ(deaths, 0);
}

TEST(OwningNamedSet, DeletesWhatItOwnsAndNothingElse) {
    int deaths = 0;
    {
        num::OwningNamedSet<Tracked> set(true);
        EXPECT_TRUE(set.Add("a", std::make_unique<Tracked>(&deaths)));
        EXPECT_TRUE(set.Add("b", std::make_unique<Tracked>(&deaths)));
        // A taken name keeps the first value; the newcomer is deleted at once.
        EXPECT_FALSE(set.Add("A", std::make_unique<Tracked>(&deaths)));
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(set.Erase("a"));
        EXPECT_FALSE(set.Erase("a"));
        EXPECT_EQ(deaths, 2);
        // Remove hands the value back: the set no longer deletes it.
        std::unique_ptr<Tracked> taken(set.Find("b"));
        EXPECT_TRUE(set.Remove("b"));
        taken.reset();
        EXPECT_EQ(deaths, 3);
        for (int i = 0; i < 40; ++i)
            set.Add("x" + std::to_string(i), std::make_unique<Tracked>(&deaths));
        set.DeleteAll();
        EXPECT_EQ(deaths, 43);
        EXPECT_EQ(set.Count(), 0);
        set.Add("last", std::make_unique<Tracked>(&deaths));
    }
    EXPECT_EQ(deaths, 44);
}

TEST(NamedSet, RemoveKeepsTheRestAndNeverShrinks) {
    num::NamedSet<Item> set;
    std::vector<Item> items(20);
    for (int i = 0; i < 20; ++i) {
        items[size_t(i)].id = i;
        set.Add("n" + std::to_string(i), &items[size_t(i)]);
    }
    unsigned buckets = set.BucketCount();
    EXPECT_TRUE(set.Remove("n7"));
    EXPECT_FALSE(set.Remove("n7"));
    EXPECT_EQ(set.BucketCount(), buckets);
    EXPECT_EQ(set.Count(), 19);
    EXPECT_EQ(set.Find("n7"), nullptr);
    for (int i = 0; i < 20; ++i) {
        if (i != 7) {
            EXPECT_EQ(set.Find("n" + std::to_string(i)), &items[size_t(i)]);
        }
    }
    int sum = 0;
    set.ForEach([](Item* it, void* user) { *static_cast<int*>(user) += it->id; }, &sum);
    EXPECT_EQ(sum, 190 - 7);
}

TEST(NamedList, KeepsInsertionOrderAndRefusesDuplicates) {
    Item a{1}, b{2}, c{3}, d{4}, e{5};
    num::NamedList<Item> list(true);
    EXPECT_TRUE(list.Append("b", &b));
    EXPECT_TRUE(list.Append("d", &d));
    EXPECT_TRUE(list.AddFront("a", &a));
    EXPECT_TRUE(list.InsertBefore("c", &c, "D"));        // case-insensitive names
    EXPECT_TRUE(list.InsertBefore("e", &e, "missing"));  // appended
    EXPECT_FALSE(list.Append("B", &e));
    EXPECT_FALSE(list.AddFront("c", &e));
    std::vector<int> order;
    list.ForEach([&](Item* it) { order.push_back(it->id); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.Find("C"), &c);
    EXPECT_TRUE(list.Remove("c"));
    EXPECT_EQ(list.Find("c"), nullptr);
    EXPECT_EQ(list.Count(), 4);
    // A removed name can come back; a cleared list knows none.
    EXPECT_TRUE(list.InsertBefore("c", &c, "d"));
    order.clear();
    list.ForEach([&](Item* it) { order.push_back(it->id); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    list.Clear();
    EXPECT_EQ(list.Find("a"), nullptr);
    EXPECT_TRUE(list.Append("a", &b));
    EXPECT_EQ(list.Find("A"), &b);
}

// The generator is MT19937 with its own seeding: load the seeded state into std::mt19937
// through its textual state and compare the draws.
TEST(MersenneTwister, MatchesStandardGeneratorFromTheSameState) {
    for (uint32_t seed : {5u, 12345u, 0xFFFFFFFFu}) {
        std::ostringstream text;
        uint32_t s = seed | 1u;
        for (int i = 0; i < 624; ++i) {
            text << s << ' ';
            s *= 69069u;
        }
        text << 624;
        std::mt19937 reference;
        std::istringstream in(text.str());
        in >> reference;
        ASSERT_FALSE(in.fail());

        util::MersenneTwister mt(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(mt.Next(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST(MersenneTwister, EvenSeedsBecomeOdd) {
    util::MersenneTwister a(4), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        uint32_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(MersenneTwister, RandomFloatStaysInRange) {
    util::MersenneTwister mt(99);
    for (int i = 0; i < 1000; ++i) {
        float f = mt.RandomFloat(2.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Equal bounds draw nothing: the sequence is unchanged.
    util::MersenneTwister x(3), y(3);
    EXPECT_EQ(x.RandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(x.Next(), y.Next());
    // Next01 is Next * 2^-32.
    util::MersenneTwister p(8), q(8);
    EXPECT_DOUBLE_EQ(p.Next01(), q.Next() / 4294967296.0);
}

TEST(MersenneTwister, RandomVec2DrawsYFirst) {
    struct V {
        float x, y;
    };
    util::MersenneTwister a(21), b(21);
    V v = a.RandomVec2(V{0.0f, 10.0f}, V{1.0f, 20.0f});
    float y = b.RandomFloat(10.0f, 20.0f);
    float x = b.RandomFloat(0.0f, 1.0f);
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
}

}  // namespace

namespace {

// Positions follow every change: growth on a refused insertion reorders the entries too.
TEST(NamedSet, PositionsFollowChanges) {
    num::NamedSet<Item> set;
    Item items[8];
    for (uint32_t k = 0; k < 4; ++k) {
        items[k].id = int(k);
        set.AddKey(k, &items[k]);
    }
    EXPECT_EQ(set.GetAt(0)->id, 0);  // one bucket: key order
    EXPECT_FALSE(set.AddKey(0, &items[5]));
    EXPECT_EQ(set.BucketCount(), 2u);  // grown before the refusal
    EXPECT_EQ(set.GetAt(0)->id, 1);    // odd keys first now
    set.RemoveKey(1);
    EXPECT_EQ(set.GetAt(0)->id, 3);
    set.Clear();
    EXPECT_EQ(set.GetAt(0), nullptr);
}

}  // namespace
