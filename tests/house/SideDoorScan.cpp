#include "house/SideDoorScan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "house/SourceScan.h"

namespace housescan
{
namespace
{
// A file's code without comments, literals and preprocessor lines, cut into its lines; the
// positions are those of the file's text.
struct CodeLines
{
    explicit CodeLines(const std::string& text) : code(BlankNonCode(text))
    {
        for (std::size_t start = 0; start <= code.size();)
        {
            const std::size_t end = std::min(code.find('\n', start), code.size());
            starts.push_back(start);
            lines.push_back(code.substr(start, end - start));
            start = end + 1;
        }
    }
    int LineAt(std::size_t pos) const
    {
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin());
    }

    std::string code;
    std::vector<std::size_t> starts;
    std::vector<std::string> lines;
};

bool IsWord(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The part of a type or name after its last "::".
std::string Unqualified(const std::string& name)
{
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The position of the first '(' at depth 0 of the head and of the ')' that closes it.
bool FirstParens(const std::string& head, std::size_t& open, std::size_t& close)
{
    open = head.find('(');
    if (open == std::string::npos)
        return false;
    int depth = 0;
    for (close = open; close < head.size(); ++close)
    {
        depth += head[close] == '(' ? 1 : head[close] == ')' ? -1 : 0;
        if (depth == 0)
            return true;
    }
    return false;
}

// The name a function head declares, as written ("Game::SetupGameCallbacks").
std::string FunctionName(const std::string& head)
{
    std::size_t open = 0, close = 0;
    if (!FirstParens(head, open, close))
        return {};
    std::size_t end = open;
    while (end > 0 && head[end - 1] == ' ')
        --end;
    std::size_t start = end;
    while (start > 0 && (IsWord(head[start - 1]) || head[start - 1] == ':' || head[start - 1] == '~'))
        --start;
    std::string name = head.substr(start, end - start);
    return name.rfind("::", 0) == 0 ? name.substr(2) : name;
}

// The names of the head's parameters; unnamed ones have none.
std::set<std::string> ParameterNames(const std::string& head)
{
    std::set<std::string> names;
    std::size_t open = 0, close = 0;
    if (!FirstParens(head, open, close))
        return names;
    std::vector<std::string> parameters(1);
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i)
    {
        const char c = head[i];
        depth += c == '(' || c == '<' || c == '[' || c == '{' ? 1 : c == ')' || c == '>' || c == ']' || c == '}' ? -1 : 0;
        if (c == ',' && depth == 0)
            parameters.emplace_back();
        else
            parameters.back() += c;
    }
    static const std::regex pointerName(R"(\(\s*[*&]\s*(\w+)\s*\))");
    static const std::regex lastWord(R"((\w+)\s*(?:\[[^\]]*\]\s*)*$)");
    for (std::string parameter : parameters)
    {
        parameter = Trim(parameter.substr(0, parameter.find('=')));
        std::smatch match;
        if (std::regex_search(parameter, match, pointerName))
            names.insert(match[1].str());
        else if (std::regex_search(parameter, match, lastWord) && match.position(0) > 0)
            names.insert(match[1].str()); // a lone word is a type without a name
    }
    return names;
}

struct ClassRange
{
    std::string name;
    std::size_t open = 0;
    std::size_t close = 0;
};

// Where a line lies: the class whose scope holds it (empty for any other scope), and whether
// the class's members declared there are public.
struct LineScope
{
    std::string className;
    bool isPublic = false;
};

// Calls visit(line index, its scope) for every line of the code, following its braces;
// returns the classes' ranges.
template <class Visit> std::vector<ClassRange> ForEachLineInScopes(const CodeLines& code, Visit visit)
{
    // The last class key names the class: "template <class T> class Door", "struct Door::Job".
    static const std::regex classHead(R"(\b(class|struct|union)\s+(\w+(?:::\w+)*))");
    static const std::regex access(R"(^\s*(public|protected|private)\s*:)");
    struct Scope
    {
        LineScope line;
        std::size_t open = 0;
    };
    std::vector<Scope> scopes;
    std::vector<ClassRange> classes;
    std::string head; // what came since the last ';', '{' or '}'
    for (std::size_t index = 0; index < code.lines.size(); ++index)
    {
        const std::string& line = code.lines[index];
        std::smatch label;
        if (!scopes.empty() && !scopes.back().line.className.empty() && std::regex_search(line, label, access))
            scopes.back().line.isPublic = label[1] == "public";
        visit(index, scopes.empty() ? LineScope() : scopes.back().line);
        for (std::size_t column = 0; column < line.size(); ++column)
        {
            const char c = line[column];
            const std::size_t pos = code.starts[index] + column;
            if (c == '{')
            {
                LineScope scope;
                for (std::sregex_iterator it(head.begin(), head.end(), classHead), end; it != end; ++it)
                    scope = {Unqualified((*it)[2].str()), (*it)[1] != "class"};
                // A class head has no parameter list; "struct X f() {" is a function.
                if (head.find("enum") != std::string::npos || head.find('(') != std::string::npos ||
                    head.find('=') != std::string::npos)
                    scope = LineScope();
                scopes.push_back({scope, pos});
                head.clear();
            }
            else if (c == '}')
            {
                if (!scopes.empty())
                {
                    if (!scopes.back().line.className.empty())
                        classes.push_back({scopes.back().line.className, scopes.back().open, pos});
                    scopes.pop_back();
                }
                head.clear();
            }
            else if (c == ';')
                head.clear();
            else
                head += c;
        }
        head += ' ';
    }
    return classes;
}

// --- function members that can be set -------------------------------------------------

struct FunctionAliases
{
    std::set<std::string> pointers;  // aliases of function pointer types
    std::set<std::string> functions; // aliases of std::function types
};

void CollectAliases(const CodeLines& code, FunctionAliases& aliases)
{
    static const std::regex pointer(
        R"((?:using\s+(\w+)\s*=[^;]*\(\s*\*\s*\)\s*\()|(?:typedef[^;]*\(\s*\*\s*(\w+)\s*\)\s*\())");
    static const std::regex function(R"(using\s+(\w+)\s*=\s*std::function\s*<)");
    for (const std::string& line : code.lines)
    {
        if (line.find("using") == std::string::npos && line.find("typedef") == std::string::npos)
            continue;
        std::smatch match;
        if (std::regex_search(line, match, pointer))
            aliases.pointers.insert(match[1].matched ? match[1].str() : match[2].str());
        else if (std::regex_search(line, match, function))
            aliases.functions.insert(match[1].str());
    }
}

// A member declaration: a const or constexpr one cannot be set and is left alone; one of a
// named type (static or not, the type and the name); a static function pointer spelled out;
// a std::function.
const std::regex kFixedMember(R"(^\s*(?:static\s+)?(?:inline\s+)?(?:const|constexpr)\b)");
const std::regex kTypedMember(
    R"(^\s*(static\s+)?(?:inline\s+)?(?:mutable\s+)?([\w:]+)\s+(\w+)\s*(?:=[^;]*|\{[^}]*\})?;)");
const std::regex kSpelledMember(R"(^\s*static\s+(?:inline\s+)?[^;()]*\(\s*\*\s*(\w+)\s*\)\s*\()");
const std::regex kFunctionMember(
    R"(^\s*(?:static\s+)?(?:inline\s+)?(?:mutable\s+)?std::function\s*<[^;]*>\s+(\w+)\s*[;={])");

// The function members the classes of the code declare, by class, and the function-pointer
// fields of its rows (a table's row holds one as a plain member); returns the classes' ranges.
std::vector<ClassRange> CollectFunctionMembers(const CodeLines& code, const FunctionAliases& aliases,
                                               std::map<std::string, std::set<std::string>>& membersOfClass,
                                               std::set<std::string>& rowFields)
{
    const std::regex& fixed = kFixedMember;
    const std::regex& typed = kTypedMember;
    const std::regex& spelled = kSpelledMember;
    const std::regex& function = kFunctionMember;
    return ForEachLineInScopes(
        code,
        [&](std::size_t index, const LineScope& scope)
        {
            const std::string& line = code.lines[index];
            const std::string& className = scope.className;
            std::smatch match;
            if (className.empty() || std::regex_search(line, fixed))
                return;
            if (std::regex_search(line, match, typed))
            {
                const std::string type = Unqualified(match[2].str());
                if ((match[1].matched && aliases.pointers.count(type)) || aliases.functions.count(type))
                    membersOfClass[className].insert(match[3].str());
                else if (aliases.pointers.count(type))
                    rowFields.insert(match[3].str());
            }
            else if (std::regex_search(line, match, spelled) || std::regex_search(line, match, function))
                membersOfClass[className].insert(match[1].str());
        });
}

// The class a function body belongs to: its name's qualifier, else the class it is defined in.
std::string ClassOf(const FunctionSpan& body, const std::vector<ClassRange>& classes)
{
    const std::string name = FunctionName(body.head);
    const std::size_t colons = name.rfind("::");
    if (colons != std::string::npos)
        return Unqualified(name.substr(0, colons));
    std::string inner;
    std::size_t innerOpen = 0;
    for (const ClassRange& range : classes)
        if (range.open < body.open && body.open < range.close && range.open >= innerOpen)
            inner = range.name, innerOpen = range.open;
    return inner;
}

std::string WordsPattern(const std::set<std::string>& words)
{
    std::string pattern;
    for (const std::string& word : words)
        pattern += (pattern.empty() ? "" : "|") + word;
    return pattern;
}

// Assignments of a class's function members inside the class's own functions whose value uses
// one of the function's parameters: the class's setters.
// The assignments in the body that match and whose value uses one of the parameters.
void FindAssignmentsFromParameters(const SourceFile& file, const CodeLines& code, const FunctionSpan& body,
                                   const std::set<std::string>& parameters, const std::regex& assigned,
                                   const std::string& what, std::vector<Finding>& found)
{
    static const std::regex word(R"(\w+)");
    const auto first = code.code.begin() + static_cast<std::ptrdiff_t>(body.open);
    const auto last = code.code.begin() + static_cast<std::ptrdiff_t>(std::min(body.close, code.code.size()));
    for (std::sregex_iterator it(first, last, assigned), end; it != end; ++it)
    {
        const std::string value = (*it)[2].str();
        for (std::sregex_iterator w(value.begin(), value.end(), word), wend; w != wend; ++w)
            if (parameters.count(w->str()))
            {
                const std::size_t pos = body.open + static_cast<std::size_t>(it->position(0));
                found.push_back({file.path, code.LineAt(pos),
                                 what + (*it)[1].str() + " is set from the parameter " + w->str() + " of " +
                                     FunctionName(body.head)});
                break;
            }
    }
}

// A table's row written by a setter, with the setter's name.
struct RowSetter
{
    Finding finding;
    std::string setter;
};

// Assignments from one of the function's parameters: of a class's function members inside
// the class's own functions (its setters), and of a row's function-pointer field through an
// object (a table filled by a setter, or a row built from its parts).
void FindSetters(const SourceFile& file, const CodeLines& code, const std::vector<ClassRange>& classes,
                 const std::map<std::string, std::set<std::string>>& membersOfClass,
                 const std::set<std::string>& rowFields, std::vector<Finding>& found, std::vector<RowSetter>& rows)
{
    const std::regex row(rowFields.empty() ? std::string("$^")
                                           : R"((?:\.|->)\s*()" + WordsPattern(rowFields) + R"()\s*=(?!=)([^;]*))");
    for (const FunctionSpan& body : FunctionBodies(file.text))
    {
        const std::set<std::string> parameters = ParameterNames(body.head);
        if (parameters.empty())
            continue;
        if (const auto members = membersOfClass.find(ClassOf(body, classes)); members != membersOfClass.end())
            FindAssignmentsFromParameters(file, code, body, parameters,
                                          std::regex(R"(\b()" + WordsPattern(members->second) + R"()\s*=(?!=)([^;]*))"),
                                          "", found);
        if (rowFields.empty())
            continue;
        std::vector<Finding> written;
        FindAssignmentsFromParameters(file, code, body, parameters, row, "the table's ", written);
        for (Finding& finding : written)
            rows.push_back({std::move(finding), Unqualified(FunctionName(body.head))});
    }
}

// Whether a file of a library other than the setter's calls it.
bool CalledFromAnotherLibrary(const std::string& setter, const std::string& library,
                              const std::vector<SourceFile>& files, const std::vector<CodeLines>& codes)
{
    const std::regex call(R"(\b)" + setter + R"(\s*\()");
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].library != library && codes[i].code.find(setter) != std::string::npos &&
            std::regex_search(codes[i].code, call))
            return true;
    return false;
}

