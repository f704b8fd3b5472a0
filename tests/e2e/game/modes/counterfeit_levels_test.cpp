// Every level of the counterfeit games played as a player who sees the change plays it: each
// round's counterfeit found by a click where it differs from its genuine copies (the odd one's
// levels), each twin taken by a click where it differs from its near twin on the board (the
// pairs' levels), in the campaign's order, on the demo data. The change lies on the picture's
// seen part, clear of the pictures above it, and is a part of some size, not a line. The frames
// of every round are kept (VT_TEST_OUTPUT_DIR) for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/mode_points.h"
#include "uikit/ui_widget.h"

namespace counterfeit_levels {

using math::Vec2;
using Item = oxr::OXRMinigameCFState::Item;

// The thing a picture shows: its name without the counterfeit's "_f<n>" and the extension.
std::string ThingOf(const std::string& picture) {
    std::string s = picture.substr(0, picture.rfind('.'));
    const size_t f = s.rfind("_f");
    if (f != std::string::npos && f + 2 < s.size() &&
        s.find_first_not_of("0123456789", f + 2) == std::string::npos)
        s.erase(f);
    return s;
}

// The pixels of `a` where it differs from `b` (pictures of one size), each with how deep it
// lies in the change (in thirds of a pixel, from the nearest pixel where they do not differ),
// deepest first. Colours are weighted by their alpha: what the board shows.
struct Changed {
    int x, y, depth;
};
std::vector<Changed> ChangedPixels(const vt_test::Picture& a, const vt_test::Picture& b) {
    const int w = a.width, h = a.height;
    std::vector<int> d(size_t(w) * size_t(h), 0);
    const int far = 1 << 20;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = a.At(x, y), q = b.At(x, y);
            const int pa = int(p >> 24), qa = int(q >> 24);
            int m = std::abs(pa - qa);
            for (int c = 0; c < 3; ++c)
                m = std::max(
                    m, std::abs(vt_test::Channel(p, c) * pa - vt_test::Channel(q, c) * qa) / 255);
            d[size_t(y) * size_t(w) + size_t(x)] = m > 40 ? far : 0;
        }
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[size_t(y) * size_t(w) + size_t(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                          at(x + 1, y - 1) + 4});
        }
    std::vector<Changed> out;
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                          at(x - 1, y + 1) + 4});
            if (v > 0) out.push_back({x, y, v});
        }
    std::stable_sort(out.begin(), out.end(),
                     [](const Changed& p, const Changed& q) { return p.depth > q.depth; });
    return out;
}

