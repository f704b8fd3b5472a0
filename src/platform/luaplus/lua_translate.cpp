/*
 * Rewrites Lua source that uses 'continue' or the operators & | ^^ << >> into Lua with goto labels
 * and calls to bit32 functions. Translate first runs a cheap text scan, then turns the source into
 * tokens and lets Parser walk them once. The parser builds no tree: it records insertions and
 * replacements by source offset, and Apply merges them into the text in a single pass. Everything
 * else is copied byte for byte and the added text holds no line break, so line numbers stay those
 * of the source.
 */
#include "platform/luaplus/lua_translate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/luaplus/lua_translate_lexer.h"

namespace luaplus {
namespace {

// Nesting limit of the parser (statements and sub-expressions). Deeper input is refused
// instead of exhausting the stack.
constexpr int kMaxDepth = 250;

// Kept on one line so that the chunk's first line keeps its number. The names are locals of the
// chunk, so every function in it reaches them as upvalues.
const char* const kBitPrefix =
    "local __band,__bor,__bxor,__lshift,__rshift="
    "bit32.band,bit32.bor,bit32.bxor,bit32.lshift,bit32.rshift;";

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Parser: a recursive-descent parser of the extended grammar. It checks the syntax only as far
// as needed to find statements, loop bodies and operator operands, and records text edits.

struct Edit {
    // Byte offset in the source in front of which the text goes; no source text is removed.
    size_t pos;
    int phase;  // 0 closing parentheses, 1 statement-level text, 2 opening calls
    long key;   // order within a phase
    std::string text;
};

// Swaps the source bytes from start up to, but not including, end. Each one covers a single token,
// so two never overlap.
struct Replacement {
    size_t start;
    size_t end;
    std::string text;
};

constexpr size_t kNone = static_cast<size_t>(-1);

// Notes on one loop body, filled in while it is parsed and used once its end is reached. The
// record lives in the frame of LoopBody or RepeatStat while loops_ points to it, so it has to be
// popped before that function returns.
struct Loop {
    enum Type { kWhile, kFor, kRepeat } type = kWhile;
    std::string label;
    bool hasContinue = false;
    int firstContinueLine = 0;
    size_t firstContinueStmt = kNone;  // token of the body statement holding the first continue
    // Block sets this before each statement directly in the body, so a 'continue' nested inside an
    // 'if' is attributed to the whole 'if'.
    size_t currentStmt = kNone;        // token of the body statement being parsed
    size_t returnToken = kNone;        // `return` ending the body
    struct Local {
        std::string_view name;
        size_t stmt;
        int line;
    };
    std::vector<Local> locals;  // locals declared directly in the body
};

// An operator is taken while its left priority is above the current limit, and its right operand
// is parsed with the right priority as the new limit. Equal numbers group to the left; a smaller
// right one groups to the right.
struct BinaryOp {
    int left;
    int right;
    const char* call;  // bit operation: name of the function the operator becomes
};

// Runs once over the token list, looking at most one token ahead. Chunk must finish before the
// edits are read. A syntax error leaves by exception with depth_ and loops_ as they were, so a
// parser that threw cannot be reused.
class Parser {
public:
    Parser(const std::vector<Token>& tokens) : t_(tokens) {}

    void Chunk() {
        Block(nullptr);
        // Block stops at any closing keyword, so a stray 'end' at the top level is caught here.
        if (Cur().kind != Kind::Eof) Error("'<eof>' expected");
    }

    bool usesBitOps() const { return usesBitOps_; }
    std::vector<Edit>& edits() { return edits_; }
    std::vector<Replacement>& replacements() { return replacements_; }

private:
    const Token& Cur() const { return t_[i_]; }
    const Token& Peek() const { return t_[std::min(i_ + 1, t_.size() - 1)]; }
    void Next() {
        // The cursor never moves past the last token, so Cur stays valid after the end is reached.
        if (i_ + 1 < t_.size()) ++i_;
    }

