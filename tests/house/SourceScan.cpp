/*
 * Finds the function bodies of a C++ text by following its braces. BodyFinder first has Blanker
 * overwrite comments, literal contents and directives with spaces, one for one, so that positions
 * and line numbers still fit the original text. ReadScope then gathers the text before each brace
 * as a head, and ReadBrace has Classify judge it: scopes are read recursively, function bodies are
 * measured by ReadFunction, and other braces are skipped. The head is shared between these steps
 * and must be emptied when a declaration ends, or the next one would be judged by leftover words.
 */
#include "house/SourceScan.h"

#include <algorithm>
#include <cctype>

namespace housescan
{
namespace
{
// The cast matters here and in IsSpace: a plain char may be negative, for instance in UTF-8 text,
// and the character functions are undefined for such values.
bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Blanks one stretch of the source in place, keeping line breaks.
class Blanker
{
public:
    // The source is copied, so the caller's text stays as it was while this copy is overwritten in
    // place.
    explicit Blanker(const std::string& source) : m_text(source) {}

    std::string Run()
    {
        // Stays true across leading blanks, so an indented "#" still opens a directive, while a
        // "#" after other code on the line does not.
        bool lineStart = true;
        for (m_pos = 0; m_pos < m_text.size();)
        {
            const char c = m_text[m_pos];
            if (c == '\n')
                lineStart = true;
            else if (lineStart && c == '#')
                BlankDirective();
            else if (!IsSpace(c))
            {
                lineStart = false;
                // The line break is left in place for the next turn, which sets lineStart again;
                // swallowing it here would make a directive on the following line pass for code.
                if (StartsWith("//"))
                    BlankUntil("\n", false);
                else if (StartsWith("/*"))
                    BlankUntil("*/", true);
                else if (c == '"')
                    BlankString();
                else if (c == '\'' && !IsDigitSeparator())
                    BlankQuoted('\'');
                else
                    ++m_pos;
                // Each branch above has already moved m_pos, so the shared step below would skip a
                // character.
                continue;
            }
            ++m_pos;
        }
        return m_text;
    }

private:
    bool StartsWith(const char* text) const
    {
        return m_text.compare(m_pos, std::char_traits<char>::length(text), text) == 0;
    }

    void Blank(std::size_t from, std::size_t to)
    {
        // Line breaks are spared because LineAt counts them; the bound lets callers pass an end
        // beyond the text.
        for (std::size_t i = from; i < std::min(to, m_text.size()); ++i)
            if (m_text[i] != '\n')
                m_text[i] = ' ';
    }

    // Up to the end mark (blanked with it when inclusive) or the end of the text.
    void BlankUntil(const char* end, bool inclusive)
    {
        const std::size_t found = m_text.find(end, m_pos + 1);
        // Without an end mark the rest of the text is blanked, as for a comment that is never
        // closed.
        const std::size_t stop =
            found == std::string::npos ? m_text.size() : found + (inclusive ? std::char_traits<char>::length(end) : 0);
        Blank(m_pos, stop);
        m_pos = stop;
    }

    // A preprocessor line with its continuations.
    void BlankDirective()
    {
        std::size_t end = m_pos;
        // A backslash right before the line break carries the directive on to the next line, so
        // the braces of a macro written over several lines are blanked with it.
        while (end < m_text.size() && m_text[end] != '\n')
            end = m_text[end] == '\\' && end + 1 < m_text.size() && m_text[end + 1] == '\n' ? end + 2 : end + 1;
        Blank(m_pos, end);
        m_pos = end;
    }

    // The contents of a quoted literal; the quotes stay. Stops at the line's end when open.
    void BlankQuoted(char quote)
    {
        std::size_t end = m_pos + 1;
        // A backslash takes the character after it along, so the escaped quote in "a\"b" does not
        // end the literal. That step may pass the end of the text, hence the clamp below.
        while (end < m_text.size() && m_text[end] != quote && m_text[end] != '\n')
            end += m_text[end] == '\\' ? 2 : 1;
        end = std::min(end, m_text.size());
        Blank(m_pos + 1, end);
        m_pos = end + 1;
    }

