/*
 * Checks operator constants, which combine two other entries of a constant map and write the
 * result to registers at a draw. An operator's extra word packs the operation, an invert flag and
 * the positions of both operands, so the order in which entries are added decides what it refers
 * to. The tests add operands first, then operators, run a draw and compare registers and reports.
 * They also cover positions after a refused entry and the operand slots that successive operators
 * share.
 */
#include <gtest/gtest.h>

#include "ShaderConstantTestSupport.h"
#include "engine/shaders/NSBConstantMap.h"

using namespace shadertest;

namespace
{
// The operation sits in the top four bits of the extra word, above the invert flag and the two
// operand fields.
constexpr std::uint32_t kMultiply = 1u << 28, kDivide = 2u << 28, kAdd = 3u << 28, kSubtract = 4u << 28;
constexpr std::uint32_t kInvert = 1u << 24;

// Packs two positions of 12 bits each, the first in the low bits: Operands(1, 2) is 0x2001. A
// position must stay below 4096 or it spills into the neighbouring field.
std::uint32_t Operands(std::uint32_t a, std::uint32_t b)
{
    return a | (b << 12);
}
} // namespace

TEST(NiD3DOperatorConstants, OperatorTable)
{
    Fixture f;
    Map& map = *f.vertex;
    // Slots 0-3: a vector, a scalar, a matrix (scale 2, move by (1, 0, 0)), a colour.
    AddFloats(map, "V", Entry::CONSTANT, Entry::TYPE_POINT4, 100, {1, 2, 3, 4});
    // The operands go to registers from 100 up, clear of register 0, where the results are read.
    AddFloats(map, "S", Entry::CONSTANT, Entry::TYPE_FLOAT, 101, {2});
    AddFloats(map, "M", Entry::CONSTANT, 0, 102, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1}, 4);
    AddFloats(map, "C", Entry::CONSTANT, 0, 110, {1, 1, 1, 1});
    map.GetEntry("C")->SetFlags(Entry::CONSTANT | Entry::TYPE_COLOR);

    struct Case
    {
        const char* key;
        std::uint32_t extra;
        std::uint32_t type;
        Vec4 row0; // first register of the result
        std::uint32_t failed;
    };
    // Vectors multiply as rows: (1, 2, 3, 4) by M gives x = 1 * 2 + 4 * 1 = 6, hence (6, 4, 6, 4),
    // and a matrix on the left gives the same. The invert flag acts on the finished product: M
    // times M scales by 4, so the first register holds 0.25. A scalar is applied to each component
    // on either side. Matrix sums, a matrix divided by a colour and operation 6 fail.
    const Case cases[] = {
        {"VxS", kMultiply | Operands(0, 1), Entry::TYPE_POINT4, {2, 4, 6, 8}, 0},
        {"SxV", kMultiply | Operands(1, 0), Entry::TYPE_POINT4, {2, 4, 6, 8}, 0},
        {"VxV", kMultiply | Operands(0, 0), Entry::TYPE_POINT4, {1, 4, 9, 16}, 0},
        {"MxV", kMultiply | kInvert | Operands(2, 0), Entry::TYPE_POINT4, {6, 4, 6, 4}, 0},
        {"VxM", kMultiply | Operands(0, 2), Entry::TYPE_POINT4, {6, 4, 6, 4}, 0},
        {"SxM", kMultiply | Operands(1, 2), Entry::TYPE_MATRIX4, {4, 0, 0, 0}, 0},
        {"MxM^-1", kMultiply | kInvert | Operands(2, 2), Entry::TYPE_MATRIX4, {0.25f, 0, 0, 0}, 0},
        {"V/S", kDivide | Operands(0, 1), Entry::TYPE_POINT4, {0.5f, 1, 1.5f, 2}, 0},
        {"V/V", kDivide | Operands(0, 0), Entry::TYPE_POINT4, {1, 1, 1, 1}, 0},
        {"S+V", kAdd | Operands(1, 0), Entry::TYPE_POINT4, {3, 4, 5, 6}, 0},
        {"V-S", kSubtract | Operands(0, 1), Entry::TYPE_POINT4, {-1, 0, 1, 2}, 0},
        {"S-V", kSubtract | Operands(1, 0), Entry::TYPE_POINT4, {1, 0, -1, -2}, 0},
        {"C+C", kAdd | Operands(3, 3), Entry::TYPE_POINT4, {2, 2, 2, 2}, 0},
        {"M/C", kDivide | Operands(2, 3), Entry::TYPE_MATRIX4, {0, 0, 0, 0}, 1},
        {"M+M", kAdd | Operands(2, 2), Entry::TYPE_MATRIX4, {0, 0, 0, 0}, 1},
        {"V?V", (6u << 28) | Operands(0, 0), Entry::TYPE_POINT4, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(map.AddEntry(c.key, Entry::OPERATOR | c.type, c.extra, 0, 1, nullptr, 0, 0, nullptr, false), Map::Ok);
        // Zeroing register 0 before the draw lets a failing case show zeros instead of the
        // previous case's result.
        f.Registers().SetVertexFloats(0, std::array<float, 4>{}.data(), 1);
        EXPECT_EQ(f.RunVertex(), c.failed);
        EXPECT_EQ(f.VertexFloats(0), c.row0);
        // An operator left in the map would run again in the next case and could add to its
        // failure count. The operands were added before it and keep slots 0 to 3.
        map.RemoveEntry(c.key);
        ReportRegistry::Take();
    }
}

