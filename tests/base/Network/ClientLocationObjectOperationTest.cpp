// Message 20 on a stream: the float operand's bytes little-endian, the key, type and operator
// back as written, and a cut message refused.
#include <gtest/gtest.h>

#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessageStream.h"

TEST(ClientLocationObjectOperation, TheFloatOperandGoesThereAndBack)
{
    ClientLocationObjectOperation sent(42);
    sent.SetValue(0.25f, ClientLocationObjectOperation::kAdd, HashKey(String("hunger")));
    EXPECT_EQ(sent.GetDataType(), NetMessage::kFloat);
    EXPECT_EQ(sent.GetValueBytes(), (STDvector<uint8>{0x00, 0x00, 0x80, 0x3E})) << "0.25f, low byte first";

    NetMessageStream stream;
    sent.Write(stream);
    ClientLocationObjectOperation read;
    ASSERT_TRUE(read.Read(stream));
    EXPECT_EQ(read.GetMessageId(), 20u);
    EXPECT_EQ(read.GetObjectId(), 42u);
    EXPECT_EQ(read.GetKey(), HashKey(String("hunger")));
    EXPECT_EQ(read.GetOperator(), ClientLocationObjectOperation::kAdd);
    EXPECT_EQ(read.GetFloatValue(), 0.25f);

    NetMessageStream cut;
    cut.WriteByte(20);
    cut.WriteUInt32(42);
    EXPECT_FALSE(ClientLocationObjectOperation().Read(cut));
}
