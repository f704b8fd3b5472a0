/*
 * Keeps a registry of bone animations under their file titles, fills it from a pack, binary files
 * or Lua scripts, writes them out again and turns stored keys into poses for playback. The first
 * GetInstance creates the registry and loads it: a usable pack ends the search, otherwise
 * LoadAllAnimations reads the binaries and then the scripts. Pack entries pass through ReadBinary
 * just as single binaries do. Both readers turn away a title that is already held, so the first
 * source read wins. WriteBinary and ReadBinary share one layout and have to change together.
 */
#include "scene/bipeds/biped_anim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/file_io.h"
#include "core/file_list.h"
#include "core/hash.h"
#include "core/log.h"
#include "core/memory_file.h"
#include "core/script_rows.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "uikit/ui_context.h"

namespace bones {

// --- keys and bones -------------------------------------------------------------------------

namespace {

// Drops the fraction and holds the result inside 16 bits: -3.7 gives -3 and 40000 gives 32767. The
// range is tested before the cast because converting a float that does not fit is undefined
// behaviour.
int16_t Quantise(float value) {
    if (!(value == value)) return 0;  // NaN
    const float t = std::trunc(value);
    if (t >= 32767.0f) return 32767;
    if (t <= -32768.0f) return -32768;
    return int16_t(t);
}

}  // namespace

BipedKey BipedKey::Encode(const math::Vec2& position, float angle, bool visible) {
    BipedKey k;
    k.rotation = Quantise(angle * 2.0f);
    k.x = Quantise(position.x * 20.0f);
    k.y = Quantise(position.y * 20.0f);
    k.flags = visible ? kVisible : 0;
    return k;
}

// Wraps or holds at the upper end and pins negative indices to the first key, looping or not. With
// 5 keys, index 7 gives key 2 when looping and key 4 otherwise. Null is returned just for a bone
// without keys.
const BipedKey* BipedBone::KeyAt(int index, bool loop) const {
    const int n = KeyCount();
    if (n == 0) return nullptr;
    if (index < 0) index = 0;
    if (index >= n) index = loop ? index % n : n - 1;
    return &keys[size_t(index)];
}

void BipedBone::GetKeyValues(int index, bool loop, math::Vec2& position, float& angle) const {
    const BipedKey* k = KeyAt(index, loop);
    if (!k) {
        position = math::Vec2(0.0f, 0.0f);
        angle = 0.0f;
        return;
    }
    const math::Vec2 p = k->Position();
    position = math::Vec2(p.x * ScreenHeightOverWidth * ScreenInvWidth, p.y * ScreenInvHeight);
    angle = k->Angle();
}

void BipedBone::GetKeyPose(int index, bool loop, math::Vec2& position,
                           math::Vec2& direction) const {
    float angle = 0.0f;
    GetKeyValues(index, loop, position, angle);
    // Angles are in degrees: 0 gives the direction (0, -1) and 90 gives (-1, 0). A bone without
    // keys has angle 0 and so still gets a unit direction.
    const float a = angle * (3.14159265f / 180.0f);
    direction = math::Vec2(-std::sin(a), -std::cos(a));
}

// Time is counted in keys, not seconds: 2.25 blends a quarter of the way from key 2 to key 3. Past
// the last key a loop blends back to the first, and otherwise the last key is held. Directions are
// blended as vectors, so going from 350 to 10 degrees passes through 0 and not through 180. Such a
// blend is shorter than 1, about 0.707 halfway through a right angle, hence the rescaling;
// opposite directions can cancel to zero, which is left as it is.
void BipedBone::Sample(float time, bool loop, math::Vec2& position, math::Vec2& direction) const {
    const int i = int(time);
    const float f = time - float(i);
    math::Vec2 p0, d0, p1, d1;
    GetKeyPose(i, loop, p0, d0);
    GetKeyPose(i + 1, loop, p1, d1);
    position = p0 + (p1 - p0) * f;
    direction = d0 + (d1 - d0) * f;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len > 0.0f) direction = direction * (1.0f / len);
}

// Bones are compared by hash alone and the first match is returned, so the caller has to hash the
// name as the readers do, with HashString(name, true). The pointer goes into the bones vector and
// holds while that is not changed.
const BipedBone* BipedAnimation::FindBone(uint32_t name_hash) const {
    for (const BipedBone& b : bones)
        if (b.name_hash == name_hash) return &b;
    return nullptr;
}

