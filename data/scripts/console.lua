-- The developer console: its layout, and the functions typed commands and key bindings call.
Console =
{
   TextHeight = 0.35,
   PromptPos = 0.4,
   BackgroundHeight = 0.45,
}

-- Esc runs this in every screen, beside the screen's own Esc: a main menu quits (the save store
-- is written first), or a game that shows no screen yet; anywhere else it does nothing. While
-- the game's menu shows a popup, its Esc closes the popup and the game goes on.
function QuitGame()
   local state = GetCurrentState()
   local menu = state == "menu" and GetStateMenu()
   if menu and menu:IsShowingPopup() then
      return
   end
   -- "unknown": no screen shows yet (or the data has none)
   if state == "unknown" or state == "menu" or state == "MainMenu" then
      HardQuitGame()
   end
end

-- Leaves the current screen for another through a fade.
function GoToState(name)
   SetTransitionEffect("fade", name, "")
end

-- The build's version, shown on the menu (widget BuildVersion) when the menu has one.
BuildVersion = ""
function SetBuildVersion(version)
   BuildVersion = version or ""
   local menu = GetUIMan():GetPanel("OXR_Menu")
   local label = menu and menu:GetWidgetByName("BuildVersion")
   if label then
      label:SetText(BuildVersion)
   end
end

-- The new player popup opens: the name field starts empty, ready for typing.
function OnEnterCreateProfile()
   local popup = GetUIMan():GetPanel("CreateProfile")
   local field = popup and popup:GetWidgetByName("NameField")
   if field then
      field:SetText("")
   end
end

-- The language popup opens, or a language was chosen: the button of the language in use is
-- tinted. Every button stays live, so any language can be chosen at any time.
function SetupLanguagePanel()
   local panel = GetUIMan():GetPanel("Language")
   if not panel then
      return
   end
   local rms = GetRMS()
   local current = rms and rms:GetLanguage() or ""
   for name, button in pairs({ english = "LangEnglish", german = "LangGerman" }) do
      local widget = panel:GetWidgetByName(button)
      if widget then
         widget:SetIsActive(true)
         if name == current then
            widget:SetColor(0.72, 0.88, 0.84, 1)
         else
            widget:SetColor(1, 1, 1, 1)
         end
      end
   end
end

-- A row of the menu's list of players was clicked (1 is the first row, the first profile).
function SelectProfileFromUI(row)
   local menu = GetStateMenu()
   if menu then
      menu:ChooseProfile(row - 1)
   end
end

-- Called once the game is set up: the screens take the saved language.
function SelectCurrentLanguage()
   local rms = GetRMS()
   local name = rms and rms:GetLanguage() or ""
   if name ~= "" then
      SetLocale(name)
   end
end

-- Called at start-up (the engine, then the game's key set-up) and whenever the scripts are to be
-- read again; the game's scripts load here as they are written. ReloadCount says how often.
ReloadCount = 0
function ReloadGame()
   ReloadCount = ReloadCount + 1
end

-- Screenshots of the next frame into the save folder (F3 full size, F4 half size: the game binds
-- the keys). Each name is new: the date and time and a count.
local shots = 0
local function ScreenshotName()
   shots = shots + 1
   return string.format("veltrassa_%s_%02d", os.date("%Y%m%d_%H%M%S"), shots)
end

function CaptureAutoScreenshot()
   TakeScreenshot(ScreenshotName(), false)
end

function CaptureMiniScreenshot()
   TakeScreenshot(ScreenshotName(), true)
end
