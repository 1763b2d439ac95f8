#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tools/locgen/LocationGreenery.h"
#include "tools/locgen/LocationGround.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// The table's names are plain ASCII.
std::string Narrow(const char16_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// Half the footprint of a scenery entry of the sample data, from its size; false when the
// data define no such entry.
bool HalfFootprint(const char16_t* name, float& halfX, float& halfY)
{
    std::ifstream file(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/scenery/" + Narrow(name) + ".ini");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(\nsize = ([0-9.]+), ([0-9.]+), [0-9.]+)")))
        return false;
    halfX = 0.5f * std::stof(m[1]);
    halfY = 0.5f * std::stof(m[2]);
    return true;
}

// A rectangle of the source's layout nobody's way, view or model may share with a plant.
struct Keep
{
    const char* what;
    float x0, y0, x1, y1;
};

// The footprint turned any way stays within the circle about its half diagonal.
bool Clear(float x, float y, float reach, const Keep& k)
{
    return x + reach < k.x0 || x - reach > k.x1 || y + reach < k.y0 || y - reach > k.y1;
}
} // namespace

// Each plant is an entry of the data and keeps clear of what the airports' passengers, aircraft
// and probes use: the hall with its entrances and desks, the stands' airliners, the taxiway and
// runway, the visitors' corner and its way; on the debug location it stands on the hill's
// slope, off the airport's ground and the lake's shore, away from the pen and the marker.
TEST(GreeneryPlaces, EveryPlantStandsWhereNobodyWalks)
{
    using namespace scenegen;
    const Keep airport[] = {
        {"the hall", kHallBack, -kHallSide, kHallFront, kHallSide},
        {"the -y stand's airliner", kHallStandX - 20.0f, -kHallStandY - 17.0f, kHallStandX + 20.0f, -kHallStandY + 17.0f},
        {"the +y stand's airliner", kHallStandX - 20.0f, kHallStandY - 17.0f, kHallStandX + 20.0f, kHallStandY + 17.0f},
        {"the taxiway and the runway", -600.0f, 200.0f, 600.0f, 330.0f},
        {"the visitors' corner", -290.0f, -250.0f, -90.0f, -165.0f},
    };
    const Keep debug[] = {
        {"the pen", 140.0f, 325.0f, 220.0f, 405.0f},
        {"the airport's ground", -locgen::kAirportHalf[0], -locgen::kAirportHalf[1], locgen::kAirportHalf[0],
         locgen::kAirportHalf[1]},
    };
    int placed = 0;
    for (const locgen::GreeneryPlace& place : locgen::kGreeneryPlaces)
    {
        const std::u16string location = place.location;
        SCOPED_TRACE(Narrow(place.name) + " at " + std::to_string(place.at[0]) + ", " + std::to_string(place.at[1]) +
                     " in " + Narrow(place.location));
        float hx = 0.0f, hy = 0.0f;
        ASSERT_TRUE(HalfFootprint(place.name, hx, hy));
        const float reach = std::hypot(hx, hy), x = place.at[0], y = place.at[1];
        ++placed;
        if (location == u"airport_public.loc" || location == u"airport_private.loc")
        {
            for (const Keep& k : airport)
                EXPECT_TRUE(Clear(x, y, reach, k)) << k.what;
            continue;
        }
        ASSERT_EQ(location, u"perftest.loc");
        for (const Keep& k : debug)
            EXPECT_TRUE(Clear(x, y, reach, k)) << k.what;
        const float wx = x + locgen::kOrigin[0], wy = y + locgen::kOrigin[1];
        EXPECT_GT(locgen::GroundHeight(locgen::kSampleGround, wx, wy), 5.0f) << "on the hill's slope";
        EXPECT_GT(std::hypot(wx - locgen::kLakeCentre[0], wy - locgen::kLakeCentre[1]),
                  1.15f * locgen::kLakeRadius + reach)
            << "off the lake's shore";
        EXPECT_GT(std::hypot(wx - locgen::kMarker[0], wy - locgen::kMarker[1]), 100.0f) << "away from the marker";
    }
    EXPECT_GT(placed, 0);
}
