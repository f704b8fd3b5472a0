-- Popup animations: a popup opening plays one of StartAnimations, a popup closing one of
-- EndAnimations, picked at random. Each is a list of steps played one after the other; a step
-- moves the popup's panel From -> To (screen units, the panel's top-left corner) in Duration
-- seconds. Pos, From and To default to where the previous step ended.
StartAnimations = { "DropIn", "SlideIn" }
EndAnimations = { "RiseOut", "SlideOut" }

-- Falls from above the screen, overshoots a little and settles.
DropIn = {
   { From = { 0, -1 }, To = { 0, 0.03 }, Duration = 0.3 },
   { To = { 0, 0 }, Duration = 0.08 },
}

-- Slides in from the left with a small overshoot.
SlideIn = {
   { From = { -1, 0 }, To = { 0.02, 0 }, Duration = 0.3 },
   { To = { 0, 0 }, Duration = 0.08 },
}

-- Dips a little, then rises off the top.
RiseOut = {
   { From = { 0, 0 }, To = { 0, 0.02 }, Duration = 0.08 },
   { To = { 0, -1 }, Duration = 0.25 },
}

-- Slides off to the right.
SlideOut = {
   { From = { 0, 0 }, To = { 1, 0 }, Duration = 0.25 },
}
