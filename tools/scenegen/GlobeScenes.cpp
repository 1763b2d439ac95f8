// The world map's board as one piece of scenery: a sheet with the continents under the airport
// markers, in the map's own units (three a degree, east along +x, north along +y, centred on
// the prime meridian and the equator), framed on a desk that fills the view round it. The
// markers and the lines are the location's own objects; the sheet lies just under them.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/main/NiColor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "tools/scenegen/PartMesh.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
constexpr float kFrameGold[3] = {0.7f, 0.55f, 0.25f};

// A frame of four bars round the rectangle of half extents (hx, hy), each `width` wide, its
// top at `top` and its foot at `foot`.
void AddRing(PartMesh& mesh, float hx, float hy, float width, float foot, float top)
{
    // AddBox is given a centre and full sizes, so the foot and top become a middle height and a
    // thickness. The top must lie above the foot for the thickness to be positive.
    const float z = 0.5f * (foot + top), h = top - foot;
    for (const float sign : {-1.0f, 1.0f})
    {
        // The two side bars run the full outer height and so fill the corners, while the bars on
        // the next line stop at the inner width, so the four meet without overlapping. With hx 10,
        // hy 5 and width 2, the side bars cover x from 10 to 12 either side and y from -7 to 7,
        // and the others cover x from -10 to 10 and y from 5 to 7 either side. The rectangle
        // itself stays open.
        mesh.AddBox(NiPoint3(sign * (hx + 0.5f * width), 0.0f, z), NiPoint3(width, 2.0f * hy + 2.0f * width, h));
        mesh.AddBox(NiPoint3(0.0f, sign * (hy + 0.5f * width), z), NiPoint3(2.0f * hx, width, h));
    }
}

