-- The settings the game's scripts share: choosing the display language (the language popup's
-- buttons) and the in-game panel.

-- Loads the language's texts, keeps it in the save store, switches the localised images and
-- marks the language in the popup. A language that cannot be loaded changes nothing (LoadLanguage
-- logs it and tells the player).
function ChooseLanguage(name)
   if not LoadLanguage(name) then
      return
   end
   local rms = GetRMS()
   if rms then
      rms:SetLanguage(name)
   end
   SetLocale(name)
   SetupLanguagePanel()
end


-- The in-game panel (the menu button over the play screens), shown and hidden by the states.
function ShowGameUI(on)
   local panel = GetUIMan():GetPanel("GameUI")
   if panel then
      panel:SetIsVisible(on)
      panel:SetIsActive(on)
   end
end
