-- The developer console: its layout, and the functions typed commands and key bindings call.
Console =
{
   TextHeight = 0.35,
   PromptPos = 0.4,
   BackgroundHeight = 0.45,
}

-- Ends the game at once (the save store is written first).
function QuitGame()
   HardQuitGame()
end

-- Called once at start-up; the game's scripts load here as they are written.
function ReloadGame()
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