// The land as rough outlines, longitude and latitude in degrees; the inland seas after it.
using Outline = std::vector<std::array<float, 2>>;
// Each outline closes itself, since Inside joins the last point back to the first, so the first
// point need not be repeated, and the points may run either way round. The test works on a flat
// plane and knows nothing of longitudes wrapping, so a shape that crosses 180 degrees has to be
// cut there into two outlines, as eastern Asia is. Outlines may overlap or come in any order,
// because being inside one of them is enough to be land.
const std::vector<Outline>& Lands()
{
    // Built on the first call and kept for the life of the program. This matters because the lists
    // are asked for again at the pixels of the map, and the callers hold them by reference.
    static const std::vector<Outline> s_lands = {
        // North and Central America.
        {{-166, 68},  {-156, 71},  {-141, 70},  {-128, 70},  {-115, 68},  {-97, 68},   {-85, 70},   {-80, 64},
         {-64, 60},   {-56, 52},   {-60, 47},   {-66, 44},   {-70, 42},   {-73.2, 40.4},   {-76, 35},   {-81, 31},
         {-80, 25},   {-82, 28},   {-84, 30},   {-89, 30},   {-97, 28},   {-97, 22},   {-91, 19},   {-87, 21},
         {-88, 16},   {-83, 15},   {-83, 10},   {-77, 8},    {-80, 7.5},  {-86, 12},   {-92, 14.5}, {-96, 16},
         {-105, 20},  {-109, 26},  {-114.5, 31.5}, {-110, 23}, {-115, 28}, {-117, 32.5}, {-120, 34.5}, {-124, 40},
         {-124, 48},  {-127, 50},  {-133, 55},  {-140, 60},  {-147, 61},  {-152, 59},  {-158, 57},  {-164, 55},
         {-158, 58.5}, {-162, 60}, {-165, 62.5}},
        // Greenland and Iceland.
        {{-73, 78}, {-60, 82}, {-30, 83}, {-20, 80}, {-20, 72}, {-25, 69}, {-40, 65}, {-44, 60}, {-50, 64},
         {-54, 69}, {-58, 75}, {-70, 76.5}},
        {{-24, 65.5}, {-22, 66.5}, {-16, 66.5}, {-13.5, 65}, {-18, 63.4}, {-22.5, 63.8}},
        // South America.
        {{-77, 8},   {-72, 12},  {-62, 10.5}, {-52, 5},   {-50, 0},   {-44, -2.5}, {-35, -5},  {-35, -9},
         {-39, -15}, {-41, -22}, {-48, -26},  {-53, -34}, {-58, -38.5}, {-62, -39}, {-65, -42}, {-66, -47},
         {-69, -51}, {-68, -55}, {-72, -54},  {-75, -50}, {-74, -43}, {-72, -30},  {-70, -18}, {-76, -14},
         {-81, -6},  {-80, -2},  {-80, 1},    {-78, 4}},
        // Europe and Asia, from Portugal north, east along the Arctic, south down the Pacific and
        // west along the Indian Ocean and the Mediterranean.
        {{-9.5, 37},  {-9.3, 43},  {-1.8, 43.4}, {-1.2, 46},  {-4.7, 48.2}, {1.5, 50.5},  {4, 51.5},   {5, 53.2},
         {8.5, 53.8}, {8.3, 57},   {10.6, 57.7}, {10.9, 54.4}, {14, 54},    {18.5, 54.6}, {21.2, 55.3}, {21.1, 56.8},
         {24, 57.2},  {23.5, 59.2}, {30, 60},    {22.5, 60.2}, {21.3, 63.2}, {25.5, 65.3}, {22, 65.6},  {21, 64.2},
         {17.8, 62.5}, {17.2, 61}, {18.8, 59.3}, {16.5, 57.5}, {16, 56.2},  {12.8, 55.4}, {11.8, 57.7}, {10.5, 59.8},
         {8, 58.1},   {5.6, 58.9}, {5, 61},      {8, 63.5},   {13, 66.5},   {15, 68.3},   {18, 69.6},   {22, 70.3},
         {26, 71},    {30, 70.2},  {36, 69},     {41, 67.7},  {44, 68.3},   {53, 68.5},   {60, 69.6},   {67, 71.5},
         {72, 72.8},  {80, 73.5},  {87, 74.8},   {95, 76},    {104, 77.7},  {113, 73.7},  {120, 73},    {128, 72.5},
         {132, 71.5}, {140, 72.5}, {146, 72.3},  {152, 70.9}, {160, 69.7},  {168, 69.9},  {175, 69.8},  {180, 69},
         {180, 65.5}, {178.5, 62.5}, {174, 61.8}, {170, 60},  {163.5, 58},  {160, 54},     {156.7, 51},  {156, 57},
         {160, 61.5}, {155, 59.3}, {148, 59.3},  {142, 59.3}, {138, 56.5},  {137, 54},     {141.3, 52.5}, {140, 48},
         {138, 46},   {135.5, 43.7}, {132, 43.2}, {130.5, 42.5}, {129.5, 37}, {129.3, 35.2}, {127, 34.6}, {126.3, 36.5},
         {125, 39.6}, {121.5, 39}, {121.2, 40.8}, {118, 39.2}, {118.9, 37.3},  {122.5, 37.4}, {120.3, 36},  {119.2, 34.7},
         {121.8, 31}, {121.9, 30}, {119.8, 26.2}, {117, 23.5}, {113.5, 22.2},  {110.5, 21},   {108, 21.5},  {106.5, 20},
         {105.8, 19}, {107, 16.8}, {108.8, 15.3}, {109.3, 12}, {106.7, 10.4},  {104.8, 8.6},  {105, 10},    {102.5, 12.2},
         {100.5, 12.9}, {100, 12}, {99.2, 10},   {100.3, 8.2}, {101.2, 6.9},   {103.1, 5.4},  {103.4, 3.5}, {104.4, 1.4},
         {104, 0.3}, {103, 0.5}, {102.5, 1.8}, {101.3, 2.8}, {100.4, 5}, {98.3, 8},    {98.6, 10},     {98.3, 13.5},  {97.7, 16.5}, {94.3, 16},
         {94.2, 18.8}, {92.3, 20.7}, {91.8, 22.3}, {90.3, 21.8}, {88.1, 21.6}, {86.9, 20.7}, {82.3, 16.6}, {80.2, 15.5},
         {80.3, 13},  {79.8, 10.3}, {77.5, 8.1}, {76.5, 9.5},  {75.4, 11.8},   {74.1, 14.7},  {72.9, 18.9}, {72.7, 21.2},
         {69, 22.3},  {67.2, 24.6}, {64.5, 25.2}, {61.5, 25.2}, {57.3, 25.8},  {56.4, 27.1},  {54.5, 26.6}, {50.1, 30.1},
         {48, 29.5},  {50.5, 25.8}, {51.6, 24.3}, {53.8, 24.1}, {56.3, 26.2},  {57.8, 23.7},  {59.8, 22.5}, {57.7, 19},
         {55.3, 17.6}, {52.2, 15.9}, {48.7, 14}, {45, 12.8},   {43.5, 12.7},   {41.2, 19},    {39.1, 21.7}, {36.5, 26},
         {35, 28},    {34.3, 27.8}, {32.6, 29.9}, {32.3, 31.2}, {34.2, 31.3},  {35.5, 33.9},  {36.2, 36.6}, {32, 36.1},
         {29, 36.7},  {27.4, 37},  {26.6, 39.5}, {26.2, 40.3}, {22.9, 40.6},   {24, 38.2},    {22.5, 36.4}, {21.1, 38.3},
         {19.4, 40.5}, {19.5, 41.8}, {16, 43.5}, {13.7, 45.7}, {12.3, 45.3},   {12.3, 44.3},  {14.7, 42.1}, {16.1, 41.9},
         {18.5, 40.1}, {16.6, 38.4}, {15.6, 38.3}, {15.7, 40}, {12.5, 41.6},   {10.5, 43.5},  {8.7, 44.4},  {6.2, 43.1},
         {3.1, 43.1}, {3.2, 41.9},  {0.9, 41},  {-0.3, 39.5},  {-0.7, 37.6},   {-2.1, 36.7},  {-5.6, 36},   {-7.4, 37.2}},
        // The tip of Asia beyond the date line.
        {{-180, 69}, {-175, 67.5}, {-171.5, 66.5}, {-171, 65.5}, {-180, 65}},
        // Africa.
        {{-17, 21},   {-17, 14.7}, {-15, 11},   {-13, 8.5},   {-8, 4.5},    {-4, 5.2},   {2, 6.3},   {8.5, 4.5},
         {9.5, 1},    {13, -6},    {12, -13},   {12.5, -17},  {15, -27},    {18.5, -34.3}, {20, -34.8}, {25.5, -34},
         {32.5, -28.5}, {35.5, -24}, {35, -20}, {40.5, -15},  {40, -10.5},  {39, -6},    {41, -2},   {44, 2},
         {48, 5.5},   {51.2, 11.8}, {44, 10.5}, {43.3, 11.8}, {39.5, 15.5}, {37.5, 18.5}, {36, 22},  {34, 26},
         {32.5, 30},  {31.5, 31.5}, {29.5, 31}, {25, 31.6},   {20, 30.5},   {19, 30.3},  {15.5, 31.5}, {11, 33.5},
         {10.2, 36.8}, {3, 36.8},  {-1.5, 35.2}, {-5.9, 35.8}, {-9.6, 30.5}, {-13, 27.5}},
        {{49.3, -12}, {50.5, -15.5}, {47.1, -24.9}, {45.2, -25.5}, {43.6, -21.5}, {44.4, -16.2}, {47, -13.6}},
        // The British Isles.
        {{-5.7, 50}, {1.4, 50.75}, {1.7, 52.7}, {0.2, 53.5}, {-1.6, 55.6}, {-2, 57.7}, {-3.4, 58.6}, {-5, 58.6},
         {-6.2, 56.8}, {-5.6, 55.3}, {-3.2, 54}, {-3, 53.3}, {-4.7, 52.8}, {-5.3, 51.7}, {-3.4, 51.4}},
        {{-10, 51.6}, {-6, 52.2}, {-6, 54}, {-5.5, 55.2}, {-7.5, 55.3}, {-10, 54.2}, {-10.2, 53}},
        // Japan, Taiwan, Sri Lanka, the Philippines.
        {{129.8, 33.2}, {131.4, 31.4}, {132, 33.6}, {134.5, 33.8}, {136, 33.5}, {137, 34.6}, {139.8, 34.9},
         {140.8, 35.7}, {141, 38}, {142, 39.5}, {141.4, 41.4}, {140, 41.2}, {140, 39.5}, {137.3, 37.3},
         {136.8, 37.3}, {136, 36}, {133, 35.5}, {131, 34.4}},
        {{140, 41.6}, {143.3, 41.9}, {145.8, 43.3}, {141.8, 45.4}, {141.3, 43.3}, {140, 42.5}},
        {{120.1, 23}, {121, 21.9}, {121.9, 25}, {121, 25.2}},
        {{79.8, 9.8}, {81.9, 7.5}, {81.2, 6.2}, {80, 6}, {79.7, 8}},
        {{120.6, 18.5}, {122.2, 18.5}, {122, 17}, {124, 13}, {120.6, 14.4}, {119.9, 16.2}},
        {{122, 7}, {125.5, 9.8}, {126.6, 7.3}, {125.4, 5.6}, {124, 6.5}},
        // The Caribbean's large islands.
        {{-85, 21.9}, {-82, 23.1}, {-77.5, 21.8}, {-74.2, 20.2}, {-77.7, 19.9}, {-81, 21.6}},
        {{-74.4, 18.5}, {-72.5, 19.9}, {-68.3, 18.6}, {-71.5, 17.6}, {-74.4, 18.3}},
        // Sumatra, Java, Borneo, New Guinea.
        {{95.3, 5.6}, {97.5, 5.2}, {100.4, 2.2}, {103.8, -1}, {106, -3.3}, {105.8, -5.8}, {104.5, -5.9},
         {102.3, -4}, {100.3, -0.8}, {98.7, 1.7}, {95.5, 4.1}},
        {{105.2, -6.8}, {106, -5.9}, {108.3, -6.3}, {111, -6.4}, {112.6, -6.9}, {114.5, -7.7}, {114.4, -8.7},
         {110.8, -8.2}, {106.5, -7.4}},
        {{109, 1.5}, {111.5, 2.5}, {113, 3.2}, {115.4, 5}, {116.8, 7}, {118.9, 5.5}, {117.9, 4.1}, {117.5, 2},
         {118.9, 1}, {117.5, -0.9}, {116.4, -2.4}, {116, -3.8}, {114.5, -3.8}, {111.7, -3}, {110.2, -2.9},
         {109.6, -1.1}},
        {{131, -1.2}, {134.2, -0.9}, {135.5, -3.3}, {138, -1.6}, {141, -2.6}, {145, -4.2}, {147.5, -6},
         {147.9, -8}, {150.5, -10.5}, {147, -10}, {144, -7.7}, {142.5, -9.3}, {141, -9.1}, {139, -8.1},
         {137.9, -5.3}, {134.6, -4.2}, {132.8, -4}, {131.9, -2.9}},
        // Australia and New Zealand.
        {{114, -22}, {113.5, -26}, {115, -34}, {118, -35}, {123.5, -34}, {129, -31.6}, {134, -32.5}, {138, -35},
         {140, -38}, {146, -39}, {150, -37.5}, {153, -32}, {153.5, -25}, {149, -20.5}, {146, -18.5}, {145.5, -15},
         {142.5, -10.7}, {141.5, -13}, {141.5, -17}, {139.5, -17.5}, {136, -15.5}, {137, -12.2}, {136.5, -11.8},
         {131, -11.3}, {129.5, -15}, {126.8, -13.8}, {123, -17}, {121, -19.5}, {117, -20.7}},
        {{172.7, -34.4}, {174.8, -36.9}, {178.5, -37.7}, {177.2, -39.3}, {174.9, -41.4}, {174.6, -39.8},
         {173.8, -39.3}, {174.6, -37}},
        {{172.7, -40.5}, {174.3, -41.7}, {172.7, -43.8}, {171.2, -44.5}, {169, -46.6}, {166.5, -46}, {168.3, -44},
         {170.8, -42.8}},
    };
    return s_lands;
}

