// WriteLua: writes the engine's data files as Lua source, one global table per file, three
// spaces of indentation per level:
//
//   Panel =
//   {
//      Name = "main",
//      Pos = { 0.500000, 0.250000 },
//      Child =
//      {
//         Size = 3,
//      },
//   }
//
// What it writes always reads back to the same values: strings escape quotes, backslashes,
// newlines and other control bytes; a name that is not a plain Lua identifier is written as
// ["name"] (_G["name"] at the top level); numbers are formatted independently of the locale.
// The text goes to a temporary file beside the target, which Close renames over it once
// everything was written, so a failed write leaves the old file intact.
#pragma once

#include "core/math_types.h"

#include <memory>
#include <string>

namespace util {
class FileIO;
}

class WriteLua {
public:
    WriteLua();
    // Closes (and so commits) an open file.
    ~WriteLua();
    WriteLua(const WriteLua&) = delete;
    WriteLua& operator=(const WriteLua&) = delete;

    // Starts writing `path`. Fails (logged) when a file is already held, also after a failed
    // Open, until Close.
    bool Open(const std::string& path);
    // Finishes the file: renames the complete text over the target. False (logged) when
    // anything failed; the target is then untouched. The level is kept.
    bool Close();
    bool IsOpen() const;

    // printf-style text, written unchanged (any length).
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The indentation, the formatted text and a newline.
    void PrintLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string GetIndent() const;
    int GetLevel() const { return level_; }

    void BeginTable(const std::string& name);
    void EndTable(bool nested);
    void WriteString(const std::string& name, const std::string& value);
    void WriteWString(const std::string& name, const std::wstring& value);
    void WriteInt(const std::string& name, int value);
    void WriteFloat(const std::string& name, float value);
    void WriteVec2(const std::string& name, const math::Vec2& value);
    void WriteVec4(const std::string& name, const math::Vec4& value);

    // The body of a double-quoted Lua string holding `text`.
    static std::string Escape(const std::string& text);
    // `name` as the left side of a field (or of a global assignment at level 0).
    static std::string FormatName(const std::string& name, bool top_level);
    // "%f" in the C locale; NaN and infinities as 0/0, 1/0 and -1/0.
    static std::string FormatFloat(float value);

private:
    void Write(const std::string& text);
    void WriteField(const std::string& name, const std::string& value);

    std::unique_ptr<util::FileIO> file_;
    std::string path_;
    std::string temp_path_;
    int level_ = 0;
};
