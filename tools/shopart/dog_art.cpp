/*
 * Paints a dog as separate body parts, works out how those parts move in three animations, and
 * writes both out as pictures and text sources. The part painters return canvases that Pictures
 * gathers under their file names; DogAnimations fills lists of poses from sine waves, and Build
 * turns a pose into one key per bone. WriteDog saves the pictures and prints the animations
 * through Sbp, while DrawDogFrame poses the same pictures on a canvas without reading a file.
 * Bones and pictures meet by file name alone, so an image name in Build has to match one in
 * Pictures.
 */
#include "dog_art.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "tool_args.h"
#include "ui_shapes.h"

namespace shopart {

namespace {

// Every picture stands upright with the bone's joint at its bottom centre: the game turns it
// about that point. Drawn at twice the size the game shows (the widget halves the dog).
const Color kFur = Mix(kHoney, kApricot, 0.35f);
const Color kFurDark = Mix(kCocoa, kApricot, 0.3f);
const Color kMuzzle = Mix(kCream, kButter, 0.3f);
constexpr float kDeg = 0.0174533f;

// Limbs on the far side take 30 percent plum, so they read as shaded next to the near limb of the
// same shape.
Color Far(const Color& c, bool far) { return far ? Mix(c, kPlum, 0.3f) : c; }

Canvas Body() {
    Canvas c(76, 112);
    // Distances are negative inside a shape. Where the two differ by k = 12 or more the smaller is
    // returned unchanged; closer than that they are blended and lowered, by 12 * 0.5 * 0.5 = 3
    // pixels where they are equal, which fills the crease between chest and rump.
    auto shape = [](float x, float y) {
        const float rump = Circle(x, y, 38, 80, 31), chest = Ellipse(x, y, 40, 40, 29, 36);
        const float k = 12.0f, h = std::clamp(0.5f + 0.5f * (chest - rump) / k, 0.0f, 1.0f);
        return chest * (1 - h) + rump * h - k * h * (1 - h);  // a smooth union
    };
    Draw(c, shape, kFur, 0, 0, 76, 112, 10, 0.3f);
    // The pale chest patch reaches x = 56 + 15 = 71, past the chest's edge at 69, so it is painted
    // inside the body's shape to be cut off there.
    Inside(
        c, shape, 0, 0, 76, 112,
        [](float x, float y, Color& col, float& a) {
            col = kMuzzle;
            a = Cover(Ellipse(x, y, 56, 36, 15, 26));
        },
        3.0f);
    c.BleedEdges();
    return c;
}

// `mouth`: 0 shut, 1 barking, 2 asleep.
Canvas Head(int mouth) {
    // The three heads share this size, and with it the joint at (52, 92), so swapping one for
    // another does not shift the skull. Parts painted later cover earlier ones.
    Canvas c(104, 92);
    // the far ear behind the skull
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 30, 36, 11, 20); },
        Mix(kFurDark, kPlum, 0.3f), 16, 14, 44, 58, 5, 0.2f);
    // collar with its tag
    Draw(
        c, [](float x, float y) { return RoundRect(x, y, 48, 82, 24, 6, 5); }, kTeal, 22, 74, 74,
        90, 3, 0.45f);
    Draw(
        c, [](float x, float y) { return Circle(x, y, 56, 86, 5); }, kBrass, 50, 80, 62, 92, 2,
        0.7f);
    // skull, then the jaw when it hangs open, then the muzzle
    Draw(
        c, [](float x, float y) { return Circle(x, y, 46, 48, 30); }, kFur, 14, 16, 78, 80, 10,
        0.35f);
    if (mouth == 1) {
        Draw(
            c, [](float x, float y) { return RoundRect(x, y, 76, 74, 20, 8, 7); }, kMuzzle, 54, 64,
            98, 84, 4, 0.3f);
        // The maximum with a negated distance cuts one shape out of another: the dark throat
        // starts at row 61 and loses its overlap with a block from row 67 down, which leaves a
        // strip above the jaw.
        Fill(
            c,
            [](float x, float y) {
                return std::max(RoundRect(x, y, 78, 68, 20, 7, 6),
                                -RoundRect(x, y, 76, 74, 19, 7, 6) - 0.0f);
            },
            Mix(kPlum, kRose, 0.25f), 1.0f, 56, 58, 100, 78);
        Draw(
            c, [](float x, float y) { return Ellipse(x, y, 80, 72, 10, 4); }, kCoral, 68, 66, 92,
            78, 2, 0.5f);
    }
    // Barking lifts the muzzle 4 pixels, its centre going from 60 to 56. The nose below rises by
    // the same 4, from 54 to 50, so change the two together.
    auto snout = [mouth](float x, float y) {
        return RoundRect(x, y, 76, mouth == 1 ? 56 : 60, 24, 14, 13);
    };
    Draw(c, snout, kMuzzle, 50, 40, 102, 76, 6, 0.35f);
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 52, 66, 12, 10); }, kMuzzle, 38, 54, 66, 78,
        5, 0.2f);
    const float ny = mouth == 1 ? 50 : 54;
    Draw(
        c, [=](float x, float y) { return Ellipse(x, y, 97, ny, 7, 6); }, Mix(kPlum, kCocoa, 0.2f),
        88, ny - 7, 104, ny + 7, 3, 0.7f);
    if (mouth != 1)
        Fill(
            c, [](float x, float y) { return ArcShape(x, y, 86, 62, 9, 0.4f, 2.2f, 1.1f); }, kPlum,
            0.8f, 74, 58, 98, 74);
    // eye and brow
    if (mouth == 2) {
        // With y running down, angles 0.3 to 2.8 cover the lower part of the circle, so the shut
        // lid curves downwards.
        Fill(
            c, [](float x, float y) { return ArcShape(x, y, 60, 38, 5.5f, 0.3f, 2.8f, 1.3f); },
            kPlum, 0.95f, 52, 34, 68, 46);
        Fill(
            c, [](float x, float y) { return Ellipse(x, y, 64, 50, 6, 3.5f); }, kRose, 0.35f, 56,
            45, 72, 55);
    } else {
        Fill(
            c, [](float x, float y) { return Ellipse(x, y, 60, 38, 5, 6); }, kPlum, 1.0f, 53, 31,
            67, 45);
        Fill(
            c, [](float x, float y) { return Circle(x, y, 62, 36, 1.8f); }, kWhite, 1.0f, 59, 33,
            65, 39);
        Fill(
            c, [](float x, float y) { return Segment(x, y, 54, 27, 64, 26, 1.4f); }, kFurDark, 0.8f,
            51, 23, 67, 30);
    }
    c.BleedEdges();
    return c;
}