// Ice is tested before land, so these outlines may lie on top of a land outline and win.
// Greenland's ice is drawn a little inside its coast, which leaves a rim in the land colour.
// Antarctica has no land outline at all, so there the ice meets the sea directly.
const std::vector<Outline>& Ices()
{
    static const std::vector<Outline> s_ices = {
        // Greenland's ice within its coast.
        {{-68, 78}, {-58, 81}, {-32, 81.5}, {-24, 79}, {-24, 72}, {-30, 69}, {-41, 66}, {-44, 62.5}, {-49, 65},
         {-52, 70}, {-56, 75}},
        // Antarctica to the map's southern edge.
        {{-180, -90}, {180, -90}, {180, -71}, {160, -70}, {140, -66.5}, {100, -66}, {70, -68}, {40, -69},
         {20, -70}, {0, -70.5}, {-20, -73}, {-45, -78}, {-60, -72}, {-58, -63.5}, {-65, -66}, {-75, -72},
         {-100, -73}, {-140, -75}, {-160, -78}, {-180, -78}},
    };
    return s_ices;
}

// These are holes cut out of the land, since an outline in Lands can't carry a hole of its own.
// Longitude -85, latitude 58 lies inside the North American outline and also inside the third
// outline here, so it is painted as sea. A sea outline that spills past the coast does no harm, as
// the colour there is sea anyway, and one laid over ice would have no effect.
const std::vector<Outline>& InlandSeas()
{
    static const std::vector<Outline> s_seas = {
        // The Black Sea, the Caspian and Hudson Bay.
        {{27.5, 42.5}, {28.2, 45.5}, {30.5, 46.5}, {33.5, 44.5}, {36.5, 45.3}, {38, 47}, {39.3, 47}, {37.6, 44.8},
         {41.5, 42.5}, {41.6, 41.6}, {38, 40.9}, {34, 42}, {31, 41.1}, {29, 41.2}, {28, 41.6}},
        {{47, 43}, {48, 45.5}, {49.5, 46.5}, {53, 47}, {53.2, 45.2}, {51.3, 44.4}, {51.2, 43}, {52.8, 41.5},
         {53, 40}, {54, 38}, {53.9, 37.3}, {51, 36.8}, {49, 37.6}, {49.4, 40.2}, {48.5, 41.8}},
        {{-94.5, 60}, {-92.5, 57.2}, {-88, 56.2}, {-82.3, 55}, {-82, 53}, {-79.3, 51.5}, {-78.5, 54.5},
         {-77.5, 58}, {-78, 60.5}, {-78, 62.3}, {-83, 64.2}, {-88, 64.1}, {-93, 61.5}},
    };
    return s_seas;
}