std::vector<CodeLines> ReadCodes(const std::vector<SourceFile>& files)
{
    std::vector<CodeLines> codes;
    codes.reserve(files.size());
    for (const SourceFile& file : files)
        codes.emplace_back(file.text);
    return codes;
}

FunctionAliases AliasesOf(const std::vector<CodeLines>& codes)
{
    FunctionAliases aliases;
    for (const CodeLines& code : codes)
        CollectAliases(code, aliases);
    return aliases;
}

// --- writes into another library's singleton ------------------------------------------

std::string Joined(const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " or ") + name;
    return joined;
}

// The libraries whose headers declare each singleton accessor: "Type* NAME();" (or defined
// there with its brace on the same line or the next), and the Instance() and GetInstance()
// of a class on Singleton<>.
std::map<std::string, std::set<std::string>> AccessorLibraries(const std::vector<SourceFile>& files,
                                                                const std::vector<CodeLines>& codes)
{
    static const std::regex accessor(R"(^\s*(?:inline\s+)?[\w:]+\s*\*\s*([A-Z][A-Z0-9_]*)\s*\(\s*\)\s*(?:[;{]|$))");
    static const std::regex singleton(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:[^;{]*\bSingleton\s*<)");
    std::map<std::string, std::set<std::string>> libraries;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const std::string& path = files[i].path;
        if (path.size() < 2 || path.compare(path.size() - 2, 2, ".h") != 0)
            continue;
        std::smatch match;
        for (const std::string& line : codes[i].lines)
            if (line.find("()") != std::string::npos && std::regex_search(line, match, accessor))
                libraries[match[1].str()].insert(files[i].library);
        const std::string& code = codes[i].code;
        if (code.find("Singleton") == std::string::npos)
            continue;
        for (std::sregex_iterator it(code.begin(), code.end(), singleton), end; it != end; ++it)
            for (const char* call : {"::Instance", "::GetInstance"})
                libraries[(*it)[1].str() + call].insert(files[i].library);
    }
    return libraries;
}