// Painted standing up like the other parts although it hangs on the dog: the poses turn it about
// 160 degrees from the head, which brings its tip down.
Canvas Ear() {
    Canvas c(34, 56);
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 17, 29, 13, 25); }, kFurDark, 2, 2, 32, 56,
        6, 0.3f);
    Fill(
        c, [](float x, float y) { return Ellipse(x, y, 15, 32, 6, 16); },
        Mix(kFurDark, kRose, 0.3f), 0.6f, 8, 14, 22, 50);
    c.BleedEdges();
    return c;
}

// A front leg: the shoulder at the bottom, the paw (round, so it reads either way up) at the top.
Canvas Leg(bool far) {
    Canvas c(34, 96);
    // The half-width tapers along the leg: 14 at the shoulder (y = 88, t = 0), 11.5 halfway (y =
    // 53) and 9 at the paw (y = 18, t = 1). The second maximum cuts the shape to rows 16 to 92.
    Draw(
        c,
        [](float x, float y) {
            const float t = std::clamp((88 - y) / 70.0f, 0.0f, 1.0f);
            return std::max(std::fabs(x - 17) - (14 - 5 * t), std::max(y - 92, 16 - y));
        },
        Far(kFur, far), 1, 10, 33, 96, 5, 0.3f);
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 17, 15, 13, 11); }, Far(kMuzzle, far), 3, 3,
        31, 27, 5, 0.3f);
    for (float tx : {12.0f, 17.0f, 22.0f})
        Fill(
            c, [=](float x, float y) { return Segment(x, y, tx, 6, tx, 10, 0.7f); }, kPlum, 0.45f,
            tx - 2, 4, tx + 2, 12);
    c.BleedEdges();
    return c;
}

