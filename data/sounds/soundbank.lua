-- Sound bank: entries with the same Name form one group; playing the name picks one member.
SoundBank =
{
	{ Name = "click",  Filename = "sounds/sfx/click_a.wav", SoundBias = 0.8, PitchRand = 0.5 },
	{ Name = "click",  Filename = "sounds/sfx/click_b.wav", SoundBias = 0.8, PitchRand = 0.5 },
	{ Name = "pickup", Filename = "sounds/sfx/pickup.wav",  SoundBias = 1.0 },
	{ Name = "whoosh", Filename = "sounds/sfx/whoosh.wav",  SoundBias = 0.7, PitchRand = 2.0 },
	{ Name = "wind",   Filename = "sounds/sfx/wind.ogg",    SoundBias = 0.6 },
	{ Name = "beep",   Filename = "sounds/sfx/beep.wav" },
	-- The widget toolkit's own sounds: a released button, the pointer entering one, a key in a
	-- text box.
	{ Name = "button_press",     Filename = "sounds/sfx/button_press.wav", SoundBias = 0.8 },
	{ Name = "BUTTON_OVER",      Filename = "sounds/sfx/button_over.wav",  SoundBias = 0.6 },
	{ Name = "textbox_new_text", Filename = "sounds/sfx/key_tap.wav",      SoundBias = 0.5 },
	-- A game state being left.
	{ Name = "screen_transition", Filename = "sounds/sfx/whoosh.wav", SoundBias = 0.5, PitchRand = 1.0 },
}