// A write found in a file: where, into which accessor's singleton, and as written.
struct SingletonWrite
{
    std::size_t pos = 0;
    std::string accessor;
    std::string what;
};

// A singleton's accessor: NAME() or Class::Instance() (GetInstance()).
const std::string kAccessor = R"(([A-Z][A-Z0-9_]*|\w+\s*::\s*(?:GetInstance|Instance))\s*\(\s*\))";

// A member with what follows it (".m_x", "->m_y", "[i]", "->Get().m_z") and the operator
// after it: an assignment, a compound one or an increment.
const std::string kMemberChain = R"((m_\w+(?:\s*(?:\.|->)\s*\w+(?:\s*\([^()]*\))?|\s*\[[^\]]*\])*))";
const std::string kWriteAfter = R"(\s*(=(?!=)|(?:[-+*/%&|^]|<<|>>)=|\+\+|--))";

std::string Folded(const std::string& text)
{
    static const std::regex space(R"(\s+)");
    return std::regex_replace(text, space, "");
}

// NAME()->m_member = ..., and ++NAME()->m_member.
std::vector<SingletonWrite> WritesThroughAccessors(const CodeLines& code)
{
    static const std::regex written(R"(\b)" + kAccessor + R"(\s*->\s*)" + kMemberChain + kWriteAfter);
    static const std::regex stepped(R"((\+\+|--)\s*)" + kAccessor + R"(\s*->\s*)" + kMemberChain);
    std::vector<SingletonWrite> writes;
    for (std::size_t index = 0; index < code.lines.size(); ++index)
    {
        const std::string& line = code.lines[index];
        if (line.find("->") == std::string::npos)
            continue;
        const std::size_t start = code.starts[index];
        for (std::sregex_iterator it(line.begin(), line.end(), written), end; it != end; ++it)
            writes.push_back({start + static_cast<std::size_t>(it->position(0)), Folded((*it)[1].str()),
                              Folded((*it)[1].str()) + "()->" + Folded((*it)[2].str()) + " " + (*it)[3].str()});
        for (std::sregex_iterator it(line.begin(), line.end(), stepped), end; it != end; ++it)
            writes.push_back({start + static_cast<std::size_t>(it->position(0)), Folded((*it)[2].str()),
                              (*it)[1].str() + Folded((*it)[2].str()) + "()->" + Folded((*it)[3].str())});
    }
    return writes;
}

