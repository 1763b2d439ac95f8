// Damaged copies of a light set: each is refused or loads, and what loads saves, loads and
// saves again to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "engine/main/NiColor.h"
#include "game/terrain/GraphicSystemData.h"
#include "support/DamageSweep.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
class LightSetSweep : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "light = bool\nrotation = vec3float\nambient = color3\ndiffuse = color3\n"
                                   "specular = color3\n");
        WriteData("light/master.ini", "light = true\nrotation = 0.5,1.5,2.5\nambient = 0.1,0.2,0.3\n"
                                      "diffuse = 0.7,0.6,0.5\n");
        StartData();
        LIGHTSYSTEM()->Initialize();
        std::filesystem::create_directories(m_folder + "/levels/lightsets/day");
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        LIGHTSYSTEM()->Clear();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    std::vector<std::uint8_t> Saved() const
    {
        const std::string text = testsupport::ReadFile(m_folder + "/levels/lightsets/day/noon.lht");
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    std::filesystem::path m_previous;
};

TEST_F(LightSetSweep, DamagedLightSetsAreRefusedOrSaveTheSameBytesTwice)
{
    ASSERT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
    testsupport::SweepFormat format{"light set", Saved()};
    format.load = [this](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(m_folder + "/levels/lightsets/day/noon.lht", std::string(bytes.begin(), bytes.end()));
        return GraphicSystemData::LoadLightSet(u"day", u"noon");
    };
    format.save = [this] {
        EXPECT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
        return Saved();
    };
    // A damaged weather file name (a value that is no wide text) changes the light values
    // of the next save once; one more round settles it until the light set loads what it
    // saves.
    format.settlingRounds = 1;
    format.options.seed = 9401;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(3000);
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