    static bool IsOp(const Token& tk, const char* s) { return tk.kind == Kind::Op && tk.text == s; }
    static bool IsWord(const Token& tk, const char* s) {
        return tk.kind == Kind::Name && tk.text == s;
    }
    static bool IsIdent(const Token& tk) { return tk.kind == Kind::Name && !IsReserved(tk.text); }

    // Hands over the index of the current token, from which Translate adds the "near" part of the
    // message. ErrorAt names only a line, for problems found after the cursor has moved on.
    [[noreturn]] void Error(const std::string& msg) {
        throw SyntaxError{Cur().line, msg, true, i_};
    }
    [[noreturn]] void ErrorAt(int line, const std::string& msg) {
        throw SyntaxError{line, msg, false, 0};
    }

    void Enter() {
        // Each recursive path through the grammar passes through Statement or SubExpr, the two
        // callers of Enter, so this one counter bounds them all.
        if (++depth_ > kMaxDepth) Error("chunk has too many syntax levels");
    }
    void Leave() { --depth_; }

    bool TestNext(const char* s) {
        const Token& tk = Cur();
        // The kind is tested so that a string literal cannot pass for a keyword or an operator.
        if ((tk.kind == Kind::Op || tk.kind == Kind::Name) && tk.text == s) {
            Next();
            return true;
        }
        return false;
    }
    void CheckNext(const char* s) {
        if (!TestNext(s)) Error(std::string("'") + s + "' expected");
    }
    void CheckMatch(const char* what, const char* who, int line) {
        if (TestNext(what)) return;
        if (line == Cur().line) {
            Error(std::string("'") + what + "' expected");
        }
        Error(std::string("'") + what + "' expected (to close '" + who + "' at line " +
              std::to_string(line) + ")");
    }
    std::string_view CheckName() {
        if (!IsIdent(Cur())) Error("<name> expected");
        std::string_view name = Cur().text;
        Next();
        return name;
    }

    // Tells that a block is over, not that it was closed by the right word: a 'while' body that
    // meets 'until' stops here and fails in the caller's CheckMatch.
    bool BlockFollow(bool withUntil) const {
        const Token& tk = Cur();
        if (tk.kind == Kind::Eof) return true;
        if (tk.kind != Kind::Name) return false;
        return tk.text == "else" || tk.text == "elseif" || tk.text == "end" ||
               (withUntil && tk.text == "until");
    }

    void AddStatementText(size_t pos, std::string text) {
        // The rising key keeps statement texts at one position in the order they were added, so
        // callers must add them in the order they should appear.
        edits_.push_back(Edit{pos, 1, ++stmtKey_, std::move(text)});
    }

    // ---- statements ----

    void Block(Loop* owner) {
        while (!BlockFollow(true)) {
            if (IsWord(Cur(), "return")) {
                // The owner is set only for statements directly in a loop body. Nested blocks get
                // null, because their locals and returns are closed off before the loop's label.
                if (owner) owner->returnToken = i_;
                ReturnStat();
                return;
            }
            if (owner) owner->currentStmt = i_;
            Statement(owner);
        }
    }

    void ReturnStat() {
        Next();
        if (!BlockFollow(true) && !IsOp(Cur(), ";")) ExprList();
        TestNext(";");
    }

    // The next token decides. 'continue = 1', 'continue.x' and 'continue(f)' use the word as a
    // name and go on to ExprStat; anything else makes it the loop statement. Line breaks do not
    // count, so a following line that starts with '(' turns it into a call.
    bool IsContinueStatement() const {
        if (!IsWord(Cur(), "continue")) return false;
        const Token& n = Peek();
        if (n.kind == Kind::String) return false;
        if (n.kind == Kind::Op) {
            static const char* const kCallOrAssign[] = {"=", ".", "[", "(", ":", ",", "{"};
            for (const char* op : kCallOrAssign) {
                if (n.text == op) return false;
            }
        }
        return true;
    }

