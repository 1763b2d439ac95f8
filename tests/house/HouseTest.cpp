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

#include "house/SideDoorScan.h"

namespace fs = std::filesystem;

namespace
{
// A library's place in the layer order is taken from its first folder alone: LayerOf and LevelIn
// read folders.front(). A further folder still has its files scanned and its includes resolved,
// but it does not move the library.
struct Library
{
    // Relative to the source root, with forward slashes, in the order the table names them. The
    // same spelling is compared with the folder part of an include, so "base/gui" matches and
    // "base/gui/" would not.
    std::vector<std::string> folders;
    // Names of libraries, which are keys of Table::libraries. A public edge is followed further by
    // AddPublicClosure, a private one ends at the library that declares it.
    std::set<std::string> publicDeps;
    std::set<std::string> privateDeps;
};

// One parsed table, used as a whole: layers gives the rank between top folders, levels the rank
// within one, and libraries and libraryOfFolder answer the two directions of the question of who
// owns a folder.
struct Table
{
    // From the lowest layer to the highest. The index is the rank that LayerOf returns, so a
    // change in the order of these words changes which edges are allowed.
    std::vector<std::string> layers;
    // Per layer: the level of each folder below it (base: utils 0, gameobject 1, ...).
    std::map<std::string, std::map<std::string, int>> levels;
    std::map<std::string, Library> libraries;
    // The reverse of Library::folders, filled along with it. A folder that two libraries list
    // belongs to the one parsed last.
    std::map<std::string, std::string> libraryOfFolder;
    // Empty when the table can be used. SetUp tests it before each HouseTest body, so those bodies
    // can rely on layers and libraries having entries.
    std::string error;
};

// One quoted include as SetUpTestSuite found it. Which library the file belongs to is not stored
// here but is the key in s_includes.
struct Include
{
    std::string file; // relative to the source root
    // Counted from 1, so that ADD_FAILURE_AT points at the line an editor shows.
    int line = 0;
    std::string path; // as written
    // True for a .h file. What a header includes also reaches the users of its library, so such an
    // include needs a public edge where a source file gets by with a private one.
    bool fromHeader = false;
};

// The table from its text; source names it in the error.
Table ParseTable(std::istream& in, const std::string& source)
{
    Table table;
    std::string line;
    // Each line stands alone and its first word says what it holds. A blank line or an unknown
    // first word matches no branch and is passed over.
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
            // The rank counts the words after the layer's name, and names joined by commas within
            // one word share it. "order base utils gameobject,terrain" gives utils 0, and
            // gameobject and terrain both 1.
            for (int rank = 0; words >> level; ++rank)
                for (std::size_t start = 0; start <= level.size();)
                {
                    // Without a further comma find returns npos, and min turns that into the
                    // length, which ends the inner loop. For "gameobject,terrain" the first pass
                    // takes 0 to 10 and sets start to 11, the second takes 11 to 18 and sets start
                    // to 19, past the length of 18.
                    const std::size_t comma = std::min(level.find(',', start), level.size());
                    table.levels[layer][level.substr(start, comma - start)] = rank;
                    start = comma + 1;
                }
        }
        else if (kind == "library")
        {
            std::string name;
            words >> name;
            // Creates the entry or picks up one that an edge line has already made, so the library
            // line and its edge lines may come in either order.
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
            // An edge line carries one dependency, so a library with three of them has three
            // lines. The sets drop a repeated edge.
            words >> name >> dep;
            (kind == "public" ? table.libraries[name].publicDeps : table.libraries[name].privateDeps)
                .insert(dep);
        }
    }
    // With no layers or no libraries the loops of several tests would have nothing to look at and
    // would pass. The error makes them fail instead.
    if (table.layers.empty() || table.libraries.empty())
        table.error = source + " lists no layers or no libraries";
    return table;
}

// Keeps opening the file apart from parsing it, so that ParseTable can be tested on a string
// stream. A file that cannot be opened comes back as an otherwise empty table with its error set.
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
    // The library must be in the table, or at throws, and it must have at least one folder.
    // UnplacedLibraries checks for the folder before it calls this.
    const std::string& top = table.libraries.at(library).folders.front();
    const std::size_t first = top.find('/');
    // A folder directly under the source root has no second part that an order could name.
    if (first == std::string::npos)
        return -1;
    const auto levels = table.levels.find(top.substr(0, first));
    if (levels == table.levels.end())
        return -1;
    // The level hangs on the second part of the path alone. For "base/utils" there is no second
    // slash, and substr cuts the huge length that follows from npos down to the end, giving
    // "utils". For "base/gui/x" it would give "gui".
    const std::size_t second = top.find('/', first + 1);
    const auto level = levels->second.find(top.substr(first + 1, second - first - 1));
    // Level 0 is a real level, the lowest one, so callers must test for >= 0 and not for a value
    // other than zero.
    return level == levels->second.end() ? -1 : level->second;
}