    void BlankString()
    {
        // Run has already passed the letters before the quote, so a raw literal is known by
        // looking back: the word there must end in R and have at most three characters, as in R,
        // LR or u8R.
        std::size_t prefix = m_pos;
        while (prefix > 0 && IsWordChar(m_text[prefix - 1]))
            --prefix;
        const std::string word = m_text.substr(prefix, m_pos - prefix);
        if (word.empty() || word.back() != 'R' || word.size() > 3)
            return BlankQuoted('"');
        const std::size_t open = m_text.find('(', m_pos);
        if (open == std::string::npos)
            return BlankQuoted('"');
        // A raw literal ends at its own delimiter, not at the first quote. In R"x({)")x" the
        // delimiter is x, so the end looked for is )x" and the )" in the middle is passed over.
        const std::string close = ")" + m_text.substr(m_pos + 1, open - m_pos - 1) + "\"";
        const std::size_t found = m_text.find(close, open);
        // This is the position of the closing quote itself, which stays in the text like the
        // opening one.
        const std::size_t end = found == std::string::npos ? m_text.size() : found + close.size() - 1;
        Blank(m_pos + 1, end);
        m_pos = end + 1;
    }

    // A quote inside a number (1'000) separates digits.
    bool IsDigitSeparator() const
    {
        // Goes back to the start of the word or number before the quote. In 1'000 it starts with
        // the digit 1, so the quote is a separator; in u'a' it starts with u, so a literal opens.
        std::size_t start = m_pos;
        while (start > 0 && (IsWordChar(m_text[start - 1]) || m_text[start - 1] == '.'))
            --start;
        return start < m_pos && std::isdigit(static_cast<unsigned char>(m_text[start]));
    }

