#include <gtest/gtest.h>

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
