#pragma once
// The ground surfaces' sample images and their sheet, and the ground's other images
// (caustics, the cell layer's mask, the cursor sheet), one table row per image: the tool
// writes what the rows build into the data's cast folders, and its test compares the
// written files with a fresh build.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"

class NiNode;

namespace envgen
{
inline constexpr std::uint16_t kImageEdge = 64;

// A surface image: 64 x 64 pixels of one colour, or a normal map of gentle bumps.
struct GroundImage
{
    const char* m_pcName; // the file name without ".tga"
    std::uint8_t m_rgb[3];
    bool m_bNormalMap;
};
// The twelve surfaces in their list order, then the "_n" maps, "ice" and "ice_n".
const std::vector<GroundImage>& GetGroundImages();
inline constexpr std::size_t kSurfaceCount = 12;
// An uncompressed 24-bit TGA file, rows from the top.
std::vector<std::uint8_t> BuildImage(const GroundImage& image);

// An uncompressed TGA file of 24 bits (3 channels) or 32 bits (4), rows from the top;
// pixel(x, y, out) writes red, green, blue (and alpha).
std::vector<std::uint8_t> BuildTga(std::uint16_t width, std::uint16_t height, int channels,
                                   void (*pixel)(int x, int y, int argument, std::uint8_t out[4]),
                                   int argument);

// The images of the other cast folders: the sky's "panorama" (a skyline, clear above it),
// "cloud1" and "cloud2" (tileable cloud cover in the alpha), "cloudmask" (the cloud plane's
// fade), the flares "Flare0" .. "Flare2" and the plain dome's "skydome", all in
// "environment"; the caustics series "caust00" .. "caust03" in
// "environment" (tileable light networks, one animation frame each), the cell layer's mask
// "layer_mask" in "special", the cursor sheet "cursor" in "system", the lightning bolt's
// strip "bolt" in "particle" and the water's normal maps "w_normal", "water_n1" and
// "water_n2" in "environment" (tileable wave normals), the grass tufts "decals" (512 x 128,
// four columns with alpha) and the light ray "lightray" (16 x 128, a yellow core fading out)
// in "environment".
struct CastImage
{
    const char* m_pcFolder;
    const char* m_pcName; // the file name without ".tga"
    std::vector<std::uint8_t> (*m_pfnBuild)(int argument);
    int m_iArgument;
};
const std::vector<CastImage>& GetCastImages();
inline constexpr int kCausticFrames = 4;
// The bolt's strip is square; its alpha peaks on the middle columns and falls to 0 at
// the left and right edges.
inline constexpr std::uint16_t kBoltEdge = 32;

// The scenes of the cast folders, saved as "<name>.nif": the sky dome "skydome" (a unit
// hemisphere over the origin showing "skydome.tga") and the panorama "panorama" (an open
// unit cylinder, a low band from kPanoramaFoot to kPanoramaTop, showing "panorama.tga" four
// times around), both in "environment". A scene's texture file has the scene's name, so the
// cast lists the scene under it.
struct CastScene
{
    const char* m_pcFolder;
    const char* m_pcName;
    NiRefPtr<NiNode> (*m_pfnBuild)();
};
const std::vector<CastScene>& GetCastScenes();
inline constexpr float kPanoramaFoot = -0.02f;
inline constexpr float kPanoramaTop = 0.15f;

// The cursor sheet: 8 x 8 cells of 32 x 32 pixels with alpha. The render cursor's image
// is an arrow in its cell with the tip at the hot spot; every other cell is filled with a
// colour of its own, so a wrong cell shows.
inline constexpr std::uint16_t kCursorSheetEdge = 256;
inline constexpr int kCursorCell = 32;
inline constexpr int kCursorImage = 13;
inline constexpr int kCursorCellX = 160;
inline constexpr int kCursorCellY = 32;
inline constexpr int kCursorHotSpotX = 10;
inline constexpr int kCursorHotSpotY = 6;
inline constexpr std::uint8_t kCursorArrowRgb[3] = {255, 200, 0};
// Red, green, blue and alpha of the sheet at (x, y).
void GetCursorSheetPixel(int x, int y, std::uint8_t rgba[4]);
// The mask's coverage (0 .. 255) at texture coordinates (u, v).
std::uint8_t GetLayerMaskValue(float u, float v);

// The weather particle effects of the cast folder "particle": a node holding a world-space
// particle system with its own box emitter driven by an emitter controller (the weather
// system replaces both with its camera-following emitter), ageing, motion, a bound and an
// update controller. Capacity is the most particles the effect holds at once.
struct WeatherEffect
{
    const char* m_pcName; // the file name without ".nif"
    std::uint16_t m_usCapacity;
    float m_afColor[4];
    float m_fRadius;
    float m_fLifeSpan;
};
// "rain" and "snow".
const std::vector<WeatherEffect>& GetWeatherEffects();
NiRefPtr<NiNode> BuildWeatherEffect(const WeatherEffect& effect);

// Twelve unit quads, one per surface in list order, in four columns and three rows on the
// plane x = 0 facing -x; each shows its surface texture unlit. Quad i's centre is
// GetSheetQuadCentre(i).
inline constexpr const char* kSheetFileName = "surfacesheet.nif";
NiRefPtr<NiNode> BuildSurfaceSheet();
void GetSheetQuadCentre(std::size_t index, float centre[3]);

// The sample terrain of the picture tools: a square lattice of world heights with a ground
// surface per vertex: lawn on the flat, a hill whose steep flanks are rock and whose top
// is snow, and a flat runway strip along x.
struct SampleTerrain
{
    enum Surface : std::uint8_t
    {
        kLawn = 0,
        kRock = 1,
        kRunway = 2,
        kSnow = 3,
    };
    int m_iVertices = 0;   // per side
    float m_fCellSize = 0; // world units between vertices
    std::vector<float> m_afHeights;
    std::vector<std::uint8_t> m_aSurfaces;

    float Height(int x, int y) const { return m_afHeights[std::size_t(y * m_iVertices + x)]; }
    Surface SurfaceAt(int x, int y) const { return Surface(m_aSurfaces[std::size_t(y * m_iVertices + x)]); }
};
// 65 x 65 vertices 50 apart; the hill stands at (1000, 2200), the runway runs at y 600..900.
SampleTerrain BuildSampleTerrain();
inline constexpr float kHillCentre[2] = {1000.0f, 2200.0f};
inline constexpr float kHillHeight = 900.0f;
inline constexpr float kRunwayRows[2] = {600.0f, 900.0f};
} // namespace envgen
