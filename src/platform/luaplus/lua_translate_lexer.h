// The lexer of the Lua extension rewriter: splits a source into tokens the way the Lua 5.2
// lexer does, so that token boundaries match what Lua will see.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace luaplus::detail {

// Turns a source text into a vector of tokens that ends with one Eof token. Run loops: it skips
// blanks and comments, notes the position and line, then picks a reader by the next character,
// which moves the shared cursor past the token. Run cuts the token's text from the span covered.
// Bad input leaves as a thrown SyntaxError, so no partial list is returned. A Lexer serves one
// Run, since the cursor is never rewound.
enum class Kind { Eof, Name, Number, String, Op };

struct Token {
    Kind kind = Kind::Eof;
    size_t start = 0;  // byte offset of the first character
    size_t end = 0;    // byte offset after the last character
    int line = 1;      // line of the first character
    // A view into the source, not a copy, so the source must outlive the tokens; it stays empty
    // for Eof.
    std::string_view text;
};

// The lexer throws these with `near` false and `token` 0, so the token index means something only
// when `near` is set.
struct SyntaxError {
    int line;
    std::string message;
    bool near;  // append " near '<token>'"
    size_t token;
};

inline bool IsReserved(std::string_view s) {
    // Cheap rejection before the list is searched: the words run from 2 to 8 letters and start
    // between 'a' and 'w'. A new word outside those bounds needs them widened.
    if (s.size() < 2 || s.size() > 8 || s[0] < 'a' || s[0] > 'w') return false;
    static const char* const kWords[] = {"and",   "break", "do",       "else", "elseif", "end",
                                         "false", "for",   "function", "goto", "if",     "in",
                                         "local", "nil",   "not",      "or",   "repeat", "return",
                                         "then",  "true",  "until",    "while"};
    for (const char* w : kWords) {
        if (s == w) return true;
    }
    return false;
}

