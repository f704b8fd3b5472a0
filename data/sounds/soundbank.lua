-- Sound bank: entries with the same Name form one group; playing the name picks one member.
SoundBank =
{
	{ Name = "click",  Filename = "sounds/sfx/click_a.wav", SoundBias = 0.8, PitchRand = 0.5 },
	{ Name = "click",  Filename = "sounds/sfx/click_b.wav", SoundBias = 0.8, PitchRand = 0.5 },
	{ Name = "pickup", Filename = "sounds/sfx/pickup.wav",  SoundBias = 1.0 },
	{ Name = "whoosh", Filename = "sounds/sfx/whoosh.wav",  SoundBias = 0.7, PitchRand = 2.0 },
	{ Name = "wind",   Filename = "sounds/sfx/wind.ogg",    SoundBias = 0.6 },
	{ Name = "beep",   Filename = "sounds/sfx/beep.wav" },
	-- Played by the UI: a button click, and a state being left.
	{ Name = "button_press",      Filename = "sounds/sfx/click_a.wav", SoundBias = 0.7, PitchRand = 0.5 },
	{ Name = "button_press",      Filename = "sounds/sfx/click_b.wav", SoundBias = 0.7, PitchRand = 0.5 },
	{ Name = "screen_transition", Filename = "sounds/sfx/whoosh.wav",  SoundBias = 0.5, PitchRand = 1.0 },
}