// A hind leg: the hip at the bottom inside the round thigh, the foot at the top.
Canvas Hind(bool far) {
    Canvas c(60, 74);
    // The shin goes first so that the thigh, painted last, covers its upper end and hides the
    // seam.
    Draw(
        c, [](float x, float y) { return Segment(x, y, 30, 44, 30, 16, 9); }, Far(kFur, far), 16, 4,
        44, 56, 5, 0.3f);
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 30, 13, 14, 10); }, Far(kMuzzle, far), 14, 2,
        46, 25, 5, 0.3f);
    Draw(
        c, [](float x, float y) { return Ellipse(x, y, 30, 50, 28, 24); }, Far(kFur, far), 1, 25,
        59, 74, 10, 0.3f);
    c.BleedEdges();
    return c;
}

Canvas Tail() {
    Canvas c(28, 66);
    // The centre line bends by the square of t, so the root stays straight at x = 14 and the tip
    // leans 5 pixels to the right, while the half-width shrinks from 7.5 to 4.
    auto tail = [](float x, float y) {
        const float t = std::clamp((62 - y) / 54.0f, 0.0f, 1.0f);
        const float cx = 14 + 5 * t * t;
        return std::max(std::fabs(x - cx) - (7.5f - 3.5f * t), std::max(y - 64, 6 - y));
    };
    Draw(c, tail, kFur, 2, 4, 26, 66, 4, 0.3f);
    Inside(
        c, tail, 2, 4, 26, 66,
        [](float, float y, Color& col, float& a) {
            col = kMuzzle;
            a = Smooth(22, 12, y);
        },
        1.0f);
    c.BleedEdges();
    return c;
}

// The file name is both the path under the data folder and the key by which DrawDogFrame finds a
// bone's canvas.
struct Picture {
    const char* file;
    Canvas canvas;
};

// The pictures with power-of-two sides, each still turning about its bottom centre.
std::vector<Picture> Pictures() {
    std::vector<Picture> p;
    p.push_back({"chars/dog_body.png", PadToPow2(Body(), true)});
    p.push_back({"chars/dog_head.png", PadToPow2(Head(0), true)});
    p.push_back({"chars/dog_head_open.png", PadToPow2(Head(1), true)});
    p.push_back({"chars/dog_head_sleep.png", PadToPow2(Head(2), true)});
    p.push_back({"chars/dog_ear.png", PadToPow2(Ear(), true)});
    p.push_back({"chars/dog_leg.png", PadToPow2(Leg(false), true)});
    p.push_back({"chars/dog_leg_b.png", PadToPow2(Leg(true), true)});
    p.push_back({"chars/dog_hind.png", PadToPow2(Hind(false), true)});
    p.push_back({"chars/dog_hind_b.png", PadToPow2(Hind(true), true)});
    p.push_back({"chars/dog_tail.png", PadToPow2(Tail(), true)});
    return p;
}

// A pose: the hip, the angles of body, head (both absolute), ear (from the head), tail, front
// legs and hind legs; the mouth open or not.
struct Pose {
    // Poses are written as plain value lists in this order, so moving a field silently changes
    // their meaning. Angles are in degrees, 0 up and positive to the left.
    float hx, hy, body, head, ear, tail, leg, leg_far, hind, hind_far;
    bool open;
};

// The point `len` along a bone that leaves (x, y) at angle `a`. With a = -30 and len = 70 it lies
// 35 to the right and 60.6 up; a negative length goes out behind the joint.
void Tip(float x, float y, float a, float len, float& ox, float& oy) {
    ox = x - std::sin(a * kDeg) * len;
    oy = y - std::cos(a * kDeg) * len;
}

