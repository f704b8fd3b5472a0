// langbin: writes a language file (.bin) from a UTF-8 text source.
#include "core/file_io.h"
#include "core/hash.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/str_man.h"
#include "core/string_util.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tool_args.h"

namespace {

const char kUsage[] =
    "usage: langbin <source.txt>... <out.bin>\n"
    "\n"
    "The source is UTF-8 text, one entry per line:\n"
    "\n"
    "    # a comment\n"
    "    OK_TXT = OK\n"
    "    HELLO_TXT = Hello %PARAM%!\\nWelcome back.\n"
    "\n"
    "- Blank lines and lines whose first non-blank character is '#' are ignored.\n"
    "- The key is the text before the first '='; the value the text after it. Blanks and\n"
    "  tabs around both are dropped.\n"
    "- Escapes in values: \\n newline, \\t tab, \\s blank (to keep a leading or trailing\n"
    "  blank), \\\\ backslash. Any other '\\' sequence is an error.\n"
    "- Keys are matched without case by the game: two keys that differ only in case are\n"
    "  an error, as are empty keys, empty values and text that is not valid UTF-8.\n"
    "- Several sources are read in turn into one file (a key defined twice, in one source\n"
    "  or in two, is an error).\n"
    "- The game keeps each text under the hash of its key (letters folded): two keys of one\n"
    "  hash are an error (\"key B shares its key with A\").\n"
    "- Entries are written in source order; characters beyond U+FFFF become UTF-16\n"
    "  surrogate pairs.\n";

// Strips both ends; an escaped blank survives because the text is unescaped only after this has
// run.
std::string Trim(const std::string& s) { return util::TrimRight(util::TrimLeft(s)); }

// Copies the text, replacing each backslash pair by the character it stands for. On false, `out`
// holds whatever was decoded before the bad escape, so use it only after true.
bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // Steps onto the letter after the backslash; a lone backslash at the end of the value has
        // none and is refused.
        if (++i >= in.size()) return false;
        switch (in[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Decodes the text and encodes it again: anything the round trip does not give back byte for byte
// counts as invalid.
bool ValidUtf8(const std::string& s) { return util::WideToUtf8(util::Utf8ToWide(s)) == s; }

}  // namespace

int main(int argc, char** argv) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, Log::OUT_DEBUGGER);
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    // Tested before the argument count, so a mistyped option is reported by its name and not as a
    // missing file.
    for (int i = 1; i < argc; ++i)
        if (tool::IsOption(argv[i])) return tool::UnknownOption("langbin", argv[i], kUsage);
    // The count includes the program's name: 3 is the name, one source and the output.
    if (argc < 3)
        return tool::UsageError("langbin", "expected a source and an output file", kUsage);
    const std::string target = argv[argc - 1];
    std::vector<std::pair<std::string, std::wstring>> records;
    std::map<std::string, std::string> seen;  // upper-case key -> source:line
    // The game keeps a text under its key's hash: the first key of each hash, and where.
    std::map<uint32_t, std::pair<std::string, std::string>> hashes;
    // Counts over all sources. A bad line is reported and skipped, so one run shows the faults of
    // every line it reads.
    int errors = 0;
    for (int arg = 1; arg + 1 < argc; ++arg) {
        const std::string source = argv[arg];
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "langbin: cannot read %s\n", source.c_str());
            return 1;
        }
        std::string line;
        int number = 0;
        // Holds `number` by reference, so each message carries the line being read at that moment.
        auto error = [&](const std::string& what) {
            std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), number, what.c_str());
            ++errors;
        };
        while (std::getline(in, line)) {
            ++number;
            // `number` restarts with each source, so each may begin with a byte order mark. Left
            // in, the mark would become part of the first key or hide a leading '#'.
            if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            // The file is opened as binary, so the '\r' of a CRLF line end is still there.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string trimmed = Trim(line);
            // Comes before the UTF-8 test, so a comment may hold bytes of another encoding.
            if (trimmed.empty() || trimmed[0] == '#') continue;
            if (!ValidUtf8(line)) {
                error("not valid UTF-8");
                continue;
            }
            // Only the first '=' divides the line: "A = b=c" gives the key "A" and the value
            // "b=c".
            const size_t eq = line.find('=');
            if (eq == std::string::npos) {
                error("expected KEY = value");
                continue;
            }
            const std::string key = Trim(line.substr(0, eq));
            std::string value;
            if (key.empty()) {
                error("empty key");
                continue;
            }
            if (!Unescape(Trim(line.substr(eq + 1)), value)) {
                error("unknown escape in value (use \\n, \\t, \\s or \\\\)");
                continue;
            }
            // Tested after unescaping: a value of just "\s" is one blank and passes.
            if (value.empty()) {
                error("empty value for " + key);
                continue;
            }
            // Folds a-z only and leaves other bytes alone: "Ok_Txt" and "OK_TXT" meet as "OK_TXT",
            // while the record keeps the key as spelled.
            std::string folded = key;
            for (char& c : folded)
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            auto it = seen.find(folded);
            if (it != seen.end()) {
                error("key " + key + " already defined at " + it->second);
                continue;
            }
            // Entered before the hash test, so a key refused there still counts as defined if it
            // comes again.
            seen[folded] = source + ":" + std::to_string(number);
            // emplace leaves an existing entry untouched: on a clash `added` is false and `first`
            // points to the earlier key and its place. Keys differing only in case were refused
            // above, so a clash here is between two different keys.
            const auto [first, added] =
                hashes.emplace(util::HashString(key, true), std::make_pair(key, seen[folded]));
            if (!added) {
                error("key " + script::NamedRows::SharedKeyText(key, first->second.first,
                                                                "at " + first->second.second));
                continue;
            }
            records.emplace_back(key, util::Utf8ToWide(value));
        }
    }
    // Stops before the output is touched, so a failed run leaves an earlier file as it was.
    if (errors > 0) return 1;
    const std::string bytes = lang::EncodeLanguageFile(records);
    if (!tool::MakeParentFolder("langbin", target)) return 1;
    if (!util::WriteFileAtomic(target, bytes.data(), bytes.size())) return 1;
    std::printf("wrote %zu entries to %s\n", records.size(), target.c_str());
    return 0;
}
