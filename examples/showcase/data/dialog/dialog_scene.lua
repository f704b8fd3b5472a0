-- The dialog scenes. Texts are keys of the language files. An option plays the scene it names,
-- "_end" ends the dialog, anything else goes to the dialog's owner (the stage, which waves
-- goodbye on WAVE_GOODBYE).
DialogScene = {
   {
      Name = "harbour_hello",
      TextBubble = "DLG_HARBOUR_HELLO",
      Slot1 = "mira", Animation1 = "talk",
      Slot2 = "tobin", Animation2 = "idle",
      OptionText1 = "DLG_OPT_CATCH", OptionAction1 = "harbour_catch",
      OptionText2 = "DLG_OPT_NOT_TODAY", OptionAction2 = "_end",
   },
   {
      Name = "harbour_catch",
      TextBubble = "DLG_HARBOUR_CATCH",
      Slot1 = "mira", Animation1 = "idle",
      Slot2 = "tobin", Animation2 = "talk",
      OptionText1 = "DLG_OPT_TAKE_ALL", OptionAction1 = "harbour_deal",
      OptionText2 = "DLG_OPT_TOMORROW", OptionAction2 = "_end",
   },
   {
      Name = "harbour_deal",
      TextBubble = "DLG_HARBOUR_DEAL",
      Slot1 = "mira", Animation1 = "talk",
      Slot2 = "tobin", Animation2 = "idle",
      OptionText1 = "DLG_OPT_SEE_YOU", OptionAction1 = "WAVE_GOODBYE",
   },
   -- In the keeper's cellar: Mira and Tobin find the crab; when they have talked, the tale of
   -- the storm night is told (the room's CRAB_TALE).
   {
      Name = "cellar_crab",
      TextBubble = "DLG_CRAB_HELLO",
      Slot1 = "mira", Animation1 = "talk",
      Slot2 = "tobin", Animation2 = "idle",
      OptionText1 = "DLG_OPT_CRAB_HOW", OptionAction1 = "cellar_crab_tide",
      OptionText2 = "DLG_OPT_CRAB_LEAVE", OptionAction2 = "_end",
   },
   {
      Name = "cellar_crab_tide",
      TextBubble = "DLG_CRAB_TIDE",
      Slot1 = "mira", Animation1 = "idle",
      Slot2 = "tobin", Animation2 = "talk",
      OptionText1 = "DLG_OPT_CRAB_TELL", OptionAction1 = "_end",
   },
}
