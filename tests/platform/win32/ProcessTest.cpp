/*
 * Starts a small shell script through the layer and reads the file it leaves behind, then checks
 * that a missing program is reported as a failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

TEST(StartExecutable, StartsTheProgramWithoutArgumentsOrShell)
{
    const std::string folder = testsupport::MakeTempFolder("process");
    const std::string script = folder + "/starter.sh";
    // The script records its argument count: a shell-free start passes none.
    testsupport::WriteFile(script, "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/ran.txt\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    ASSERT_TRUE(win32::StartExecutable(win32::FromFileSystemPath(script)));
    // Waits up to about two seconds (100 times 20 ms); the shell creates ran.txt before echo fills
    // it, so content is awaited, not existence.
    for (int i = 0; i < 100 && testsupport::ReadFile(folder + "/ran.txt").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(testsupport::ReadFile(folder + "/ran.txt"), "0\n");

    EXPECT_FALSE(win32::StartExecutable(win32::FromFileSystemPath(folder + "/missing")));
}