    void Statement(Loop* owner) {
        Enter();
        int line = Cur().line;
        // Stays bound to the first token of the statement while Next moves the cursor, as does the
        // line saved above for CheckMatch.
        const Token& tk = Cur();
        if (IsOp(tk, ";")) {
            Next();
        } else if (IsWord(tk, "if")) {
            IfStat(line);
        } else if (IsWord(tk, "while")) {
            Next();
            Expr();
            CheckNext("do");
            LoopBody(Loop::kWhile, line);
        } else if (IsWord(tk, "do")) {
            Next();
            Block(nullptr);
            CheckMatch("end", "do", line);
        } else if (IsWord(tk, "for")) {
            ForStat(line);
        } else if (IsWord(tk, "repeat")) {
            RepeatStat(line);
        } else if (IsWord(tk, "function")) {
            Next();
            CheckName();
            while (TestNext(".")) CheckName();
            if (TestNext(":")) CheckName();
            Body(line);
        } else if (IsWord(tk, "local")) {
            Next();
            if (TestNext("function")) {
                int nameLine = Cur().line;
                std::string_view name = CheckName();
                // Locals are noted with the statement that declares them, so that RepeatStat can
                // tell which come after the first 'continue'.
                if (owner) owner->locals.push_back({name, owner->currentStmt, nameLine});
                Body(line);
            } else {
                do {
                    int nameLine = Cur().line;
                    std::string_view name = CheckName();
                    if (owner) owner->locals.push_back({name, owner->currentStmt, nameLine});
                } while (TestNext(","));
                if (TestNext("=")) ExprList();
            }
        } else if (IsOp(tk, "::")) {
            Next();
            CheckName();
            CheckNext("::");
        } else if (IsWord(tk, "break")) {
            Next();
        } else if (IsWord(tk, "goto")) {
            Next();
            CheckName();
        } else if (IsContinueStatement()) {
            ContinueStat(line);
        } else {
            ExprStat();
        }
        Leave();
    }

    void IfStat(int line) {
        Next();
        Expr();
        CheckNext("then");
        Block(nullptr);
        while (IsWord(Cur(), "elseif")) {
            Next();
            Expr();
            CheckNext("then");
            Block(nullptr);
        }
        if (TestNext("else")) Block(nullptr);
        CheckMatch("end", "if", line);
    }

    void ForStat(int line) {
        Next();
        CheckName();
        if (TestNext("=")) {
            Expr();
            CheckNext(",");
            Expr();
            if (TestNext(",")) Expr();
        } else if (IsOp(Cur(), ",") || IsWord(Cur(), "in")) {
            while (TestNext(",")) CheckName();
            CheckNext("in");
            ExprList();
        } else {
            Error("'=' or 'in' expected");
        }
        CheckNext("do");
        LoopBody(Loop::kFor, line);
    }

    // Body of a while or for loop, up to and including its `end`.
    void LoopBody(Loop::Type type, int line) {
        Loop loop;
        loop.type = type;
        loops_.push_back(&loop);
        Block(&loop);
        loops_.pop_back();
        // Taken before CheckMatch steps over 'end', because the label has to go in front of that
        // token.
        size_t endToken = i_;
        CheckMatch("end", type == Loop::kWhile ? "while" : "for", line);
        if (!loop.hasContinue) return;
        size_t pos = t_[endToken].start;
        // The return is wrapped before the label is added, which puts the closing 'end' first. A
        // body 'if b then continue end return c' ends up as 'if b then goto __continue1 end do
        // return c end ::__continue1::'.
        WrapReturn(loop, pos);
        AddStatementText(pos, " ::" + loop.label + "::");
    }

    void WrapReturn(const Loop& loop, size_t closePos) {
        // Lua accepts 'return' only as the last statement of a block, so a label may not follow it
        // directly; a block of its own keeps it last.
        if (loop.returnToken == kNone) return;
        AddStatementText(t_[loop.returnToken].start, " do ");
        AddStatementText(closePos, " end ");
    }

