-- Named pieces of music: File is streamed (ogg, mp3, wav) or played as a tracker module.
AudioSegments =
{
	{ Name = "menu",   File = "sounds/theme_main.ogg", Bias = 0.8 },
	{ Name = "puzzle", File = "sounds/music/tune.mod", Bias = 1.0, Order = 0, Row = 0 },
	{ Name = "win",    File = "sounds/sting_win.ogg",  Bias = 1.0 },
}
