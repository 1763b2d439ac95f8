// The catalogue and the cabin variants of the sample data, as start-up builds and reads them.
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "AirplaneVariantFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "tests/game/airline/TestDataFolder.h"

namespace varianttest
{
namespace
{
class SampleCatalogue : public VariantFixture
{
protected:
    void SetUp() override
    {
        VariantFixture::SetUp();
        ASSERT_TRUE(airlinetest::RestartTestData(std::string(SKYROUTE_SOURCE_DIR) + "/data", u"init"));
    }
    // What the cache keeps of each variant, exactly.
    static std::set<std::string> Kept()
    {
        std::set<std::string> lines;
        for (const AirplaneCtrl::AirplaneVariant& variant : AirplaneCtrl::GetAirplaneVariants())
        {
            std::string line = std::string(ToNarrow(variant.name)) + " " + std::to_string(variant.seats) + " " +
                               std::to_string(variant.worth) + " " + std::to_string(variant.costIndex);
            for (const WString& part : variant.parts)
                line += " " + std::string(ToNarrow(part));
            lines.insert(line);
        }
        return lines;
    }
};
} // namespace

TEST_F(SampleCatalogue, TheFirstStartBuildsEveryTypesFittingsAndTheSecondReadsThemBack)
{
    AirplaneCtrl::InitAirplaneVariants();
    AirplaneCtrl::BuildSeatIndex();
    EXPECT_GT(Created(), 0);
    std::set<std::string> types;
    for (const AirplaneCtrl::AirplaneVariant& variant : AirplaneCtrl::GetAirplaneVariants())
    {
        types.insert(std::string(ToNarrow(variant.name)));
        EXPECT_GT(variant.seats, 0u);
        EXPECT_GT(variant.speed, 0.0f);
        EXPECT_GT(variant.range, 0.0f) << ToNarrow(variant.name);
    }
    const std::set<std::string> kept = Kept();
    EXPECT_EQ(types, (std::set<std::string>{"a486dx2", "widebody"}));
    ASSERT_TRUE(std::filesystem::exists(CachePath()));

    AirplaneCtrl::ClearAirplaneVariants();
    Created() = 0;
    AirplaneCtrl::InitAirplaneVariants();
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(Kept(), kept);
}

TEST_F(SampleCatalogue, TheSampleCabinPartsGiveOneVariantPerQualityOfEachKind)
{
    AirplaneCtrl::InitializeCabinObjects();
    EXPECT_EQ(AirplaneCtrl::GetCabinVariants().size(), 4u);
    EXPECT_EQ(AirplaneCtrl::GetCabinPartNames().size(), 4u);
    for (const AirplaneCtrl::CabinVariant& variant : AirplaneCtrl::GetCabinVariants())
    {
        EXPECT_EQ(variant.parts.size(), 2u);
        EXPECT_GT(variant.rating, 0.0f);
        EXPECT_LE(variant.rating, 1.0f);
    }
}

// A change of location keeps only what belongs to the player's game; the parts a cabin is
// fitted with, fresh or bettered, must go along with the airplane and its cabin.
TEST_F(SampleCatalogue, ACabinFittedFromTheSamplePartsKeepsThemThroughAChangeOfLocation)
{
    AirplaneCtrl::InitializeCabinObjects();
    GameObjectPtr airplane;
    AppGameObject::CreateObject(airplane, u"widebody", u"airplane\\widebody", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                false, 0, 0, 0);
    ASSERT_TRUE(airplane);
    GameObjectPtr cabin;
    ASSERT_TRUE(AirplaneController::GetCabin(cabin, airplane));
    int32 cost = 0;
    // The first variant fills empty slots; bettering a part and the second variant replace fitted ones.
    ASSERT_TRUE(AirplaneCtrl::RandomizeCabin(cabin, cost, 0.0f, 0.0f, true));
    ASSERT_TRUE(AirplaneCtrl::UpgradeCabin(cabin, cost, 1.0f, 0));
    ASSERT_TRUE(AirplaneCtrl::RandomizeCabin(cabin, cost, 0.0f, 0.0f, true));

    GameObjectManager::GetInstance()->RemoveAllObjects(true);
    for (const GameObjectPtr& holder : {airplane, cabin})
        for (const auto& [key, list] : {std::pair{CHILDIDLIST, "children"}, std::pair{LIMBIDLIST, "limbs"},
                                        std::pair{LAYERIDLIST, "layers"}, std::pair{INVENTORYLIST, "inventory"}})
            if (holder->HasVariable<STDvector<uint32>>(key))
                for (const uint32 id : holder->GetVariable<STDvector<uint32>>(key))
                {
                    GameObjectPtr held;
                    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(id, &held) && held)
                        << ToNarrow(holder->GetName()) << "'s " << list << " name the lost " << id;
                }
    EXPECT_EQ(cabin->GetVariable<STDvector<uint32>>(INVENTORYLIST).size(), 2u) << "a seat and a galley";
}
} // namespace varianttest
