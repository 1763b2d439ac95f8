#pragma once
// The ground surfaces' sample images and their sheet, one table row per image: the tool
// writes what the rows build into the data's cast/ground, and its test compares the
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

// Twelve unit quads, one per surface in list order, in four columns and three rows on the
// plane x = 0 facing -x; each shows its surface texture unlit. Quad i's centre is
// GetSheetQuadCentre(i).
inline constexpr const char* kSheetFileName = "surfacesheet.nif";
NiRefPtr<NiNode> BuildSurfaceSheet();
void GetSheetQuadCentre(std::size_t index, float centre[3]);
} // namespace envgen
