// The house's layers as the build declares them: every include of a source folder must
// reach a library that the including library depends on, and every edge must run down
// the layer order. The libraries, their folders and edges come from the table that CMake
// writes at configure time, so the build files are the one place they are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Library
{
    std::vector<std::string> folders;
    std::set<std::string> publicDeps;
    std::set<std::string> privateDeps;
};

struct Table
{
    std::vector<std::string> layers;
    // Per layer: the level of each folder below it (base: utils 0, gameobject 1, ...).
    std::map<std::string, std::map<std::string, int>> levels;
    std::map<std::string, Library> libraries;
    std::map<std::string, std::string> libraryOfFolder;
    std::string error;
};

struct Include
{
    std::string file; // relative to the source root
    int line = 0;
    std::string path; // as written
    bool fromHeader = false;
};

// The table from its text; source names it in the error.
Table ParseTable(std::istream& in, const std::string& source)
{
    Table table;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "layers")
        {
            for (std::string layer; words >> layer;)
                table.layers.push_back(layer);
        }
        else if (kind == "order")
        {
            std::string layer, level;
            words >> layer;
            for (int rank = 0; words >> level; ++rank)
                for (std::size_t start = 0; start <= level.size();)
                {
                    const std::size_t comma = std::min(level.find(',', start), level.size());
                    table.levels[layer][level.substr(start, comma - start)] = rank;
                    start = comma + 1;
                }
        }
        else if (kind == "library")
        {
            std::string name;
            words >> name;
            Library& library = table.libraries[name];
            for (std::string folder; words >> folder;)
            {
                library.folders.push_back(folder);
                table.libraryOfFolder[folder] = name;
            }
        }
        else if (kind == "public" || kind == "private")
        {
            std::string name, dep;
            words >> name >> dep;
            (kind == "public" ? table.libraries[name].publicDeps : table.libraries[name].privateDeps)
                .insert(dep);
        }
    }
    if (table.layers.empty() || table.libraries.empty())
        table.error = source + " lists no layers or no libraries";
    return table;
}

Table ReadTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        Table table;
        table.error = "cannot read " + path;
        return table;
    }
    return ParseTable(in, path);
}

// The level of a library inside its layer, -1 when its folder has none.
int LevelIn(const Table& table, const std::string& library)
{
    const std::string& top = table.libraries.at(library).folders.front();
    const std::size_t first = top.find('/');
    if (first == std::string::npos)
        return -1;
    const auto levels = table.levels.find(top.substr(0, first));
    if (levels == table.levels.end())
        return -1;
    const std::size_t second = top.find('/', first + 1);
    const auto level = levels->second.find(top.substr(first + 1, second - first - 1));
    return level == levels->second.end() ? -1 : level->second;
}

// Every library that has no level inside its layer, with what it lacks.
std::vector<std::string> UnplacedLibraries(const Table& table)
{
    std::vector<std::string> unplaced;
    for (const auto& [name, library] : table.libraries)
    {
        if (library.folders.empty() || LevelIn(table, name) >= 0)
            continue;
        const std::string& folder = library.folders.front();
        const std::string layer = folder.substr(0, folder.find('/'));
        unplaced.push_back(name + " (" + folder + ") has no level in " +
                           (table.levels.count(layer) ? "the order of " + layer : "any order: " + layer + " has none"));
    }
    return unplaced;
}

class HouseTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_table = new Table(ReadTable(SKYROUTE_BINARY_DIR "/house/libraries.txt"));
        s_includes = new std::map<std::string, std::vector<Include>>();
        s_unreadable = new std::vector<std::string>();
        if (!s_table->error.empty())
            return;
        const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
        for (const auto& [name, library] : s_table->libraries)
            for (const std::string& folder : library.folders)
            {
                const fs::path dir = fs::path(SKYROUTE_SOURCE_DIR) / folder;
                std::error_code ec;
                std::vector<fs::path> files;
                for (const auto& entry : fs::directory_iterator(dir, ec))
                {
                    const std::string ext = entry.path().extension().string();
                    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c"))
                        files.push_back(entry.path());
                }
                if (ec)
                    s_unreadable->push_back(dir.string());
                for (const fs::path& file : files)
                {
                    std::ifstream in(file);
                    if (!in)
                    {
                        s_unreadable->push_back(file.string());
                        continue;
                    }
                    const std::string relative = folder + "/" + file.filename().string();
                    std::string text;
                    std::smatch match;
                    for (int line = 1; std::getline(in, text); ++line)
                        if (std::regex_search(text, match, include))
                            (*s_includes)[name].push_back(
                                {relative, line, match[1].str(), file.extension() == ".h"});
                }
            }
    }
    static void TearDownTestSuite()
    {
        delete s_table;
        delete s_includes;
        delete s_unreadable;
        s_table = nullptr;
        s_includes = nullptr;
        s_unreadable = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_table->error.empty()) << s_table->error;
        for (const std::string& path : *s_unreadable)
            ADD_FAILURE() << "cannot read " << path;
    }

    static int LayerOf(const std::string& library)
    {
        const std::string top = s_table->libraries.at(library).folders.front();
        const std::string first = top.substr(0, top.find('/'));
        for (std::size_t i = 0; i < s_table->layers.size(); ++i)
            if (s_table->layers[i] == first)
                return static_cast<int>(i);
        return -1;
    }

    static std::string LayerOrder()
    {
        std::string text;
        for (const std::string& layer : s_table->layers)
            text += (text.empty() ? "" : " -> ") + layer;
        for (const auto& [layer, levels] : s_table->levels)
        {
            std::map<int, std::string> byRank;
            for (const auto& [folder, rank] : levels)
                byRank[rank] += (byRank[rank].empty() ? "" : ",") + folder;
            text += "; " + layer + ":";
            for (const auto& [rank, folders] : byRank)
                text += (rank ? " -> " : " ") + folders;
        }
        return text;
    }

    // Whether user may use used by the order: a lower layer, or the same layer at a
    // level not above. A library without a level may use nothing of its layer, nor be used.
    static bool InOrder(const std::string& user, const std::string& used)
    {
        const int userLayer = LayerOf(user), usedLayer = LayerOf(used);
        if (usedLayer != userLayer)
            return usedLayer < userLayer;
        const int userLevel = LevelIn(*s_table, user), usedLevel = LevelIn(*s_table, used);
        return userLevel >= 0 && usedLevel >= 0 && usedLevel <= userLevel;
    }

    // The library whose folder holds the included file; empty when none does.
    static std::string LibraryOf(const std::string& path)
    {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            return {};
        const auto found = s_table->libraryOfFolder.find(path.substr(0, slash));
        return found == s_table->libraryOfFolder.end() ? std::string() : found->second;
    }

    // The library itself and what its PUBLIC edges hand on to its users, transitively.
    static void AddPublicClosure(const std::string& library, std::set<std::string>& out)
    {
        if (!out.insert(library).second)
            return;
        for (const std::string& dep : s_table->libraries.at(library).publicDeps)
            AddPublicClosure(dep, out);
    }

    static std::set<std::string> Visible(const std::string& library)
    {
        std::set<std::string> visible{library};
        const Library& own = s_table->libraries.at(library);
        for (const auto* deps : {&own.publicDeps, &own.privateDeps})
            for (const std::string& dep : *deps)
                AddPublicClosure(dep, visible);
        return visible;
    }

    static std::string SourcePath(const std::string& relative)
    {
        return (fs::path(SKYROUTE_SOURCE_DIR) / relative).string();
    }

    static inline Table* s_table = nullptr;
    static inline std::map<std::string, std::vector<Include>>* s_includes = nullptr;
    static inline std::vector<std::string>* s_unreadable = nullptr;
};