// Writes through a name that holds the singleton: a local ("T* x = NAME();", in an if too,
// or "x = cond ? NAME() : nullptr"), written through up to the end of its function; or a
// member that a constructor initialises from it ("m_x(NAME())"), written through anywhere in
// the file. A reference ("T& x = *NAME();", "m_x(*NAME())") is written through with a dot.
std::vector<SingletonWrite> WritesThroughHolders(const SourceFile& file, const CodeLines& code)
{
    // The condition of "cond ? NAME() : nullptr" is a name or a call without arguments.
    static const std::regex held(R"(\b(\w+)\s*(?:=|\()\s*(\*\s*)?(?:!?\s*[\w:]+(?:\s*\(\s*\))?\s*\?\s*)?)" +
                                 kAccessor + R"(\s*[;):])");
    std::vector<SingletonWrite> writes;
    if (code.code.find("()") == std::string::npos)
        return writes;
    const std::vector<FunctionSpan> bodies = FunctionBodies(file.text);
    // Where a local's function ends: the innermost body that holds it (the file's end outside
    // any).
    const auto scopeEnd = [&](std::size_t pos)
    {
        std::size_t open = 0, close = code.code.size();
        for (const FunctionSpan& body : bodies)
            if (body.open < pos && pos < body.close && body.open >= open)
                open = body.open, close = std::min(body.close, code.code.size());
        return close;
    };
    std::set<std::size_t> seen; // a name held twice finds each write once
    for (std::sregex_iterator it(code.code.begin(), code.code.end(), held), end; it != end; ++it)
    {
        const std::string name = (*it)[1].str();
        const std::string accessor = Folded((*it)[3].str());
        const bool member = name.rfind("m_", 0) == 0;
        const std::size_t from = member ? 0 : static_cast<std::size_t>(it->position(0) + it->length(0));
        const std::size_t to = member ? code.code.size() : scopeEnd(static_cast<std::size_t>(it->position(0)));
        const std::string through = (*it)[2].matched ? R"(\s*\.\s*)" : R"(\s*->\s*)";
        const std::string shown = name + ((*it)[2].matched ? "." : "->");
        const std::string holds = " (" + name + " is " + accessor + "())";
        const std::regex written(R"(\b)" + name + through + kMemberChain + kWriteAfter);
        const std::regex stepped(R"((\+\+|--)\s*)" + name + through + kMemberChain);
        const auto first = code.code.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = code.code.begin() + static_cast<std::ptrdiff_t>(to);
        for (std::sregex_iterator w(first, last, written), wend; w != wend; ++w)
            if (const std::size_t pos = from + static_cast<std::size_t>(w->position(0)); seen.insert(pos).second)
                writes.push_back({pos, accessor, shown + Folded((*w)[1].str()) + " " + (*w)[2].str() + holds});
        for (std::sregex_iterator w(first, last, stepped), wend; w != wend; ++w)
            if (const std::size_t pos = from + static_cast<std::size_t>(w->position(0)); seen.insert(pos).second)
                writes.push_back({pos, accessor, (*w)[1].str() + shown + Folded((*w)[2].str()) + holds});
    }
    return writes;
}

