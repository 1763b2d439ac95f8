// The path-finding self-test on our library: it passes without a report; a library that
// answers one step wrongly gets that step's text reported; an older minor version is
// refused without a report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ai/SelfTestPathEngine.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/iErrorHandler.h"
#include "tests/base/ai/PathEngineWrapper.h"

namespace
{
struct ReportLog : iErrorHandler
{
    int handle(const char* type, const char* description, const char* const*) override
    {
        reports.push_back(std::string(type) + ": " + description);
        return 0;
    }
    std::vector<std::string> reports;
};

TEST(SelfTestPathEngineTest, OurLibraryPassesWithoutAReport)
{
    ReportLog log;
    std::unique_ptr<PathEngineRoot> root(CreatePathEngineRoot(nullptr));
    EXPECT_TRUE(SelfTestPathEngine(root.get(), &log));
    EXPECT_TRUE(log.reports.empty()) << log.reports.front();
    // Twice in a row, as every world load runs it.
    EXPECT_TRUE(SelfTestPathEngine(root.get(), &log));
    EXPECT_TRUE(log.reports.empty());
}

TEST(SelfTestPathEngineTest, OneWrongAnswerIsReportedWithItsStepsText)
{
    const struct
    {
        int step;
        const char* text;
    } cases[] = {
        {5, "Bad result from cMesh::getNumberOf3DFaces()."},
        {13, "getGroundNormal() is incorrect."},
        {23, "firstCollision() returnvalue is incorrect."},
        {27, "findShortestPath() returned 0."},
        {28, "mesh->findPathAway() returned 0."},
        {39, "agent->advanceAlongPath() returnvalue incorrect."},
    };
    for (const auto& c : cases)
    {
        ReportLog log;
        std::unique_ptr<PathEngineRoot> root(CreatePathEngineRoot(nullptr));
        PathEngineWrapper wrapper(*root, c.step);
        EXPECT_FALSE(SelfTestPathEngine(&wrapper, &log)) << c.step;
        EXPECT_EQ(log.reports, std::vector<std::string>{std::string("NonFatal: ") + c.text}) << c.step;
        // What the failed run left behind goes with the next deletion of all objects.
        EXPECT_TRUE(SelfTestPathEngine(root.get(), &log)) << c.step;
    }
}

TEST(SelfTestPathEngineTest, AnOlderMinorVersionFailsWithoutAReport)
{
    ReportLog log;
    std::unique_ptr<PathEngineRoot> root(CreatePathEngineRoot(nullptr));
    PathEngineWrapper wrapper(*root, -2);
    EXPECT_FALSE(SelfTestPathEngine(&wrapper, &log));
    EXPECT_TRUE(log.reports.empty());
}
} // namespace
