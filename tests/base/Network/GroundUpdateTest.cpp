// Messages 14 and 41 on a 2 x 2 vertex terrain: the value block's bytes, its refusals and
// skips, and damaged messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "tests/base/Network/DamageSweep.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/base/utils/TextFileTestSupport.h"

namespace groundupdatetest
{
namespace
{
// One vertex's height and surface values, in the order the value block carries them: six fields of
// 4 bytes, 24 in all.
struct Cell
{
    float height;
    uint32 surface;
    float weight;
    uint32 flags;
    float wetness;
    float decay;
};

class GroundUpdate : public terraintest::TerrainTest
{
protected:
    // Cells 1 and 2 get values that differ from each other and are exact in binary, so their bytes
    // can be spelled out in kTwoCells.
    void SetUp() override
    {
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(1, 2, 32.0f, 1));
        ASSERT_EQ(Heights().size(), 4u);
        Set(1, {0.5f, 7, 0.25f, 0x10, 1.0f, 2.0f});
        Set(2, {-1.0f, 3, 0.0f, 0, 0.0f, 0.5f});
    }
    // A reference into the live terrain, the same cells the messages read from and write to.
    STDvector<float>& Heights() { return m_terrain->m_kGroundGrid.Heights().GetCells(); }
    STDvector<SurfaceData>& Surfaces() { return m_terrain->m_kGroundGrid.Surfaces().GetCells(); }
    void Set(uint32 index, const Cell& cell)
    {
        Heights()[index] = cell.height;
        SurfaceData& surface = Surfaces()[index];
        surface.m_uBaseSurface = cell.surface;
        surface.m_fSnow = cell.weight;
        surface.m_uFlags = cell.flags;
        surface.m_fWetness = cell.wetness;
        surface.m_fDecay = cell.decay;
    }
    Cell Get(uint32 index)
    {
        const SurfaceData& s = Surfaces()[index];
        return {Heights()[index], s.m_uBaseSurface, s.m_fSnow, s.m_uFlags, s.m_fWetness, s.m_fDecay};
    }
    // Called between writing and reading back, so that matching values must have come from the
    // message and not from what the terrain still held.
    void Clear()
    {
        for (uint32 i = 0; i < 4; ++i)
            Set(i, {0.0f, 0, 0.0f, 0, 0.0f, 0.0f});
    }
};

// Floats are compared by their bits: 0.0 and -0.0 count as different, and a NaN equals itself if
// its bits match.
bool operator==(const Cell& a, const Cell& b)
{
    return std::bit_cast<uint32>(a.height) == std::bit_cast<uint32>(b.height) && a.surface == b.surface &&
           std::bit_cast<uint32>(a.weight) == std::bit_cast<uint32>(b.weight) && a.flags == b.flags &&
           std::bit_cast<uint32>(a.wetness) == std::bit_cast<uint32>(b.wetness) &&
           std::bit_cast<uint32>(a.decay) == std::bit_cast<uint32>(b.decay);
}

// The bit count is returned beside the bytes because a compressed message can end inside a byte,
// and a reader given only whole bytes would see padding as data.
STDvector<uint8> Written(const NetMessage& message, bool compressed, uint32* bits)
{
    NetMessageStream stream;
    stream.m_bCompressed = compressed;
    message.Write(stream);
    *bits = stream.GetNumberOfBitsUsed();
    return stream.GetData();
}

// Null when the message is refused. A successful read also stores the values in the terrain, since
// the message itself is only asked for its location and cell list. The compressed flag must match
// the one used for writing.
template <class T> std::unique_ptr<NetMessage> ReadBack(const STDvector<uint8>& bytes, uint32 bits, bool compressed)
{
    NetMessageStream in(bytes.data(), static_cast<uint32>(bytes.size()), bits);
    in.m_bCompressed = compressed;
    return NetMessageFactory::CreateMessage<T>(in);
}

// The two cells' values in a plain stream, 24 bytes each.
const STDvector<uint8> kTwoCells = {
    0x00, 0x00, 0x00, 0x3F, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3E, // 0.5, 7, 0.25
    0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, // 0x10, 1.0, 2.0
    0x00, 0x00, 0x80, 0xBF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // -1.0, 3, 0.0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, // 0, 0.0, 0.5
};
} // namespace