TEST(NiD3DOperatorConstants, OperandsAreTheirPlacesInTheFileMap)
{
    Fixture f;
    Map& map = *f.pixel;
    AddFloats(map, "V", Entry::CONSTANT, Entry::TYPE_POINT4, 5, {1, 2, 3, 4});
    // The refused duplicate still uses up a position: V is 0, the second V is 1 and S is 2, which
    // is why Product names 0 and 2.
    EXPECT_EQ(AddFloats(map, "V", Entry::CONSTANT, Entry::TYPE_POINT4, 6, {0, 0, 0, 0}), Map::EntryExists);
    AddFloats(map, "S", Entry::CONSTANT, Entry::TYPE_FLOAT, 7, {3});
    map.AddEntry("Product", Entry::OPERATOR | Entry::TYPE_POINT4, kMultiply | Operands(0, 2), 0, 1, nullptr, 0, 0,
                 nullptr, false);
    // No entry has position 40. The draw still sets Product and counts one failure, reported first
    // by the operator and then by the map.
    map.AddEntry("Missing", Entry::OPERATOR | Entry::TYPE_POINT4, kMultiply | Operands(0, 40), 1, 1, nullptr, 0, 0,
                 nullptr, false);
    EXPECT_EQ(f.RunPixel(), 1u);
    EXPECT_EQ(f.PixelFloats(0), (Vec4{3, 6, 9, 12}));
    EXPECT_EQ(ReportRegistry::Take(),
              (std::vector<std::string>{"Invalid entries in OperatorConstant\n",
                                        "NiD3DShaderConstantMap::SetShaderConstants - Constant Missing failed to be "
                                        "set with unknown error\n"}));
}

