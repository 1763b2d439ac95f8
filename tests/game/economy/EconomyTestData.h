#pragma once
// The economy tests' own data set: the marketing campaigns' definitions and the statistics'
// settings with the sample data's types, written below a temporary folder and read by the data
// service; objects made from data get the game's standard variables.
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObjectManager.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"

namespace economytest
{
class EconomyDataFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("economy");
        // The sample data's types, so that the tests read their keys as the game does.
        Write("data/datatypes.ini", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/datatypes.ini"));
        for (const char* name : {"spring", "summer", "default_level1", "default_level2", "default_level3",
                                 "default_level4", "default_level5"})
            Write(std::string("data/marketing/") + name + ".ini",
                  "marketingtarget = tourist\nmarketingrange = 40\nmarketingduration = 90\n");
        WriteSettings();
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        m_objects = std::make_unique<StandardObjectsScope>();
    }
    void TearDown() override
    {
        m_objects.reset();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }
    // The statistics' settings; a test may write others before the data starts.
    virtual void WriteSettings() {}

    void Write(const std::string& relative, const std::string& text) const
    {
        airlinetest::WriteTestFile(m_folder, relative, text);
    }
    WString Path(const std::string& name) const { return ToWString16(win32::FromFileSystemPath(m_folder + "/" + name)); }

    // What save writes into a fresh file, as bytes; empty when it fails.
    template <class Save> std::string Saved(Save&& save, const std::string& name = "saved.xml") const
    {
        XMLFile file;
        if (!file.Open(Path(name), XMLFile::MODE_WRITE) || !save(file) || !file.Close())
            return std::string();
        return testsupport::ReadFile(m_folder + "/" + name);
    }
    // Opens the bytes for reading; false when they do not parse.
    bool OpenText(XMLFile& file, const std::string& bytes, const std::string& name = "load.xml") const
    {
        testsupport::WriteFile(m_folder + "/" + name, bytes);
        return file.Open(Path(name), XMLFile::MODE_READ);
    }

    std::string m_folder;
    std::unique_ptr<StandardObjectsScope> m_objects;
};
} // namespace economytest