TEST_F(GroundUpdate, PlainMessagesCarryTwentyFourBytesACellAndReadBackIntoTheTerrain)
{
    ClientUpdateLocationGround toClient;
    toClient.SetHeaderId(4);
    toClient.m_kGround.locationId = 3;
    toClient.m_kGround.cells = {1, 2};
    LocationServiceUpdateLocationGround toService;
    toService.SetHeaderId(3);
    toService.m_kGround.locationId = 3;
    toService.m_kGround.cells = {1, 2};
    // Id, header id, location id, a count of 2, the two indices, then the values.
    STDvector<uint8> client = {0x0E, 4, 0, 0, 0, 3, 0, 0, 0, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    client.insert(client.end(), kTwoCells.begin(), kTwoCells.end());
    STDvector<uint8> service = client;
    // The two messages share one layout, so only the message id (41 for 14) and the low byte of
    // the header id differ.
    service[0] = 0x29;
    service[1] = 3;
    const Cell first = Get(1);
    const Cell second = Get(2);
    for (const NetMessage* message : {static_cast<const NetMessage*>(&toClient), static_cast<const NetMessage*>(&toService)})
    {
        const bool isClient = message == &toClient;
        uint32 bits = 0;
        const STDvector<uint8> bytes = Written(*message, false, &bits);
        EXPECT_EQ(bytes, isClient ? client : service);
        // 19 bytes of head and 2 x 24 of values make 67 bytes, or 536 bits.
        EXPECT_EQ(bits, 8u * bytes.size());
        Clear();
        const std::unique_ptr<NetMessage> back = isClient ? ReadBack<ClientUpdateLocationGround>(bytes, bits, false)
                                                          : ReadBack<LocationServiceUpdateLocationGround>(bytes, bits, false);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(Get(1) == first);
        EXPECT_TRUE(Get(2) == second);
        EXPECT_TRUE(Get(0) == (Cell{0.0f, 0, 0.0f, 0, 0.0f, 0.0f})) << "an unlisted cell stays";
    }

    // Compressed: the integers shrink (the surface and flags inside the block too), the
    // block is padded to whole bytes from its own start, and the values come back the same.
    STDvector<uint8> packedClient = {
        0x0E, 0xF4, 0xF3, 0xCB, 0xC7, 0xC8, 0x00, 0x00, 0x00, 0xFF, 0xDC, 0x00, 0x02, 0x00, 0xFB,
        0x84, 0x00, 0x00, 0x20, 0x0F, 0xC0, 0x00, 0x00, 0x10, 0x00, 0x00, 0x20, 0x2F, 0xFC, 0xC0,
        0x00, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0xC0};
    STDvector<uint8> packedService = packedClient;
    packedService[0] = 0x29;
    packedService[1] = 0xF3;
    for (const NetMessage* message : {static_cast<const NetMessage*>(&toClient), static_cast<const NetMessage*>(&toService)})
    {
        const bool isClient = message == &toClient;
        uint32 bits = 0;
        const STDvector<uint8> compressed = Written(*message, true, &bits);
        EXPECT_EQ(compressed, isClient ? packedClient : packedService);
        // 342 bits fill 42 bytes and 6 bits of the 43rd. As the block is whole bytes long, the
        // head ends 6 bits into a byte. Rounding the count up to 344, as the last check of this
        // loop does, leaves 2 bits too many and the read is refused.
        EXPECT_EQ(bits, 342u);
        Clear();
        const std::unique_ptr<NetMessage> back = isClient ? ReadBack<ClientUpdateLocationGround>(compressed, bits, true)
                                                          : ReadBack<LocationServiceUpdateLocationGround>(compressed, bits, true);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(Get(1) == first);
        EXPECT_TRUE(Get(2) == second);
        // Padded to whole bytes, the block no longer fits after a head that ends inside a byte.
        EXPECT_EQ(ReadBack<ClientUpdateLocationGround>(compressed, 8 * static_cast<uint32>(compressed.size()), true),
                  nullptr);
    }
}

TEST_F(GroundUpdate, RefusalsSkipsAndCuts)
{
    // An empty record means the log is not checked for that case.
    struct Case
    {
        const char* what;
        STDvector<uint32> cells;
        STDvector<uint8> values;
        bool reads;
        const char* record;
        Cell second; // cell 2 afterwards
    };
    // A 9 in every field shows how far a read got: whatever is still 9 afterwards was never
    // stored.
    const Cell untouched{9.0f, 9, 9.0f, 9, 9.0f, 9.0f};
    // Cell 2's values alone; with the index 4 (past the grid) before it they are read for it.
    const STDvector<uint8> cellTwo(kTwoCells.begin() + 24, kTwoCells.end());
    // The height is the first field, so the bad value goes at offset 0. The length is given
    // explicitly because the literal contains zero bytes.
    STDvector<uint8> nan = cellTwo;
    std::copy_n(reinterpret_cast<const uint8*>("\x00\x00\xC0\x7F"), 4, nan.begin());
    // Offset 8 is the weight, after 4 bytes of height and 4 of surface.
    STDvector<uint8> infiniteWeight = cellTwo;
    std::copy_n(reinterpret_cast<const uint8*>("\x00\x00\x80\x7F"), 4, infiniteWeight.begin() + 8);
    // Values are stored field by field and are not taken back on failure. Ten bytes hold the
    // height, the surface and half of the weight, so cell 2 ends with -1.0 and 3 and keeps its 9s
    // after that. The infinite weight stops at the same place, while a NaN height stops before
    // anything is stored. More cells than the grid has are refused before any value is read.
    const Case cases[] = {
        {"5 for 4", {0, 1, 2, 3, 0}, {}, false, "inconsistent vector sizes, whats wrong? (5,4,4)", untouched},
        {"an index past the grid mid-list", {4, 2}, cellTwo, true, "invalid cell index detected (4)",
         Cell{-1.0f, 3, 0.0f, 0, 0.0f, 0.5f}},
        {"cut in the third field", {2}, STDvector<uint8>(cellTwo.begin(), cellTwo.begin() + 10), false, "",
         Cell{-1.0f, 3, 9.0f, 9, 9.0f, 9.0f}},
        {"a NaN height", {2}, nan, false, "", untouched},
        {"an infinite weight", {2}, infiniteWeight, false, "", Cell{-1.0f, 3, 9.0f, 9, 9.0f, 9.0f}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the marker again, since the one before may have stored part of a
        // cell.
        Set(2, untouched);
        NetMessageStream stream(c.values.data(), static_cast<uint32>(c.values.size()));
        // Created before the read and anew for each case, so the count of 1 covers this read
        // alone.
        textfiles::LogCapture log;
        EXPECT_EQ(NetMessageHelpers::ReadGroundCells(c.cells, stream), c.reads) << c.what;
        EXPECT_TRUE(Get(2) == c.second) << c.what;
        if (*c.record)
        {
            const std::string record = c.record;
            EXPECT_EQ(log.Count(WString(record.begin(), record.end())), 1u) << c.what;
        }
    }

    // Writing skips what the grid lacks; an empty list or no grid writes nothing.
    Set(2, {-1.0f, 3, 0.0f, 0, 0.0f, 0.5f});
    NetMessageStream written;
    // Index 4 puts no bytes in the stream, just as reading takes none for it. Both sides must skip
    // alike, or the values after a bad index would land in the wrong cells.
    NetMessageHelpers::WriteGroundCells({4, 2}, written);
    EXPECT_EQ(written.GetData(), cellTwo);
    NetMessageStream empty;
    NetMessageHelpers::WriteGroundCells({}, empty);
    EXPECT_EQ(empty.GetNumberOfBitsUsed(), 0u);

    // Without a terrain a read changes nothing.
    m_terrain->Destroy();
    m_terrain = TERRAINIMPL();
    NetMessageStream stream(cellTwo.data(), static_cast<uint32>(cellTwo.size()));
    textfiles::LogCapture log;
    // The read fails before it takes a single bit, so the cell's 24 bytes are still unread in the
    // stream.
    EXPECT_FALSE(NetMessageHelpers::ReadGroundCells({2}, stream));
    EXPECT_EQ(log.Count(u"receiving terrain data but no terrain initialized?!"), 1u);
    EXPECT_EQ(stream.GetReadPosition(), 0u);
}

// A damaged message fails its read or writes back what it read, plain or compressed.
// SKYROUTE_NET_SWEEP_ROUNDS runs it longer, as the catalogue's sweep.
TEST_F(GroundUpdate, SeededDamageSweep)
{
    const char* rounds = std::getenv("SKYROUTE_NET_SWEEP_ROUNDS");
    // At least one round runs, even for a setting that is not a number, which atoi turns into 0.
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 400;
    // The fixed seed repeats the same damage on every run, so a reported round can be found again
    // with the same count. Both passes draw from one generator, so a different count also changes
    // the damage the compressed pass gets.
    std::mt19937 random(14);
    for (const bool compressed : {false, true})
    {
        ClientUpdateLocationGround message;
        message.m_kGround.locationId = 3;
        message.m_kGround.cells = {1, 2, 3};
        uint32 bits = 0;
        // Written once, before any damage: every round starts from these bytes, although the
        // terrain changes with each read.
        const STDvector<uint8> bytes = Written(message, compressed, &bits);
        for (int round = 0; round < count; ++round)
        {
            STDvector<uint8> damaged = bytes;
            const uint32 damagedBits = onlinetest::DamageRound(damaged, bits, round, random);
            const std::unique_ptr<NetMessage> back = ReadBack<ClientUpdateLocationGround>(damaged, damagedBits, compressed);
            // A refusal is a valid outcome; only messages that were accepted are checked further.
            if (!back)
                continue;
            uint32 againBits = 0;
            // The values come from the terrain as the read above left it, so this must run before
            // anything else is read.
            const STDvector<uint8> again = Written(*back, compressed, &againBits);
            const std::unique_ptr<NetMessage> third = ReadBack<ClientUpdateLocationGround>(again, againBits, compressed);
            ASSERT_NE(third, nullptr) << "round " << round;
            uint32 thirdBits = 0;
            // Compared with the second writing and not with the damaged bytes, which need not be
            // what the writer itself would produce.
            EXPECT_EQ(Written(*third, compressed, &thirdBits), again) << "round " << round;
            // The terrain is not reset between rounds, so this also catches a bad height that an
            // earlier, refused read left in place.
            for (const float height : Heights())
                EXPECT_TRUE(std::isfinite(height)) << "round " << round;
        }
    }
}
} // namespace groundupdatetest