// Whether (lon, lat) lies inside the outline: crossings of a ray along +lon, odd inside.
bool Inside(const Outline& outline, float lon, float lat)
{
    bool inside = false;
    // j trails i by one point and starts at the last, so the first edge looked at is the one that
    // closes the outline. For an empty outline the unsigned size minus one wraps to a huge value,
    // but the loop body never runs and the answer is false.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const auto& a = outline[i];
        const auto& b = outline[j];
        // The first half asks whether the edge straddles the latitude, and must come first: it
        // rejects level edges, for which the division would be by zero. A point exactly on the
        // latitude counts as below, so a corner shared by a rising pair of edges is crossed once,
        // not twice. For (121, 23.5) and the outline of Taiwan, two edges straddle, meeting the
        // latitude at about 120.30 and 121.46. Only the second lies to the east, so there is one
        // flip and the point is inside.
        if ((a[1] > lat) != (b[1] > lat) && lon < a[0] + (lat - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            inside = !inside;
    }
    return inside;
}

// Stops at the first outline that holds the point, and gives false for an empty list. A point in
// none of them has every edge of every outline tested, so the time to paint the map grows with the
// number of outline points times the number of pixels.
bool InsideAny(const std::vector<Outline>& outlines, float lon, float lat)
{
    for (const Outline& outline : outlines)
        if (Inside(outline, lon, lat))
            return true;
    return false;
}

// Adding a half before the cut to a whole number rounds to the nearest step: 0.25 gives 64.25 and
// so 64, and 1.0 gives 255.5 and so 255. The value must lie between 0 and 1, as nothing here
// clamps it and a larger one would not fit the byte.
std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}
} // namespace

