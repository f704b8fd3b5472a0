-- The start-up splash: the studio's page, then the intro clip (dawn over the harbour) with its
-- chime. A key or a mouse button skips a page. The clip is drawn by tools/avigen
-- (avigen distro/intro.avi --scene harbour --codec mjpeg --size 320x240 --frames 64 --fps 20
-- --quality 7), the page by tools/demoart (demoart --menu data/ui_img data/distro). Clips are
-- read from the disk beside the program, never from the archive.
Pages =
{
   { Image = "distro/studio.jpg", StayTime = 1.6, FadeIn = 0.6, FadeOut = 0.5 },
   { Video = "distro/intro.avi", Sound = "sounds/intro_chime.ogg", FadeIn = 0.4, FadeOut = 0.6 },
}
