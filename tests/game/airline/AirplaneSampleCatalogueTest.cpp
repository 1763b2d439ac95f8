// The catalogue and the cabin variants of the sample data, as start-up builds and reads them.
#include <filesystem>
#include <set>
#include <string>

#include "AirplaneVariantFixture.h"
#include "base/utils/StringConversion.h"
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
} // namespace varianttest
