-- Pip's skeleton, shared by the animation scripts of this folder (they run it with dofile).
-- A pose gives the hip, the torso and head angles and two angles per limb (upper part, then
-- the lower part relative to it); Pose turns it into each bone's joint and angle, and Build
-- into the AnimationData table of the .sbp format. Pixels, y down; angles in degrees,
-- 0 up, 90 left, 180 down.
Rig = {}

local rad = math.pi / 180

-- The far end of a bone of length `len` from (x, y) at angle `a`.
local function Tip(x, y, a, len)
   return x - math.sin(a * rad) * len, y - math.cos(a * rad) * len
end

-- Name, picture, length, draw order (back to front).
Rig.Bones = {
   { "arm_back_low", "chars/pip_arm_low_b.png", 30, 0 },
   { "arm_back_up", "chars/pip_arm_up_b.png", 28, 1 },
   { "leg_back_low", "chars/pip_leg_low_b.png", 30, 2 },
   { "leg_back_up", "chars/pip_leg_up_b.png", 30, 3 },
   { "torso", "chars/pip_torso.png", 56, 4 },
   { "leg_front_low", "chars/pip_leg_low.png", 30, 5 },
   { "leg_front_up", "chars/pip_leg_up.png", 30, 6 },
   { "head", "chars/pip_head.png", 50, 7 },
   { "arm_front_up", "chars/pip_arm_up.png", 28, 8 },
   { "arm_front_low", "chars/pip_arm_low.png", 30, 9 },
}

-- p = { hip = {x, y}, torso = a, head = a, arm_back = {up, low}, arm_front = {up, low},
--       leg_back = {up, low}, leg_front = {up, low} }
function Rig.Pose(p)
   local f = {}
   local hx, hy = p.hip[1], p.hip[2]
   f.torso = { hx, hy, p.torso }
   local nx, ny = Tip(hx, hy, p.torso, 54)
   f.head = { nx, ny, p.torso + p.head }
   local sx, sy = Tip(hx, hy, p.torso, 46)
   for _, side in ipairs({ "back", "front" }) do
      local arm, leg = p["arm_" .. side], p["leg_" .. side]
      f["arm_" .. side .. "_up"] = { sx, sy, arm[1] }
      local ex, ey = Tip(sx, sy, arm[1], 26)
      f["arm_" .. side .. "_low"] = { ex, ey, arm[1] + arm[2] }
      f["leg_" .. side .. "_up"] = { hx, hy, leg[1] }
      local kx, ky = Tip(hx, hy, leg[1], 30)
      f["leg_" .. side .. "_low"] = { kx, ky, leg[1] + leg[2] }
   end
   return f
end

-- AnimationData from a list of poses (one per frame, 30 frames a second).
function Rig.Build(poses)
   local data = {}
   for i, b in ipairs(Rig.Bones) do
      local bone = { Name = b[1], DefaultImg = b[2], Height = b[3], DefaultsortL = b[4], Frames = {} }
      for n, pose in ipairs(poses) do
         local k = Rig.Pose(pose)[b[1]]
         bone.Frames[n] = { Pos = { k[1], k[2] }, Rot = k[3] }
      end
      data[i] = bone
   end
   return data
end
