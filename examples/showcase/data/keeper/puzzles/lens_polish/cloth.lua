-- The velvet cloth the lamp's lenses and the beach finds are laid out on, with the tray on the
-- right; the pair game deals its pictures onto it.
Layers = {
   { Name = "cloth_bg", Image = "puzzles/lens_polish/cloth_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
}
