// The house's size limits: no file of the source folders over 1,500 lines, and no function
// over 150 lines outside its data tables, each refused with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "house/SourceScan.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
// The comparison with each limit is strict, so a file of exactly 1,500 lines and a function of
// exactly 150 pass, and 1,501 or 151 are refused.
constexpr int kFileLimit = 1500;
constexpr int kFunctionLimit = 150;

// The source folders of ours; test code and sample data have no limit here.
const char* const kSourceFolders[] = {"base", "engine", "game", "platform", "tools"};

// One refusal. Source lines are numbered from 1, so a line of 0 cannot be mistaken for a
// function's position, and it sorts ahead of the functions of the same file.
struct Oversize
{
    std::string file; // relative to the scanned root
    int line = 0;     // 0 for a whole file
    int lines = 0;
};

// Binary mode keeps the bytes as stored, so line breaks reach the counter and the scanner without
// translation.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The extension is compared with its case. A file of another kind is still held to the file limit,
// but its functions are not looked for.
bool IsCode(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c";
}

// Every file below the folders of root over the file limit, and every function of a code file
// over the function limit, sorted by file.
std::vector<Oversize> FindOversize(const fs::path& root, const std::vector<std::string>& folders)
{
    std::vector<Oversize> found;
    for (const std::string& folder : folders)
    {
        // The iterator takes the error code instead of throwing. Once ec is set the loop stops,
        // and the check after it turns the error into a test failure.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
        {
            // The walk also yields the subfolders themselves, which have no text to measure.
            if (!it->is_regular_file())
                continue;
            const std::string text = ReadText(it->path());
            // generic_string writes forward slashes on each platform, so the names sort and
            // compare alike, as in "base/sub/Long.cpp".
            const std::string file = fs::relative(it->path(), root).generic_string();
            if (const int lines = housescan::CountLines(text); lines > kFileLimit)
                found.push_back({file, 0, lines});
            if (!IsCode(it->path()))
                continue;
            // A file may be refused for its length and for several of its functions; each gives
            // its own entry. The span's lines already leave out the data tables inside the
            // function.
            for (const housescan::FunctionSpan& body : housescan::FunctionBodies(text))
                if (body.lines > kFunctionLimit)
                    found.push_back({file, body.line, body.lines});
        }
        // Without this a missing or unreadable folder would look the same as a folder with nothing
        // oversize, and the limits would pass unchecked.
        if (ec)
            ADD_FAILURE() << "cannot list " << (root / folder).string() << ": " << ec.message();
    }
    // A directory walk has no fixed order, so sorting makes the result repeatable; the planted
    // test reads its entries by index.
    std::sort(found.begin(), found.end(),
              [](const Oversize& a, const Oversize& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return found;
}

// The given line must bring its own line break, since the copies are joined with nothing between
// them.
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// One source text with the bodies expected from it, in the order they open. An empty list means
// that no brace may be taken for a function.
struct BodyCase
{
    const char* name;
    std::string source;
    std::vector<std::pair<int, int>> bodies; // (line of the opening brace, lines)
};

// What counts as a function body and how long it is.
TEST(SizeLimits, FunctionBodiesAreFoundAndMeasured)
{
    const BodyCase cases[] = {
        {"free function", "int f()\n{\n    return 1;\n}\n", {{2, 3}}},
        {"members inside and outside their class",
         "struct S\n{\n    int a() const { return 1; }\n    S() = default;\n};\nint S::b(int x) noexcept\n{\n"
         "    return x;\n}\n",
         {{3, 1}, {7, 3}}},
        {"namespaces and access labels",
         "namespace n\n{\nclass C\n{\npublic:\n    void f()\n    {\n    }\n};\n} // namespace n\n", {{7, 2}}},
        {"a table of data inside is not counted",
         "void f()\n{\n    static const int kRows[] = {\n        1,\n        2,\n    };\n    g(kRows);\n}\n", {{2, 4}}},
        {"blocks and lambdas inside are counted",
         "void f()\n{\n    if (x)\n    {\n        y();\n    }\n    auto l = [&](int a) {\n        return a;\n    };\n}\n",
         {{2, 9}}},
        {"tables outside functions are not functions",
         "const Row kTable[] = {\n    {1, 2},\n    {3, 4},\n};\nenum class E\n{\n    A,\n};\nstd::map<int, int> m{\n};\n", {}},
        {"constructor with brace-initialised members",
         "C::C(int a) : m_a{a}, m_b(a), m_c{}\n{\n    Go();\n}\n", {{2, 3}}},
        {"lambda and trailing return outside a function",
         "const auto kLess = [](int a, int b) {\n    return a < b;\n};\nauto f() -> int\n{\n    return 0;\n}\n",
         {{1, 3}, {5, 3}}},
        {"operators and templates",
         "template <class T = int>\nT& operator=(const T& t)\n{\n    return t;\n}\nbool operator==(A, B) { return true; }\n",
         {{3, 3}, {6, 1}}},
        {"braces in comments, literals and directives are not code",
         "// {\n/* } { */\nconst char* s = \"{\";\nchar c = '}';\nconst char* r = R\"x({)\")x\";\n#define M { \\\n }\n"
         "void f()\n{\n    int n = 1'000; // }\n}\n",
         {{9, 3}}},
    };
    for (const BodyCase& c : cases)
    {
        std::vector<std::pair<int, int>> found;
        for (const housescan::FunctionSpan& body : housescan::FunctionBodies(c.source))
            found.emplace_back(body.line, body.lines);
        // Comparing whole vectors also catches a body too many, a body missing and a wrong order.
        EXPECT_EQ(found, c.bodies) << c.name;
    }
}

// A planted long function and a planted long file are refused with file and line; a long table
// and a function at the limit pass.
TEST(SizeLimits, PlantedOversizeIsFound)
{
    const fs::path root = testsupport::MakeTempFolder("house-size");
    fs::create_directories(root / "base/sub");
    testsupport::WriteFile((root / "base/sub/Long.cpp").string(),
                           "#include \"x.h\"\n\nvoid Long()\n{\n" + Lines(kFunctionLimit - 1, "    Step();\n") + "}\n" +
                               "void AtLimit()\n{\n" + Lines(kFunctionLimit - 2, "    Step();\n") + "}\n");
    // The first table stands outside a function and gives no body. Fill spans 404 lines, of which
    // its table takes off 401, so it counts as 3.
    testsupport::WriteFile((root / "base/Table.cpp").string(),
                           "const int kRows[] = {\n" + Lines(400, "    1,\n") + "};\nvoid Fill()\n{\n    const int "
                           "kMore[] = {\n" + Lines(400, "    2,\n") + "    };\n}\n");
    testsupport::WriteFile((root / "base/Big.h").string(), Lines(kFileLimit + 100, "// a line\n"));
    testsupport::WriteFile((root / "base/Full.h").string(), Lines(kFileLimit, "// a line\n"));

    const std::vector<Oversize> found = FindOversize(root, {"base"});
    // This stops the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "base/Big.h");
    EXPECT_EQ(found[0].line, 0);
    EXPECT_EQ(found[0].lines, kFileLimit + 100);
    EXPECT_EQ(found[1].file, "base/sub/Long.cpp");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].lines, kFunctionLimit + 1);
}

// Failures here are not fatal, so one run lists each oversize file and function. They are reported
// at the offending source's own path and line rather than at this test.
TEST(SizeLimits, NoFileOrFunctionOfOursIsOverTheLimits)
{
    const fs::path root = SKYROUTE_SOURCE_DIR;
    for (const Oversize& item : FindOversize(root, {std::begin(kSourceFolders), std::end(kSourceFolders)}))
    {
        const std::string where = (root / item.file).string();
        if (item.line == 0)
            ADD_FAILURE_AT(where.c_str(), 1) << item.file << " has " << item.lines << " lines, over " << kFileLimit
                                             << ": split it by concern";
        else
            ADD_FAILURE_AT(where.c_str(), item.line)
                << "a function of " << item.lines << " lines, over " << kFunctionLimit << ": split it into helpers";
    }
}
} // namespace