TEST_F(HouseTest, TheOrderInsideBaseAndGameIsKnown)
{
    for (const char* layer : {"base", "game"})
        EXPECT_TRUE(s_table->levels.count(layer)) << "no order inside " << layer;
    EXPECT_LT(s_table->levels["base"]["ai"], s_table->levels["base"]["graphics"]);
    EXPECT_LT(s_table->levels["base"]["graphics"], s_table->levels["base"]["gui"]);
    EXPECT_LT(s_table->levels["base"]["gui"], s_table->levels["base"]["GuiDX"]);
    EXPECT_LT(s_table->levels["base"]["GuiDX"], s_table->levels["base"]["application"]);
    // The GUI and its renderer reach the application only through the doors it installs.
    for (const char* gui : {"base_gui", "base_GuiDX"})
        EXPECT_FALSE(InOrder(gui, "base_application")) << gui;
    EXPECT_LT(s_table->levels["game"]["objects"], s_table->levels["game"]["actors"]);
    EXPECT_LT(s_table->levels["game"]["actors"], s_table->levels["game"]["airline"]);
    // The economy reads the airline throughout; the airline asks it only through its host.
    EXPECT_LT(s_table->levels["game"]["airline"], s_table->levels["game"]["economy"]);
    EXPECT_LT(s_table->levels["game"]["objects"], s_table->levels["game"]["app"]);
}

TEST_F(HouseTest, DeclaredEdgesRunDownTheLayersWithoutCycles)
{
    for (const auto& [name, library] : s_table->libraries)
    {
        ASSERT_GE(LayerOf(name), 0) << name << " lies in no layer of " << LayerOrder();
        for (const auto* deps : {&library.publicDeps, &library.privateDeps})
            for (const std::string& dep : *deps)
                EXPECT_TRUE(InOrder(name, dep))
                    << name << " depends on " << dep << ", against the order " << LayerOrder();
    }

    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& name)
    {
        state[name] = 1;
        path.push_back(name);
        const Library& library = s_table->libraries.at(name);
        for (const auto* deps : {&library.publicDeps, &library.privateDeps})
            for (const std::string& dep : *deps)
            {
                if (state[dep] == 1)
                {
                    std::string cycle;
                    for (const std::string& step : path)
                        cycle += step + " -> ";
                    ADD_FAILURE() << "dependency cycle: " << cycle << dep;
                }
                else if (state[dep] == 0)
                    visit(dep);
            }
        path.pop_back();
        state[name] = 2;
    };
    for (const auto& [name, library] : s_table->libraries)
        if (state[name] == 0)
            visit(name);
}

TEST_F(HouseTest, EveryIncludeReachesALibraryItsLibraryDependsOn)
{
    for (const auto& [name, includes] : *s_includes)
    {
        const std::set<std::string> visible = Visible(name);
        std::set<std::string> handedOn;
        AddPublicClosure(name, handedOn);
        for (const Include& include : includes)
        {
            if (include.path.find('/') == std::string::npos)
                continue; // beside the including file
            const std::string target = LibraryOf(include.path);
            const std::string where = SourcePath(include.file);
            if (target.empty())
            {
                ADD_FAILURE_AT(where.c_str(), include.line)
                    << "\"" << include.path << "\" lies in no library's folder";
                continue;
            }
            if (!InOrder(name, target))
                ADD_FAILURE_AT(where.c_str(), include.line)
                    << name << " includes \"" << include.path << "\" of " << target << ", against the order "
                    << LayerOrder();
            else if (!visible.count(target))
                ADD_FAILURE_AT(where.c_str(), include.line)
                    << name << " includes \"" << include.path << "\" of " << target
                    << ", which it does not depend on";
            else if (include.fromHeader && !handedOn.count(target))
                ADD_FAILURE_AT(where.c_str(), include.line)
                    << "the header includes \"" << include.path << "\" of " << target << ", which " << name
                    << " does not hand on to its users (a PUBLIC edge)";
        }
    }
}

// An edge says what a library uses: a direct dependency that no file includes is not
// one, and a PUBLIC one that no header includes belongs to the sources only (PRIVATE).
TEST_F(HouseTest, EveryDeclaredEdgeIsUsed)
{
    for (const auto& [name, library] : s_table->libraries)
    {
        std::set<std::string> used;
        std::set<std::string> usedByHeaders;
        for (const Include& include : (*s_includes)[name])
        {
            const std::string target = LibraryOf(include.path);
            used.insert(target);
            if (include.fromHeader)
                usedByHeaders.insert(target);
        }
        for (const std::string& dep : library.privateDeps)
            EXPECT_TRUE(used.count(dep))
                << name << " declares " << dep << " but includes none of its headers";
        for (const std::string& dep : library.publicDeps)
        {
            EXPECT_TRUE(used.count(dep))
                << name << " declares " << dep << " but includes none of its headers";
            EXPECT_TRUE(!used.count(dep) || usedByHeaders.count(dep))
                << name << " hands " << dep << " on (PUBLIC), but none of its headers includes it";
        }
    }
}

