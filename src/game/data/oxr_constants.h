// The Constants of infos/constants.lua that the game's code reads: each key with its default,
// written once, and the reads.
#pragma once

namespace oxr {

struct OXRConstantKey {
    const char* key;
    float def;
};

namespace constant {

// The time bonus of a timed game by its tier (1..3: done within 300, 240 or 120 seconds), at
// index tier - 1.
constexpr OXRConstantKey kTimeBonus[3] = {
    {"time_bonus_01", 0.0f}, {"time_bonus_02", 0.0f}, {"time_bonus_03", 0.0f}};
constexpr OXRConstantKey kMoneyBonus{"money_bonus", 0.0f};
constexpr OXRConstantKey kItemQuickTime{"item_quick_time", 1.0f};
constexpr OXRConstantKey kItemQuickBonus{"item_quick_bonus", 0.0f};
constexpr OXRConstantKey kRoundQuickTime{"round_quick_time", 1.0f};
constexpr OXRConstantKey kRoundQuickBonus{"round_quick_bonus", 0.0f};
constexpr OXRConstantKey kPieceQuickTime{"piece_quick_time", 5.0f};
constexpr OXRConstantKey kPieceQuickBonus{"piece_quick_bonus", 0.0f};
constexpr OXRConstantKey kDfReward{"df_reward", 0.0f};
constexpr OXRConstantKey kNhReward{"nh_reward", 0.0f};
constexpr OXRConstantKey kHoReward{"ho_reward", 0.0f};
constexpr OXRConstantKey kPcReward{"pc_reward", 0.0f};
constexpr OXRConstantKey kCfReward{"cf_reward", 0.0f};
constexpr OXRConstantKey kJsReward{"js_reward", 0.0f};
// A customer's payment by the hearts left (1..3), at index hearts - 1.
constexpr OXRConstantKey kRmRewardHeart[3] = {
    {"rm_reward_heart_01", 0.0f}, {"rm_reward_heart_02", 0.0f}, {"rm_reward_heart_03", 0.0f}};
constexpr OXRConstantKey kHintScreenDuration{"hint_screen_duration", 3.0f};
constexpr OXRConstantKey kHintRegenDuration{"hint_regen_duration", 20.0f};

// Every key the game reads, for the checks of the data.
constexpr OXRConstantKey kAll[] = {
    kTimeBonus[0],     kTimeBonus[1],     kTimeBonus[2],     kMoneyBonus,       kItemQuickTime,
    kItemQuickBonus,   kRoundQuickTime,   kRoundQuickBonus,  kPieceQuickTime,   kPieceQuickBonus,
    kDfReward,         kNhReward,         kHoReward,         kPcReward,         kCfReward,
    kJsReward,         kRmRewardHeart[0], kRmRewardHeart[1], kRmRewardHeart[2], kHintScreenDuration,
    kHintRegenDuration};

}  // namespace constant

// The table's value, or the default when the table has none.
float ConstantValue(const OXRConstantKey& constant);
// The same truncated to an integer, as money and seconds are counted.
int ConstantInt(const OXRConstantKey& constant);

}  // namespace oxr
