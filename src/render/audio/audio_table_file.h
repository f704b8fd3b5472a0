// Reading of the audio data files (sound bank, music segments): each defines one global array
// of tables. A file is run in a fresh Lua state, its elements that are tables are handed to a
// visitor in array order, and the state is closed again.
#pragma once

#include <functional>
#include <string>

namespace audio {

// One element of the array. The getters never fail: a missing field or a value of another
// type gives the default.
class TableRecord {
public:
    virtual ~TableRecord() = default;
    virtual std::string GetString(const char* key, const std::string& def) const = 0;
    virtual float GetFloat(const char* key, float def) const = 0;
    virtual int GetInt(const char* key, int def) const = 0;
    // Whether the field is a number that is NaN or infinite (read by GetFloat as the default).
    virtual bool NotFinite(const char* key) const = 0;
};

// False when the file could not be loaded or run (the loader logs why). A missing global, or
// one that is not a table, visits nothing and is not a failure; an array of more than 2,048
// elements is refused in one line and visits nothing. The visit runs inside the file's
// data-file scope, so a field of the wrong type is told naming the file, row and field.
bool ReadTableFile(const std::string& path, const char* global,
                   const std::function<void(const TableRecord&)>& visit);

}  // namespace audio