class CounterfeitLevels : public gamekit::GameKit {
protected:
    // The round's pictures stand still and the mode takes clicks (its banner gone).
    bool UntilSettled(oxr::OXRMinigameCFState* mode, int round) {
        return RunUntil(
            [mode, round] {
                return mode->GetRoundsDone() == round && gamekit::PicturesSettled(mode);
            },
            900);
    }
    static const vt_test::Picture& Picture(const std::string& name) {
        static std::map<std::string, vt_test::Picture> read;
        auto it = read.find(name);
        if (it == read.end()) {
            vt_test::Picture p;
            EXPECT_TRUE(vt_test::ReadPicture(std::string(VT_SOURCE_DIR) + "/data/" + name, p))
                << name;
            it = read.emplace(name, p).first;
        }
        return it->second;
    }
    // The pixel of the screen where `item`'s picture shows its pixel (x, y), turned as it lies.
    static void OnScreen(const Item& item, int x, int y, int& sx, int& sy) {
        const Vec2 c = oxr::OXRMinigameCFState::CentreOf(item);
        const Vec2 size = item.sprite->GetSize();
        Vec2 local(float(x) + 0.5f - size.x * 512.0f, float(y) + 0.5f - size.y * 384.0f);
        local.Rotate(item.sprite->GetRotation());
        sx = int(std::floor(c.x * 1024.0f + local.x));
        sy = int(std::floor(c.y * 768.0f + local.y));
    }
    // Clicks `item` where its picture differs from `other`'s, deep in the change, where no
    // picture above covers it: the change a player sees is a part of some size on its seen side.
    void ClickWhereItDiffers(const oxr::OXRMinigameCFState* mode, const Item& item,
                             const std::string& other) {
        const vt_test::Picture &a = Picture(item.name), &b = Picture(other);
        ASSERT_EQ(a.width, b.width) << item.name << " beside " << other;
        ASSERT_EQ(a.height, b.height) << item.name << " beside " << other;
        for (const Changed& c : ChangedPixels(a, b)) {
            if (c.depth < 9) break;  // the change three pixels deep at least: no thin line
            int x = 0, y = 0;
            OnScreen(item, c.x, c.y, x, y);
            const Vec2 at = modepoints::ViewPoint(x, y);
            const Item* top = nullptr;
            for (auto it = mode->GetItems().rbegin(); it != mode->GetItems().rend() && !top; ++it)
                if (oxr::OXRMinigameCFState::HitItem(**it, at)) top = it->get();
            if (top != &item) continue;
            ClickAt(x, y, 2);
            return;
        }
        FAIL() << item.name << " shows no part of its change beside " << other
               << " clear of the pictures above it";
    }
    // Plays the find-the-counterfeit level to its end.
    void PlayOdd(oxr::OXRMinigameRCState* rc, int rounds, const std::string& data) {
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_TRUE(UntilSettled(rc, round));
            KeepShot("counterfeit_" + data + "_" + std::to_string(round) + ".png");
            std::vector<std::string> names;
            for (const auto& item : rc->GetItems()) names.push_back(item->name);
            const int fake = oxr::cf::FindUnique(names);
            ASSERT_GE(fake, 0);
            const Item& counterfeit = *rc->GetItems()[size_t(fake)];
            ASSERT_NE(counterfeit.name, rc->GetReferenceName());
            ASSERT_NO_FATAL_FAILURE(ClickWhereItDiffers(rc, counterfeit, rc->GetReferenceName()));
            EXPECT_TRUE(rc->IsRoundSolved() || rc->GetRoundsDone() > round ||
                        rc->GetItems().empty())
                << counterfeit.name << " not taken for the counterfeit";
        }
    }
    // Plays the pairs level to its end: each twin clicked where it differs from a near twin of
    // the round (a picture of the same thing), or anywhere on it when the round has none.
    void PlayPairs(oxr::OXRMinigameCFState* cf, int rounds, const std::string& data) {
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_TRUE(UntilSettled(cf, round));
            KeepShot("counterfeit_" + data + "_" + std::to_string(round) + ".png");
            std::vector<std::string> names;
            for (const auto& item : cf->GetItems()) names.push_back(item->name);
            const auto [a, b] = oxr::cf::FindTwins(names);
            ASSERT_GE(a, 0);
            const std::string twin = names[size_t(a)];
            std::string near;
            for (const std::string& n : names)
                if (n != twin && ThingOf(n) == ThingOf(twin)) near = n;
            for (int pick : {a, b}) {
                const Item& item = *cf->GetItems()[size_t(pick)];
                if (!near.empty()) {
                    ASSERT_NO_FATAL_FAILURE(ClickWhereItDiffers(cf, item, near));
                } else {
                    int x = 0, y = 0;
                    ASSERT_TRUE(modepoints::PicturePoint(cf, item, x, y)) << item.name;
                    ClickAt(x, y, 2);
                }
            }
            EXPECT_TRUE(cf->IsRoundSolved() || cf->IsPairAnimating() ||
                        cf->GetRoundsDone() > round || cf->GetItems().empty())
                << twin << " and its twin not paired";
        }
    }
};

TEST_F(CounterfeitLevels, EveryRoundIsWonByClickingWhereTheCounterfeitDiffers) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
        "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
    const oxr::OXRMapMinigameData& table = oxr::OXRMapMinigameData::GetInstance();
    int levels = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const oxr::OXRMinigameRecord& record = *table.GetRecord(i);
        if (record.Type != "cf" && record.Type != "rc") continue;
        SCOPED_TRACE("level " + std::to_string(record.UnlockLevel + 1) + " " + record.Data);
        ++levels;
        const bool odd = record.Type == "rc";
        oxr::SetInt(oxr::save::kStoryLevel, record.UnlockLevel);
        ASSERT_NO_FATAL_FAILURE(
            EnterMode(record.Location, record.Slot, odd ? "minigame_rc" : "minigame_cf"));
        if (odd) {
            oxr::OXRMinigameRCState* rc = oxr::GetStateMinigameRC();
            ASSERT_NE(rc, nullptr);
            ASSERT_NO_FATAL_FAILURE(PlayOdd(rc, record.Var1, record.Data));
        } else {
            oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
            ASSERT_NE(cf, nullptr);
            ASSERT_NO_FATAL_FAILURE(PlayPairs(cf, record.Var1, record.Data));
        }
        oxr::OXRMinigameCFState* mode = odd ? oxr::GetStateMinigameRC() : oxr::GetStateMinigameCF();
        ASSERT_TRUE(RunUntil([mode] { return mode->IsGameOver(); }, 900));
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
    }
    EXPECT_EQ(levels, 19);
}

}  // namespace counterfeit_levels