    void RepeatStat(int line) {
        Next();
        Loop loop;
        loop.type = Loop::kRepeat;
        loops_.push_back(&loop);
        Block(&loop);
        loops_.pop_back();
        size_t untilToken = i_;
        CheckMatch("until", "repeat", line);
        size_t exprFirst = i_;
        Expr();
        size_t exprEnd = i_;
        if (!loop.hasContinue) return;

        size_t pos = t_[untilToken].start;
        // Lua refuses a goto that jumps into the scope of a local. A label at the end of a block
        // is exempt, but not before 'until', whose condition still sees the body's locals. Those
        // declared before the first 'continue' do no harm, so only later ones matter.
        const Loop::Local* firstAfter = nullptr;
        for (const Loop::Local& local : loop.locals) {
            if (local.stmt >= loop.firstContinueStmt) {
                firstAfter = &local;
                break;
            }
        }
        if (!firstAfter) {
            WrapReturn(loop, pos);
            AddStatementText(pos, " ::" + loop.label + "::");
            return;
        }
        // Locals declared after the first continue: the tail of the body goes into its own block,
        // which `until` cannot see. Refuse when `until` reads one of those locals.
        for (size_t k = exprFirst; k < exprEnd; ++k) {
            if (!IsIdent(t_[k])) continue;
            // A name after '.' or ':' is a field or method, not a use of the local.
            if (k > exprFirst && (IsOp(t_[k - 1], ".") || IsOp(t_[k - 1], ":"))) continue;
            for (const Loop::Local& local : loop.locals) {
                if (local.stmt >= loop.firstContinueStmt && local.name == t_[k].text) {
                    // Inside the added block the local would be out of scope, and 'until' would
                    // silently read an outer variable or a global of the same name.
                    ErrorAt(loop.firstContinueLine,
                            "'continue' skips local '" + std::string(local.name) + "' (line " +
                                std::to_string(local.line) +
                                ") that 'until' reads; declare it before the 'continue'");
                }
            }
        }
        // The block opens at the first statement holding a 'continue', so earlier locals stay
        // visible to 'until'. 'repeat local a = f() if a then continue end local b = g() until a'
        // becomes 'repeat local a = f() do if a then goto __continue1 end local b = g()
        // ::__continue1:: end until a'.
        AddStatementText(t_[loop.firstContinueStmt].start, " do ");
        WrapReturn(loop, pos);
        AddStatementText(pos, " ::" + loop.label + ":: end ");
    }

    void ContinueStat(int line) {
        // The innermost entry is null inside a function body that has no loop of its own, and the
        // list is empty at the top level; both are refused.
        Loop* loop = loops_.empty() ? nullptr : loops_.back();
        if (!loop) ErrorAt(line, "'continue' not inside a loop");
        if (!loop->hasContinue) {
            loop->hasContinue = true;
            // Numbers run through the whole chunk, so nested loops never share a label. Every
            // 'continue' of one loop jumps to the same one.
            loop->label = "__continue" + std::to_string(++labelCount_);
            loop->firstContinueLine = line;
            loop->firstContinueStmt = loop->currentStmt;
        }
        replacements_.push_back(Replacement{Cur().start, Cur().end, "goto " + loop->label});
        Next();
    }

    void Body(int line) {
        CheckNext("(");
        if (!IsOp(Cur(), ")")) {
            do {
                if (IsIdent(Cur())) {
                    Next();
                } else if (IsOp(Cur(), "...")) {
                    Next();
                    // Nothing may follow '...', so the closing parenthesis is expected at once.
                    break;
                } else {
                    Error("<name> expected");
                }
            } while (TestNext(","));
        }
        CheckNext(")");
        loops_.push_back(nullptr);  // `continue` does not cross a function boundary
        Block(nullptr);
        loops_.pop_back();
        CheckMatch("end", "function", line);
    }

    void ExprStat() {
        bool call = SuffixedExpr();
        if (IsOp(Cur(), "=") || IsOp(Cur(), ",")) {
            while (TestNext(",")) SuffixedExpr();
            CheckNext("=");
            ExprList();
        } else if (!call) {
            Error("syntax error");
        }
    }

    // ---- expressions ----

    void ExprList() {
        Expr();
        while (TestNext(",")) Expr();
    }

    void Expr() { SubExpr(0); }

