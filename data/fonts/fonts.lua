-- Fonts by language: a bitmap font baked from DejaVu Sans, and system fonts.
FONTS =
{
   default =
   {
      { Name = "SmallFont", Bitmap = "fonts/small.lua" },
      { Name = "TextFont", Face = "DejaVu Sans", Height = 20, Weight = 500 },
      { Name = "TitleFont", Face = "DejaVu Sans", Height = 28, Weight = 700, Border = true,
        HasDropShadow = true, Color = { 1.0, 0.9, 0.6, 1.0 } },
      -- The menu buttons and the ribbons' words.
      { Name = "MenuFont", Face = "DejaVu Sans", Height = 25, Weight = 700 },
      { Name = "TagFont", Face = "DejaVu Sans", Height = 19, Weight = 700 },
      -- The names in a search list: two columns of three in the bar.
      { Name = "ListFont", Face = "DejaVu Sans", Height = 17, Weight = 500 },
      -- Room messages and hover texts: shadowed so they read over any floor.
      { Name = "MessageFont", Face = "DejaVu Sans", Height = 20, Weight = 600, HasDropShadow = true },
   },
   english = { MapTo = "default" },
   german = { MapTo = "default" },
}
