/*
 * Checks the airplane catalogue from its build through the cache and back, then the cost index
 * that rests on its bounds. InitAirplaneVariants takes the cache when the stamp, the marker and
 * the lines hold, and otherwise builds from the part files and writes the cache anew; Created()
 * shows which way it went. To act out another start, a test clears the catalogue, sets the counter
 * to 0 and calls InitAirplaneVariants again. The VariantCacheTest cases need no fixture and give
 * the cache functions their stamp and type names directly.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AirplaneVariantFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneVariantCache.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace varianttest
{
namespace
{
using AirplaneCtrl::AirplaneVariant;

// Joins the part names with single spaces, as in "jet_body_s jet_engine_a jet_tank", which gives a
// variant a readable key for comparisons.
std::string PartsOf(const AirplaneVariant& variant)
{
    std::string parts;
    for (const WString& part : variant.parts)
        parts += (parts.empty() ? "" : " ") + std::string(ToNarrow(part));
    return parts;
}

// Sorted by name, so the expected lists do not depend on the catalogue's order by seats, range and
// cost.
std::vector<std::string> VariantsOf(const char* type)
{
    std::vector<std::string> out;
    for (const AirplaneVariant& variant : AirplaneCtrl::GetAirplaneVariants())
        if (variant.name == ToWide(type))
            out.push_back(PartsOf(variant));
    std::sort(out.begin(), out.end());
    return out;
}

// What a cache keeps of a variant: the speed at six digits, no decay speed or consumption.
std::string Kept(const AirplaneVariant& v)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s %u %g %g %g %d %s", std::string(ToNarrow(v.name)).c_str(), v.seats,
                  double(v.range), double(v.speed), double(v.costIndex), v.worth, PartsOf(v).c_str());
    return line;
}

// Keeps the catalogue's order, unlike VariantsOf, so comparing two of these also compares how they
// were sorted.
std::vector<std::string> KeptCatalogue()
{
    std::vector<std::string> out;
    for (const AirplaneVariant& variant : AirplaneCtrl::GetAirplaneVariants())
        out.push_back(Kept(variant));
    return out;
}

// The debug records written while it lives that contain text.
int DebugCount(const objecttest::LogCapture&, const std::string& text)
{
    // The records are static, so the capture passed in is not read; asking for it makes the caller
    // hold one while the records are written.
    const auto& records = objecttest::LogCapture::Debug();
    return int(std::count_if(records.begin(), records.end(), [&text](const WString& record) {
        return objecttest::LogCapture::Narrow(record).find(text) != std::string::npos;
    }));
}

// Asks the data service anew on each call, so after StartData it gives the stamp of the tree as it
// then stands.
std::string Stamp()
{
    return std::to_string(DATA()->GetNewestFileTime());
}
} // namespace

// --- the build ---------------------------------------------------------------------------

TEST_F(VariantFixture, BuildFitsEveryCombinationOfTheCalculatedPartsAndLeavesNothingBehind)
{
    // Must exist before the build, or the records about fittings left out would be missed.
    objecttest::LogCapture debug;
    ASSERT_TRUE(AirplaneCtrl::InitAirplaneVariants());

    // Two fuselages by three engines by one tank; the spare engine never enters a variant.
    EXPECT_EQ(VariantsOf("jet"), (std::vector<std::string>{
                                     "jet_body_l jet_engine_a jet_tank", "jet_body_l jet_engine_b jet_tank",
                                     "jet_body_l jet_engine_c jet_tank", "jet_body_s jet_engine_a jet_tank",
                                     "jet_body_s jet_engine_b jet_tank", "jet_body_s jet_engine_c jet_tank"}));
    // The engineless glider has no speed: left out with a record naming it, the rest stays.
    EXPECT_EQ(VariantsOf("glider"), std::vector<std::string>{"glider_body glider_engine_prop"});
    EXPECT_EQ(DebugCount(debug, "glider left out"), 1);
    EXPECT_EQ(DebugCount(debug, "glider_body, glider_engine_none"), 1);
    // A type without parts has no variants and no cost bounds.
    EXPECT_TRUE(VariantsOf("blimp").empty());
    // Bounds of 0 are what a type without variants reports.
    EXPECT_EQ(AirplaneCtrl::GetCostBounds(u"blimp").highest, 0.0f);

    // The figures are the fitted airplane's.
    const auto& variants = AirplaneCtrl::GetAirplaneVariants();
    const auto small = std::find_if(variants.begin(), variants.end(), [](const AirplaneVariant& v) {
        return PartsOf(v) == "jet_body_s jet_engine_a jet_tank";
    });
    // Ends the test here when the variant is missing, since the lines below go through the
    // iterator.
    ASSERT_NE(small, variants.end());
    EXPECT_EQ(small->seats, 100u);
    // The body's 1000 and the engine's 500; the tank has no price.
    EXPECT_EQ(small->worth, 1500);
    EXPECT_EQ(small->consumption, 10);
    EXPECT_FLOAT_EQ(small->speed, (1100.0f - 100.0f) * 107.0f * 3.6f / 1000.0f);
    // The body is the one part of this fitting with a decay speed, so the sum is its 0.01.
    EXPECT_FLOAT_EQ(small->decaySpeed, 0.01f);

    // Every object the build made has left the manager.
    EXPECT_TRUE(GameObjectManager::GetInstance()->m_Objects.empty());
    // Sorted by seats, then range, then cost index; cost indices in tenths.
    EXPECT_TRUE(std::is_sorted(variants.begin(), variants.end(), [](const AirplaneVariant& a, const AirplaneVariant& b) {
        return a.seats != b.seats ? a.seats < b.seats : a.range != b.range ? a.range < b.range : a.costIndex < b.costIndex;
    }));
    for (const AirplaneVariant& variant : variants)
    {
        EXPECT_EQ(std::fmod(variant.range, 500.0f), 0.0f) << Kept(variant);
        EXPECT_NEAR(variant.costIndex * 10.0f, std::round(variant.costIndex * 10.0f), 1e-4f) << Kept(variant);
    }
    // The glider's 2 seats and the large jet body's 150 are the extremes of the tree. The bounds
    // have to enclose them but may be wider, hence no test for equality.
    EXPECT_LE(AirplaneCtrl::GetSmallestVariantSeats(), 2u);
    EXPECT_GE(AirplaneCtrl::GetLargestVariantSeats(), 150u);
    EXPECT_EQ(AirplaneCtrl::GetLargestVariantSpeed(),
              std::max_element(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
                  return a.speed < b.speed;
              })->speed);
}

TEST_F(VariantFixture, TheSeatIndexListsEveryVariantUnderItsSeatsInListOrder)
{
    // The index holds pointers into the variant list, so the list has to be complete before
    // BuildSeatIndex, and a cleared or rebuilt list leaves an older index pointing at nothing
    // valid.
    AirplaneCtrl::InitAirplaneVariants();
    AirplaneCtrl::BuildSeatIndex();
    const AirplaneCtrl::SeatIndex& index = AirplaneCtrl::GetSeatIndex();
    std::size_t listed = 0;
    for (const auto& [seats, list] : index)
    {
        listed += list.size();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ(list[i]->seats, seats);
            if (i > 0)
            {
                // Pointers into one list compare by position, so this checks list order. As it is
                // strict, it also rules out the same variant twice under one seat count; with the
                // total below, every variant is listed exactly once.
                EXPECT_LT(list[i - 1], list[i]);
            }
        }
    }
    EXPECT_EQ(listed, AirplaneCtrl::GetAirplaneVariants().size());
}

// --- the cache -------------------------------------------------------------------------

TEST_F(VariantFixture, TheFirstStartWritesTheCacheAndTheSecondReadsItWithoutMakingAnObject)
{
    AirplaneCtrl::InitAirplaneVariants();
    EXPECT_GT(Created(), 0);
    const std::string text = ReadCache();
    // The first line is the stamp, the marker c and a space before the line break.
    ASSERT_EQ(text.substr(0, text.find('\n') + 1), Stamp() + " c \n");
    EXPECT_NE(text.find("jet, 100, "), std::string::npos) << text;
    const std::vector<std::string> built = KeptCatalogue();
    const auto jet = AirplaneCtrl::GetCostBounds(u"jet");
    // A copy, because clearing the catalogue below takes the summaries with it.
    std::vector<std::pair<uint32, AirplaneCtrl::SeatSummary>> summary(AirplaneCtrl::GetSeatSummaries().begin(),
                                                                      AirplaneCtrl::GetSeatSummaries().end());
    const float speed = AirplaneCtrl::GetLargestVariantSpeed();

    AirplaneCtrl::ClearAirplaneVariants();
    Created() = 0;
    AirplaneCtrl::InitAirplaneVariants();
    // No object made means that the catalogue came from the file alone.
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(KeptCatalogue(), built);
    // The cache writes costs as text with a limited number of digits, so the bounds may differ
    // slightly, here by up to a hundred-thousandth of their size.
    EXPECT_NEAR(AirplaneCtrl::GetCostBounds(u"jet").lowest, jet.lowest, 1e-5f * std::fabs(jet.lowest));
    EXPECT_NEAR(AirplaneCtrl::GetCostBounds(u"jet").highest, jet.highest, 1e-5f * std::fabs(jet.highest));
    for (const auto& [seats, expected] : summary)
    {
        EXPECT_EQ(AirplaneCtrl::GetSeatSummary(seats).range, expected.range) << seats;
        EXPECT_EQ(AirplaneCtrl::GetSeatSummary(seats).worth, expected.worth) << seats;
    }
    EXPECT_NEAR(AirplaneCtrl::GetLargestVariantSpeed(), speed, 1e-3f);
    // Only a build knows decay speed and consumption.
    for (const AirplaneVariant& variant : AirplaneCtrl::GetAirplaneVariants())
        EXPECT_EQ(variant.consumption, 0);
}

TEST_F(VariantFixture, AParameterFileTouchedAfterTheCacheMakesTheNextStartBuild)
{
    AirplaneCtrl::InitAirplaneVariants();
    const std::filesystem::path part = std::filesystem::path(m_folder) / "data/airplane/jet/jet_tank.ini";
    // An hour ahead of its former time makes this file the newest in the tree by more than a
    // coarse file clock could blur.
    std::filesystem::last_write_time(part, std::filesystem::last_write_time(part) + std::chrono::hours(1));
    // The restarted service reads the file times again; the stamp changes with the newest of them.
    StartData();
    AirplaneCtrl::ClearAirplaneVariants();
    Created() = 0;
    AirplaneCtrl::InitAirplaneVariants();
    EXPECT_GT(Created(), 0);
    EXPECT_EQ(ReadCache().substr(0, Stamp().size() + 3), Stamp() + " c ");
}

// The finish of a cache read: raw costs normalised within the type to tenths, ranges to 500 km.
TEST_F(VariantFixture, ReadCostsAreNormalisedWithinTheirTypeAndRangesRoundedDown)
{
    // The jet's raw costs run from 1 to 2, so 1.5 becomes 0.5, and 1.99 becomes 0.99 and is cut to
    // 0.9, not rounded up to 1. The gliders all cost 4: with no spread to divide by, they count as
    // dearest, 1. Ranges go down to the next 500, 1499.9 to 1000, and 1e30 is held to a finite
    // limit.
    WriteCache(Stamp() + " c \n"
                         "jet, 100, 1499.9, 800, 1, 1000, jet_body_s\n"
                         "jet, 100, 500, 800, 1.5, 1200, jet_body_s\n"
                         "jet, 150, 7000, 800, 1.99, 3000, jet_body_l\n"
                         "jet, 150, 2600, 800, 2, 2000, jet_body_l\n"
                         "glider, 2, 900, 200, 4, 100, glider_body\n"
                         "glider, 3, 900, 200, 4, 100, glider_body\n"
                         "glider, 4, 1e30, 200, 4, 100, glider_body\n");
    AirplaneCtrl::InitAirplaneVariants();
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(KeptCatalogue(), (std::vector<std::string>{
                                   "glider 2 500 200 1 100 glider_body",
                                   "glider 3 500 200 1 100 glider_body",
                                   "glider 4 1.6777e+07 200 1 100 glider_body",
                                   "jet 100 500 800 0.5 1200 jet_body_s",
                                   "jet 100 1000 800 0 1000 jet_body_s",
                                   "jet 150 2500 800 1 2000 jet_body_l",
                                   "jet 150 7000 800 0.9 3000 jet_body_l",
                               }));
    // The seat summary keeps the largest range even of the dearest variant, and the lowest worth.
    EXPECT_EQ(AirplaneCtrl::GetSeatSummary(150).range, 7000.0f);
    // The 2000 belongs to the variant with the shorter range, so a summary can join figures of two
    // variants. Seats without a variant give range 0 and the largest int32, which any real worth
    // undercuts.
    EXPECT_EQ(AirplaneCtrl::GetSeatSummary(150).worth, 2000);
    EXPECT_EQ(AirplaneCtrl::GetSeatSummary(151).range, 0.0f);
    EXPECT_EQ(AirplaneCtrl::GetSeatSummary(151).worth, 2147483647);
    // The bounds stay raw costs after the variants' own have been normalised, since an airplane's
    // cost index is measured against them.
    EXPECT_EQ(AirplaneCtrl::GetCostBounds(u"jet").lowest, 1.0f);
    EXPECT_EQ(AirplaneCtrl::GetCostBounds(u"jet").highest, 2.0f);
    // Reading widens the seat bounds with every variant.
    EXPECT_LE(AirplaneCtrl::GetSmallestVariantSeats(), 2u);
    EXPECT_GE(AirplaneCtrl::GetLargestVariantSeats(), 150u);
}

TEST_F(VariantFixture, ACacheOfAnotherStampOrMarkerOrDamagedIsRebuilt)
{
    AirplaneCtrl::InitAirplaneVariants();
    const std::vector<std::string> built = KeptCatalogue();
    // The cache without its stamp line, to compare with what the rebuild writes.
    const std::string lines = ReadCache().substr(ReadCache().find('\n') + 1);
    // Stands in front of the damaged lines, so a reader that kept what it had read before the
    // damage would leave this variant behind and fail the comparison.
    const std::string good = "jet, 100, 500, 800, 1, 1000, jet_body_s\n";
    // In turn: another marker, a stamp one lower, too few fields, no seats, no speed, an unknown
    // type, letters in a number, a cost that is not a number, and a last line without its line
    // break.
    const std::string texts[] = {
        Stamp() + " x \n" + good,
        std::to_string(DATA()->GetNewestFileTime() - 1) + " c \n" + good,
        Stamp() + " c \n" + good + "jet, 100, 500, 800, 1\n",
        Stamp() + " c \n" + good + "jet, 0, 500, 800, 1, 1000, jet_body_s\n",
        Stamp() + " c \n" + good + "jet, 100, 500, 0, 1, 1000, jet_body_s\n",
        Stamp() + " c \n" + good + "zeppelin, 100, 500, 800, 1, 1000, jet_body_s\n",
        Stamp() + " c \n" + good + "jet, 100, 5x0, 800, 1, 1000, jet_body_s\n",
        Stamp() + " c \n" + good + "jet, 100, 500, 800, nan, 1000, jet_body_s\n",
        Stamp() + " c \n" + good + "jet, 100, 500, 800, 1, 1000, jet_body_s",
    };
    for (const std::string& text : texts)
    {
        WriteCache(text);
        AirplaneCtrl::ClearAirplaneVariants();
        Created() = 0;
        AirplaneCtrl::InitAirplaneVariants();
        EXPECT_GT(Created(), 0) << text;
        EXPECT_EQ(KeptCatalogue(), built) << text;
        EXPECT_EQ(ReadCache().substr(ReadCache().find('\n') + 1), lines) << text;
    }
}

TEST(VariantCacheTest, AFileOfAnOddByteCountOrABomIsNoCache)
{
    const AirplaneVariantCache::TypeNames types{u"jet"};
    AirplaneCtrl::AirplaneVariantList out;
    EXPECT_TRUE(AirplaneVariantCache::Parse(u"7 c \njet, 1, 2, 3, 4, 5, a\n", 7, types, out));
    EXPECT_EQ(out.size(), 1u);
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the 7 would become part of it. out still holds the variant read above, so the
    // next check shows that a refusal empties it.
    EXPECT_FALSE(AirplaneVariantCache::Parse(u"\xFEFF" u"7 c \njet, 1, 2, 3, 4, 5, a\n", 7, types, out));
    EXPECT_TRUE(out.empty());
    const std::string folder = testsupport::MakeTempFolder("variantcache");
    const WString path = ToWString16(win32::FromFileSystemPath(folder + "/airplanes.csv"));
    ASSERT_TRUE(AirplaneVariantCache::Write(path, 7, {AirplaneVariant{1, 2, 3, 4, 5, 0, 0, u"jet", {u"a"}}}));
    EXPECT_TRUE(AirplaneVariantCache::Read(path, 7, types, out));
    std::string bytes = testsupport::ReadFile(folder + "/airplanes.csv");
    // Built with its length, as the text contains zero bytes: each character is two bytes, low
    // byte first, and the file starts with the stamp itself.
    EXPECT_EQ(bytes.substr(0, 4), std::string("7\0 \0", 4));
    testsupport::WriteFile(folder + "/airplanes.csv", bytes + "x");
    EXPECT_FALSE(AirplaneVariantCache::Read(path, 7, types, out));
}

// Seats and worth read as whole numbers of their sizes: no plus, a minus only on the worth,
// nothing beyond the type's range; a line of another type after a known one is refused too.
TEST(VariantCacheTest, SeatsAndWorthAreWholeNumbersOfTheirSize)
{
    const AirplaneVariantCache::TypeNames types{u"jet", u"prop"};
    // The accepted extremes are 4294967295 for seats and -2147483648 for worth; one step beyond
    // either is refused, as are a sign without digits and anything left over after the number.
    const struct
    {
        const char16_t* line;
        bool read;
    } cases[] = {
        {u"jet, 4294967295, 2, 3, 4, -2147483648, a\n", true},
        {u"jet, 4294967296, 2, 3, 4, 5, a\n", false},
        {u"jet, +1, 2, 3, 4, 5, a\n", false},
        {u"jet, -1, 2, 3, 4, 5, a\n", false},
        {u"jet, 1, 2, 3, 4, 2147483648, a\n", false},
        {u"jet, 1, 2, 3, 4, -2147483649, a\n", false},
        {u"jet, 1, 2, 3, 4, 5 5, a\n", false},
        {u"jet, 1, 2, 3, 4, -, a\n", false},
        {u"jet, 1, 2, 3, 4, 5, a\nprop, 1, 2, 3, 4, 5, b\n", true},
        {u"jet, 1, 2, 3, 4, 5, a\njets, 1, 2, 3, 4, 5, b\n", false},
    };
    for (const auto& row : cases)
    {
        // New for each row, so an empty list after a refusal is not left over from the row before.
        AirplaneCtrl::AirplaneVariantList out;
        EXPECT_EQ(AirplaneVariantCache::Parse(WString(u"7 c \n") + row.line, 7, types, out), row.read)
            << ToNarrow(WString(row.line));
        EXPECT_EQ(out.empty(), !row.read);
    }
    AirplaneCtrl::AirplaneVariantList out;
    ASSERT_TRUE(AirplaneVariantCache::Parse(u"7 c \njet, 4294967295, 2, 3, 4, -2147483648, a\n", 7, types, out));
    EXPECT_EQ(out[0].seats, 4294967295u);
    // Written as a difference because 2147483648 does not fit an int, so its negative cannot be
    // written as an int literal.
    EXPECT_EQ(out[0].worth, -2147483647 - 1);
}

// --- the cost index of an airplane ---------------------------------------------------------

TEST_F(VariantFixture, AnAirplanesCostIndexLiesWithinItsTypesBounds)
{
    // The bounds come from the catalogue, so it has to be there before any cost index is asked
    // for.
    AirplaneCtrl::InitAirplaneVariants();
    const AirplaneCtrl::CostBounds bounds = AirplaneCtrl::GetCostBounds(u"jet");
    // The expected index divides by this difference.
    ASSERT_LT(bounds.lowest, bounds.highest);
    // Maintenance alone: costs 1 × decay × 1/speed × 100 / seats.
    const auto airplane = [](const char16_t* type, float speed, int32 seats, float decay) {
        // Carries just the variables the cost index reads and is owned by the returned pointer,
        // without entering the object manager. A consumption of 0 takes fuel out of the cost.
        GameObjectPtr object(new GameObject(type, u"airplane\\jet", false));
        object->AddVariable<float>("travelspeed", speed);
        object->AddVariable<int32>("maxnumbookedseat", seats);
        object->AddVariable<int32>("consumption", 0);
        object->AddVariable<int32>("maintenancecosts", 1);
        object->AddVariable<float>("maintenancedecayspeed", decay);
        return object;
    };
    // At speed 1 and one seat the cost is decay x 100, so this decay puts it halfway between the
    // bounds and the index at 0.5.
    const float decay = (bounds.lowest + bounds.highest) / 2.0f / 100.0f;
    const float expected = (decay * 100.0f - bounds.lowest) / (bounds.highest - bounds.lowest);
    EXPECT_NEAR(AirplaneCtrl::GetCostIndex(airplane(u"jet", 1.0f, 1, decay)), expected, 1e-4f);
    EXPECT_NEAR(expected, 0.5f, 1e-3f);
    // Costs outside the bounds are held to the ends: a cost of 0 lies below the lowest and gives
    // 0, a cost of 100 lies above the highest and gives 1.
    EXPECT_EQ(AirplaneCtrl::GetCostIndex(airplane(u"jet", 1.0f, 1, 0.0f)), 0.0f);
    EXPECT_EQ(AirplaneCtrl::GetCostIndex(airplane(u"jet", 1.0f, 1, 1.0f)), 1.0f);
    // Unknown types and airplanes that cannot fly are the dearest; no airplane is 0.
    EXPECT_EQ(AirplaneCtrl::GetCostIndex(airplane(u"zeppelin", 1.0f, 1, decay)), 1.0f);
    EXPECT_EQ(AirplaneCtrl::GetCostIndex(airplane(u"jet", 0.0f, 0, 0.0f)), 1.0f);
    EXPECT_EQ(AirplaneCtrl::GetCostIndex(GameObjectPtr()), 0.0f);
    // The efficiency runs the other way; none for no airplane.
    EXPECT_NEAR(AirplaneCtrl::GetCostEfficiency(airplane(u"jet", 1.0f, 1, decay)), 1.0f - expected, 1e-4f);
    EXPECT_EQ(AirplaneCtrl::GetCostEfficiency(airplane(u"zeppelin", 1.0f, 1, decay)), 0.0f);
    // Not simply 1 minus the index: without an airplane both the index and the efficiency are 0.
    EXPECT_EQ(AirplaneCtrl::GetCostEfficiency(GameObjectPtr()), 0.0f);
}
} // namespace varianttest