TEST(NiD3DOperatorConstants, OperandsOfAShaderFileMapSurviveARejectedEntry)
{
    Fixture f;
    // The file's map holds a key the device map refuses; the operator names the file's
    // positions 1 and 2, which become device slots 0 and 1.
    NSBConstantMap file(NSBConstantMap::PROGRAM_VERTEX);
    const float v[4] = {1, 2, 3, 4}, s = 0.5f;
    // Takes position 0 in the file's map but gets no device slot, so positions and slots differ by
    // one from here on.
    file.AddEntry("World_12", Entry::DEFINED, 0, 0, 4, nullptr, 0, 0, nullptr, true);
    file.AddEntry("V", Entry::CONSTANT | Entry::TYPE_POINT4, 0, 4, 1, nullptr, 16, 4, v, true);
    file.AddEntry("S", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, 5, 1, nullptr, 4, 4, &s, true);
    file.AddEntry("Product", Entry::OPERATOR | Entry::TYPE_POINT4, kMultiply | Operands(1, 2), 6, 1, nullptr, 0, 0,
                  nullptr, false);
    // The refused key is reported, yet the device map is still built. It replaces the fixture's
    // vertex map, so the draw below uses it.
    f.vertex = static_cast<NiD3DVertexConstantMap*>(file.GetD3DSCM_Vertex(f.renderer.Get(), nullptr));
    ASSERT_NE(f.vertex, nullptr);
    EXPECT_EQ(f.vertex->GetEntryIndex("V"), 0);
    EXPECT_EQ(ReportRegistry::Take(),
              (std::vector<std::string>{"* ERROR: NSBConstantMap::GetD3DSCM_Vertex\n    Failed processing of entry "
                                        "World_12\n"}));
    EXPECT_EQ(f.RunVertex(), 0u);
    // 0.5 * (1, 2, 3, 4), which shows that the operands were renumbered along with the slots.
    EXPECT_EQ(f.VertexFloats(6), (Vec4{0.5f, 1, 1.5f, 2}));
}

// An operator of two owned constants is worked out once per edit, yet every draw leaves
// the operand slots as evaluating it would: a following operator whose operand gives no
// value reads them. Both follow an edit of the operand.
TEST(NiD3DOperatorConstants, OwnedOperandsKeepTheirSlotsAndFollowEdits)
{
    Fixture f;
    Map& map = *f.vertex;
    AddFloats(map, "V", Entry::CONSTANT, Entry::TYPE_POINT4, 100, {1, 2, 3, 4});
    AddFloats(map, "S", Entry::CONSTANT, Entry::TYPE_FLOAT, 101, {2});
    // An attribute without a register, and the geometry has no data for it, so as an operand it
    // gives no value.
    map.AddEntry("Missing", Entry::ATTRIBUTE | Entry::TYPE_POINT4, 0, Entry::kNoRegister, 1, nullptr, 0, 0, nullptr,
                 false);
    map.AddEntry("Fixed", Entry::OPERATOR | Entry::TYPE_POINT4, kMultiply | Operands(0, 1), 0, 1, nullptr, 0, 0,
                 nullptr, false);
    // Must come after Fixed. Its first operand gives nothing, so it reads the V that Fixed left in
    // that slot: (1, 2, 3, 4) - 2 = (-1, 0, 1, 2).
    map.AddEntry("Lost", Entry::OPERATOR | Entry::TYPE_POINT4, kSubtract | Operands(2, 1), 1, 1, nullptr, 0, 0,
                 nullptr, false);
    // The second draw is the one that can reuse the finished product of Fixed; Lost must still
    // find V in the slot.
    for (int draw = 0; draw < 2; ++draw)
    {
        SCOPED_TRACE(draw);
        f.RunVertex();
        EXPECT_EQ(f.VertexFloats(0), (Vec4{2, 4, 6, 8}));
        EXPECT_EQ(f.VertexFloats(1), (Vec4{-1, 0, 1, 2}));
    }
    const float changed[4] = {10, 20, 30, 40};
    // The edit has to reach both results: Fixed becomes 10 * 2 = 20 and so on, Lost 10 - 2 = 8 and
    // so on.
    map.GetEntry("V")->SetData(16, 4, changed, true);
    f.RunVertex();
    EXPECT_EQ(f.VertexFloats(0), (Vec4{20, 40, 60, 80}));
    EXPECT_EQ(f.VertexFloats(1), (Vec4{8, 18, 28, 38}));
    ReportRegistry::Take();
}
