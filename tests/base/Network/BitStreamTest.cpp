#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "base/Network/BitStream.h"

namespace
{
STDvector<int> Bits(const BitStream& stream)
{
    STDvector<int> bits;
    for (uint32 i = 0; i < stream.GetNumberOfBitsUsed(); ++i)
        bits.push_back((stream.GetData()[i / 8] >> (7 - i % 8)) & 1);
    return bits;
}
} // namespace

TEST(BitStream, CompressedFormsAsTheTableGives)
{
    struct Case
    {
        uint64 value;
        uint32 bytes;
        STDvector<int> bits;
    };
    const Case cases[] = {
        {0, 4, {1, 1, 1, 1, 0, 0, 0, 0}},
        {5, 4, {1, 1, 1, 1, 0, 1, 0, 1}},
        {0x20, 4, {1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {0x1234, 4, {1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}},
        {0x00FF, 2, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0x0100, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        stream.WriteCompressed(c.value, c.bytes);
        EXPECT_EQ(Bits(stream), c.bits) << std::hex << c.value;
        uint64 back = 99;
        ASSERT_TRUE(stream.ReadCompressed(&back, c.bytes));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
    BitStream full;
    full.WriteCompressed(0xFFFFFFFFu, 4);
    EXPECT_EQ(full.GetNumberOfBitsUsed(), 33u) << "one 0 flag and all four bytes";
}

// A value cut after the flag that announced its bytes fails, whatever bits follow the flag;
// a read that ran short leaves the position where it was.
TEST(BitStream, ACompressedValueCutAfterItsFlagFails)
{
    for (const uint32 bytes : {2u, 4u, 8u, 16u})
    {
        uint8 value[16] = {};
        value[bytes - 1] = 0x01; // top byte set: a 0 flag, then every byte
        BitStream whole;
        whole.WriteCompressedBytes(value, bytes);
        for (uint32 cut = 0; cut < whole.GetNumberOfBitsUsed(); ++cut)
        {
            BitStream stream(whole.GetData().data(), static_cast<uint32>(whole.GetData().size()), cut);
            uint8 back[16] = {};
            EXPECT_FALSE(stream.ReadCompressedBytes(back, bytes)) << bytes << " bytes cut at " << cut;
            EXPECT_EQ(stream.GetReadPosition(), 0u);
        }
    }
}

TEST(BitStream, SixteenByteBlocksCompressByTheirZeroHighBytes)
{
    uint8 block[16] = {};
    block[0] = 0x34;
    block[1] = 0x12;
    BitStream stream;
    stream.WriteCompressedBytes(block, 16);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 14u + 1u + 16u) << "fourteen zero flags, a 0 flag, two bytes";
    uint8 back[16];
    std::fill(std::begin(back), std::end(back), 0xAA);
    ASSERT_TRUE(stream.ReadCompressedBytes(back, 16));
    EXPECT_TRUE(std::equal(std::begin(block), std::end(block), std::begin(back)));
}

// Appended bits read back the same whether the stream stood on a byte boundary or not.
TEST(BitStream, AppendedBitsFollowOnAndOffAByteBoundary)
{
    BitStream tail;
    tail.WriteBits(0x2D, 6);
    tail.WriteUInt32(0xA1B2C3D4u);
    for (const uint32 lead : {8u, 3u})
    {
        BitStream stream;
        stream.WriteBits(0x5, lead);
        stream.AppendBits(tail);
        ASSERT_EQ(stream.GetNumberOfBitsUsed(), lead + 38) << lead;
        uint64 head = 0;
        uint64 six = 0;
        uint32 word = 0;
        ASSERT_TRUE(stream.ReadBits(&head, lead) && stream.ReadBits(&six, 6) && stream.ReadUInt32(&word)) << lead;
        EXPECT_EQ(head, 0x5u) << lead;
        EXPECT_EQ(six, 0x2Du) << lead;
        EXPECT_EQ(word, 0xA1B2C3D4u) << lead;
    }
}