// Every library that has no level inside its layer, with what it lacks.
std::vector<std::string> UnplacedLibraries(const Table& table)
{
    std::vector<std::string> unplaced;
    for (const auto& [name, library] : table.libraries)
    {
        // The test for an empty list must stay in front, since LevelIn reads the first folder. A
        // library that has no folders is not reported here.
        if (library.folders.empty() || LevelIn(table, name) >= 0)
            continue;
        const std::string& folder = library.folders.front();
        const std::string layer = folder.substr(0, folder.find('/'));
        // The two endings tell apart what has to be added to the build files: a folder missing
        // from an existing order, or a whole order missing for the layer.
        unplaced.push_back(name + " (" + folder + ") has no level in " +
                           (table.levels.count(layer) ? "the order of " + layer : "any order: " + layer + " has none"));
    }
    return unplaced;
}

// Shares one table and one scan of the includes between the tests. Both are built before the first
// test and released after the last. The static helpers read them through s_table, so they may be
// called from a HouseTest body but not from a plain TEST that runs outside the suite's lifetime.
class HouseTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The path is joined from two string literals at compile time, so SKYROUTE_BINARY_DIR has
        // to be defined as a quoted string.
        s_table = new Table(ReadTable(SKYROUTE_BINARY_DIR "/house/libraries.txt"));
        s_includes = new std::map<std::string, std::vector<Include>>();
        s_unreadable = new std::vector<std::string>();
        // Nothing can be scanned without libraries. No failure is raised here, because SetUp
        // reports the error for each test.
        if (!s_table->error.empty())
            return;
        // Matches quoted includes, with the path as group 1; those in angle brackets are left out.
        // Since the match starts at the beginning of the line, an include behind // is not
        // counted. The backslash before the last quote is needed: a bare quote right after the
        // closing parenthesis would end the raw string there.
        const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
        for (const auto& [name, library] : s_table->libraries)
            for (const std::string& folder : library.folders)
            {
                const fs::path dir = fs::path(SKYROUTE_SOURCE_DIR) / folder;
                std::error_code ec;
                std::vector<fs::path> files;
                // Looks at the folder itself and not below it, so a subfolder is scanned only if
                // the table lists it too. If the folder cannot be opened, ec is set and the loop
                // has no entries.
                for (const auto& entry : fs::directory_iterator(dir, ec))
                {
                    const std::string ext = entry.path().extension().string();
                    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c"))
                        files.push_back(entry.path());
                }
                // Remembered rather than reported at once, so that SetUp can fail the tests with
                // the path. A folder that silently gave no files would otherwise look like a
                // library without includes.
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
                    // Joined with a forward slash by hand, so the form is the same on each
                    // platform and matches the folders in the table.
                    const std::string relative = folder + "/" + file.filename().string();
                    std::string text;
                    std::smatch match;
                    // A library gets its entry in s_includes with its first match. One without
                    // quoted includes therefore has none, and
                    // EveryIncludeReachesALibraryItsLibraryDependsOn does not visit it.
                    for (int line = 1; std::getline(in, text); ++line)
                        if (std::regex_search(text, match, include))
                            (*s_includes)[name].push_back(
                                {relative, line, match[1].str(), file.extension() == ".h"});
                }
            }
    }
    // The pointers go back to null so that a repeated run of the suite starts from a clean state,
    // where SetUpTestSuite allocates again.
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
        // A fatal failure in SetUp keeps the test body from running, so no body works on an
        // unusable table.
        ASSERT_TRUE(s_table->error.empty()) << s_table->error;
        // These failures are not fatal: each unreadable path is named, and the body still runs on
        // what could be read, with the test counted as failed.
        for (const std::string& path : *s_unreadable)
            ADD_FAILURE() << "cannot read " << path;
    }

    // The rank of the library's layer, smaller meaning lower, or -1 when its top folder is not
    // among the layers. A name that the table does not hold makes at throw.
    static int LayerOf(const std::string& library)
    {
        const std::string top = s_table->libraries.at(library).folders.front();
        const std::string first = top.substr(0, top.find('/'));
        for (std::size_t i = 0; i < s_table->layers.size(); ++i)
            if (s_table->layers[i] == first)
                return static_cast<int>(i);
        return -1;
    }

    // The whole order as one line of text for failure messages. The table of the HouseTable test
    // would read "platform -> base; base: utils -> gameobject,terrain".
    static std::string LayerOrder()
    {
        std::string text;
        for (const std::string& layer : s_table->layers)
            text += (text.empty() ? "" : " -> ") + layer;
        for (const auto& [layer, levels] : s_table->levels)
        {
            // levels is keyed by folder, so it is turned round to bring folders of equal rank
            // together. Within a rank they appear by name, which need not be the sequence written
            // in the build files.
            std::map<int, std::string> byRank;
            for (const auto& [folder, rank] : levels)
                byRank[rank] += (byRank[rank].empty() ? "" : ",") + folder;
            text += "; " + layer + ":";
            // Rank 0 follows the colon after a plain space; each later rank gets an arrow in
            // front.
            for (const auto& [rank, folders] : byRank)
                text += (rank ? " -> " : " ") + folders;
        }
        return text;
    }

    // Whether user may use used by the order: a lower layer, or the same layer at a
    // level not above. A library without a level may use nothing of its layer, nor be used.
    static bool InOrder(const std::string& user, const std::string& used)
    {
        // Between layers the levels play no part: a library may use the whole of a lower layer,
        // whatever its own level is.
        const int userLayer = LayerOf(user), usedLayer = LayerOf(used);
        if (usedLayer != userLayer)
            return usedLayer < userLayer;
        // Equal levels pass, so two libraries on one level may use each other as far as the order
        // goes. The cycle search in DeclaredEdgesRunDownTheLayersWithoutCycles covers that case.
        // With utils at 0 and gameobject and terrain at 1, gameobject may use utils and terrain,
        // but utils may use neither.
        const int userLevel = LevelIn(*s_table, user), usedLevel = LevelIn(*s_table, used);
        return userLevel >= 0 && usedLevel >= 0 && usedLevel <= userLevel;
    }

    // The library whose folder holds the included file; empty when none does.
    static std::string LibraryOf(const std::string& path)
    {
        // Splits at the last slash, so the rest must be exactly a listed folder:
        // "base/gui/Window.h" looks up "base/gui". A file in an unlisted subfolder belongs to no
        // library, even when the folder above it is listed.
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            return {};
        const auto found = s_table->libraryOfFolder.find(path.substr(0, slash));
        return found == s_table->libraryOfFolder.end() ? std::string() : found->second;
    }

    // The library itself and what its PUBLIC edges hand on to its users, transitively.
    static void AddPublicClosure(const std::string& library, std::set<std::string>& out)
    {
        // A name already in the set is not followed again. This keeps shared dependencies from
        // being walked twice and also ends the recursion when public edges form a cycle.
        if (!out.insert(library).second)
            return;
        for (const std::string& dep : s_table->libraries.at(library).publicDeps)
            AddPublicClosure(dep, out);
    }

    // What the sources of a library may include: the library itself, its direct dependencies of
    // both kinds, and whatever those hand on publicly. If A has a private edge to B, B a public
    // one to C and C a private one to D, then A sees A, B and C but not D.
    static std::set<std::string> Visible(const std::string& library)
    {
        std::set<std::string> visible{library};
        const Library& own = s_table->libraries.at(library);
        for (const auto* deps : {&own.publicDeps, &own.privateDeps})
            for (const std::string& dep : *deps)
                AddPublicClosure(dep, visible);
        return visible;
    }

    // Turns the relative path kept in the findings into a full one, so that the failure location
    // can be opened from any working directory.
    static std::string SourcePath(const std::string& relative)
    {
        return (fs::path(SKYROUTE_SOURCE_DIR) / relative).string();
    }

    // Every source and header of the product's libraries (base, engine, game, platform),
    // read once.
    static const std::vector<housescan::SourceFile>& ProductFiles()
    {
        // Filled on the first call, which needs s_table, so that call has to come from within the
        // suite. Later calls return the same vector, and it outlives TearDownTestSuite.
        static const std::vector<housescan::SourceFile> files = ReadProductFiles();
        return files;
    }
    static std::vector<housescan::SourceFile> ReadProductFiles()
    {
        std::vector<housescan::SourceFile> files;
        for (const auto& [name, library] : s_table->libraries)
            for (const std::string& folder : library.folders)
            {
                const std::string top = folder.substr(0, folder.find('/'));
                // Libraries under other top folders take part in the layer checks but not in the
                // side door scans.
                if (top != "base" && top != "engine" && top != "game" && top != "platform")
                    continue;
                // An error is not looked at here, because SetUpTestSuite has opened the same
                // folders and SetUp reports those it could not read.
                std::error_code ec;
                std::vector<fs::path> paths;
                for (const auto& entry : fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / folder, ec))
                    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                        paths.push_back(entry.path());
                // The sequence of a directory listing is unspecified. Sorting keeps the findings
                // within a folder in the same order on each machine.
                std::sort(paths.begin(), paths.end());
                for (const fs::path& path : paths)
                {
                    std::ifstream in(path);
                    std::ostringstream text;
                    text << in.rdbuf();
                    // The path relative to the source root, the owning library and the full text,
                    // in the field order that the planted files below use too.
                    files.push_back({folder + "/" + path.filename().string(), name, text.str()});
                }
            }
        return files;
    }

    // The suite owns these three objects. They are valid between SetUpTestSuite and
    // TearDownTestSuite and null outside that span.
    static inline Table* s_table = nullptr;
    static inline std::map<std::string, std::vector<Include>>* s_includes = nullptr;
    static inline std::vector<std::string>* s_unreadable = nullptr;
};