inline bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsXDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool IsNewline(char c) { return c == '\n' || c == '\r'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// ---------------------------------------------------------------------------------------------
// Lexer: splits the source into tokens, skipping blanks and comments, following the rules of
// the Lua 5.2 lexer (so token boundaries match what Lua will see).
class Lexer {
public:
    explicit Lexer(std::string_view src) : src_(src) {}

    // Throws SyntaxError.
    std::vector<Token> Run() {
        std::vector<Token> out;
        out.reserve(src_.size() / 4 + 16);
        for (;;) {
            // Must run before start and line are taken, so that both describe the token itself and
            // not the blanks before it.
            SkipBlanksAndComments();
            Token tk;
            tk.start = p_;
            tk.line = line_;
            if (p_ >= src_.size()) {
                tk.kind = Kind::Eof;
                tk.end = p_;
                out.push_back(tk);
                return out;
            }
            char c = src_[p_];
            if (IsAlpha(c)) {
                while (p_ < src_.size() && (IsAlpha(src_[p_]) || IsDigit(src_[p_]))) ++p_;
                tk.kind = Kind::Name;
            } else if (IsDigit(c) || (c == '.' && p_ + 1 < src_.size() && IsDigit(src_[p_ + 1]))) {
                ReadNumeral();
                tk.kind = Kind::Number;
            } else if (c == '"' || c == '\'') {
                ReadString(c, tk.line);
                tk.kind = Kind::String;
            } else if (c == '[' && LongBracketLevel(p_) >= 0) {
                ReadLongString(LongBracketLevel(p_), tk.line, false);
                tk.kind = Kind::String;
            } else if (c == '[' && LongBracketLevel(p_) < -1) {
                // A single '[' gives level -1 and falls through to the operators, while "[=x"
                // gives -2 and ends up here.
                throw SyntaxError{line_, "invalid long string delimiter", false, 0};
            } else {
                tk.kind = Kind::Op;
                // The first match wins, so "..." has to stand before "..". Anything not listed
                // becomes a one-character Op, even a byte Lua has no use for; no error is raised
                // here.
                static const char* const kOps[] = {
                    "...", "..", "==", "~=", "<=", ">=", "<<", ">>", "::", "^^"};
                size_t len = 1;
                for (const char* op : kOps) {
                    size_t n = std::strlen(op);
                    if (src_.compare(p_, n, op) == 0) {
                        len = n;
                        break;
                    }
                }
                p_ += len;
            }
            tk.end = p_;
            tk.text = src_.substr(tk.start, tk.end - tk.start);
            out.push_back(tk);
        }
    }

private:
    void Newline() {
        char c = src_[p_++];
        // A "\r\n" or "\n\r" pair counts as one line, while "\n\n" counts as two because the
        // second character equals the first.
        if (p_ < src_.size() && IsNewline(src_[p_]) && src_[p_] != c) ++p_;
        ++line_;
    }

    // Level of a long bracket opening at `at` ('[' or ']' followed by '='s and the same bracket):
    // >= 0 for a bracket, -1 for a lone bracket, < -1 for '=' signs without the second bracket.
    int LongBracketLevel(size_t at) const {
        char b = src_[at];
        size_t q = at + 1;
        int count = 0;
        while (q < src_.size() && src_[q] == '=') {
            ++q;
            ++count;
        }
        if (q < src_.size() && src_[q] == b) return count;
        // The extra 1 keeps failures apart from level 0: no '=' gives -1, one '=' gives -2.
        return -count - 1;
    }

    void ReadLongString(int level, int startLine, bool comment) {
        p_ += 2 + level;  // '[' '='* '['
        if (p_ < src_.size() && IsNewline(src_[p_])) Newline();
        for (;;) {
            if (p_ >= src_.size()) {
                throw SyntaxError{startLine,
                                  comment ? "unfinished long comment" : "unfinished long string",
                                  false, 0};
            }
            char c = src_[p_];
            // Only a closing bracket of the same level ends the string. At level 2, "]=]==]" fails
            // at the first ']' (level 1), moves on one character at a time and closes at the
            // second.
            if (c == ']' && LongBracketLevel(p_) == level) {
                p_ += 2 + level;
                return;
            }
            if (IsNewline(c)) {
                Newline();
            } else {
                ++p_;
            }
        }
    }

    void ReadString(char quote, int startLine) {
        ++p_;
        for (;;) {
            // A bare newline ends the string with an error; escaped ones never get here, because
            // the backslash branch consumes them.
            if (p_ >= src_.size() || IsNewline(src_[p_])) {
                throw SyntaxError{startLine, "unfinished string", false, 0};
            }
            char c = src_[p_];
            if (c == quote) {
                ++p_;
                return;
            }
            if (c == '\\') {
                ++p_;
                if (p_ >= src_.size()) continue;  // reported as unfinished above
                char e = src_[p_];
                if (IsNewline(e)) {
                    Newline();
                } else if (e == 'z') {
                    // After \z the whole run of blanks and newlines is skipped, so the string may
                    // continue on a later line.
                    ++p_;
                    while (p_ < src_.size() && (IsBlank(src_[p_]) || IsNewline(src_[p_]))) {
                        if (IsNewline(src_[p_])) {
                            Newline();
                        } else {
                            ++p_;
                        }
                    }
                } else {
                    // Stepping over the escaped character keeps \" from closing the string.
                    // Further digits of an escape such as \065 pass as ordinary characters, and
                    // escapes are not validated.
                    ++p_;
                }
                continue;
            }
            ++p_;
        }
    }

    // Mirrors Lua 5.2's numeral scanner: hex digits and dots, with an optional signed exponent.
    void ReadNumeral() {
        const char* expo = "Ee";
        char first = src_[p_++];
        if (first == '0' && p_ < src_.size() && (src_[p_] == 'x' || src_[p_] == 'X')) {
            ++p_;
            // In a hex numeral 'e' is a digit, so only 'p' may take a sign: "0x1e+2" splits into
            // 0x1e, + and 2, while "1e+2" is one token.
            expo = "Pp";
        }
        for (;;) {
            if (p_ < src_.size() && (src_[p_] == expo[0] || src_[p_] == expo[1])) {
                ++p_;
                if (p_ < src_.size() && (src_[p_] == '+' || src_[p_] == '-')) ++p_;
            }
            // Deliberately loose: "3..2" becomes a single Number token, and whether it is well
            // formed is not checked here.
            if (p_ < src_.size() && (IsXDigit(src_[p_]) || src_[p_] == '.')) {
                ++p_;
            } else {
                break;
            }
        }
    }

    void SkipBlanksAndComments() {
        while (p_ < src_.size()) {
            char c = src_[p_];
            if (IsNewline(c)) {
                Newline();
            } else if (IsBlank(c)) {
                ++p_;
            } else if (c == '-' && p_ + 1 < src_.size() && src_[p_ + 1] == '-') {
                p_ += 2;
                // A comment opening with "--[=x" has no complete long bracket, so it is a line
                // comment and not an error.
                if (p_ < src_.size() && src_[p_] == '[' && LongBracketLevel(p_) >= 0) {
                    ReadLongString(LongBracketLevel(p_), line_, true);
                } else {
                    while (p_ < src_.size() && !IsNewline(src_[p_])) ++p_;
                }
            } else {
                return;
            }
        }
    }

    std::string_view src_;
    size_t p_ = 0;
    // Advanced only by Newline, so each reader that crosses a line break must go through it or
    // later tokens carry wrong lines.
    int line_ = 1;
};

}  // namespace luaplus::detail