// A public static function pointer in a product header is a door anyone may repaint: a lower
// library reaches a higher one only through its host (HostDoor). Aliases of function pointer
// types are gathered from every product header first, so "static Hook s_p;" is caught too.
struct StaticPointer
{
    int line = 0;
    std::string name;
};

void CollectFunctionPointerAliases(const std::string& text, std::set<std::string>& aliases)
{
    static const std::regex alias(R"((?:using\s+(\w+)\s*=[^;]*\(\s*\*\s*\)\s*\()|(?:typedef[^;]*\(\s*\*\s*(\w+)\s*\)\s*\())");
    for (std::sregex_iterator it(text.begin(), text.end(), alias), end; it != end; ++it)
        aliases.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
}

std::vector<StaticPointer> PublicStaticFunctionPointers(const std::string& text, const std::set<std::string>& aliases)
{
    static const std::regex access(R"(^\s*(public|protected|private)\s*:)");
    // A const or constexpr pointer cannot be repainted and is left alone.
    static const std::regex declared(R"(^\s*static\s+(?:inline\s+)?([\w:]+)\s+(\w+)\s*(?:=[^;]*)?;)");
    static const std::regex spelled(R"(^\s*static\s+(?:inline\s+)?[^;()]*\(\s*\*\s*(\w+)\s*\)\s*\()");
    static const std::regex fixed(R"(^\s*static\s+(?:inline\s+)?(?:const|constexpr)\b)");
    static const std::regex function(R"(^\s*static\s+(?:inline\s+)?std::function\s*<[^;]*>\s+(\w+)\s*[;={])");
    // Per open brace: a class scope with its current access, or any other scope.
    struct Scope
    {
        bool isClass = false;
        bool isPublic = false;
    };
    std::vector<Scope> scopes;
    std::vector<StaticPointer> found;
    std::istringstream lines(text);
    std::string head; // what came since the last ';', '{' or '}'
    std::string line;
    bool inComment = false;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        std::string code;
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            if (inComment)
            {
                if (line.compare(i, 2, "*/") == 0)
                    inComment = false, ++i;
                continue;
            }
            if (line.compare(i, 2, "//") == 0)
                break;
            if (line.compare(i, 2, "/*") == 0)
            {
                inComment = true, ++i;
                continue;
            }
            code += line[i];
        }
        std::smatch match;
        if (std::regex_search(code, match, access) && !scopes.empty() && scopes.back().isClass)
            scopes.back().isPublic = match[1] == "public";
        const bool publicMember = !scopes.empty() && scopes.back().isClass && scopes.back().isPublic;
        if (publicMember && !std::regex_search(code, fixed))
        {
            std::string name;
            if (std::regex_search(code, match, declared))
            {
                const std::string type = match[1].str();
                if (aliases.count(type.substr(type.rfind(':') == std::string::npos ? 0 : type.rfind(':') + 1)))
                    name = match[2].str();
            }
            else if (std::regex_search(code, match, spelled) || std::regex_search(code, match, function))
                name = match[1].str();
            if (!name.empty())
                found.push_back({number, name});
        }
        for (const char c : code)
        {
            if (c == '{')
            {
                static const std::regex classHead(R"(\b(class|struct|union)\b)");
                std::smatch kind;
                const bool isClass = std::regex_search(head, kind, classHead) &&
                                     head.find("enum") == std::string::npos;
                scopes.push_back({isClass, isClass && kind[1] != "class"});
                head.clear();
            }
            else if (c == '}')
            {
                if (!scopes.empty())
                    scopes.pop_back();
                head.clear();
            }
            else if (c == ';')
                head.clear();
            else
                head += c;
        }
        head += ' ';
    }
    return found;
}