// Returns the complete file in memory: the 18 byte header, then three bytes a pixel with no
// padding between rows. In the header the 2 means uncompressed true colour, the width and height
// are split low byte first (1024 would be stored as 0, 4), and 24 is the bits per pixel. The
// closing 0x20 declares the first row to be the top one, so an ordinary image viewer shows the map
// with south at the top. That flag, the direction of the row loop and the way the sheet is
// textured have to change together.
std::vector<std::uint8_t> MakeWorldMapTga()
{
    // The file's first row is the map's south edge, at the sheet's first texture row.
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      static_cast<std::uint8_t>(kWorldMapTexture[0] & 0xFF),
                                      static_cast<std::uint8_t>(kWorldMapTexture[0] >> 8),
                                      static_cast<std::uint8_t>(kWorldMapTexture[1] & 0xFF),
                                      static_cast<std::uint8_t>(kWorldMapTexture[1] >> 8), 24, 0x20};
    // Rows are the outer loop because the pixels are only ever appended, so they must be produced
    // in the order the file stores them: west to east within a row, then the next row north.
    for (int row = 0; row < kWorldMapTexture[1]; ++row)
        for (int column = 0; column < kWorldMapTexture[0]; ++column)
        {
            // The half samples each pixel at its centre. With a width of 1440, the first column
            // falls at -179.875 and the last at 179.875, so no sample lands exactly on the date
            // line, where outlines have their cut edges. The cast also keeps the sum in floating
            // point.
            const float lon = -180.0f + 360.0f * (static_cast<float>(column) + 0.5f) / kWorldMapTexture[0];
            // Row 0 is the southernmost: with a height of 720 it falls at -89.875, just inside the
            // Antarctic outline, whose edge runs along -90.
            const float lat = -90.0f + 180.0f * (static_cast<float>(row) + 0.5f) / kWorldMapTexture[1];
            // Sea is whatever no outline claims, so it has no outlines of its own beyond the
            // inland ones. Each pixel takes one flat colour from its centre, with no blending
            // along the coasts.
            const float* colour = kWorldMapSea;
            if (InsideAny(Ices(), lon, lat))
                colour = kWorldMapIce;
            else if (InsideAny(Lands(), lon, lat) && !InsideAny(InlandSeas(), lon, lat))
                colour = kWorldMapLand;
            // An uncompressed 24 bit TGA stores blue, green, red, while the colours are held red
            // first, hence the reversed indices.
            file.insert(file.end(), {Channel(colour[2]), Channel(colour[1]), Channel(colour[0])});
        }
    return file;
}