    static bool BinaryOf(const Token& tk, BinaryOp* op) {
        struct Entry {
            Kind kind;
            const char* text;
            BinaryOp op;
        };
        // The right-hand number is smaller only for '..' and '^': 'a .. b .. c' groups as 'a .. (b
        // .. c)', while 'a - b - c' stays '(a - b) - c'. Shifts rank below '+', so '1 << 2 + 3'
        // shifts by 5.
        static const Entry kTable[] = {
            {Kind::Name, "or", {1, 1, nullptr}},  {Kind::Name, "and", {2, 2, nullptr}},
            {Kind::Op, "<", {3, 3, nullptr}},     {Kind::Op, ">", {3, 3, nullptr}},
            {Kind::Op, "<=", {3, 3, nullptr}},    {Kind::Op, ">=", {3, 3, nullptr}},
            {Kind::Op, "~=", {3, 3, nullptr}},    {Kind::Op, "==", {3, 3, nullptr}},
            {Kind::Op, "|", {4, 4, "__bor"}},     {Kind::Op, "^^", {5, 5, "__bxor"}},
            {Kind::Op, "&", {6, 6, "__band"}},    {Kind::Op, "<<", {7, 7, "__lshift"}},
            {Kind::Op, ">>", {7, 7, "__rshift"}}, {Kind::Op, "..", {9, 8, nullptr}},
            {Kind::Op, "+", {10, 10, nullptr}},   {Kind::Op, "-", {10, 10, nullptr}},
            {Kind::Op, "*", {11, 11, nullptr}},   {Kind::Op, "/", {11, 11, nullptr}},
            {Kind::Op, "%", {11, 11, nullptr}},   {Kind::Op, "^", {14, 13, nullptr}},
        };
        for (const Entry& e : kTable) {
            if (tk.kind == e.kind && tk.text == e.text) {
                *op = e.op;
                return true;
            }
        }
        return false;
    }

    // Lies between '*' and '^', so '-a ^ b' negates the power while '-a * b' multiplies the
    // negated a.
    static constexpr int kUnaryPriority = 12;

    // Parses an expression whose binary operators bind tighter than `limit`; returns the index of
    // its last token.
    size_t SubExpr(int limit) {
        Enter();
        // Start of the whole left operand, a unary operator included: '-a & b' becomes '__band(-a
        // , b)'.
        size_t first = i_;
        if (IsWord(Cur(), "not") || IsOp(Cur(), "-") || IsOp(Cur(), "#")) {
            Next();
            SubExpr(kUnaryPriority);
        } else {
            SimpleExpr();
        }
        size_t last = i_ - 1;
        BinaryOp op;
        while (BinaryOf(Cur(), &op) && op.left > limit) {
            const Token& opToken = Cur();
            Next();
            last = SubExpr(op.right);
            if (op.call) {
                usesBitOps_ = true;
                // Numbered after the right operand is parsed, so inner calls have lower numbers.
                // 'a & b | c' makes __band 1 and __bor 2, both opening at a; the negated key puts
                // the outer one first, giving '__bor( __band(a , b) , c)'.
                long seq = ++callSeq_;
                // Outer calls open before and close after inner ones at the same position.
                edits_.push_back(Edit{t_[first].start, 2, -seq, std::string(" ") + op.call + "("});
                edits_.push_back(Edit{t_[last].end, 0, seq, ")"});
                replacements_.push_back(Replacement{opToken.start, opToken.end, ","});
            }
        }
        Leave();
        return last;
    }

    void SimpleExpr() {
        const Token& tk = Cur();
        if (tk.kind == Kind::Number || tk.kind == Kind::String || IsWord(tk, "nil") ||
            IsWord(tk, "true") || IsWord(tk, "false") || IsOp(tk, "...")) {
            Next();
        } else if (IsOp(tk, "{")) {
            Constructor();
        } else if (IsWord(tk, "function")) {
            int line = tk.line;
            Next();
            Body(line);
        } else {
            SuffixedExpr();
        }
    }

    void PrimaryExpr() {
        if (IsIdent(Cur())) {
            Next();
        } else if (IsOp(Cur(), "(")) {
            int line = Cur().line;
            Next();
            Expr();
            CheckMatch(")", "(", line);
        } else {
            Error("unexpected symbol");
        }
    }