// --- the registry ---------------------------------------------------------------------------

namespace {

std::unique_ptr<BipedManager>& Holder() {
    static std::unique_ptr<BipedManager> instance;
    return instance;
}

void StepLoadProgress() { ui::GetUIContext().StepLoadProgress(); }

}  // namespace

BipedManager* BipedManager::GetInstance() {
    std::unique_ptr<BipedManager>& holder = Holder();
    if (!holder) {
        // The holder is set before loading starts, so a call to GetInstance made during the load
        // gets this object and does not begin a second load.
        holder = std::make_unique<BipedManager>();
        holder->LoadAtStart();
    }
    return holder.get();
}

void BipedManager::DestroyInstance() { Holder().reset(); }

BipedManager::BipedManager() = default;

BipedManager::~BipedManager() = default;

void BipedManager::LoadAtStart() {
    const std::string pak = vfs::FindOnDisk(kPakPath);
    // LoadPak fails when the pack cannot be read or its header is wrong, and then the separate
    // files are used. Damaged entries do not make it fail, so a partly read pack also ends the
    // search here.
    if (!pak.empty() && util::FileExists(pak) && LoadPak(pak)) {
        VT_LOG(MSG_INIT, "Loaded animations from PAK file");
        return;
    }
    LoadAllAnimations();
}

bool BipedManager::Add(std::unique_ptr<BipedAnimation> animation) {
    if (!animation) return false;
    // The name is copied first because the next call gives the animation away, and a reference to
    // its own name could then outlive it.
    const std::string name = animation->name;
    return set_.Add(name, std::move(animation));
}

void BipedManager::LoadAllAnimations() {
    vfs::FileSystem& fs = vfs::FileSystem::GetInstance();
    std::vector<std::string> binaries;
    fs.FindFiles(binaries, "anim", "bpp");
    fs.FindFiles(binaries, "bganim", "bpp");
    // Loading steps: one per ten binary files, one per script, announced before each kind.
    ui::GetUIContext().ExpectLoadSteps(int(binaries.size() / 10));
    for (size_t k = 0; k < binaries.size(); ++k) {
        const std::string& path = binaries[k];
        vfs::FileData data;
        if (!fs.LoadFile(path, data)) {
            VT_LOG(MSG_ERROR, "+Unable to load Animation " << path << "!");
            return;
        }
        // The result is not needed here: ReadBinary logs its own errors, and a damaged file costs
        // just that one animation.
        ReadBinary(path, data);
        // Matches the rounded-down count announced above: 25 files announce 2 steps, taken after
        // the 10th and the 20th.
        if ((k + 1) % 10 == 0) StepLoadProgress();
    }
    std::vector<std::string> scripts;
    fs.FindFiles(scripts, "anim", "sbp");
    fs.FindFiles(scripts, "bganim", "sbp");
    // The directory listing is a fallback for when the file system finds no script in either
    // folder.
    if (scripts.empty()) {
        script::FileList list;
        list.Build("anim/*.sbp");
        list.Build("bganim/*.sbp");
        for (const script::FileList::Entry& e : list.GetEntries())
            if (!(e.attributes & script::FileList::ATTR_DIRECTORY)) scripts.push_back(e.name);
    }
    ui::GetUIContext().ExpectLoadSteps(int(scripts.size()));
    for (const std::string& path : scripts) {
        // ReadScript returns at once for a title that is already held, but the step is still
        // counted, so the total agrees with the number announced.
        ReadScript(path);
        StepLoadProgress();
    }
}

void BipedManager::ConvertAnimations() {
    script::FileList list;
    list.Build("anim/*.sbp");
    list.Build("bganim/*.sbp");
    for (const script::FileList::Entry& e : list.GetEntries())
        if (!(e.attributes & script::FileList::ATTR_DIRECTORY)) ReadScript(e.name);
    ExportAll();
}

// --- .sbp -----------------------------------------------------------------------------------

