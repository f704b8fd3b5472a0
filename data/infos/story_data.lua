-- The short stories told in a popup inside the shop and the minigames. A story is a chain of
-- pages: it is found by its first page's Name ("shop_intro_001", "<Data>_Intro" before a
-- minigame, "<Data>_Outro" after it, or a minigame's OutroCutscene) and NextText names the
-- page that follows. Each story is shown once per player: the first page's position in this
-- table (from 0) is its seen-flag, so new pages go at the end.
-- Text and Header are localisation keys; Portrait and PortraitBG are images; EndScript is Lua
-- run once the last page is closed.
STORY_DATA = {
   -- The harbour master welcomes the new owner into the shop.
   { Name = "shop_intro_001", Header = "STORY_RIDAD", Text = "SHOP_INTRO_001_TXT",
     Portrait = "story_ridad_001", NextText = "shop_intro_002", Sound = "popup_open" },
   { Name = "shop_intro_002", Header = "STORY_RIDAD", Text = "SHOP_INTRO_002_TXT",
     Portrait = "story_shop_001", NextText = "shop_intro_003" },
   { Name = "shop_intro_003", Header = "STORY_RIDAD", Text = "SHOP_INTRO_003_TXT",
     Portrait = "story_map_001" },
   -- Before and after the first minigame at the bakery.
   { Name = "df_bakery_1_Intro", Header = "STORY_BAKER", Text = "DF_BAKERY_INTRO_TXT",
     Portrait = "story_baker_001", PortraitBG = "ui_rosebg_001" },
   { Name = "df_bakery_1_Outro", Header = "STORY_BAKER", Text = "DF_BAKERY_OUTRO_TXT",
     Portrait = "story_baker_001", PortraitBG = "ui_rosebg_001" },
   -- The market's first visit.
   { Name = "market_rm_Intro", Header = "STORY_RIDAD", Text = "MARKET_INTRO_TXT",
     Portrait = "story_ridad_001" },
}