// Turns poses into keys by hanging the parts on the hip: shoulder, neck and tail root follow from
// the body's angle, and the ear from the head's. A pose with its mouth open needs `bark`, since it
// hides the shut head and the open one exists only then.
DogAnimation Build(const std::string& name, const std::vector<Pose>& poses,
                   const std::string& head_image, bool bark) {
    struct Def {
        const char* bone;
        const char* image;
        int sort;
    };
    std::vector<Def> defs = {
        {"tail", "chars/dog_tail.png", 0},     {"hind_far", "chars/dog_hind_b.png", 1},
        {"leg_far", "chars/dog_leg_b.png", 2}, {"body", "chars/dog_body.png", 3},
        {"hind", "chars/dog_hind.png", 4},     {"leg", "chars/dog_leg.png", 5},
        {"head", head_image.c_str(), 6},       {"ear", "chars/dog_ear.png", 8}};
    if (bark) defs.push_back({"head_open", "chars/dog_head_open.png", 7});
    DogAnimation anim{name, {}};
    for (const Def& d : defs) anim.bones.push_back({d.bone, d.image, d.sort, {}});
    for (const Pose& p : poses) {
        float sx, sy, nx, ny, tx, ty;
        // Sitting, with the hip at (-28, -36) and the body at -30, this puts the shoulder at (7,
        // -96.6), the neck at (19, -117.4) and the tail root at (-32, -29.1).
        Tip(p.hx, p.hy, p.body, 70, sx, sy);
        Tip(p.hx, p.hy, p.body, 94, nx, ny);
        Tip(p.hx, p.hy, p.body, -8, tx, ty);
        // the ear hangs from the head's crown: (-16, -66) from the neck in the head's frame
        const float c = std::cos(p.head * kDeg), s = std::sin(p.head * kDeg);
        const float ex = nx + c * -16 + s * -66, ey = ny - s * -16 + c * -66;
        // Needs an entry for each bone name in `defs`: the lookup below would make a missing one a
        // zeroed key, which is hidden. The open head's entry is simply left unread when there is
        // no such bone.
        std::map<std::string, DogKey> key = {
            {"tail", {tx, ty, p.tail, true}},
            {"hind_far", {p.hx - 8, p.hy - 4, p.hind_far, true}},
            {"leg_far", {sx - 9, sy + 2, p.leg_far, true}},
            {"body", {p.hx, p.hy, p.body, true}},
            {"hind", {p.hx + 6, p.hy, p.hind, true}},
            {"leg", {sx, sy, p.leg, true}},
            {"head", {nx, ny, p.head, !p.open}},
            {"head_open", {nx, ny, p.head, p.open}},
            {"ear", {ex, ey, p.head + p.ear, true}},
        };
        for (DogBone& b : anim.bones) b.frames.push_back(key[b.name]);
    }
    return anim;
}

std::string Sbp(const DogAnimation& a, const std::string& what) {
    std::string s = "-- The hint dog (drawn by tools/shopart): " + what +
                    "\n-- One frame per pose, 30 a second; Pos is the bone's joint in pixels from "
                    "the feet.\nAnimationData = {\n";
    char line[200];
    for (const DogBone& b : a.bones) {
        std::snprintf(
            line, sizeof line,
            "   { Name = \"%s\", DefaultImg = \"%s\", Height = 64, DefaultsortL = %d, Frames = {\n",
            b.name.c_str(), b.image.c_str(), b.sort);
        s += line;
        for (const DogKey& k : b.frames) {
            // Visible is written for hidden frames alone; a shown frame leaves it out.
            std::snprintf(line, sizeof line, "      { Pos = { %.2f, %.2f }, Rot = %.2f%s },\n", k.x,
                          k.y, k.rot, k.visible ? "" : ", Visible = false");
            s += line;
        }
        s += "   } },\n";
    }
    return s + "}\n";
}

}  // namespace

// WriteDog pairs these with its descriptions by position, so the order here matters.
std::vector<DogAnimation> DogAnimations() {
    std::vector<DogAnimation> out;
    constexpr float kTau = 6.2832f;
    {
        // Sitting up, wagging, the head tilting: a hint is ready. Two seconds.
        std::vector<Pose> poses;
        // Dividing by the frame count leaves out t = 1, which would repeat frame 0. The sines run
        // whole cycles over the loop, so it closes without a jump; the tail's four make two beats
        // a second.
        for (int n = 0; n < 60; ++n) {
            const float t = float(n) / 60.0f;
            poses.push_back({-28, -36, -30 + 0.8f * std::sin(t * kTau * 2),
                             -6 + 6 * std::sin(t * kTau), 160 + 8 * std::sin(t * kTau * 2 + 1),
                             84 + 24 * std::sin(t * kTau * 4), 184, 181, -125, -120, false});
        }
        out.push_back(Build("dog_active_idle", poses, "chars/dog_head.png", false));
    }
    {
        // Asleep, breathing slowly: no hint yet. Three seconds.
        std::vector<Pose> poses;
        for (int n = 0; n < 90; ++n) {
            const float t = float(n) / 90.0f, b = std::sin(t * kTau);
            poses.push_back({-54, -38, -94 + 1.2f * b, -34 + 1.5f * b, 172 + 2 * b,
                             98 + 3 * std::sin(t * kTau + 2), -102, -100, -96, -92, false});
        }
        out.push_back(Build("dog_inactive_idle", poses, "chars/dog_head_sleep.png", false));
    }
    {
        // One bark: the head goes up, the mouth opens and shuts, the tail beats. 0.73 seconds.
        std::vector<Pose> poses;
        // Played once, so t does reach 1 at n = 21. The lift peaks between frames 7 and 8 and is
        // back to nothing at frame 15, and the mouth is open for frames 4 to 13.
        for (int n = 0; n < 22; ++n) {
            const float t = float(n) / 21.0f, lift = std::sin(std::min(t * 1.4f, 1.0f) * 3.1416f);
            poses.push_back({-28, -36 - 3 * lift, -30 + 4 * lift, -6 + 20 * lift, 160 - 20 * lift,
                             84 + 28 * std::sin(t * kTau * 3), 184, 181, -125, -120,
                             n >= 4 && n <= 13});
        }
        out.push_back(Build("dog_active_bark", poses, "chars/dog_head.png", true));
    }
    return out;
}

