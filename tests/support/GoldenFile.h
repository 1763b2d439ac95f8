/*
 * Compares what a test produced with a file stored in the source tree, and answers with a gtest
 * assertion result whose message says where the two part. Both functions work alike: they build
 * the path from SKYROUTE_SOURCE_DIR, then either rewrite the file and return at once, or read it
 * and stop at the first difference. Text lines must match exactly, while rows of floats are parsed
 * back and compared within a tolerance. They share no state beyond the environment variable and
 * the files on disk.
 */
#pragma once
// Golden transcripts: the lines a test produced, compared with a file kept under
// tests/<folder>/golden/. A mismatch names the first differing line and shows a few lines
// from there on both sides. With SKYROUTE_UPDATE_GOLDEN=1 the file is written from the
// lines instead and the comparison passes, so that a deliberate change is one run away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{
inline ::testing::AssertionResult MatchesGolden(const std::string& folder, const std::string& name,
                                                const std::vector<std::string>& lines)
{
    const std::filesystem::path path =
        std::filesystem::path(SKYROUTE_SOURCE_DIR) / "tests" / folder / "golden" / name;
    // getenv answers null when the variable is unset, so that is tested before a std::string is
    // built from it. Only the exact value 1 rewrites; 0 or true still compares.
    const char* update = std::getenv("SKYROUTE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1")
    {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps each line end a single newline on Windows too, so a rewrite gives the
        // same bytes on each platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        if (!out)
            return ::testing::AssertionFailure() << "could not write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "golden file " << path << " is missing; SKYROUTE_UPDATE_GOLDEN=1 writes it";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
    {
        // A checkout may have turned line ends into CR LF; getline removes only the LF, so the CR
        // is dropped here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        expected.push_back(line);
    }
    const std::size_t common = std::min(expected.size(), lines.size());
    std::size_t first = 0;
    while (first < common && expected[first] == lines[first])
        ++first;
    if (first == common && expected.size() == lines.size())
        return ::testing::AssertionSuccess();

    auto failure = ::testing::AssertionFailure();
    failure << path << " differs from line " << first + 1 << " (golden " << expected.size()
            << " lines, actual " << lines.size() << "):\n";
    constexpr std::size_t kShown = 5;
    for (std::size_t i = first; i < first + kShown && i < std::max(expected.size(), lines.size()); ++i)
    {
        failure << "  golden " << i + 1 << ": " << (i < expected.size() ? expected[i] : "<end>") << "\n";
        failure << "  actual " << i + 1 << ": " << (i < lines.size() ? lines[i] : "<end>") << "\n";
    }
    return failure << "SKYROUTE_UPDATE_GOLDEN=1 rewrites the file when the change is meant.";
}

// Rows of numbers kept as CSV under tests/<folder>/golden/: each number must lie within
// tolerance of the file's; SKYROUTE_UPDATE_GOLDEN=1 writes the file instead.
inline ::testing::AssertionResult MatchesGoldenCsv(const std::string& folder, const std::string& name,
                                                   const std::vector<std::vector<float>>& rows,
                                                   float tolerance)
{
    const std::filesystem::path path =
        std::filesystem::path(SKYROUTE_SOURCE_DIR) / "tests" / folder / "golden" / name;
    const char* update = std::getenv("SKYROUTE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1")
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        char number[32];
        for (const std::vector<float>& row : rows)
        {
            for (std::size_t i = 0; i < row.size(); ++i)
            {
                // Nine significant digits are enough for a float to survive the trip through text
                // unchanged.
                std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(row[i]));
                out << (i ? "," : "") << number;
            }
            out << '\n';
        }
        // The shift binds tighter than the conditional, so the message joins the failure alone.
        return out ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "could not write " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << path << " is missing; SKYROUTE_UPDATE_GOLDEN=1 writes it";
    std::size_t line = 0;
    for (std::string text; std::getline(in, text); ++line)
    {
        // Must come before rows[line] is used below, since the file may hold more rows than the
        // sample.
        if (line >= rows.size())
            return ::testing::AssertionFailure()
                   << path << " has more rows than the " << rows.size() << " sampled";
        std::stringstream fields(text);
        std::vector<float> golden;
        for (std::string field; std::getline(fields, field, ',');)
            golden.push_back(std::strtof(field.c_str(), nullptr));
        if (golden.size() != rows[line].size())
            return ::testing::AssertionFailure() << path << " row " << line + 1 << " has " << golden.size()
                                                 << " numbers, the sample " << rows[line].size();
        // Written as a negated <= so that a NaN on either side fails; a plain > would let it pass.
        for (std::size_t i = 0; i < golden.size(); ++i)
            if (!(std::fabs(golden[i] - rows[line][i]) <= tolerance))
                return ::testing::AssertionFailure()
                       << path << " row " << line + 1 << " column " << i + 1 << ": golden " << golden[i]
                       << ", sampled " << rows[line][i];
    }
    // Only a file with too few rows gets here with a difference, as extra ones returned inside the
    // loop.
    if (line != rows.size())
        return ::testing::AssertionFailure()
               << path << " has " << line << " rows, the sample " << rows.size();
    return ::testing::AssertionSuccess();
}
} // namespace testsupport