TEST_F(HouseTest, TheOrderInsideBaseAndGameIsKnown)
{
    // This must stay ahead of the comparisons: count leaves the map as it is, whereas the []
    // lookups below create a missing layer.
    for (const char* layer : {"base", "game"})
        EXPECT_TRUE(s_table->levels.count(layer)) << "no order inside " << layer;
    // The comparisons are strict, so they also fail when two of these folders are put on one level
    // with a comma.
    EXPECT_LT(s_table->levels["base"]["ai"], s_table->levels["base"]["graphics"]);
    EXPECT_LT(s_table->levels["base"]["graphics"], s_table->levels["base"]["gui"]);
    EXPECT_LT(s_table->levels["base"]["gui"], s_table->levels["base"]["GuiDX"]);
    EXPECT_LT(s_table->levels["base"]["GuiDX"], s_table->levels["base"]["application"]);
    // The GUI and its renderer reach the application only through the doors it installs.
    for (const char* gui : {"base_gui", "base_GuiDX"})
        EXPECT_FALSE(InOrder(gui, "base_application")) << gui;
    // Only objects is compared with app here; how app stands to actors, airline and economy is
    // left open.
    EXPECT_LT(s_table->levels["game"]["objects"], s_table->levels["game"]["actors"]);
    EXPECT_LT(s_table->levels["game"]["actors"], s_table->levels["game"]["airline"]);
    // The economy reads the airline throughout; the airline asks it only through its host.
    EXPECT_LT(s_table->levels["game"]["airline"], s_table->levels["game"]["economy"]);
    EXPECT_LT(s_table->levels["game"]["objects"], s_table->levels["game"]["app"]);
}

