#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::IsolateEnvironment();
    return RUN_ALL_TESTS();
}
