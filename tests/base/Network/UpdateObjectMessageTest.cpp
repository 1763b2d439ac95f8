// Messages 19 and 39 between two sides that hold different variables: only what the sender
// holds is listed, keys travel as wire hashes, a value the receiver has no variable for is
// read and dropped, and the value block is padded to whole bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/gameobject/HashKeyCache.h"
#include "tests/base/Network/DamageSweep.h"
#include "tests/base/Network/OnlineTestSupport.h"
#include "tests/base/utils/TextFileTestSupport.h"

namespace
{
using namespace onlinetest;

class UpdateObjectMessage : public OnlineTest
{
protected:
    static GameObjectPtr AddObjectAs(uint32 id)
    {
        GameObjectPtr object(new GameObject(u"actor", u"test", false));
        object->SetId(id);
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    static NetMessageStream Written(const NetMessage& message, bool compressed = false)
    {
        NetMessageStream stream;
        stream.m_bCompressed = compressed;
        message.Write(stream);
        return stream;
    }
    // A copy that holds exactly the bits written.
    static NetMessageStream Exact(const NetMessageStream& written)
    {
        NetMessageStream in(written.GetData().data(), static_cast<uint32>(written.GetData().size()),
                            written.GetNumberOfBitsUsed());
        in.m_bCompressed = written.m_bCompressed;
        return in;
    }
};

// The object holds a bool and a float; a third listed variable it lacks is not listed.
TEST_F(UpdateObjectMessage, GoldenBytesPlainAndCompressed)
{
    GameObjectPtr object = AddObjectAs(77);
    object->AddVariable<bool>("gravitymode", true);
    object->AddVariable<float>("curveradius", 1.5f);
    ClientUpdateLocationObject message(77, 3);
    message.SetHeaderId(2);
    message.AddVariable(NetMessage::kBool, HashKey(String("gravitymode")));
    message.AddVariable(NetMessage::kLong, HashKey(String("notheldhere")));
    message.AddVariable(NetMessage::kFloat, HashKey(String("curveradius")));
    message.AddVariable(40, HashKey(String("gravitymode")));
    // Marker, time, id, header id, location, object, a count of 2, (type, hash) twice
    // ("gravitymode" 0x7930D992, "curveradius" 0x319A5B8A), then the bit, 1.5 and padding.
    const Bytes plain = {0x01, 0x00, 0x00, 0x00, 0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00,
                         0x00, 0x00, 0x4D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x92, 0xD9, 0x30,
                         0x79, 0x08, 0x8A, 0x5B, 0x9A, 0x31, 0x80, 0x00, 0x60, 0x1F, 0x80};
    // The same with compressed integers and each entry one compressed 64-bit value.
    const Bytes compressed = {0x01, 0xF0, 0x13, 0xF2, 0xF3, 0xE4, 0xDC, 0x80, 0x00, 0x00, 0x00, 0x12, 0x5B, 0x26, 0x0F,
                              0x20, 0x80, 0x00, 0x00, 0x08, 0xA5, 0xB9, 0xA3, 0x18, 0x00, 0x06, 0x01, 0xF8, 0x00};
    const NetMessageStream written = Written(message);
    EXPECT_EQ(BytesOf(written), plain);
    EXPECT_EQ(written.GetNumberOfBitsUsed(), 280u);
    const NetMessageStream packed = Written(message, true);
    EXPECT_EQ(BytesOf(packed), compressed);
    EXPECT_EQ(packed.GetNumberOfBitsUsed(), 228u);

    for (const NetMessageStream* stream : {&written, &packed})
    {
        object->GetVariable<bool>("gravitymode") = false;
        object->GetVariable<float>("curveradius") = 0.0f;
        NetMessageStream in = Exact(*stream);
        ClientUpdateLocationObject read;
        ASSERT_TRUE(read.Read(in));
        EXPECT_EQ(in.GetNumberOfUnreadBits(), 0u) << "the padding is read with the block";
        EXPECT_EQ(read.GetVariables(), (STDvector<NetMessage::Variable>{{NetMessage::kBool, HashKey(String("gravitymode"))},
                                                                        {NetMessage::kFloat, HashKey(String("curveradius"))}}));
        EXPECT_TRUE(object->GetVariable<bool>("gravitymode"));
        EXPECT_EQ(object->GetVariable<float>("curveradius"), 1.5f);
    }

    // Without the exact bit count a block begun inside a byte does not fit.
    NetMessageStream padded(packed.GetData().data(), static_cast<uint32>(packed.GetData().size()));
    padded.m_bCompressed = true;
    EXPECT_FALSE(ClientUpdateLocationObject().Read(padded));
}

// Sender and receiver disagree on the variables: each side's values still land in theirs.
TEST_F(UpdateObjectMessage, AVariableMissingOnEitherSideShiftsNothing)
{
    const HashKey first(String("interactordiff"));
    const HashKey middle(String("walkanimation"));
    const HashKey last(String("curveradius"));
    GameObjectPtr object = AddObject();
    const auto send = [&]
    {
        LocationServiceUpdateObject message(object->GetId());
        message.AddVariable(NetMessage::kLong, first);
        message.AddVariable(NetMessage::kULong, middle);
        message.AddVariable(NetMessage::kFloat, last);
        return Written(message);
    };
    object->AddVariable<int32>("interactordiff", -4);
    object->AddVariable<float>("curveradius", 2.5f);
    // The sender lacks the middle one.
    const NetMessageStream without = send();
    object->AddVariable<uint32>("walkanimation", 9);
    // The receiver lacks it.
    const NetMessageStream with = send();

    object->GetVariable<int32>("interactordiff") = 0;
    object->GetVariable<float>("curveradius") = 0.0f;
    NetMessageStream in = Exact(without);
    ASSERT_TRUE(LocationServiceUpdateObject().Read(in));
    EXPECT_EQ(object->GetVariable<int32>("interactordiff"), -4);
    EXPECT_EQ(object->GetVariable<uint32>("walkanimation"), 9u) << "not listed, so not touched";
    EXPECT_EQ(object->GetVariable<float>("curveradius"), 2.5f);

    object->RemoveVariable<uint32>("walkanimation");
    object->GetVariable<float>("curveradius") = 0.0f;
    ERROR()->SetDebugLog(true);
    {
        textfiles::LogCapture log;
        NetMessageStream again = Exact(with);
        ASSERT_TRUE(LocationServiceUpdateObject().Read(again));
        EXPECT_EQ(object->GetVariable<float>("curveradius"), 2.5f);
        EXPECT_EQ(log.Count(u"read and dropped"), 1u) << "one debug record for the dropped value";
    }
    ERROR()->SetDebugLog(false);
}

// What a 16-bit count cannot carry is not listed; a key whose name cannot travel neither.
TEST_F(UpdateObjectMessage, WhatCannotTravelIsNotListed)
{
    GameObjectPtr object = AddObject();
    object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>(65535, 1));
    object->AddVariable<STDvector<float>>("waterparams", STDvector<float>(65536, 1.0f));
    object->AddVariable<float>("costarring", 1.0f);
    object->AddVariable<float>("liquid", 1.0f);
    object->AddVariable<NeedCode>("currentneed", NeedCode(2));
    object->AddVariable<STDvector<bool>>("lightsonoff", STDvector<bool>(65536, true));
    EXPECT_NE(HashKeyCache::GetWireHash(HashKey(String("costarring"))), HashKey::kNone);
    EXPECT_EQ(HashKeyCache::GetWireHash(HashKey(String("liquid"))), HashKey::kNone) << "its hash is costarring's";
    const struct
    {
        NetMessage::Variable variable;
        bool listed;
    } cases[] = {
        {{NetMessage::kULongVector, HashKey(String("childidlist"))}, true},
        {{NetMessage::kFloatVector, HashKey(String("waterparams"))}, false},
        {{NetMessage::kFloat, HashKey(String("costarring"))}, true},
        {{NetMessage::kFloat, HashKey(String("liquid"))}, false},
        {{NetMessage::kPath, IPATHPOINTER}, true},
        {{NetMessage::kNeedCode, HashKey(String("currentneed"))}, true},
        {{NetMessage::kNeedCode, HashKey(String("costarring"))}, false},
        {{NetMessage::kBoolVector, HashKey(String("lightsonoff"))}, false},
        {{40, HashKey(String("costarring"))}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NetMessageHelpers::IsListed(object.Get(), c.variable), c.listed) << c.variable.type;
        EXPECT_FALSE(NetMessageHelpers::IsListed(nullptr, c.variable));
    }
}

// A hash no name here has is refused, compressed or not; so is an entry with its spare
// bytes set.
TEST_F(UpdateObjectMessage, AnUnknownHashIsRefused)
{
    GameObjectPtr object = AddObject();
    HashKey found;
    ASSERT_FALSE(HashKeyCache::FindWireHash(0x12345678u, &found));
    for (const bool compressed : {false, true})
    {
        NetMessageStream stream;
        stream.m_bCompressed = compressed;
        ClientUpdateLocationObject head(object->GetId(), 3);
        head.WriteHead(stream);
        stream.WriteU32(3);
        stream.WriteU32(object->GetId());
        stream.WriteU16(1);
        if (compressed)
            stream.WriteCompressed(NetMessage::kBool | uint64{0x12345678u} << 32, 8);
        else
        {
            stream.WriteByte(NetMessage::kBool);
            stream.WriteUInt32(0x12345678u);
        }
        stream.WriteBits(0x80, 8);
        NetMessageStream in = Exact(stream);
        EXPECT_FALSE(ClientUpdateLocationObject().Read(in)) << compressed;
    }
    NetMessageStream spare;
    spare.m_bCompressed = true;
    ClientUpdateLocationObject(object->GetId(), 3).WriteHead(spare);
    spare.WriteU32(3);
    spare.WriteU32(object->GetId());
    spare.WriteU16(1);
    spare.WriteCompressed(NetMessage::kBool | 0x100u | uint64{HashKeyCache::GetWireHash(HashKey(String("flymode")))} << 32, 8);
    spare.WriteBits(0x80, 8);
    NetMessageStream in = Exact(spare);
    EXPECT_FALSE(ClientUpdateLocationObject().Read(in));
}
// Cut and flipped copies of an update with a path, plain and compressed: refused, or read
// into the object and written back as read. SKYROUTE_NET_SWEEP_ROUNDS runs it longer.
TEST_F(UpdateObjectMessage, SeededDamageSweep)
{
    const char* rounds = std::getenv("SKYROUTE_NET_SWEEP_ROUNDS");
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 400;
    InstallMesh();
    GameObjectPtr object = AddObjectAs(77);
    object->AddVariable<bool>("gravitymode", true);
    object->AddVariable<float>("curveradius", 1.5f);
    object->AddVariable<String>("interactornodename", String("seat"));
    object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{7, 8, 9});
    object->AddVariable<int8>("gearletter", -3);
    object->AddVariable<double>("fuelmass", -2.5);
    object->AddVariable<STDvector<bool>>("lightsonoff", STDvector<bool>{true, false, true});
    object->AddVariable<STDvector<cPosition>>("waypoints", STDvector<cPosition>{{10, 20, 7}, {5, 0, 0}});
    object->AddVariable<STDvector<WString>>("cargolabels", STDvector<WString>{WString(u"a"), WString(u"\u00D6l")});
    object->SetPath(NewPath(100, 100, 3000, 2500));
    ClientUpdateLocationObject message(77, 3);
    for (const auto& [type, key] : {std::pair{NetMessage::kBool, HashKey(String("gravitymode"))},
                                    {NetMessage::kString, HashKey(String("interactornodename"))},
                                    {NetMessage::kPath, IPATHPOINTER},
                                    {NetMessage::kULongVector, HashKey(String("childidlist"))},
                                    {NetMessage::kChar, HashKey(String("gearletter"))},
                                    {NetMessage::kBoolVector, HashKey(String("lightsonoff"))},
                                    {NetMessage::kDouble, HashKey(String("fuelmass"))},
                                    {NetMessage::kPositionVector, HashKey(String("waypoints"))},
                                    {NetMessage::kWStringVector, HashKey(String("cargolabels"))},
                                    {NetMessage::kFloat, HashKey(String("curveradius"))}})
        message.AddVariable(type, key);
    std::mt19937 random(19);
    for (const bool compressed : {false, true})
    {
        const NetMessageStream written = Written(message, compressed);
        const Bytes bytes = BytesOf(written);
        const uint32 bits = written.GetNumberOfBitsUsed();
        for (int round = 0; round < count; ++round)
        {
            Bytes damaged = bytes;
            const uint32 damagedBits = onlinetest::DamageRound(damaged, bits, round, random);
            NetMessageStream in(damaged.data(), static_cast<uint32>(damaged.size()), damagedBits);
            in.m_bCompressed = compressed;
            ClientUpdateLocationObject back;
            if (!back.Read(in) || back.GetObjectId() != 77)
                continue;
            NetMessageStream again = Exact(Written(back, compressed));
            ClientUpdateLocationObject third;
            ASSERT_TRUE(third.Read(again)) << "round " << round;
            EXPECT_EQ(BytesOf(Written(third, compressed)), BytesOf(Written(back, compressed))) << "round " << round;
        }
    }
}
} // namespace
