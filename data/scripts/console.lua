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
