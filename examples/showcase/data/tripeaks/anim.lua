-- The card flights of the tri-peaks games: seconds of flight, seconds of delay per card in a row
-- of flights, whole turns on the way, and whether a card waiting for its turn is drawn.
Anim = {
   { Name = "deal", Duration = 0.35, Delay = 0.03, RotateC = 0, RenderDelay = false },
   { Name = "deal_stack", Duration = 0.3, Delay = 0.03, RotateC = 0, RenderDelay = false },
   { Name = "slide", Duration = 0.25, Delay = 0, RotateC = 1, RenderDelay = false },
}