    std::string m_text;
    std::size_t m_pos = 0;
};

// Decides what ReadBrace does with a brace. Scope is entered and Function is measured; Member and
// Data are both skipped to their closing brace, and differ just in what they say about the head.
enum class BraceKind
{
    Scope,    // namespace, class, extern block: holds declarations
    Function, // a function's body
    Member,   // a member's brace initialiser in a constructor's list
    Data      // anything else at declaration level: initialisers, enumerations
};

// Gives an empty word when the text starts with a space or a sign, so heads are trimmed before
// they come here.
std::string FirstWord(const std::string& text)
{
    std::size_t end = 0;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    return text.substr(0, end);
}

// The head without leading "template <...>" clauses.
std::string WithoutTemplates(std::string head)
{
    // The clauses must go before FindInitialiser runs: the "=" in "template <class T = int>" would
    // otherwise be taken for an initialiser and the function for data. The loop handles several
    // clauses in a row.
    while (FirstWord(head) == "template")
    {
        std::size_t pos = head.find('<');
        if (pos == std::string::npos)
            return head;
        for (int depth = 0; pos < head.size(); ++pos)
        {
            // Angle brackets are counted so that a nested clause does not end the outer one at its
            // first ">".
            depth += head[pos] == '<' ? 1 : head[pos] == '>' ? -1 : 0;
            if (depth == 0)
                break;
        }
        head = Trim(head.substr(std::min(pos + 1, head.size())));
    }
    return head;
}

// Positions at parenthesis depth 0 of the first '(' and of the last ')'.
struct Parens
{
    std::size_t firstOpen = std::string::npos;
    std::size_t lastClose = std::string::npos;
};

// In "C::C(int a) : m_b(a)" firstOpen marks the parameter list and lastClose the end of m_b(a).
// Both are npos when the head has no parentheses.
Parens FindParens(const std::string& head)
{
    Parens parens;
    int depth = 0;
    for (std::size_t i = 0; i < head.size(); ++i)
    {
        // depth++ must come before the test of firstOpen, so that each "(" is counted even after
        // the first has been noted.
        if (head[i] == '(' && depth++ == 0 && parens.firstOpen == std::string::npos)
            parens.firstOpen = i;
        else if (head[i] == ')' && --depth == 0)
            parens.lastClose = i;
    }
    return parens;
}

// The first '=' at depth 0 that gives a value (not a comparison, not operator=).
std::size_t FindInitialiser(const std::string& head)
{
    int depth = 0;
    for (std::size_t i = 0; i < head.size(); ++i)
    {
        const char c = head[i];
        // Inside parentheses or square brackets an "=" is a default argument or a lambda's
        // capture, which says nothing about the declaration as a whole.
        depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
        if (c != '=' || depth != 0 || (i + 1 < head.size() && head[i + 1] == '='))
            continue;
        // The first "=" of "==" is passed over by the check above; this one catches the second,
        // along with "<=", "+=" and the like, by the sign in front.
        const std::string before = Trim(head.substr(0, i));
        if (before.empty() || std::string("=!<>+-*/%&|^").find(before.back()) != std::string::npos)
            continue;
        // The name "operator=" is recognised by the 8 letters before the sign; without this an
        // assignment operator's body would be read as data.
        if (before.size() >= 8 && before.compare(before.size() - 8, 8, "operator") == 0)
            continue;
        return i;
    }
    return std::string::npos;
}

bool HasSingleColon(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ':')
        {
            // Steps over both halves of "::", so that a qualified name does not look like the
            // start of an initialiser list.
            if (i + 1 < text.size() && text[i + 1] == ':')
                ++i;
            else
                return true;
        }
    return false;
}

// What follows a function's parameter list before its body: qualifiers, or a trailing type.
bool IsFunctionTail(const std::string& tail)
{
    // A trailing type or a constraint can hold words of its own, so its presence settles the
    // matter without checking the rest.
    if (tail.find("->") != std::string::npos || tail.find("requires") != std::string::npos)
        return true;
    static const char* const qualifiers[] = {"const", "volatile", "noexcept", "override", "final",
                                             "mutable", "try",   "&",        "&&"};
    std::size_t pos = 0;
    // Splitting at single spaces is enough because ReadScope has folded all other white space. An
    // empty tail has no word to refuse and passes.
    while ((pos = tail.find_first_not_of(' ', pos)) != std::string::npos)
    {
        const std::size_t end = std::min(tail.find(' ', pos), tail.size());
        const std::string word = tail.substr(pos, end - pos);
        if (std::none_of(std::begin(qualifiers), std::end(qualifiers), [&](const char* q) { return word == q; }))
            return false;
        pos = end;
    }
    return true;
}

// Takes "C::C(int a) : m_a{a}, m_c{}" and its body brace by brace. At the first brace the tail is
// ": m_a", so it is a member's; ReadBrace then adds "{}" to the head. The same happens for m_c. At
// the third the tail ends in "}", so the body opens.
BraceKind ClassifyCallable(const std::string& head)
{
    const Parens parens = FindParens(head);
    if (parens.lastClose == std::string::npos)
        return BraceKind::Data;
    const std::string tail = Trim(head.substr(parens.lastClose + 1));
    // An empty tail returns here, so the last line can read tail.back() without a check.
    if (IsFunctionTail(tail))
        return BraceKind::Function;
    // The search starts at the parameter list, since a colon before it cannot open an initialiser
    // list.
    if (!HasSingleColon(head.substr(parens.firstOpen)))
        return BraceKind::Data;
    // Inside a constructor's initialiser list: "a{" initialises a member, "a{} {" opens the body.
    return tail.back() == '}' ? BraceKind::Function : BraceKind::Member;
}

BraceKind Classify(const std::string& rawHead)
{
    const std::string head = WithoutTemplates(Trim(rawHead));
    const std::string first = FirstWord(head);
    if (first == "namespace" || (first == "inline" && head.find("namespace") != std::string::npos))
        return BraceKind::Scope;
    // Blanking leaves the quotes standing, which is how the block form of extern is known. A "("
    // means a single function with that linkage, which is classified further down.
    if (first == "extern" && head.find('"') != std::string::npos && head.find('(') == std::string::npos)
        return BraceKind::Scope;
    // Comes before the class test, so that "struct S s = {" is a value and not a scope. A value
    // starting with "[" is a lambda, whose brace opens a function.
    const std::size_t initialiser = FindInitialiser(head);
    if (initialiser != std::string::npos)
        return Trim(head.substr(initialiser + 1)).rfind('[', 0) == 0 ? BraceKind::Function : BraceKind::Data;
    if (first == "class" || first == "struct" || first == "union")
        return BraceKind::Scope;
    if (first == "enum")
        return BraceKind::Data;
    return ClassifyCallable(head);
}

// ReadScope drops the head at such a label. Otherwise "public: struct X" would not begin with
// struct, and the functions inside X would be skipped as data.
bool IsAccessLabel(const std::string& head)
{
    const std::string word = Trim(head);
    return word == "public" || word == "private" || word == "protected";
}

class BodyFinder
{
public:
    explicit BodyFinder(const std::string& source) : m_code(BlankNonCode(source))
    {
        // Filled in ascending order, which the binary search in LineAt depends on.
        for (std::size_t i = 0; i < m_code.size(); ++i)
            if (m_code[i] == '\n')
                m_lineEnds.push_back(i);
    }