bool WriteDog(const std::string& data) {
    bool ok =
        tool::MakeFolder("shopart", data + "/chars") && tool::MakeFolder("shopart", data + "/anim");
    // Save stands before `&& ok` so that one failure does not stop the remaining pictures from
    // being written.
    for (const Picture& p : Pictures())
        ok = p.canvas.Save(data + "/" + p.file) && ok;  // sides of powers of two
    // Indexed in step with DogAnimations; another animation needs its text here at the same place.
    const char* what[3] = {"sitting up and wagging, a hint is ready.",
                           "asleep, the hint grows back.", "one bark."};
    const std::vector<DogAnimation> anims = DogAnimations();
    for (size_t i = 0; i < anims.size(); ++i) {
        const std::string path = data + "/anim/" + anims[i].name + ".sbp";
        std::ofstream out(path, std::ios::binary);
        out << Sbp(anims[i], what[i]);
        // Closing flushes the buffer, so the test after it also catches a write that fails late,
        // such as on a full disk.
        out.close();
        if (!out) {
            std::fprintf(stderr, "shopart: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

void DrawDogFrame(Canvas& c, const DogAnimation& a, int frame, float x, float y, float scale) {
    // Painted on the first call and kept, since painting the whole set for each frame would be
    // wasteful.
    static const std::vector<Picture> pictures = Pictures();
    std::vector<const DogBone*> order;
    for (const DogBone& b : a.bones) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const DogBone* l, const DogBone* r) { return l->sort < r->sort; });
    for (const DogBone* b : order) {
        // Frame numbers wrap: frame 61 of a 60-frame loop shows frame 1. The bone needs at least
        // one frame, and the number must not be negative.
        const DogKey& k = b->frames[size_t(frame) % b->frames.size()];
        if (!k.visible) continue;
        const Canvas* img = nullptr;
        for (const Picture& p : pictures)
            if (b->image == p.file) img = &p.canvas;
        if (!img) continue;
        // the picture turned about its bottom centre by the bone's angle and put on the joint
        const std::vector<uint8_t> px = img->Bytes();
        const float w = float(img->Width()), h = float(img->Height());
        const float co = std::cos(k.rot * kDeg), si = std::sin(k.rot * kDeg);
        // The picture's diagonal is at least as long as the way from the joint to its farthest
        // corner, so a square of this reach holds the picture at any angle.
        const float jx = x + k.x * scale, jy = y + k.y * scale, reach = std::hypot(w, h) * scale;
        for (int py = int(jy - reach); py <= int(jy + reach); ++py)
            for (int qx = int(jx - reach); qx <= int(jx + reach); ++qx) {
                const float dx = (float(qx) + 0.5f - jx) / scale,
                            dy = (float(py) + 0.5f - jy) / scale;
                // Turns the target pixel back into the picture, which leaves no holes as pushing
                // source pixels forward would. At 90 degrees a point 10 to the left of the joint
                // reads the middle column, 10 rows above the bottom.
                const float ix = co * dx - si * dy + w * 0.5f, iy = si * dx + co * dy + h;
                if (ix < 0 || iy < 0 || ix >= w || iy >= h) continue;
                const uint8_t* p = &px[(size_t(iy) * size_t(img->Width()) + size_t(ix)) * 4];
                if (p[3])
                    c.Over(qx, py, Color{float(p[0]), float(p[1]), float(p[2])},
                           float(p[3]) / 255.0f);
            }
    }
}

}  // namespace shopart
