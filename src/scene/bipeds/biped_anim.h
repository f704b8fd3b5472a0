// Biped animations: 2D skeletal characters posed frame by frame. An animation is a list of
// bones, each with one quantised key per frame (30 frames per second). Animations come from
// three files:
//   .sbp  a Lua script defining `AnimationData`, the artists' source;
//   .bpp  the binary form ("bpib", version 5) that ConvertAnimations writes;
//   anim/mega.pak  a pack ("BGIB", version 2) of whole .bpp images, read from disk.
// bones::BipedManager is the one registry of loaded animations, looked up by file title.
//
// Every count, length and 64-byte name field of the binary files is checked against the bytes
// that are there: a damaged or lying file fails its animation with a log line and nothing is
// read past the data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"

struct lua_State;

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace bones {

constexpr float kFrameTime = 0.033333335f;  // 30 frames per second

// One bone's pose in one frame, quantised exactly as stored in .bpp files (8 bytes).
struct BipedKey {
    int16_t rotation = 0;  // degrees x 2
    int16_t x = 0;         // pixels x 20
    int16_t y = 0;         // pixels x 20
    uint8_t flags = 0;     // bit 0: visible in this frame
    uint8_t reserved = 0;

    static constexpr uint8_t kVisible = 1;

    bool IsVisible() const { return (flags & kVisible) != 0; }
    float Angle() const { return float(rotation) * 0.5f; }
    math::Vec2 Position() const { return math::Vec2(float(x) * 0.05f, float(y) * 0.05f); }
    // Truncated toward zero and held inside the 16-bit range.
    static BipedKey Encode(const math::Vec2& position, float angle, bool visible);
};

class BipedBone {
public:
    uint32_t name_hash = 0;  // util::HashString(name, upper-cased)
    std::string name;
    std::string image;  // picture file or sprite-set name; empty: none
    float height = 0.0f;
    int16_t DefaultsortL = 0;
    int16_t DefaultsortR = 0;
    std::vector<BipedKey> keys;

    int KeyCount() const { return int(keys.size()); }
    // The key used for `index`: index modulo the count when looping, else the last key at or
    // past the end. Null without keys.
    const BipedKey* KeyAt(int index, bool loop) const;
    // Position in pose units ((X * H/W) / W, Y / H for X, Y in pixels) and angle in degrees;
    // zeros without keys.
    void GetKeyValues(int index, bool loop, math::Vec2& position, float& angle) const;
    // Position in pose units and the unit direction (-sin a, -cos a): 0 degrees points up the
    // screen, 90 degrees to the left.
    void GetKeyPose(int index, bool loop, math::Vec2& position, math::Vec2& direction) const;
    // Between the keys of a fractional frame: position interpolated, direction interpolated and
    // normalised (a zero vector stays zero).
    void Sample(float time, bool loop, math::Vec2& position, math::Vec2& direction) const;
};

class BipedAnimation {
public:
    std::string name;         // the file title: the registry key
    std::string source_path;  // the file it was read from
    std::vector<BipedBone> bones;
    float duration = 0.0f;                      // largest key count x kFrameTime
    int frame_count = 0;                        // largest key count of any bone
    math::Vec2 bounds_min{10000.0f, 10000.0f};  // pixels; inverted while there is no key
    math::Vec2 bounds_max{-10000.0f, -10000.0f};

    // The first bone with that hash, or null.
    const BipedBone* FindBone(uint32_t name_hash) const;
    int BoneCount() const { return int(bones.size()); }
};

// Sizes of the binary formats.
constexpr int kBppHeaderSize = 36;
constexpr int kBppBoneSize = 136;
constexpr int kBppKeySize = 8;
constexpr int kBppNameSize = 64;
constexpr uint32_t kBppVersion = 5;
constexpr int kPakHeaderSize = 12;
constexpr int kPakEntrySize = 68;
constexpr uint32_t kPakVersion = 2;
constexpr const char* kPakPath = "anim/mega.pak";

class BipedManager {
public:
    // The registry; the first call builds it: from anim/mega.pak when that file is on disk and
    // reads, else from the loose animation files.
    static BipedManager* GetInstance();
    // Deletes the registry (the next GetInstance builds it again). Every instance that still
    // points at an animation must be gone or cleared first.
    static void DestroyInstance();

    // An empty registry that loads nothing by itself.
    BipedManager();
    ~BipedManager();
    BipedManager(const BipedManager&) = delete;
    BipedManager& operator=(const BipedManager&) = delete;

    // .bpp files of the archive's folders "anim" and "bganim", then the .sbp files (of the
    // archive, else of the same folders on disk). An archive .bpp that cannot be loaded ends
    // the whole call.
    void LoadAllAnimations();
    // Reads every anim/*.sbp and bganim/*.sbp on disk, then exports every animation as .bpp.
    void ConvertAnimations();
    // Reads one .sbp file; a name already held is skipped silently.
    void ReadScript(const std::string& path);
    // Reads one .bpp image from the bytes of `data` (from its read position) under the file
    // title of `path`. False, logged, when the name is taken or the image is damaged.
    bool ReadBinary(const std::string& path, vfs::FileData& data);
    // Reads a pack; false (logged) when it cannot be opened or its header is wrong. Damaged
    // entries are logged and skipped.
    bool LoadPak(const std::string& path);
    // Writes every animation beside its source as <source without extension, lower case>.bpp
    // (under the export folder when one is set); stops at the first file that cannot be opened.
    void ExportAll();
    // Writes one animation as .bpp. Every bone gets frame-count keys: a shorter bone is filled
    // with its own keys again from the first (the looped pose), a bone without keys with
    // invisible ones. Names of 64 characters or more are cut to 63 (logged).
    bool WriteBinary(const BipedAnimation& animation, util::AbstractFile& file);
    // Writes a pack of the given .bpp files under their paths (a tool's job: the game only
    // reads packs). False (logged) when a file cannot be read or the pack cannot be written.
    static bool WritePak(const std::string& pak_path, const std::vector<std::string>& bpp_paths);

    // A folder prefixed to export paths (tools that build data elsewhere); empty by default.
    void SetExportFolder(const std::string& folder) { export_folder_ = folder; }

    BipedAnimation* Find(const std::string& name) const { return set_.Find(name); }
    int Count() const { return set_.Count(); }
    // In the registry's enumeration order.
    BipedAnimation* GetAt(int index) const { return set_.GetAt(index); }
    // Takes the animation; false (and it is deleted) when its name is taken.
    bool Add(std::unique_ptr<BipedAnimation> animation);

private:
    // The pack, else the loose files, as the first GetInstance does.
    void LoadAtStart();

    num::OwningNamedSet<BipedAnimation> set_{true};
    int binary_count_ = 0;
    std::string export_folder_;
};

// Lua: the global "ConvertAnimations" on a state (the console's).
void RegisterBipedLua(lua_State* L);

}  // namespace bones
