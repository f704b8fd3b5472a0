-- The numbers that tune the game: money per find in each mode, quick bonuses and their time
-- windows in seconds, the time bonuses of a timed game, the hint timings in seconds and the
-- customers' payment by the hearts they have left.
Constants = {
   { Name = "time_bonus_01", Data = 50 },
   { Name = "time_bonus_02", Data = 100 },
   { Name = "time_bonus_03", Data = 150 },
   { Name = "hint_screen_duration", Data = 3 },
   { Name = "hint_regen_duration", Data = 20 },
   { Name = "df_reward", Data = 20 },
   { Name = "js_reward", Data = 15 },
   { Name = "ho_reward", Data = 25 },
   { Name = "nh_reward", Data = 20 },
   { Name = "pc_reward", Data = 25 },
   { Name = "cf_reward", Data = 30 },
   { Name = "piece_quick_bonus", Data = 10 },
   { Name = "piece_quick_time", Data = 5 },
   { Name = "item_quick_bonus", Data = 10 },
   { Name = "item_quick_time", Data = 2 },
   { Name = "round_quick_bonus", Data = 15 },
   { Name = "round_quick_time", Data = 4 },
   { Name = "money_bonus", Data = 50 },
   { Name = "rm_reward_heart_01", Data = 20 },
   { Name = "rm_reward_heart_02", Data = 35 },
   { Name = "rm_reward_heart_03", Data = 50 },
}