    // Returns true when the expression ends with a call.
    bool SuffixedExpr() {
        PrimaryExpr();
        // Follows the last suffix read, so a field or index after a call clears it again.
        bool call = false;
        for (;;) {
            const Token& tk = Cur();
            if (IsOp(tk, ".")) {
                Next();
                CheckName();
                call = false;
            } else if (IsOp(tk, "[")) {
                Next();
                Expr();
                CheckNext("]");
                call = false;
            } else if (IsOp(tk, ":")) {
                Next();
                CheckName();
                // Arguments are required after a method name; 'a:b' alone raises in FuncArgs.
                FuncArgs();
                call = true;
            } else if (IsOp(tk, "(") || IsOp(tk, "{") || tk.kind == Kind::String) {
                FuncArgs();
                call = true;
            } else {
                return call;
            }
        }
    }

    void FuncArgs() {
        const Token& tk = Cur();
        if (tk.kind == Kind::String) {
            Next();
        } else if (IsOp(tk, "{")) {
            Constructor();
        } else if (IsOp(tk, "(")) {
            int line = tk.line;
            Next();
            if (!IsOp(Cur(), ")")) ExprList();
            CheckMatch(")", "(", line);
        } else {
            Error("function arguments expected");
        }
    }

    void Constructor() {
        int line = Cur().line;
        CheckNext("{");
        while (!IsOp(Cur(), "}")) {
            // One token of lookahead separates the named field '{x = 1}' from the plain values
            // '{x}' and '{x == 1}'.
            if (IsIdent(Cur()) && IsOp(Peek(), "=")) {
                Next();
                Next();
                Expr();
            } else if (IsOp(Cur(), "[")) {
                Next();
                Expr();
                CheckNext("]");
                CheckNext("=");
                Expr();
            } else {
                Expr();
            }
            // A separator may come right before the closing brace, as in '{1, 2,}'. When none
            // follows an item, the loop ends and CheckMatch insists on the brace.
            if (!TestNext(",") && !TestNext(";")) break;
        }
        CheckMatch("}", "{", line);
    }

    // A reference, so the token list has to outlive the parser.
    const std::vector<Token>& t_;
    size_t i_ = 0;
    int depth_ = 0;
    long stmtKey_ = 0;
    long callSeq_ = 0;
    int labelCount_ = 0;
    bool usesBitOps_ = false;
    // Innermost last; a null entry marks the start of a function body.
    std::vector<Loop*> loops_;
    std::vector<Edit> edits_;
    std::vector<Replacement> replacements_;
};

std::string Apply(std::string_view src, std::vector<Edit>& edits, std::vector<Replacement>& reps) {
    // Edits are recorded as constructs finish, not in text order. At one position closing
    // parentheses go first: in 'x=a&(b)end' the ')' of the call must come before a label placed at
    // 'end'.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.pos != b.pos) return a.pos < b.pos;
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.key < b.key;
    });
    // Operators are recorded after their right operand, so 'a | b & c' lists '&' before '|' and
    // needs sorting too.
    std::sort(reps.begin(), reps.end(),
              [](const Replacement& a, const Replacement& b) { return a.start < b.start; });
    std::string out;
    out.reserve(src.size() + src.size() / 4 + 128);
    size_t e = 0;
    size_t r = 0;
    size_t p = 0;
    for (;;) {
        while (e < edits.size() && edits[e].pos <= p) out += edits[e++].text;
        // Tested after the insertions, so text due at the very end of the source, such as the ')'
        // of a final 'a & b', is still written.
        if (p >= src.size()) break;
        // Insertions at this offset are already out, which closes the left operand before its
        // operator turns into a comma. For 'a&b' the output grows as '__band(', 'a', ',', 'b',
        // ')'.
        if (r < reps.size() && reps[r].start == p) {
            out += reps[r].text;
            p = reps[r].end;
            ++r;
            continue;
        }
        // Copy up to the next edit or replacement.
        size_t next = src.size();
        if (e < edits.size()) next = std::min(next, edits[e].pos);
        if (r < reps.size()) next = std::min(next, reps[r].start);
        // Forces progress by at least one byte, so the loop cannot stall.
        if (next <= p) next = p + 1;
        out.append(src.substr(p, next - p));
        p = next;
    }
    return out;
}

}  // namespace

