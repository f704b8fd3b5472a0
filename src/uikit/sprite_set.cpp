/*
 * Turns sprite tables written in Lua into named entries and works out which part of an image an
 * animation shows at a given time. Load runs the script, counts the images due now for the
 * progress display, then passes each row through LoadEntry to Add. Under lazy loading an unforced
 * entry starts without an image and gets it from FindAndLoad. The entry holds no clock: callers
 * keep their own, move it with Advance and pass it to GetFrameUV, so many users can share one
 * entry.
 */
#include "uikit/sprite_set.h"

#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/hash.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/res_man.h"
#include "core/script_rows.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/image.h"
#include "uikit/ui_context.h"

namespace ui {

namespace {

// INT_MIN has no positive counterpart and negating it would overflow, so it becomes INT_MAX. As a
// frame count that is still far above kMaxFrames, so LoadEntry refuses it.
int Magnitude(int v) { return v == INT_MIN ? INT_MAX : v < 0 ? -v : v; }

}  // namespace

// ---- SpriteInstance ----------------------------------------------------------------------------

SpriteInstance::SpriteInstance(const std::string& name, const std::string& imageFile,
                               int frameCount, int framesPerSecond, uint32_t flags, int clipX,
                               int clipY, int fileIndex)
    : name_(name),
      image_file_(imageFile),
      frame_count_(frameCount),
      frames_per_second_(framesPerSecond),
      clip_x_(clipX),
      clip_y_(clipY),
      flags_(flags),
      file_index_(fileIndex) {}

SpriteInstance::~SpriteInstance() {
    // A forced sprite kept its texture loaded; without the entry nothing holds it any more, and
    // a texture kept past the renderer's shut-down would outlive its device.
    if (HasFlag(FLAG_FORCE) && image_ && image_->GetSurface())
        image_->GetSurface()->keepLoaded = false;
}

bool SpriteInstance::LoadImage() {
    if (image_ || HasFlag(FLAG_FAILED)) return true;
    Graphics* g = Graphics::GetInstance();
    if (!g) return true;  // nothing tried without a renderer
    image_.reset(g->LoadImage(image_file_));
    if (!image_) {
        flags_ |= FLAG_FAILED;
        return true;
    }
    const float w = float(image_->GetWidth()), h = float(image_->GetHeight());
    uv0_ = math::Vec2(0.0f, 0.0f);
    // The margin comes off the whole sheet before it is divided into frames. An image 256 wide
    // with a clip of 6 ends at u = 250 / 256, about 0.977, and the frames share that width. A zero
    // size falls back to 1 instead of dividing by it.
    uv1_ = math::Vec2(w > 0 ? (w - float(clip_x_)) / w : 1.0f,
                      h > 0 ? (h - float(clip_y_)) / h : 1.0f);
    // A flip is stored as reversed corners, after clipping, so the later frame arithmetic needs no
    // case for it. The spans may therefore be negative, which GetFrameSize has to undo.
    if (HasFlag(FLAG_FLIP_U)) std::swap(uv0_.x, uv1_.x);
    if (HasFlag(FLAG_FLIP_V)) std::swap(uv0_.y, uv1_.y);
    return true;
}

void SpriteInstance::ReleaseTexture() {
    if (!image_ || HasFlag(FLAG_FORCE)) return;
    // The name is read from the image, so the unload has to come before the reset.
    res::ResMan::GetInstance().Unload(image_->GetName());
    image_.reset();
}

void SpriteInstance::ResetLocalized() {
    if (HasFlag(FLAG_LOCALIZED)) image_.reset();
}

float SpriteInstance::GetDuration() const {
    return float(frame_count_) / float(frames_per_second_);
}

bool SpriteInstance::Advance(int& cycles, float& clock, float dt, bool looping) const {
    // Four frames at 10 per second last 0.4 s. A looping clock at 0.35 moved by 0.1 passes the
    // end, returns to 0 and answers false. Without looping it is held at 0.4, and later calls
    // leave at the first test below, so the end is counted once.
    const float duration = (1.0f / float(frames_per_second_)) * float(frame_count_);
    if (looping) {
        clock += dt;
        if (clock < duration) return true;
        clock = 0.0f;
        ++cycles;
        return false;
    }
    if (clock >= duration) return true;
    clock += dt;
    if (clock < duration) return true;
    clock = duration;
    ++cycles;
    return frame_count_ <= 1;
}

int SpriteInstance::GetFrameIndex(float t) const {
    if (frame_count_ <= 1) return 0;
    // Truncated to int, then taken as unsigned: a negative time counts back from the end.
    const float ft = float(frames_per_second_) * t;
    // Converting a float outside the range of int is undefined, so such values give frame 0. NaN
    // fails both comparisons and ends there too. The limits are the outermost floats that lie
    // inside the range. In the usual case, 10 frames per second at t = 0.75 gives 7.5, cut to 7,
    // which is frame 3 of 4.
    const int whole = ft > -2147483520.0f && ft < 2147483520.0f ? int(ft) : 0;
    return int(uint32_t(whole) % uint32_t(frame_count_));
}

void SpriteInstance::GetFrameUV(float t, math::Vec2& uv0, math::Vec2& uv1) const {
    if (!image_) return;
    if (frame_count_ <= 1) {
        uv0 = uv0_;
        uv1 = uv1_;
        return;
    }
    const float n = float(frame_count_);
    const float f = float(GetFrameIndex(t));
    const float L = uv0_.x, T = uv0_.y, R = uv1_.x, B = uv1_.y;
    if (HasFlag(FLAG_VERTICAL)) {
        uv0 = math::Vec2(L, T + (f / n) * (B - T));
        uv1 = math::Vec2(R, T + ((f + 1) / n) * (B - T));
    } else {
        // Frame 2 of 4 on a full, unflipped sheet covers u from 0.5 to 0.75. With FlipU, L is 1
        // and R is 0, so frame 0 runs from 1 to 0.75: the rightmost cell, mirrored.
        uv0 = math::Vec2(L + (f / n) * (R - L), T);
        uv1 = math::Vec2(L + ((f + 1) / n) * (R - L), B);
    }
}

void SpriteInstance::GetFrameSize(math::Vec2& out) const {
    if (!image_) return;
    const float n = float(frame_count_ > 1 ? frame_count_ : 1);
    const float w = float(image_->GetWidth()), h = float(image_->GetHeight());
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    // The UV span times the image size is the number of pixels left after clipping. Dividing by
    // the frame count along the stacking axis, and by the screen size, gives one frame as a
    // fraction of the screen. A full 256 x 64 sheet of 4 frames side by side gives 64 / W by 64 /
    // H.
    const float du = uv1_.x - uv0_.x, dv = uv1_.y - uv0_.y;
    if (HasFlag(FLAG_VERTICAL))
        out = math::Vec2(du * w / W, dv * h / (n * H));
    else
        out = math::Vec2(du * w / (n * W), dv * h / H);
    out.x = std::fabs(out.x);
    out.y = std::fabs(out.y);
}

// ---- SpriteSet ---------------------------------------------------------------------------------

SpriteSet* SpriteSet::GetInstance() {
    static SpriteSet instance;
    return &instance;
}

SpriteSet::SpriteSet() : num::OwningNamedSet<SpriteInstance>(true) {}

SpriteSet::~SpriteSet() { DeleteAll(); }

void SpriteSet::DeleteAll() {
    // Qualified because this method hides the base one of the same name; a plain call would
    // recurse.
    num::OwningNamedSet<SpriteInstance>::DeleteAll();
    files_.clear();
}

void SpriteSet::ResetLocalized() {
    ForEach([](SpriteInstance* s, void*) { s->ResetLocalized(); }, nullptr);
}

SpriteInstance* SpriteSet::Add(const std::string& name, const std::string& imageFile, int spriteC,
                               int frameTime, bool flipU, bool flipV, int clipX, int clipY,
                               bool force, int fileIndex) {
    if (Find(name)) return nullptr;
    uint32_t flags = 0;
    if (force) flags |= SpriteInstance::FLAG_FORCE;
    if (flipU) flags |= SpriteInstance::FLAG_FLIP_U;
    if (flipV) flags |= SpriteInstance::FLAG_FLIP_V;
    // The sign survives only as this flag. A count of -4 is stored as 4 with FLAG_VERTICAL, so the
    // frame arithmetic works with positive counts.
    if (spriteC < 0) flags |= SpriteInstance::FLAG_VERTICAL;
    auto entry = std::make_unique<SpriteInstance>(
        name, imageFile, Magnitude(spriteC), Magnitude(frameTime), flags, clipX, clipY, fileIndex);
    if (!lazy_ || force) {
        entry->LoadImage();
        // LoadImage answers true even on failure, so the image itself is tested. The entry is not
        // filed yet: returning here destroys it and leaves the name free. Without a renderer this
        // path is taken as well.
        if (!entry->GetImage()) return nullptr;
    }
    // Taken before the move below, which leaves the unique_ptr empty.
    SpriteInstance* added = entry.get();
    num::OwningNamedSet<SpriteInstance>::Add(name, std::move(entry));
    return added;
}

SpriteInstance* SpriteSet::FindAndLoad(const std::string& name) {
    SpriteInstance* s = Find(name);
    // A missing file costs one attempt, since FLAG_FAILED makes later calls return at once. The
    // entry is still returned, so callers have to allow for a null image.
    if (s && !s->GetImage() && lazy_) s->LoadImage();
    return s;
}

void SpriteSet::LoadEntry(const script::LuaObject& e, const std::string& path, int fileIndex,
                          std::vector<std::string>& missing) {
    if (!e.IsTable()) return;
    const std::string name = script::GetString(e, "Name", "");
    const std::string file = script::GetString(e, "ImageFile", "");
    if (const SpriteInstance* old = Find(name)) {
        // Two different names can share one lookup key, and Find then returns the other sprite.
        // That clash is reported apart from a true duplicate; in both cases the first entry stays.
        if (!win32::EqualsNoCase(old->GetName(), name)) {
            script::DataFileScope::Report("Name",
                                          script::NamedRows::SharedKeyText(name, old->GetName()));
            return;
        }
        script::DataFileScope::Say(MSG_ERROR, "Duplicate sprite found " + Log::Quote(name) + "(" +
                                                  Log::Quote(file) + "). Already exists as (" +
                                                  Log::Quote(old->GetImageFile()));
        return;
    }
    const int spriteC = script::GetInt(e, "SpriteC", 0);
    const int frameTime = script::GetInt(e, "FrameTime", 10);
    const bool flipU = script::GetBool(e, "FlipU", false);
    const bool flipV = script::GetBool(e, "FlipV", false);
    const bool force = script::GetBool(e, "Force", false);
    const int clipX = script::GetInt(e, "ClipX", 0);
    const int clipY = script::GetInt(e, "ClipY", 0);
    if (spriteC == 0 || name.empty() || file.empty()) return;
    if (Magnitude(spriteC) > kMaxFrames) {
        script::DataFileScope::Say(
            MSG_ERROR, "Sprite set " + Log::Quote(path) + ": sprite " + Log::Quote(name) + " has " +
                           std::to_string(spriteC) + " frames, refused (at most " +
                           std::to_string(kMaxFrames) + ")!");
        return;
    }
    SpriteInstance* s =
        Add(name, file, spriteC, frameTime, flipU, flipV, clipX, clipY, force, fileIndex);
    // Duplicates were turned away above, so null here means that an image due now did not load.
    if (!s) {
        const std::string line = "Missing Sprite " + Log::Quote(name) + " : " + Log::Quote(file);
        if (script::DataFileScope::Tells(line, MSG_COMMENT)) missing.push_back(line);
        return;
    }
    Image* image = s->GetImage();
    // The destructor clears this mark again. An entry that is still waiting for its image has no
    // surface to mark.
    if (force && image && image->GetSurface()) image->GetSurface()->keepLoaded = true;
}

void SpriteSet::Load(const std::string& path, bool remember) {
    script::DataFileScope checked(path);  // wrong keys are logged, naming the file and row
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load Sprite set " << Log::Quote(path) << "!");
        return;
    }
    if (remember) files_.push_back(path);
    // The third remembered file gives its sprites index 2. Without remember the list does not
    // grow, so the index is that of the last remembered file, or -1 if there is none.
    const int fileIndex = int(files_.size()) - 1;
    std::vector<std::string> missing;
    const std::vector<script::Row> rows =
        script::TakeRows(script::GetGlobal(state.get(), "Sprites"), "Sprites", kMaxSprites);
    // One loading step per sprite whose image loads now; the steps are announced first, counted
    // from the table (a name defined twice in it counts once).
    std::vector<bool> steps(rows.size(), false);
    {
        std::unordered_set<uint32_t, util::KeyedHasher> names;
        int planned = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const script::LuaObject& e = rows[i].value;
            if (!e.IsTable()) continue;
            const std::string name = script::ToString(script::GetField(e, "Name"), "");
            const int spriteC = script::ToInt(script::GetField(e, "SpriteC"), 0);
            // These tests mirror what LoadEntry and Add refuse and must change with them, or the
            // announced total no longer matches the steps taken. The name is inserted last so that
            // a refused row does not claim it: a "Coin" with SpriteC 0 followed by a valid "Coin"
            // still counts the second.
            if (name.empty() || script::ToString(script::GetField(e, "ImageFile"), "").empty() ||
                spriteC == 0 || Magnitude(spriteC) > kMaxFrames || Find(name) ||
                !names.insert(Hash(name)).second)
                continue;
            // Read again by LoadEntry, which tells what is wrong: no check here.
            const script::LuaObject force = script::GetField(e, "Force");
            if (lazy_ && !(force.IsBoolean() ? force.GetBoolean() : force.GetInteger(0) != 0))
                continue;
            steps[i] = true;
            ++planned;
        }
        GetUIContext().ExpectLoadSteps(planned);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        checked.SetRow(rows[i].index);
        if (!rows[i].value.IsTable()) script::DataFileScope::Report("", "is not a table; skipped");
        LoadEntry(rows[i].value, path, fileIndex, missing);
        // The step is taken even if the image turned out to be missing, so the progress still
        // reaches the announced total.
        if (steps[i]) GetUIContext().StepLoadProgress();
    }
    checked.SetRow(0);
    for (const std::string& m : missing) VT_LOG(MSG_COMMENT, m);
}

}  // namespace ui
