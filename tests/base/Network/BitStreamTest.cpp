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

// Whole-word writes and reads give the bits that one bit at a time would, at every offset
// within a byte: fields most significant bit first, multi-byte fields least significant
// byte first.
TEST(BitStream, FieldsAtEveryOffsetMatchBitByBitWriting)
{
    struct Field
    {
        enum Kind { kBits, kLittleEndian, kBytes } kind;
        uint32 width; // bits for kBits, bytes otherwise
        uint64 value;
    };
    const Field fields[] = {
        {Field::kBits, 1, 1},
        {Field::kBits, 3, 0x5},
        {Field::kBits, 8, 0xA7},
        {Field::kBits, 13, 0x1ABC},
        {Field::kBits, 32, 0xDEADBEEF},
        {Field::kBits, 33, 0x1F0E1D2C3ull},
        {Field::kBits, 57, 0x1234567890ABCDEull},
        {Field::kBits, 64, 0xFEDCBA9876543210ull},
        {Field::kLittleEndian, 2, 0xBEEF},
        {Field::kLittleEndian, 3, 0x123456},
        {Field::kLittleEndian, 4, 0xA1B2C3D4},
        {Field::kLittleEndian, 8, 0x0102030405060708ull},
        {Field::kBytes, 5, 0},
        {Field::kBits, 64, 0x8000000000000001ull},
    };
    const uint8 bytes[5] = {0x80, 0x01, 0xFF, 0x00, 0x5A};
    for (uint32 lead = 0; lead < 8; ++lead)
    {
        BitStream fast;
        STDvector<int> expected;
        fast.WriteBits(0x55, lead);
        for (uint32 i = 0; i < lead; ++i)
            expected.push_back((0x55 >> (lead - 1 - i)) & 1);
        for (const Field& f : fields)
        {
            if (f.kind == Field::kBits)
            {
                fast.WriteBits(f.value, f.width);
                for (uint32 i = 0; i < f.width; ++i)
                    expected.push_back(static_cast<int>((f.value >> (f.width - 1 - i)) & 1));
                continue;
            }
            const bool little = f.kind == Field::kLittleEndian;
            if (little)
                fast.WriteLittleEndian(f.value, f.width);
            else
                fast.WriteBytes(bytes, f.width);
            for (uint32 b = 0; b < f.width; ++b)
            {
                const uint32 byte = little ? static_cast<uint32>(f.value >> (8 * b)) & 0xFFu : bytes[b];
                for (int i = 7; i >= 0; --i)
                    expected.push_back((byte >> i) & 1);
            }
        }
        ASSERT_EQ(Bits(fast), expected) << "lead " << lead;
        ASSERT_EQ(fast.GetData().size(), (expected.size() + 7) / 8) << "lead " << lead;
        if (expected.size() % 8 != 0)
        {
            EXPECT_EQ(fast.GetData().back() & (0xFFu >> (expected.size() % 8)), 0u) << "padding, lead " << lead;
        }

        uint64 value = 0;
        ASSERT_TRUE(fast.ReadBits(&value, lead));
        for (const Field& f : fields)
        {
            if (f.kind == Field::kBytes)
            {
                uint8 back[5] = {};
                ASSERT_TRUE(fast.ReadBytes(back, f.width)) << "lead " << lead;
                EXPECT_TRUE(std::equal(std::begin(back), std::end(back), std::begin(bytes))) << "lead " << lead;
                continue;
            }
            const bool read = f.kind == Field::kBits ? fast.ReadBits(&value, f.width)
                                                     : fast.ReadLittleEndian(&value, f.width);
            ASSERT_TRUE(read) << "lead " << lead << " width " << f.width;
            const uint64 mask = f.kind == Field::kBits && f.width < 64 ? (1ull << f.width) - 1 : ~0ull;
            EXPECT_EQ(value, f.value & mask) << "lead " << lead << " width " << f.width;
        }
        EXPECT_EQ(fast.GetNumberOfUnreadBits(), 0u);
        EXPECT_FALSE(fast.ReadLittleEndian(&value, 1)) << "nothing left, lead " << lead;
    }
}

// A stream made from received bytes holds more bytes and padding bits than its bit count
// says: what is written to it follows its last bit.
TEST(BitStream, WritesFollowTheLastBitOfReceivedBytes)
{
    const uint8 received[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    BitStream stream(received, 4, 3);
    stream.WriteBits(0x2, 6);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 9u);
    EXPECT_EQ(Bits(stream), (STDvector<int>{1, 1, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(stream.GetData().size(), 2u);

    BitStream reused;
    reused.WriteUInt32(0x01020304u);
    reused.Assign(received, 4, 12);
    uint64 value = 0;
    ASSERT_TRUE(reused.ReadBits(&value, 12));
    EXPECT_EQ(value, 0xFFFu);
    EXPECT_FALSE(reused.ReadBit(nullptr)) << "no bits past the count given";
}
