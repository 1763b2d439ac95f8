#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace
{
// No test sees the systems of the one before, and none is left for the leak checker.
class SingletonTeardown : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { testsupport::TearDownSingletons(); }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::IsolateEnvironment();
    testing::UnitTest::GetInstance()->listeners().Append(new SingletonTeardown);
    const int result = RUN_ALL_TESTS();
    // Also after only listing the tests: some systems are made before main.
    testsupport::TearDownSingletons();
    return result;
}
