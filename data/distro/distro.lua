-- The start-up splash: the studio's page (shown at once, the window's first picture), then the intro clip (dawn over the harbour) with its
-- chime. A key or a mouse button skips a page. The clip is drawn by tools/avigen at the size it
-- is shown, the whole 1024 x 768 screen (avigen video/intro.avi --look dawn --codec mjpeg
-- --size 1024x768 --frames 64 --fps 20 --quality 6), the page by tools/demoart (demoart --menu
-- data). Clips are read from the disk beside the program, never from the archive.
Pages =
{
   { Image = "distro/studio.jpg", StayTime = 1.6, FadeIn = 0, FadeOut = 0.5 },
   { Video = "video/intro.avi", Sound = "sounds/intro_chime.ogg", FadeIn = 0.4, FadeOut = 0.6 },
}
