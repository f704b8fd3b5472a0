/*
 * Writes Lua source to a temporary file and renames it over the target in Close once Finish has
 * succeeded, so a failed write leaves the earlier file in place. Open comes first; text written
 * while no file is open is dropped silently. Typed values become Lua text in the formatting
 * helpers and go through WriteField, which adds the indent and the key. BeginTable and EndTable
 * move level_, which sets the indent and also decides how names that are not plain identifiers are
 * written.
 */
#include "core/write_lua.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/string_util.h"

#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool IsReservedWord(const std::string& s) {
    static const char* const kWords[] = {"and",   "break", "do",       "else", "elseif", "end",
                                         "false", "for",   "function", "goto", "if",     "in",
                                         "local", "nil",   "not",      "or",   "repeat", "return",
                                         "then",  "true",  "until",    "while"};
    for (const char* w : kWords)
        if (s == w) return true;
    return false;
}

// Tells whether a name can stand bare as a Lua key: "a1" can, "1a", "end" and names with non-ASCII
// bytes cannot. FormatName quotes the rest.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || IsReservedWord(s)) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!alpha && !(digit && i > 0)) return false;
    }
    return true;
}

std::string FormatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its va_list, so it gets a copy and args stays usable for the
    // second pass.
    va_copy(copy, args);
    char small[1024];
    int n = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // vsnprintf returns the full length without the terminator: 1023 fits in the buffer, 1024 does
    // not and is formatted again with one byte to spare, which resize then drops.
    if (size_t(n) < sizeof(small)) return std::string(small, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace

WriteLua::WriteLua() = default;

WriteLua::~WriteLua() {
    // A writer destroyed while open still puts its file in place, but the result of Close is lost;
    // call Close directly to learn of a failure.
    if (file_) Close();
}

bool WriteLua::IsOpen() const { return file_ && file_->IsOpen(); }

bool WriteLua::Open(const std::string& path) {
    // file_ stays set even after a failed Open, so Close must come before another attempt.
    if (file_) {
        VT_LOG(MSG_WARNING, "WriteLua file already open: unable to open at " << path);
        return false;
    }
    file_ = std::make_unique<util::FileIO>();
    path_ = path;
    // Next to the target, so the rename stays within one folder; the process id keeps two
    // processes from sharing a temporary file.
    temp_path_ = path + ".tmp" + std::to_string(long(getpid()));
    if (path.empty() || !file_->TryOpen(temp_path_, util::FILE_WRITE | util::FILE_TEXT)) {
        VT_LOG(MSG_WARNING, "Unable to open WriteLua file at " << path);
        return false;
    }
    return true;
}

bool WriteLua::Close() {
    if (!file_) return false;
    bool ok = false;
    if (file_->IsOpen()) {
        ok = file_->Finish();
        if (ok && std::rename(temp_path_.c_str(), path_.c_str()) != 0) ok = false;
        if (!ok) {
            ::unlink(temp_path_.c_str());
            VT_LOG(MSG_WARNING,
                   "Unable to write WriteLua file at " << path_ << " : the previous file is kept");
        }
    }
    file_.reset();
    return ok;
}

void WriteLua::Write(const std::string& text) {
    if (IsOpen()) file_->Write(text.data(), unsigned(text.size()));
}

void WriteLua::Printf(const char* format, ...) {
    if (!IsOpen()) return;
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    Write(text);
}

void WriteLua::PrintLine(const char* format, ...) {
    if (!IsOpen()) return;
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    Write(GetIndent() + text + "\n");
}

std::string WriteLua::GetIndent() const { return std::string(size_t(level_) * 3, ' '); }

std::string WriteLua::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Byte 1 before the digit 2 becomes \0012, which Lua reads as those two
                // characters. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text intact.
                if (c < 0x20 || c == 0x7f) {
                    // Three digits, so a following digit cannot join the escape.
                    char code[8];
                    std::snprintf(code, sizeof(code), "\\%03u", unsigned(c));
                    out += code;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

std::string WriteLua::FormatName(const std::string& name, bool top_level) {
    if (IsIdentifier(name)) return name;
    // A Lua statement cannot begin with a bracketed key, so at the top level "my key" becomes
    // _G["my key"], and inside a table just ["my key"].
    return std::string(top_level ? "_G" : "") + "[\"" + Escape(name) + "\"]";
}

std::string WriteLua::FormatFloat(float value) {
    // Lua has no literals for NaN and infinity, so divisions that yield them are written.
    if (std::isnan(value)) return "0/0";
    if (std::isinf(value)) return value > 0 ? "1/0" : "-1/0";
    char buf[128];
    // to_chars ignores the locale: a decimal comma would split one value into two inside a table.
    // 0.5 gives "0.500000".
    auto result = std::to_chars(buf, buf + sizeof(buf), double(value), std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return "0.000000";
    return std::string(buf, result.ptr);
}

void WriteLua::BeginTable(const std::string& name) {
    // The key is formatted before level_ rises, so it follows the rules of the enclosing level. An
    // empty name writes no key, which makes the table a list element.
    if (!name.empty()) Write(GetIndent() + FormatName(name, level_ == 0) + " = \n");
    Write(GetIndent() + "{ \n");
    ++level_;
}

void WriteLua::EndTable(bool nested) {
    // Lowered first so that the brace lines up with its opening one. The floor at 0 matters
    // because GetIndent would turn a negative level into a huge size.
    if (level_ > 0) --level_;
    Write(GetIndent() + (nested ? "}, \n" : "}\n\n"));
}

// The value must already be Lua source, since it is written unescaped; plain text goes through
// WriteString.
void WriteLua::WriteField(const std::string& name, const std::string& value) {
    Write(GetIndent() + FormatName(name, level_ == 0) + " = " + value + ",\n");
}

void WriteLua::WriteString(const std::string& name, const std::string& value) {
    WriteField(name, "\"" + Escape(value) + "\"");
}

void WriteLua::WriteWString(const std::string& name, const std::wstring& value) {
    WriteString(name, util::WideToUtf8(value));
}

void WriteLua::WriteInt(const std::string& name, int value) {
    WriteField(name, std::to_string(value));
}

void WriteLua::WriteFloat(const std::string& name, float value) {
    WriteField(name, FormatFloat(value));
}

void WriteLua::WriteVec2(const std::string& name, const math::Vec2& value) {
    WriteField(name, "{ " + FormatFloat(value.x) + ", " + FormatFloat(value.y) + " }");
}

void WriteLua::WriteVec4(const std::string& name, const math::Vec4& value) {
    WriteField(name, "{ " + FormatFloat(value.x) + ", " + FormatFloat(value.y) + ", " +
                         FormatFloat(value.z) + ", " + FormatFloat(value.w) + " }");
}