// --- hosts installed outside the installers ----------------------------------------------

bool IsInstaller(const std::string& function)
{
    return function == "Game::SetupGameCallbacks" || function == "Application::InstallHosts";
}
} // namespace

std::vector<Finding> PublicStaticFunctionPointers(const std::vector<SourceFile>& files)
{
    const std::vector<CodeLines> codes = ReadCodes(files);
    const FunctionAliases aliases = AliasesOf(codes);
    std::vector<Finding> found;
    for (std::size_t i = 0; i < files.size(); ++i)
        ForEachLineInScopes(codes[i],
                            [&](std::size_t index, const LineScope& scope)
                            {
                                const std::string& line = codes[i].lines[index];
                                std::smatch match;
                                if (!scope.isPublic || std::regex_search(line, kFixedMember))
                                    return;
                                std::string name;
                                if (std::regex_search(line, match, kTypedMember))
                                {
                                    if (match[1].matched && aliases.pointers.count(Unqualified(match[2].str())))
                                        name = match[3].str();
                                }
                                else if (std::regex_search(line, match, kSpelledMember) ||
                                         (std::regex_search(line, match, kFunctionMember) &&
                                          line.find("static") != std::string::npos))
                                    name = match[1].str();
                                if (!name.empty())
                                    found.push_back({files[i].path, static_cast<int>(index) + 1, name});
                            });
    return found;
}

