#pragma once
// The location economy tests' data: entries written beside the sample's types and read by the
// data service.
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/game/airline/TestDataFolder.h"

// Writes each (path below "data", text) pair beside the sample's datatypes.ini and starts the
// data service on them.
inline void StartEcoSimTestData(const std::string& folder,
                                std::initializer_list<std::pair<const char*, std::string>> entries)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
    airlinetest::WriteTestFile(folder, "data/datatypes.ini", testsupport::ReadFile(source + "datatypes.ini"));
    for (const auto& [path, text] : entries)
        airlinetest::WriteTestFile(folder, std::string("data/") + path, text);
    ASSERT_TRUE(airlinetest::StartTestData(folder));
}