// Two passes over the declared edges: the first holds each one against the order, the second
// searches for cycles, which the order alone does not rule out among libraries of one level.
TEST_F(HouseTest, DeclaredEdgesRunDownTheLayersWithoutCycles)
{
    for (const auto& [name, library] : s_table->libraries)
    {
        // Checked before the edges, since InOrder compares layer ranks and -1 would count as the
        // lowest layer. The assertion ends the whole test, so the cycle search is not reached
        // after it.
        ASSERT_GE(LayerOf(name), 0) << name << " lies in no layer of " << LayerOrder();
        for (const auto* deps : {&library.publicDeps, &library.privateDeps})
            for (const std::string& dep : *deps)
                EXPECT_TRUE(InOrder(name, dep))
                    << name << " depends on " << dep << ", against the order " << LayerOrder();
    }

    // The [] lookup gives 0 for a name not seen yet, which is the third state.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    // A depth-first walk. It is held in a std::function so that the lambda can call itself by
    // name, and it changes state and path through references.
    std::function<void(const std::string&)> visit = [&](const std::string& name)
    {
        state[name] = 1;
        path.push_back(name);
        const Library& library = s_table->libraries.at(name);
        for (const auto* deps : {&library.publicDeps, &library.privateDeps})
            for (const std::string& dep : *deps)
            {
                // The dependency is still on the current path, so this edge closes a cycle. An
                // edge from a library to itself is caught here as well.
                if (state[dep] == 1)
                {
                    // The text starts at the library where the walk began, so it can have steps in
                    // front of the cycle. With a -> b, b -> c and c -> b, it reads "a -> b -> c ->
                    // b".
                    std::string cycle;
                    for (const std::string& step : path)
                        cycle += step + " -> ";
                    ADD_FAILURE() << "dependency cycle: " << cycle << dep;
                }
                else if (state[dep] == 0)
                    visit(dep);
            }
        // Once its dependencies are walked, the library leaves the path and is marked done.
        // Another route that arrives at it later is a shared dependency and not a cycle.
        path.pop_back();
        state[name] = 2;
    };
    // Starts again from each library not yet reached, so groups without an edge between them are
    // covered too.
    for (const auto& [name, library] : s_table->libraries)
        if (state[name] == 0)
            visit(name);
}