std::vector<Finding> SettableFunctionMembers(const std::vector<SourceFile>& files)
{
    const std::vector<CodeLines> codes = ReadCodes(files);
    const FunctionAliases aliases = AliasesOf(codes);
    // A class's members by its library: a class of another library with the same name is
    // another class.
    std::map<std::string, std::map<std::string, std::set<std::string>>> membersOfLibrary;
    std::map<std::string, std::set<std::string>> rowFieldsOfLibrary;
    std::vector<std::vector<ClassRange>> classes;
    for (std::size_t i = 0; i < files.size(); ++i)
        classes.push_back(CollectFunctionMembers(codes[i], aliases, membersOfLibrary[files[i].library],
                                                 rowFieldsOfLibrary[files[i].library]));
    std::vector<Finding> found;
    std::vector<RowSetter> rows;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const auto& members = membersOfLibrary[files[i].library];
        const auto& rowFields = rowFieldsOfLibrary[files[i].library];
        if (!members.empty() || !rowFields.empty())
            FindSetters(files[i], codes[i], classes[i], members, rowFields, found, rows);
    }
    // A row the library builds or fills for itself is its own table; one that another
    // library fills through the setter is a side door.
    std::map<std::string, std::string> libraryOfFile;
    for (const SourceFile& file : files)
        libraryOfFile[file.path] = file.library;
    for (RowSetter& row : rows)
        if (CalledFromAnotherLibrary(row.setter, libraryOfFile[row.finding.file], files, codes))
            found.push_back(std::move(row.finding));
    return found;
}

std::vector<Finding> SingletonMemberWrites(const std::vector<SourceFile>& files)
{
    const std::vector<CodeLines> codes = ReadCodes(files);
    const std::map<std::string, std::set<std::string>> librariesOf = AccessorLibraries(files, codes);
    std::vector<Finding> found;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        // Only the library that alone declares the accessor owns its singleton.
        const auto ownedElsewhere = [&](const std::string& accessor)
        {
            const auto owners = librariesOf.find(accessor);
            return owners != librariesOf.end() &&
                   !(owners->second.size() == 1 && owners->second.count(files[i].library));
        };
        std::vector<SingletonWrite> writes = WritesThroughAccessors(codes[i]);
        for (SingletonWrite& write : WritesThroughHolders(files[i], codes[i]))
            writes.push_back(std::move(write));
        std::sort(writes.begin(), writes.end(),
                  [](const SingletonWrite& a, const SingletonWrite& b) { return a.pos < b.pos; });
        for (const SingletonWrite& write : writes)
            if (ownedElsewhere(write.accessor))
                found.push_back({files[i].path, codes[i].LineAt(write.pos),
                                 write.what + " writes into the singleton of " +
                                     Joined(librariesOf.at(write.accessor)) + " from " + files[i].library});
    }
    return found;
}

std::vector<Finding> HostsInstalledOutsideTheInstallers(const std::vector<SourceFile>& files)
{
    static const std::regex hostClass(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?HostDoor\s*<)");
    static const std::regex install(R"((?:\b(\w+)|HostDoor\s*<[^>]*>)\s*::\s*Install\s*\()");
    const std::vector<CodeLines> codes = ReadCodes(files);
    std::set<std::string> hosts;
    for (const CodeLines& code : codes)
    {
        std::smatch match;
        for (const std::string& line : code.lines)
            if (line.find("HostDoor") != std::string::npos && std::regex_search(line, match, hostClass))
                hosts.insert(match[1].str());
    }
    std::vector<Finding> found;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        std::vector<FunctionSpan> bodies;
        bool bodiesRead = false;
        for (std::size_t index = 0; index < codes[i].lines.size(); ++index)
        {
            const std::string& line = codes[i].lines[index];
            if (line.find("Install") == std::string::npos)
                continue;
            for (std::sregex_iterator it(line.begin(), line.end(), install), end; it != end; ++it)
            {
                const std::string host = (*it)[1].matched ? (*it)[1].str() : "HostDoor";
                if ((*it)[1].matched && !hosts.count(host))
                    continue;
                if (!bodiesRead)
                    bodies = FunctionBodies(files[i].text), bodiesRead = true;
                const std::size_t pos = codes[i].starts[index] + static_cast<std::size_t>(it->position(0));
                std::string function;
                for (const FunctionSpan& body : bodies)
                    if (body.open < pos && pos < body.close)
                        function = FunctionName(body.head);
                if (!IsInstaller(function))
                    found.push_back({files[i].path, static_cast<int>(index) + 1,
                                     host + " installed in " + (function.empty() ? "no function" : function)});
            }
        }
    }
    return found;
}
} // namespace housescan