void BipedManager::ReadScript(const std::string& path) {
    const std::string title = vfs::GetFileTitle(path);
    if (set_.Find(title)) return;
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load biped data " << path << "!");
        return;
    }
    auto anim = std::make_unique<BipedAnimation>();
    anim->name = title;
    anim->source_path = path;
    const script::LuaObject table = script::GetGlobal(state.get(), "AnimationData");
    // Bones and keys are taken in row order: the editor writes every row, so a file with gaps
    // (rows at 1, 2, 4 ... 2^29) is no animation of that many frames.
    const std::vector<script::Row> bone_rows =
        script::TakeRows(table, "AnimationData", limits::kBones);
    // There is one bone per row taken, so a row that is no table leaves a default bone in its
    // place and the bones after it keep their indices.
    anim->bones.resize(bone_rows.size());
    for (size_t i = 0; i < bone_rows.size(); ++i) {
        const script::LuaObject& t = bone_rows[i].value;
        if (!t.IsTable()) continue;
        BipedBone& bone = anim->bones[i];
        bone.name = script::GetString(t, "Name", "");
        bone.name_hash = util::HashString(bone.name, true);
        bone.height = script::GetFloat(t, "Height", 0.0f);
        bone.image = script::GetString(t, "DefaultImg", "");
        // The right order falls back to the left one when absent. Both are clamped before the
        // cast, so 40000 becomes 32767 and does not wrap to a negative number.
        const int sort_l = script::GetInt(t, "DefaultsortL", 0);
        bone.DefaultsortL = int16_t(std::clamp(sort_l, -32768, 32767));
        bone.DefaultsortR =
            int16_t(std::clamp(script::GetInt(t, "DefaultsortR", sort_l), -32768, 32767));
        const script::LuaObject frames = script::GetField(t, "Frames");
        const std::vector<script::Row> frame_rows =
            script::TakeRows(frames, "Frames", limits::kTrackKeys);
        const size_t m = frame_rows.size();
        bone.keys.resize(m);
        for (size_t f = 0; f < m; ++f) {
            const script::LuaObject& ft = frame_rows[f].value;
            if (!ft.IsTable()) continue;  // an all-zero, invisible key
            const math::Vec2 pos = script::GetVec2(ft, "Pos", math::Vec2(0.0f, 0.0f));
            const float rot = script::GetFloat(ft, "Rot", 0.0f);
            const bool visible = script::GetBool(ft, "Visible", true);
            BipedKey& k = bone.keys[f];
            k = BipedKey::Encode(pos, rot, visible);
            // The bounds are taken from the encoded key, so they include its rounding and agree
            // with what playback reads back. Invisible keys widen them too; rows that are no
            // tables do not.
            const math::Vec2 p = k.Position();
            anim->bounds_min.x = std::min(anim->bounds_min.x, p.x);
            anim->bounds_min.y = std::min(anim->bounds_min.y, p.y);
            anim->bounds_max.x = std::max(anim->bounds_max.x, p.x);
            anim->bounds_max.y = std::max(anim->bounds_max.y, p.y);
        }
        // The longest track sets the length of the whole animation; shorter bones keep their own
        // key count until WriteBinary fills them up.
        anim->duration = std::max(anim->duration, float(m) * kFrameTime);
        anim->frame_count = std::max(anim->frame_count, int(m));
        if (m == 0)
            VT_LOG(MSG_WARNING,
                   "Bone " << bone.name << " in animation " << anim->name << " has no animations!");
    }
    Add(std::move(anim));
}

// --- .bpp -----------------------------------------------------------------------------------

