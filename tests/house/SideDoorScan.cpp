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

// --- pointers planted into another library's singleton ---------------------------------

bool IsPointerName(const std::string& member)
{
    static const std::regex pointer(R"(^m_(?:p|sp|pfn|pk|ap|pp)[A-Z])");
    return std::regex_search(member, pointer);
}

bool PlantsNothing(const std::string& value)
{
    return value == "nullptr" || value == "NULL" || value == "0";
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

std::vector<Finding> PlantedSingletonPointers(const std::vector<SourceFile>& files, const MayUse& mayUse)
{
    static const std::regex accessor(R"(^\s*(?:inline\s+)?[\w:]+\s*\*\s*([A-Z][A-Z0-9_]*)\s*\(\s*\)\s*[;{])");
    static const std::regex write(
        R"(\b([A-Z][A-Z0-9_]*)\s*\(\s*\)\s*->\s*(m_\w+)((?:\s*(?:\.|->)\s*\w+|\s*\[[^\]]*\])*)\s*=(?!=)\s*([^;]*))");
    static const std::regex lastMember(R"((\w+)\s*(?:\[[^\]]*\]\s*)*$)");
    static const std::regex accessorValue(R"(^([A-Z][A-Z0-9_]*)\s*\(\s*\)$)");
    const std::vector<CodeLines> codes = ReadCodes(files);
    std::map<std::string, std::set<std::string>> librariesOfAccessor;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const std::string& path = files[i].path;
        if (path.size() < 2 || path.compare(path.size() - 2, 2, ".h") != 0)
            continue;
        std::smatch match;
        for (const std::string& line : codes[i].lines)
            if (line.find("()") != std::string::npos && std::regex_search(line, match, accessor))
                librariesOfAccessor[match[1].str()].insert(files[i].library);
    }
    // A name that two libraries declare belongs to neither.
    const auto libraryOf = [&](const std::string& name)
    {
        const auto found = librariesOfAccessor.find(name);
        return found == librariesOfAccessor.end() || found->second.size() != 1 ? std::string() : *found->second.begin();
    };
    std::vector<Finding> found;
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t index = 0; index < codes[i].lines.size(); ++index)
        {
            const std::string& line = codes[i].lines[index];
            if (line.find("->") == std::string::npos)
                continue;
            for (std::sregex_iterator it(line.begin(), line.end(), write), end; it != end; ++it)
            {
                const std::string owner = libraryOf((*it)[1].str());
                if (owner.empty() || owner == files[i].library)
                    continue;
                std::smatch last;
                const std::string chain = (*it)[2].str() + (*it)[3].str();
                const std::string member = std::regex_search(chain, last, lastMember) ? last[1].str() : chain;
                const std::string value = Trim((*it)[4].str());
                std::smatch other;
                if (PlantsNothing(value) ||
                    (std::regex_match(value, other, accessorValue) && !libraryOf(other[1].str()).empty() &&
                     (libraryOf(other[1].str()) == owner || mayUse(owner, libraryOf(other[1].str())))))
                    continue;
                const bool planted = IsPointerName(member) || value == "this" || value.rfind('&', 0) == 0 ||
                                     value.rfind("new ", 0) == 0 || value.rfind("std::make_", 0) == 0;
                if (planted)
                    found.push_back({files[i].path, static_cast<int>(index) + 1,
                                     (*it)[1].str() + "()->" + chain + " = " + value + " plants a pointer into " +
                                         owner + " from " + files[i].library});
            }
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