TEST(HouseCheck, APlantedPublicStaticFunctionPointerIsFoundWithItsLine)
{
    const std::string header = "#pragma once\n"                                  // 1
                               "using Hook = void (*)(int);\n"                     // 2
                               "class Door\n"                                      // 3
                               "{\n"                                               // 4
                               "public:\n"                                         // 5
                               "    static Hook s_pHook;\n"                        // 6
                               "    static bool (*s_pAsk)(const char* name);\n"    // 7
                               "    static inline std::function<void()> s_tell;\n" // 8
                               "    static void Install(Hook hook);\n"             // 9
                               "    static const Hook kFixed;\n"                   // 10
                               "    Hook m_member = nullptr;\n"                    // 11
                               "    // static Hook s_pCommented;\n"                // 12
                               "    struct Inner\n"                                // 13
                               "    {\n"                                           // 14
                               "        static Hook s_pInner;\n"                   // 15
                               "    };\n"                                          // 16
                               "private:\n"                                        // 17
                               "    static Hook s_pPrivate;\n"                     // 18
                               "};\n"
                               "struct Open\n"
                               "{\n"
                               "    static Hook s_pOpen;\n" // 22
                               "};\n";
    std::set<std::string> aliases;
    CollectFunctionPointerAliases(header, aliases);
    EXPECT_EQ(aliases, std::set<std::string>{"Hook"});
    std::vector<std::string> found;
    for (const StaticPointer& pointer : PublicStaticFunctionPointers(header, aliases))
        found.push_back(std::to_string(pointer.line) + " " + pointer.name);
    EXPECT_EQ(found, (std::vector<std::string>{"6 s_pHook", "7 s_pAsk", "8 s_tell", "15 s_pInner", "22 s_pOpen"}));
}

TEST_F(HouseTest, NoProductHeaderHasAPublicStaticFunctionPointer)
{
    std::map<std::string, std::string> headers; // relative path -> text
    for (const auto& [name, library] : s_table->libraries)
        for (const std::string& folder : library.folders)
        {
            const std::string top = folder.substr(0, folder.find('/'));
            if (top != "base" && top != "engine" && top != "game" && top != "platform")
                continue;
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / folder, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".h")
                {
                    std::ifstream in(entry.path());
                    std::ostringstream text;
                    text << in.rdbuf();
                    headers[folder + "/" + entry.path().filename().string()] = text.str();
                }
        }
    ASSERT_FALSE(headers.empty());
    std::set<std::string> aliases;
    for (const auto& [file, text] : headers)
        CollectFunctionPointerAliases(text, aliases);
    for (const auto& [file, text] : headers)
        for (const StaticPointer& pointer : PublicStaticFunctionPointers(text, aliases))
            ADD_FAILURE_AT(SourcePath(file).c_str(), pointer.line)
                << "public static function pointer " << pointer.name
                << ": a lower library calls a higher one through its host (base/utils/HostDoor.h)";
}
} // namespace

// A library whose folder has no level, or whose layer has no order, is named.
TEST(HouseTable, AnUnplacedLibraryIsNamed)
{
    std::istringstream text("layers platform base\n"
                            "order base utils gameobject,terrain\n"
                            "library base_utils base/utils\n"
                            "library base_terrain base/terrain\n"
                            "library base_quests base/QuestSystem\n"
                            "library platform_win32 platform/win32\n");
    const Table table = ParseTable(text, "the fixture");
    ASSERT_TRUE(table.error.empty()) << table.error;
    EXPECT_EQ(UnplacedLibraries(table),
              (std::vector<std::string>{"base_quests (base/QuestSystem) has no level in the order of base",
                                        "platform_win32 (platform/win32) has no level in any order: platform has none"}));
}

TEST_F(HouseTest, EveryLibraryHasItsLevel)
{
    for (const std::string& unplaced : UnplacedLibraries(*s_table))
        ADD_FAILURE() << unplaced << "; place it in SKYROUTE_LAYER_ORDERS (cmake/Skyroute.cmake)";
}