namespace {

// Little-endian reads that never pass the end of their bytes.
class ByteReader {
public:
    // Borrows the bytes, which have to outlive the reader. A null pointer is fine with size 0,
    // because a read of one byte or more then fails before touching it.
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Left() const { return size_ - at_; }
    size_t Position() const { return at_; }
    // Compares with what is left instead of adding to the position, so a huge n cannot overflow
    // the test. A refused read leaves the position where it was.
    bool Bytes(void* out, size_t n) {
        if (n > Left()) return false;
        std::memcpy(out, data_ + at_, n);
        at_ += n;
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        // Put together byte by byte, so the result does not depend on the byte order of the
        // machine.
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u = 0;
        if (!U32(u)) return false;
        v = int32_t(u);
        return true;
    }
    bool I16(int16_t& v) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        v = int16_t(uint16_t(b[0]) | uint16_t(b[1]) << 8);
        return true;
    }
    // A 64-byte text field; false when it has no terminating zero.
    bool Name(std::string& out) {
        char field[kBppNameSize];
        if (!Bytes(field, sizeof(field))) return false;
        const void* end = std::memchr(field, 0, sizeof(field));
        if (!end) return false;
        out.assign(field, size_t(static_cast<const char*>(end) - field));
        return true;
    }
    bool Skip(size_t n) {
        if (n > Left()) return false;
        at_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Builds a file in memory in the byte order ByteReader expects, so that it can go to disk in a
// single write.
class ByteWriter {
public:
    void Bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void U32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void I16(int16_t v) {
        const uint16_t u = uint16_t(v);
        const uint8_t b[2] = {uint8_t(u), uint8_t(u >> 8)};
        Bytes(b, 2);
    }
    // Written field by field, 8 bytes in all, in the order ReadKey takes them; copying the struct
    // would tie the format to its memory layout.
    void Key(const BipedKey& k) {
        I16(k.rotation);
        I16(k.x);
        I16(k.y);
        const uint8_t tail[2] = {k.flags, k.reserved};
        Bytes(tail, 2);
    }
    std::vector<uint8_t> out;
};

// value x 1000 truncated toward zero, held inside the 32-bit range.
int32_t Milli(float value) {
    const double t = std::trunc(double(value) * 1000.0);
    if (!(t == t)) return 0;
    if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(t);
}

void LogDamaged(const std::string& path, const char* why) {
    VT_LOG(MSG_ERROR, "+Animation file " << path << " is damaged: " << why);
}

bool ReadKey(ByteReader& r, BipedKey& k) {
    uint8_t tail[2];
    if (!r.I16(k.rotation) || !r.I16(k.x) || !r.I16(k.y) || !r.Bytes(tail, 2)) return false;
    k.flags = tail[0];
    k.reserved = tail[1];
    return true;
}

}  // namespace

bool BipedManager::ReadBinary(const std::string& path, vfs::FileData& data) {
    const std::string title = vfs::GetFileTitle(path);
    if (BipedAnimation* held = set_.Find(title)) {
        VT_LOG(MSG_ERROR, "+Animation " << path << " already exists as " << held->name);
        return false;
    }
    // Reading starts at the view's current position, forced into the range 0 to size. The position
    // moves on just after a complete read, so a refused file leaves it unchanged.
    const int start = std::clamp(data.position, 0, std::max(data.size, 0));
    ByteReader r(data.data ? data.data + start : nullptr,
                 data.data ? size_t(data.size - start) : 0);
    char magic[4] = {};
    uint32_t version = 0;
    if (!r.Bytes(magic, 4) || !r.U32(version)) {
        LogDamaged(path, "header cut short");
        return false;
    }
    if (std::memcmp(magic, "bpib", 4) != 0 || version != kBppVersion) {
        VT_LOG(MSG_ERROR, "+Animation file has invalid magic or version ID");
        return false;
    }
    int32_t duration = 0, min_x = 0, min_y = 0, max_x = 0, max_y = 0, frames = 0, bone_count = 0;
    if (!r.I32(duration) || !r.I32(min_x) || !r.I32(min_y) || !r.I32(max_x) || !r.I32(max_y) ||
        !r.I32(frames) || !r.I32(bone_count)) {
        LogDamaged(path, "header cut short");
        return false;
    }
    // Has to come before the size check below, where a negative count would turn into a huge
    // unsigned one.
    if (frames < 0 || bone_count < 0) {
        LogDamaged(path, "negative frame or bone count");
        return false;
    }
    // Every bone holds a record and frame-count keys: a count the bytes cannot hold is a lie,
    // refused before anything is allocated for it.
    const uint64_t per_bone = uint64_t(kBppBoneSize) + uint64_t(frames) * uint64_t(kBppKeySize);
    if (uint64_t(bone_count) * per_bone > uint64_t(r.Left())) {
        LogDamaged(path, "more bones or frames than the file holds");
        return false;
    }
    auto anim = std::make_unique<BipedAnimation>();
    anim->name = title;
    anim->source_path = path;
    anim->frame_count = frames;
    anim->duration = float(duration) * 0.001f;
    anim->bounds_min = math::Vec2(float(min_x) * 0.001f, float(min_y) * 0.001f);
    anim->bounds_max = math::Vec2(float(max_x) * 0.001f, float(max_y) * 0.001f);
    anim->bones.resize(size_t(bone_count));
    for (BipedBone& bone : anim->bones) {
        int32_t height = 0;
        if (!r.Name(bone.name) || !r.I32(height) || !r.Name(bone.image) ||
            !r.I16(bone.DefaultsortL) || !r.I16(bone.DefaultsortR)) {
            LogDamaged(path, "bone record with a name field that does not end");
            return false;
        }
        bone.name_hash = util::HashString(bone.name, true);
        bone.height = float(height) * 0.001f;
        bone.keys.resize(size_t(frames));
        for (BipedKey& k : bone.keys)
            if (!ReadKey(r, k)) {
                LogDamaged(path, "keys cut short");
                return false;
            }
    }
    data.position = start + int(r.Position());
    ++binary_count_;
    // Handed over after the last key is read, so a damaged file leaves no half-filled animation in
    // the registry.
    Add(std::move(anim));
    return true;
}

bool BipedManager::WriteBinary(const BipedAnimation& animation, util::AbstractFile& file) {
    const int frames = std::max(animation.frame_count, 0);
    ByteWriter w;
    w.Bytes("bpib", 4);
    w.U32(kBppVersion);
    w.I32(Milli(animation.duration));
    w.I32(Milli(animation.bounds_min.x));
    w.I32(Milli(animation.bounds_min.y));
    w.I32(Milli(animation.bounds_max.x));
    w.I32(Milli(animation.bounds_max.y));
    w.I32(frames);
    w.I32(int32_t(animation.bones.size()));
    auto name_field = [&](const std::string& text) {
        // Starts zeroed and takes at most 63 bytes, so a terminating zero is there for
        // ByteReader::Name, which refuses a field without one. A name of 70 bytes loses its last
        // 7.
        char field[kBppNameSize] = {};
        if (text.size() >= sizeof(field))
            VT_LOG(MSG_WARNING, "Name " << text << " of animation " << animation.name
                                        << " cut to 63 characters");
        std::memcpy(field, text.data(), std::min(text.size(), sizeof(field) - 1));
        w.Bytes(field, sizeof(field));
    };
    for (const BipedBone& bone : animation.bones) {
        name_field(bone.name);
        w.I32(Milli(bone.height));
        name_field(bone.image);
        w.I16(bone.DefaultsortL);
        w.I16(bone.DefaultsortR);
        // The reader takes frame-count keys for every bone: fill shorter ones with their own
        // loop (what looping playback shows in the first cycle) and cut longer ones.
        const int n = bone.KeyCount();
        // A bone with 3 keys in an animation of 8 frames is written as keys 0 1 2 0 1 2 0 1; a
        // bone without keys gets default ones.
        for (int f = 0; f < frames; ++f) w.Key(n > 0 ? bone.keys[size_t(f % n)] : BipedKey());
    }
    return file.Write(w.out.data(), unsigned(w.out.size()));
}

void BipedManager::ExportAll() {
    for (int i = 0; i < set_.Count(); ++i) {
        const BipedAnimation* anim = set_.GetAt(i);
        if (!anim) continue;
        // The source path decides the target: "Anim/Walk.sbp" becomes "anim/walk.bpp", put below
        // the export folder when one is set.
        std::string path = win32::AsciiLower(vfs::RemoveExtension(anim->source_path)) + ".bpp";
        if (!export_folder_.empty()) path = export_folder_ + "/" + path;
        util::FileIO file;
        if (!file.TryOpen(path, util::FILE_WRITE | util::FILE_BINARY)) {
            VT_LOG(MSG_ERROR,
                   "Unable to open file " << path << " for exporting animation " << anim->name);
            return;
        }
        const bool written = WriteBinary(*anim, file);
        // Finish stands first so that it also runs after a failed write. A failure here is logged
        // and the next animation follows.
        if (!file.Finish() || !written)
            VT_LOG(MSG_ERROR, "Unable to write animation " << anim->name << " to " << path);
    }
}

// --- the pack -------------------------------------------------------------------------------

bool BipedManager::LoadPak(const std::string& path) {
    util::FileIO file;
    util::MemoryFile memory;
    if (!file.TryOpen(path, util::FILE_READ | util::FILE_BINARY) || !memory.Cache(file)) {
        VT_LOG(MSG_ERROR, "Unable to load Pak file " << path);
        return false;
    }
    file.Close();
    ByteReader r(memory.GetData(), memory.GetCapacity());
    char magic[4] = {};
    uint32_t version = 0, count = 0;
    if (!r.Bytes(magic, 4) || std::memcmp(magic, "BGIB", 4) != 0) {
        VT_LOG(MSG_ERROR, "Error in PAK File Magic #");
        return false;
    }
    if (!r.U32(version) || version != kPakVersion) {
        VT_LOG(MSG_ERROR, "Error in PAK Version #");
        return false;
    }
    if (!r.U32(count)) {
        VT_LOG(MSG_ERROR, "Error in PAK File " << path << ": entry count cut short");
        return false;
    }
    // An entry is a 64-byte name, a 32-bit size and that many bytes, so the data of the first one
    // starts at byte 80, after a 12-byte header. When an entry is cut short or claims too much,
    // the start of the next is unknown and the loop ends. A bad name alone skips just its entry,
    // since the size is still good. Entries read before stay loaded.
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        char field[kBppNameSize];
        uint32_t size = 0;
        if (!r.Bytes(field, sizeof(field)) || !r.U32(size)) {
            VT_LOG(MSG_ERROR, "Error in PAK File " << path << ": entry " << i << " of " << count
                                                   << " cut short");
            break;
        }
        if (size > r.Left()) {
            VT_LOG(MSG_ERROR, "Error in PAK File " << path << ": entry " << i << " claims " << size
                                                   << " bytes, " << r.Left() << " are left");
            break;
        }
        // Taken before Skip moves the reader past the data. Skip cannot fail here, because the
        // size was checked against what is left.
        const uint8_t* bytes = memory.GetData() + r.Position();
        r.Skip(size);
        const void* end = std::memchr(field, 0, sizeof(field));
        if (!end) {
            VT_LOG(MSG_ERROR, "Error in PAK File " << path << ": entry " << i
                                                   << " has a name field that does not end");
            continue;
        }
        name.assign(field, size_t(static_cast<const char*>(end) - field));
        vfs::FileData view;
        view.name = name;
        // The view points into the pack's own buffer without copying. ReadBinary copies what it
        // keeps, so the buffer may go when this function returns.
        view.SetData(const_cast<uint8_t*>(bytes), int(size), false);
        ReadBinary(name, view);
    }
    return true;
}