TEST_F(HouseTest, EveryIncludeReachesALibraryItsLibraryDependsOn)
{
    for (const auto& [name, includes] : *s_includes)
    {
        // Two sets, because headers are held to a stricter rule: sources may include what is in
        // visible, headers what is in handedOn, which leaves out private edges.
        const std::set<std::string> visible = Visible(name);
        std::set<std::string> handedOn;
        AddPublicClosure(name, handedOn);
        for (const Include& include : includes)
        {
            if (include.path.find('/') == std::string::npos)
                continue; // beside the including file
            const std::string target = LibraryOf(include.path);
            const std::string where = SourcePath(include.file);
            // Has to be settled first: the empty name is no key of the table, and InOrder would
            // throw on it.
            if (target.empty())
            {
                ADD_FAILURE_AT(where.c_str(), include.line)
                    << "\"" << include.path << "\" lies in no library's folder";
                continue;
            }
            // The chain gives one failure per include, the gravest first. An include against the
            // order is reported as such even if the build files declare the edge, because
            // declaring it would not make it allowed. Then come a missing edge and, for headers,
            // an edge that is there but not public.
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
    // The opposite direction to the include test: that one looks for an edge behind each include,
    // this one for an include behind each edge. Only a library's own include lines count, so a
    // header reached through another header does not justify an edge.
    for (const auto& [name, library] : s_table->libraries)
    {
        std::set<std::string> used;
        std::set<std::string> usedByHeaders;
        // The [] lookup adds an empty list for a library without quoted includes, and its declared
        // edges then fail as unused.
        for (const Include& include : (*s_includes)[name])
        {
            // An include without a folder, or from a folder of no library, gives an empty name
            // here. It names no library and so speaks for no edge.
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
            // Silent when the dependency is not used at all, since the check before it has already
            // failed for that. It fires when sources include the dependency and headers do not,
            // which asks for a private edge.
            EXPECT_TRUE(!used.count(dep) || usedByHeaders.count(dep))
                << name << " hands " << dep << " on (PUBLIC), but none of its headers includes it";
        }
    }
}

// A public static function pointer in a product header is a door anyone may repaint: a lower
// library reaches a higher one only through its host (HostDoor). Aliases of function pointer
// types are gathered from every product header first, so "static Hook s_p;" is caught too.
TEST(HouseCheck, APlantedPublicStaticFunctionPointerIsFoundWithItsLine)
{
    // A plain TEST on planted text, which needs neither the table nor the source tree. The
    // declarations that must not be found are as much part of it: a function that takes a Hook, a
    // const pointer, a non-static member, a commented line and a private pointer. The struct shows
    // that its members are public without a label.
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
    // The alias of one header is known in another.
    const std::vector<housescan::SourceFile> files = {
        {"base/door/Door.h", "base_door", header},
        {"base/door/Other.h", "base_door", "struct Other\n{\n    static Hook s_pElsewhere;\n};\n"}};
    std::vector<std::string> found;
    for (const housescan::Finding& pointer : housescan::PublicStaticFunctionPointers(files))
        found.push_back(pointer.file + ":" + std::to_string(pointer.line) + " " + pointer.what);
    // Compares the whole list, so an extra finding or a changed sequence fails as well. The
    // numbers after the colons count the rows of the planted text and move when a row is added
    // above them.
    EXPECT_EQ(found, (std::vector<std::string>{"base/door/Door.h:6 s_pHook", "base/door/Door.h:7 s_pAsk",
                                               "base/door/Door.h:8 s_tell", "base/door/Door.h:15 s_pInner",
                                               "base/door/Door.h:22 s_pOpen", "base/door/Other.h:3 s_pElsewhere"}));
}

TEST_F(HouseTest, NoProductHeaderHasAPublicStaticFunctionPointer)
{
    // Headers are picked by their last two characters. The size test keeps the subtraction from
    // wrapping round on a very short path.
    std::vector<housescan::SourceFile> headers;
    for (const housescan::SourceFile& file : ProductFiles())
        if (file.path.size() > 2 && file.path.compare(file.path.size() - 2, 2, ".h") == 0)
            headers.push_back(file);
    // An empty list would give no findings and let the test pass without having looked at
    // anything.
    ASSERT_FALSE(headers.empty());
    for (const housescan::Finding& pointer : housescan::PublicStaticFunctionPointers(headers))
        ADD_FAILURE_AT(SourcePath(pointer.file).c_str(), pointer.line)
            << "public static function pointer " << pointer.what
            << ": a lower library calls a higher one through its host (base/utils/HostDoor.h)";
}

// --- the side doors beside the host door ---------------------------------------------------

std::vector<std::string> Lines(const std::vector<housescan::Finding>& findings)
{
    // Brings findings into the form "file:line what", so that the planted tests can compare them
    // as plain strings.
    std::vector<std::string> lines;
    for (const housescan::Finding& finding : findings)
        lines.push_back(finding.file + ":" + std::to_string(finding.line) + " " + finding.what);
    return lines;
}

// A function member is a side door once a function of its class paints it from its caller's
// value: that caller may live anywhere. So is a table of function rows that another library
// fills through a setter.
TEST(HouseCheck, APlantedSettableFunctionMemberIsFoundWithItsLine)
{
    // The near misses matter here. Choose and Reset assign a fixed value, Count assigns its own
    // function while its parameter goes elsewhere, IsHook compares, and Post fills a member of the
    // job it is given. None of them stores a caller's function in a member of Door. SetAsk is
    // declared in the header and defined in the source, so the scan has to join what the two files
    // say.
    const std::vector<housescan::SourceFile> files = {
        {"base/door/Door.h", "base_door",
         "#pragma once\n"                                                              // 1
         "using Hook = void (*)(int);\n"                                               // 2
         "using Tell = std::function<void()>;\n"                                       // 3
         "class Door\n"                                                                // 4
         "{\n"                                                                         // 5
         "public:\n"                                                                   // 6
         "    static void SetHook(Hook hook) { s_pHook = hook; }\n"                    // 7
         "    static void SetAsk(bool (*ask)(const char*));\n"                         // 8
         "    void SetTell(Tell tell) { m_tell = std::move(tell); }\n"                 // 9
         "    static void Choose() { s_pHook = &Own; }\n"                              // 10
         "    static void Count(int times) { s_pCounted = &Own; s_iTimes = times; }\n" // 11
         "    static void Reset(Hook) { s_pHook = nullptr; }\n"                        // 12
         "    bool IsHook(Hook hook) const { return s_pHook == hook; }\n"              // 13
         "    // static void Paint(Hook hook) { s_pHook = hook; }\n"                   // 14
         "private:\n"                                                                  // 15
         "    static Hook s_pHook;\n"                                                  // 16
         "    static bool (*s_pAsk)(const char* name);\n"                              // 17
         "    Tell m_tell;\n"                                                          // 18
         "    static Hook s_pCounted;\n"                                               // 19
         "    static const Hook kFixed;\n"                                             // 20
         "    Hook m_pMember = nullptr;\n"                                             // 21
         "    static int s_iTimes;\n"                                                  // 22
         "    static void Own(int);\n"                                                 // 23
         "};\n"},
        {"base/door/Door.cpp", "base_door",
         "#include \"base/door/Door.h\"\n"            // 1
         "Hook Door::s_pHook = &Door::Own;\n"          // 2
         "bool (*Door::s_pAsk)(const char*) = nullptr;\n" // 3
         "void Door::SetAsk(bool (*ask)(const char*))\n" // 4
         "{\n"                                          // 5
         "    s_pAsk = ask;\n"                          // 6
         "}\n"
         "void Door::Own(int) {}\n"
         // A job's work handed over is the job's, not a door of Door's (lines 9 to 16).
         "struct Door::Job\n{\n    Tell work;\n};\n"
         "void Door::Post(Job* job, Tell work)\n{\n    job->work = std::move(work);\n}\n"
         // A table whose rows another library fills through a setter (line 26); a row the
         // library builds for itself (line 31) is its own.
         "struct Row\n{\n    const char* name;\n    Hook create;\n};\n" // 17 to 21
         "Row s_rows[] = {{\"a\", nullptr}};\n"                           // 22
         "void Door::SetRow(const char* name, Hook hook)\n"               // 23
         "{\n"                                                            // 24
         "    for (Row& row : s_rows)\n"                                  // 25
         "        row.create = hook;\n"                                   // 26
         "}\n"                                                            // 27
         "Row MakeRow(Hook hook)\n{\n    Row row;\n    row.create = hook;\n    return row;\n}\n"},
        // Another library's own name is not the door's member; it fills the table's rows.
        {"game/other/Other.cpp", "game_other",
         "void Paint(Hook hook)\n{\n    s_pHook = hook;\n    Door::SetRow(\"a\", hook);\n}\n"},
    };
    // A finding points at the assignment and not at the declaration, which is why s_pAsk is
    // reported in Door.cpp. The create of MakeRow's local row is absent, as is the s_pHook that
    // Paint sets in the other library.
    EXPECT_EQ(Lines(housescan::SettableFunctionMembers(files)),
              (std::vector<std::string>{
                  "base/door/Door.h:7 s_pHook is set from the parameter hook of SetHook",
                  "base/door/Door.h:9 m_tell is set from the parameter tell of SetTell",
                  "base/door/Door.cpp:6 s_pAsk is set from the parameter ask of Door::SetAsk",
                  "base/door/Door.cpp:26 the table's create is set from the parameter hook of Door::SetRow"}));
}

TEST_F(HouseTest, NoProductFunctionMemberCanBeSetFromOutside)
{
    // Takes sources as well as headers, because a setter's body may stand in a .cpp file while the
    // member is declared in the header.
    ASSERT_FALSE(ProductFiles().empty());
    for (const housescan::Finding& finding : housescan::SettableFunctionMembers(ProductFiles()))
        ADD_FAILURE_AT(SourcePath(finding.file).c_str(), finding.line)
            << finding.what << ": a lower library calls a higher one through its host (base/utils/HostDoor.h)";
}

// A write into another library's singleton, be it a pointer the singleton then calls up
// through or a flag it reads, is a change its owner cannot see: the owner offers an operation.
TEST(HouseCheck, APlantedWriteIntoAnotherLibrarysSingletonIsFoundWithItsLine)
{
    // The headers tell the scan which library declares each accessor: as a plain declaration, as
    // an inline function, or as a class derived from Singleton and reached through GetInstance.
    // Camera.cpp then writes through them in many forms. Comparisons, a call of Show, the
    // commented row and the write to its own CAMERA() must stay out.
    const std::vector<housescan::SourceFile> files = {
        {"base/graphics/Radar.h", "base_graphics",
         "class Radar\n{\npublic:\n    View* m_pView = nullptr;\n    bool m_bShown = false;\n};\nRadar* RADAR();\n"
         "class Lens final : public Singleton<Lens>\n{\n};\n"},
        {"base/graphics/Radar.cpp", "base_graphics",
         "void Radar::Reset()\n{\n    RADAR()->m_bShown = false;\n"
         "    Radar* self = RADAR();\n    self->m_iShown = 0;\n}\n"},
        {"base/graphics/Scale.h", "base_graphics", "inline Scale* SCALE()\n{\n    return s_pScale;\n}\n"},
        {"game/actors/Camera.h", "game_actors", "Camera* CAMERA();\nLog* LOG();\n"},
        {"game/actors/Log.h", "game_actors_log", "Log* LOG();\n"},
        {"game/actors/Camera.cpp", "game_actors",
         "void Camera::Start()\n"                                    // 1
         "{\n"                                                       // 2
         "    RADAR()->m_pView = this;\n"                            // 3
         "    RADAR()->m_bShown = true;\n"                           // 4
         "    if (RADAR()->m_pView == this && RADAR()->m_i <= 2)\n"  // 5
         "        RADAR()->m_pView = nullptr;\n"                     // 6
         "    RADAR()->m_fScale *= 2.0f;\n"                          // 7
         "    RADAR()->m_uFlags |= 4;\n"                             // 8
         "    ++RADAR()->m_iShown;\n"                                // 9
         "    RADAR()->m_kPlace.m_x -= 1; RADAR()->m_aHits[i]++;\n"  // 10
         "    RADAR() -> m_kPlace . m_pOwner = this;\n"              // 11
         "    CAMERA()->m_pSelf = this;\n"                           // 12
         "    // RADAR()->m_pView = this;\n"                         // 13
         "    LOG()->m_bOn = true;\n"                                // 14
         "    RADAR()->Show(true);\n"                                // 15
         "    RADAR()->m_pDoc->GetRoot().m_bOpen = false;\n"         // 16
         "    SCALE()->m_fZoom = 2.0f;\n"                            // 17
         "    Lens::GetInstance()->m_fFocus = 1.0f;\n"               // 18
         "}\n"                                                       // 19
         "void Camera::Stop()\n"                                     // 20
         "{\n"                                                       // 21
         "    Radar* radar = RADAR();\n"                             // 22
         "    if (radar->m_bShown)\n"                                // 23
         "        radar->m_bShown = false;\n"                        // 24
         "    Radar& same = *RADAR();\n"                             // 25
         "    same.m_fScale += 1.0f;\n"                              // 26
         "    if (Radar* shown = RADAR())\n"                         // 27
         "        --shown->m_iShown;\n"                              // 28
         "}\n"                                                       // 29
         "void Camera::Other()\n"                                    // 30
         "{\n"                                                       // 31
         "    radar->m_bShown = true;\n"                             // 32
         "}\n"                                                       // 33
         "class Guard\n"                                             // 34
         "{\n"                                                       // 35
         "    Guard() : m_pRadar(Radar::Exists() ? RADAR() : 0) {}\n" // 36
         "    ~Guard() { m_pRadar->m_bShown = false; }\n"            // 37
         "    Radar* m_pRadar;\n"                                    // 38
         "};\n"},
    };
    // The radar writes its own singleton; a name two libraries declare belongs to neither,
    // so a write to it is another library's for both; a local of another function (line 32)
    // is not the singleton, a member made from it (line 36) is, in every function.
    const std::string into = " writes into the singleton of base_graphics from game_actors";
    // Two writes in one row give two findings, and spaces around -> and . are dropped from the
    // reported text. LOG() is spelled out in full because its message names both declaring
    // libraries, so the shared ending in into does not fit it.
    EXPECT_EQ(Lines(housescan::SingletonMemberWrites(files)),
              (std::vector<std::string>{
                  "game/actors/Camera.cpp:3 RADAR()->m_pView =" + into,
                  "game/actors/Camera.cpp:4 RADAR()->m_bShown =" + into,
                  "game/actors/Camera.cpp:6 RADAR()->m_pView =" + into,
                  "game/actors/Camera.cpp:7 RADAR()->m_fScale *=" + into,
                  "game/actors/Camera.cpp:8 RADAR()->m_uFlags |=" + into,
                  "game/actors/Camera.cpp:9 ++RADAR()->m_iShown" + into,
                  "game/actors/Camera.cpp:10 RADAR()->m_kPlace.m_x -=" + into,
                  "game/actors/Camera.cpp:10 RADAR()->m_aHits[i] ++" + into,
                  "game/actors/Camera.cpp:11 RADAR()->m_kPlace.m_pOwner =" + into,
                  "game/actors/Camera.cpp:14 LOG()->m_bOn = writes into the singleton of game_actors or "
                  "game_actors_log from game_actors",
                  "game/actors/Camera.cpp:16 RADAR()->m_pDoc->GetRoot().m_bOpen =" + into,
                  "game/actors/Camera.cpp:17 SCALE()->m_fZoom =" + into,
                  "game/actors/Camera.cpp:18 Lens::GetInstance()->m_fFocus =" + into,
                  "game/actors/Camera.cpp:24 radar->m_bShown = (radar is RADAR())" + into,
                  "game/actors/Camera.cpp:26 same.m_fScale += (same is RADAR())" + into,
                  "game/actors/Camera.cpp:28 --shown->m_iShown (shown is RADAR())" + into,
                  "game/actors/Camera.cpp:37 m_pRadar->m_bShown = (m_pRadar is RADAR())" + into}));
}

TEST_F(HouseTest, NoProductCodeWritesIntoAnotherLibrarysSingleton)
{
    // The scan needs the complete set of files: the accessor is declared in one library and the
    // write stands in another, so a partial list could miss the owner.
    for (const housescan::Finding& finding : housescan::SingletonMemberWrites(ProductFiles()))
        ADD_FAILURE_AT(SourcePath(finding.file).c_str(), finding.line)
            << finding.what << ": the singleton's class offers an operation for it";
}

// Hosts are installed in the two installing functions only, where the next developer looks.
TEST(HouseCheck, APlantedHostInstalledOutsideTheInstallersIsFoundWithItsLine)
{
    // The hosts are the classes derived from HostDoor, here with and without a namespace and
    // final. NiHooks is not one of them, so its Install is left alone, and Remove is no
    // installation. InstallHooks differs from the allowed InstallHosts in one word and has to be
    // reported.
    const std::vector<housescan::SourceFile> files = {
        {"base/ai/AIHost.h", "base_ai", "class AIHost : public HostDoor<AIHost>\n{\n};\n"},
        {"base/gui/GuiHost.h", "base_gui", "namespace gui\n{\nclass GuiHost final : public HostDoor<GuiHost>\n{\n};\n}\n"},
        {"base/QuestSystem/QuestSystemHost.h", "base_QuestSystem",
         "class QuestSystemHost : public HostDoor<QuestSystemHost>\n{\n};\n"},
        {"base/application/Application.cpp", "base_application",
         "void Application::InstallHosts()\n"           // 1
         "{\n"                                          // 2
         "    AIHost::Install(m_pAIHost.get());\n"      // 3
         "    gui::GuiHost::Install(m_pGuiHost.get());\n" // 4
         "}\n"                                          // 5
         "void Application::Restart()\n"                // 6
         "{\n"                                          // 7
         "    AIHost::Install(nullptr);\n"              // 8
         "    HostDoor<AIHost>::Install(&s_host);\n"    // 9
         "    NiHooks::Install(table);\n"               // 10
         "    AIHost::Remove(m_pAIHost.get());\n"       // 11
         "    // AIHost::Install(m_pAIHost.get());\n"   // 12
         "}\n"},
        {"game/quests/Hooks.cpp", "game_quests",
         "void AppQuestSystem::InstallHooks()\n"      // 1
         "{\n"                                        // 2
         "    static Host s_host;\n"                  // 3
         "    QuestSystemHost::Install(&s_host);\n"   // 4
         "}\n"},
        {"game/app/Game.cpp", "game_app",
         "void Game::SetupGameCallbacks()\n{\n    QuestSystemHost::Install(GetGameQuestSystemHost());\n}\n"},
    };
    // Installing nullptr counts like installing a host, and a call through HostDoor<AIHost> is
    // reported under the name HostDoor. The message gives the enclosing function with its class,
    // since that is what decides whether the call is allowed.
    EXPECT_EQ(Lines(housescan::HostsInstalledOutsideTheInstallers(files)),
              (std::vector<std::string>{"base/application/Application.cpp:8 AIHost installed in Application::Restart",
                                        "base/application/Application.cpp:9 HostDoor installed in Application::Restart",
                                        "game/quests/Hooks.cpp:4 QuestSystemHost installed in AppQuestSystem::InstallHooks"}));
}

TEST_F(HouseTest, HostsAreInstalledOnlyByTheTwoInstallers)
{
    // The two allowed functions are known to the scan, and the message repeats them for the
    // reader, so both must change together if an installer is renamed.
    for (const housescan::Finding& finding : housescan::HostsInstalledOutsideTheInstallers(ProductFiles()))
        ADD_FAILURE_AT(SourcePath(finding.file).c_str(), finding.line)
            << finding.what << ": hosts are installed in Game::SetupGameCallbacks or Application::InstallHosts";
}
} // namespace

// A library whose folder has no level, or whose layer has no order, is named.
TEST(HouseTable, AnUnplacedLibraryIsNamed)
{
    // Covers the placed and the unplaced cases: utils has level 0, which must count as placed,
    // terrain gets its level from a word joined by a comma, QuestSystem is missing from an
    // existing order, and platform has no order at all.
    std::istringstream text("layers platform base\n"
                            "order base utils gameobject,terrain\n"
                            "library base_utils base/utils\n"
                            "library base_terrain base/terrain\n"
                            "library base_quests base/QuestSystem\n"
                            "library platform_win32 platform/win32\n");
    const Table table = ParseTable(text, "the fixture");
    ASSERT_TRUE(table.error.empty()) << table.error;
    // The libraries come out sorted by name, as the map holds them, whatever the sequence of the
    // table's lines.
    EXPECT_EQ(UnplacedLibraries(table),
              (std::vector<std::string>{"base_quests (base/QuestSystem) has no level in the order of base",
                                        "platform_win32 (platform/win32) has no level in any order: platform has none"}));
}

TEST_F(HouseTest, EveryLibraryHasItsLevel)
{
    // An unplaced library would also show up in the other tests, but there as edges and includes
    // against the order. This failure names the cause.
    for (const std::string& unplaced : UnplacedLibraries(*s_table))
        ADD_FAILURE() << unplaced << "; place it in SKYROUTE_LAYER_ORDERS (cmake/Skyroute.cmake)";
}