    std::vector<FunctionSpan> Run()
    {
        for (std::size_t pos = 0; pos < m_code.size();)
            pos = ReadScope(pos); // a stray '}' ends a scope early; reading goes on after it
        return m_found;
    }

private:
    int LineAt(std::size_t pos) const
    {
        return static_cast<int>(std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), pos) - m_lineEnds.begin()) + 1;
    }

    // The position after the brace that closes the one at open (the end when none does).
    std::size_t SkipBraces(std::size_t open) const
    {
        // open must be the position of a "{"; at another character the depth would be 0 at once
        // and the search would end there.
        int depth = 0;
        for (std::size_t pos = open; pos < m_code.size(); ++pos)
        {
            depth += m_code[pos] == '{' ? 1 : m_code[pos] == '}' ? -1 : 0;
            if (depth == 0)
                return pos + 1;
        }
        return m_code.size();
    }

    // Declarations up to the scope's closing brace; returns the position after it.
    std::size_t ReadScope(std::size_t pos)
    {
        std::string head;
        // ReadBrace returns the position after the closing brace, and the loop adds one itself,
        // which is why 1 is taken off.
        for (; pos < m_code.size(); ++pos)
        {
            const char c = m_code[pos];
            if (c == '}')
                return pos + 1;
            if (c == ';' || (c == ':' && IsAccessLabel(head)))
                head.clear();
            else if (c == '{')
                pos = ReadBrace(pos, head) - 1;
            else if (!IsSpace(c))
                head += c;
            else if (!head.empty() && head.back() != ' ')
                head += ' ';
        }
        return pos;
    }

    std::size_t ReadBrace(std::size_t open, std::string& head)
    {
        switch (Classify(head))
        {
        case BraceKind::Scope:
            head.clear();
            return ReadScope(open + 1);
        case BraceKind::Function:
        {
            // head refers to ReadScope's own string, so the declaration is copied out before it is
            // emptied for the next one.
            const std::string declared = Trim(head);
            head.clear();
            return ReadFunction(open, declared);
        }
        default:
            // The placeholder keeps the declaration going after a skipped list, so that
            // ClassifyCallable can tell a finished member initialiser from one about to start.
            head += "{}";
            return SkipBraces(open);
        }
    }

    // A brace list inside a function that holds data: a value after '=', an argument, a
    // returned value.
    bool IsDataBrace(std::size_t open) const
    {
        std::size_t before = open;
        while (before > 0 && IsSpace(m_code[before - 1]))
            --before;
        if (before == 0)
            return false;
        const char c = m_code[before - 1];
        // Covers an assigned list, a first argument and a later argument or nested row. A lambda
        // passed as an argument has ")" before its brace and remains code.
        if (c == '=' || c == '(' || c == ',')
            return true;
        std::size_t start = before;
        while (start > 0 && IsWordChar(m_code[start - 1]))
            --start;
        // The whole word must be return. With a type name in between, as in "return Row{1, 2}",
        // the list counts as code.
        return m_code.compare(start, before - start, "return") == 0;
    }

    // Passes over the whole body, lambdas and local classes included, so nothing inside is
    // recorded on its own and m_found stays in the order the bodies open.
    std::size_t ReadFunction(std::size_t open, const std::string& head)
    {
        int depth = 0, dataLines = 0;
        std::size_t pos = open;
        for (; pos < m_code.size(); ++pos)
        {
            // At depth 0 the brace is the body's own and must be counted, not skipped.
            if (m_code[pos] == '{' && depth > 0 && IsDataBrace(pos))
            {
                const std::size_t end = SkipBraces(pos);
                dataLines += LineAt(end - 1) - LineAt(pos);
                pos = end - 1;
                continue;
            }
            depth += m_code[pos] == '{' ? 1 : m_code[pos] == '}' ? -1 : 0;
            if (depth == 0)
                break;
        }
        // A body that is never closed leaves pos at the end of the text, so the last character
        // stands in for the closing brace.
        const std::size_t close = std::min(pos, m_code.size() - 1);
        m_found.push_back({LineAt(open), LineAt(close) - LineAt(open) + 1 - dataLines, open, close, head});
        return close + 1;
    }

    std::string m_code;
    std::vector<std::size_t> m_lineEnds;
    std::vector<FunctionSpan> m_found;
};
} // namespace

std::string BlankNonCode(const std::string& source)
{
    return Blanker(source).Run();
}

std::vector<FunctionSpan> FunctionBodies(const std::string& source)
{
    return BodyFinder(source).Run();
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // A blank text has no first character to keep; passing npos on to substr would throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int CountLines(const std::string& text)
{
    // "a\nb" has one break and an open last line, 2 lines; "a\n" has 1 and an empty text 0.
    const int breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}
} // namespace housescan