// Follows the forms Lua uses for chunk names in its own messages, each at most 59 characters long.
std::string ChunkDisplayName(std::string_view chunkname) {
    constexpr size_t kIdSize = 60;
    if (!chunkname.empty() && chunkname[0] == '=') {
        return std::string(chunkname.substr(1, kIdSize - 1));
    }
    if (!chunkname.empty() && chunkname[0] == '@') {
        std::string_view name = chunkname.substr(1);
        if (name.size() <= kIdSize - 1) return std::string(name);
        // Keeps the end of a long file name, its most telling part: three dots and the last 56
        // characters.
        return "..." + std::string(name.substr(name.size() - (kIdSize - 4)));
    }
    // The 15 covers the decoration and the final zero: 9 characters in front, 45 of text, 3 dots
    // and 2 at the end make 59. Only the first line of the text is shown.
    const size_t room = kIdSize - 15;
    size_t nl = chunkname.find('\n');
    std::string out = "[string \"";
    if (chunkname.size() < room && nl == std::string_view::npos) {
        out += chunkname;
    } else {
        size_t len = nl == std::string_view::npos ? chunkname.size() : nl;
        out += chunkname.substr(0, std::min(len, room));
        out += "...";
    }
    out += "\"]";
    return out;
}

// May answer true for nothing, as with a '|' in a comment or the name 'continued', which costs
// only a parse. It must not miss an extension, so a new operator in the parser's table needs its
// characters here.
bool MayNeedTranslation(std::string_view s) {
    // Most text has none of these characters: skip to the next one through a table.
    static const struct Marks {
        bool of[256] = {};
        Marks() {
            for (unsigned char c : {'&', '|', '^', '<', '>', 'c'}) of[c] = true;
        }
    } marks;
    for (size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (!marks.of[static_cast<unsigned char>(c)]) continue;
        if (c == '&' || c == '|') return true;
        if (k + 1 < s.size()) {
            char d = s[k + 1];
            if ((c == '^' && d == '^') || (c == '<' && d == '<') || (c == '>' && d == '>'))
                return true;
        }
        // The comparison is cut at the end of the text, so a 'c' among the last characters is no
        // problem.
        if (c == 'c' && s.compare(k, 8, "continue") == 0) return true;
    }
    return false;
}

TranslateResult Translate(std::string_view source, std::string_view chunkname) {
    TranslateResult result;
    // Starts as a copy of the source, so the early returns and the error path all hand back the
    // text unchanged.
    result.text = std::string(source);
    if (!source.empty() && source[0] == '\x1b') return result;  // precompiled chunk
    if (!MayNeedTranslation(source)) return result;

    // Declared outside the try block because the handler looks up the offending token in it.
    std::vector<Token> tokens;
    try {
        tokens = Lexer(source).Run();
        Parser parser(tokens);
        parser.Chunk();
        std::vector<Edit>& edits = parser.edits();
        // Phase -1 sorts before the other phases, which puts the locals ahead of any other text at
        // offset 0.
        if (parser.usesBitOps()) edits.push_back(Edit{0, -1, 0, kBitPrefix});
        // The scan can be set off by a string or a comment; with nothing recorded, the source goes
        // back without being marked as changed.
        if (edits.empty() && parser.replacements().empty()) return result;
        result.text = Apply(source, edits, parser.replacements());
        result.changed = true;
    } catch (const SyntaxError& err) {
        result.ok = false;
        result.error =
            ChunkDisplayName(chunkname) + ":" + std::to_string(err.line) + ": " + err.message;
        // For 'for x do' the message reads "name:1: '=' or 'in' expected near 'do'".
        if (err.near) {
            const Token& tk = tokens[err.token];
            if (tk.kind == Kind::Eof) {
                result.error += " near <eof>";
            } else {
                result.error += " near '" + std::string(tk.text) + "'";
            }
        }
    }
    return result;
}

}  // namespace luaplus