// Collects the whole pack in memory and opens the target last, so an unreadable input or a name
// that is too long returns false before an existing pack is touched. It also keeps the entry
// count, written up front, equal to the entries that follow.
bool BipedManager::WritePak(const std::string& pak_path,
                            const std::vector<std::string>& bpp_paths) {
    ByteWriter w;
    w.Bytes("BGIB", 4);
    w.U32(kPakVersion);
    w.U32(uint32_t(bpp_paths.size()));
    for (const std::string& path : bpp_paths) {
        util::FileIO in;
        util::MemoryFile bytes;
        if (!in.Open(path, util::FILE_READ | util::FILE_BINARY) || !bytes.Cache(in)) return false;
        char field[kBppNameSize] = {};
        // Refused rather than cut, unlike bone names, because the animation's title is later taken
        // from this path. 63 characters still fit beside the terminating zero.
        if (path.size() >= sizeof(field)) {
            VT_LOG(MSG_ERROR, "Pack entry name " << path << " is longer than 63 characters");
            return false;
        }
        std::memcpy(field, path.data(), path.size());
        w.Bytes(field, sizeof(field));
        w.U32(bytes.GetCapacity());
        w.Bytes(bytes.GetData(), bytes.GetCapacity());
    }
    util::FileIO out;
    if (!out.Open(pak_path, util::FILE_WRITE | util::FILE_BINARY)) return false;
    const bool ok = out.Write(w.out.data(), unsigned(w.out.size()));
    // Finish is called before ok is looked at, so the file is finished even when the write failed.
    return out.Finish() && ok;
}

}  // namespace bones