// Assembles the board from three parts that touch edge to edge: the sheet, the frame round it and
// the desk round the frame. Nothing here calls MakeWorldMapTga; the sheet refers to its picture by
// file name alone, so the picture has to be available under that name.
NiRefPtr<NiNode> BuildWorldMapBoard()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("WorldMapBoard");
    const float hx = kWorldMapHalf[0], hy = kWorldMapHalf[1];
    // One mesh for each part, since a colour and a texture are given for a whole mesh when it is
    // added to the root.
    PartMesh sheet, frame, desk;
    // One face, the texture once over it: u east along x, v north along y.
    sheet.AddFace({NiPoint3(-hx, -hy, kWorldMapTop), NiPoint3(hx, -hy, kWorldMapTop), NiPoint3(hx, hy, kWorldMapTop),
                   NiPoint3(-hx, hy, kWorldMapTop)},
                  NiPoint3(0.0f, 0.0f, kWorldMapTop - 1.0f));
    // The frame's inner edge is exactly the sheet's outer edge. Its foot goes one unit below the
    // sheet's surface, so that no gap opens along the join when it is seen at a slant.
    AddRing(frame, hx, hy, kWorldMapFrame, kWorldMapTop - 1.0f, kWorldMapFrameTop);
    // The desk from the frame out past the view's edges, never under the sheet.
    const float fx = hx + kWorldMapFrame, fy = hy + kWorldMapFrame;
    // The hole in the desk is the frame's outer rectangle, which is why the half extents passed
    // here already include the frame's width. Passing hx and hy instead would run the desk through
    // the frame.
    AddRing(desk, fx, fy, kWorldMapDeskReach, kWorldMapTop - 1.0f, kWorldMapDeskTop);
    // The sheet shows its map texture over the white.
    constexpr float kSheetWhite[3] = {1.0f, 1.0f, 1.0f};
    // The only part given a texture, and white so that the colour doesn't tint the map. The frame
    // and the desk are left in their plain colours.
    AddRoomPart(root, sheet, "MapSheet", kSheetWhite, kWorldMapFileName);
    AddRoomPart(root, frame, "MapFrame", kFrameGold);
    AddRoomPart(root, desk, "MapDesk", kWorldMapDeskWalnut);
    return root;
}
} // namespace scenegen
