/*
 * Checks that network messages survive writing and reading, match stored bytes and withstand
 * damaged input. A shared table, Samples, pairs a maker of filled or default messages with the
 * factory function that reads that class back; the round trip, the golden catalogue and the damage
 * sweep all walk or search it, so a new row joins the first and the last by itself. Written
 * supplies both the bytes and the exact bit count, which a reading stream needs to know where the
 * data ends. The remaining tests pin single rules: text forms, refused ids, non-finite numbers and
 * malformed strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <memory>
#include <limits>
#include <random>

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientCreateLocationFailed.h"
#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/ClientDestroyLocation.h"
#include "base/Network/NetMessages/ClientDestroyLocationObject.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/Network/NetMessages/ClientLoginFailed.h"
#include "base/Network/NetMessages/ClientUpdateLocationList.h"
#include "base/Network/NetMessages/ClientUpdateLocationWater.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"
#include "base/Network/NetMessages/MoveLocationObject.h"
#include "base/Network/NetMessages/NetworkConnectionLost.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceDisconnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceEnterLocation.h"
#include "base/Network/NetMessages/ObjectServiceLeaveLocation.h"
#include "tests/base/Network/DamageSweep.h"

namespace
{
// One row of the table. A row describes a particular filling, not a class, so the same class may
// appear more than once with different expectations.
struct Sample
{
    // Identifies the row in failure texts and is the key by which catalogue lines find it, so it
    // must be unique and match the file.
    const char* name;
    // Builds a new message on each call, so no test can disturb the sample that another one uses.
    std::function<std::unique_ptr<NetMessage>()> make;
    // Reads the class straight from a stream and returns null when the read is refused, without
    // the lookup by id that the factory's Create performs.
    NetMessageFactory::Creator create;
    bool hasNarrowString;
};

// Gives the address of the factory's reader for T, the same function the factory tests call
// directly, in the form a row can store.
template <class T> NetMessageFactory::Creator Creator()
{
    return &NetMessageFactory::CreateMessage<T>;
}

const STDvector<Sample>& Samples()
{
    // Built once, on the first call, and returned by reference. Iterators taken from separate
    // calls therefore belong to one container, which the catalogue search relies on.
    static const STDvector<Sample> samples = {
        {"lost", [] { return std::make_unique<NetworkConnectionLost>(); }, Creator<NetworkConnectionLost>(), false},
        {"ping",
         [] {
             auto m = std::make_unique<NetworkPing>();
             m->SetHeaderId(7);
             m->SetLocationHeaderId(9);
             // Needs more than 32 bits, so a counter cut to its low half would not survive the
             // round trip.
             m->m_uCounter = 0x123456789ull;
             return m;
         },
         Creator<NetworkPing>(), false},
        {"logindata",
         [] {
             auto m = std::make_unique<ClientLoginData>();
             m->SetHeaderId(5);
             m->m_uObjectServicePort = 33336;
             m->m_sObjectServiceAddress = "10.0.0.2";
             return m;
         },
         Creator<ClientLoginData>(), true},
        {"loginfailed", [] { return std::make_unique<ClientLoginFailed>(); }, Creator<ClientLoginFailed>(), true},
        {"locationlist",
         [] {
             auto m = std::make_unique<ClientUpdateLocationList>();
             // Ids and names are parallel lists: 7 goes with "camp", 9 with "harbour". The empty
             // list below is the same class but carries no text, so its compressed form does read
             // back.
             m->m_Ids = {7, 9};
             m->m_Names = {"camp", "harbour"};
             return m;
         },
         Creator<ClientUpdateLocationList>(), true},
        {"emptylist", [] { return std::make_unique<ClientUpdateLocationList>(); }, Creator<ClientUpdateLocationList>(),
         false},
        {"createfailed", [] { return std::make_unique<ClientCreateLocationFailed>(); },
         Creator<ClientCreateLocationFailed>(), true},
        {"destroy",
         [] {
             auto m = std::make_unique<ClientDestroyLocation>();
             // All four bytes are set, so the compressed form finds no zero high byte to drop.
             m->m_uLocationId = 0xFFFFFFFFu;
             return m;
         },
         Creator<ClientDestroyLocation>(), false},
        {"connectls", [] { return std::make_unique<ObjectServiceConnectLocationService>(); },
         Creator<ObjectServiceConnectLocationService>(), true},
        {"disconnectls", [] { return std::make_unique<ObjectServiceDisconnectLocationService>(); },
         Creator<ObjectServiceDisconnectLocationService>(), false},
        {"enter",
         [] {
             auto m = std::make_unique<ObjectServiceEnterLocation>();
             m->m_uLocationId = 3;
             m->m_uClientId = 1;
             m->m_sUserName = "pilot";
             return m;
         },
         Creator<ObjectServiceEnterLocation>(), true},
        {"leave", [] { return std::make_unique<ObjectServiceLeaveLocation>(); }, Creator<ObjectServiceLeaveLocation>(),
         false},
        {"createlocation", [] { return std::make_unique<ClientCreateLocation>(); }, Creator<ClientCreateLocation>(),
         true},
        {"filledlocation",
         [] {
             // Sets fields of many kinds, so a field that is read with the wrong width or order
             // moves the ones after it. The plain round trip expects identical bytes, so even the
             // surplus water parameter has to be kept by the reader.
             auto m = std::make_unique<ClientCreateLocation>();
             m->SetHeaderId(4);
             m->m_uLocationId = 3;
             m->m_uTileCount = 4;
             m->m_uCellsPerTile = 16;
             m->m_fCellSize = 12.5f;
             m->m_sLocationName = "camp";
             // Wider than 32 bits, with five different bytes, so both truncation and swapped bytes
             // show.
             m->m_uGameTime = 0x1122334455ull;
             m->m_uGameDate = 0x07E9030Fu;
             for (uint32 i = 0; i < 8; ++i)
                 m->m_aWeather[i] = 0x3F800000u + i;
             m->m_afWaterColour[0] = 0.25f;
             m->m_afWaterColour[3] = 1.0f;
             // One more than a receiver has slots for.
             m->m_WaterParameters.assign(ClientCreateLocation::kWaterParameters + 1, 0.5f);
             m->m_bWaterFill = true;
             m->m_uWaterMove0 = 0x3F0000003E000000ull;
             return m;
         },
         Creator<ClientCreateLocation>(), true},
        {"finished",
         [] {
             auto m = std::make_unique<ClientCreateLocationFinished>();
             m->SetHeaderId(2);
             return m;
         },
         Creator<ClientCreateLocationFinished>(), false},
        {"water",
         [] {
             auto m = std::make_unique<ClientUpdateLocationWater>();
             m->m_uLocationId = 3;
             m->m_fWaterHeight = 12.5f;
             return m;
         },
         Creator<ClientUpdateLocationWater>(), false},
        {"createobject",
         [] {
             auto m = std::make_unique<ClientCreateLocationObject>();
             m->SetHeaderId(1);
             m->m_uLocationId = 2;
             m->m_uObjectId = 300;
             // These are wide strings, which the compressed form does carry. The row's last field
             // is therefore false although the message holds text.
             m->m_sName = u"desk";
             m->m_sFolder = u"service";
             return m;
         },
         Creator<ClientCreateLocationObject>(), false},
        {"move",
         [] {
             auto m = std::make_unique<ClientMoveLocationObject>();
             m->SetHeaderId(4);
             m->m_kOrder.locationId = 2;
             m->m_kOrder.objectId = 7;
             m->m_kOrder.first = NiPoint3(1.0f, 2.0f, 3.0f);
             m->m_kOrder.second = NiPoint3(-1.5f, 0.0f, 0.0f);
             // Two different bytes, so an exchange of high and low byte would be seen.
             m->m_kOrder.code = 0x0102;
             return m;
         },
         Creator<ClientMoveLocationObject>(), false},
        {"moveservice", [] { return std::make_unique<LocationServiceMoveObject>(); },
         Creator<LocationServiceMoveObject>(), false},
        {"destroyobject",
         [] {
             auto m = std::make_unique<ClientDestroyLocationObject>(3, 300);
             m->SetHeaderId(1);
             return m;
         },
         Creator<ClientDestroyLocationObject>(), false},
        {"destroyservice",
         [] {
             auto m = std::make_unique<LocationServiceDestroyObject>();
             m->SetHeaderId(3);
             m->m_uClientId = 1;
             m->m_uObjectId = 300;
             return m;
         },
         Creator<LocationServiceDestroyObject>(), false},
        {"operation",
         [] {
             auto m = std::make_unique<ClientLocationObjectOperation>(42);
             m->SetHeaderId(5);
             // A float operand here and an int32 one in the service row further down, so both
             // kinds of value are written and read.
             m->SetValue(0.25f, ClientLocationObjectOperation::kAdd, HashKey(String("hunger")));
             return m;
         },
         Creator<ClientLocationObjectOperation>(), false},
        {"operationdefault", [] { return std::make_unique<ClientLocationObjectOperation>(); },
         Creator<ClientLocationObjectOperation>(), false},
        {"operationservice",
         [] {
             auto m = std::make_unique<LocationServiceObjectOperation>(7);
             m->SetHeaderId(3);
             // The cast fixes the operand's type as int32. As a negative number, -2 is 0xFFFFFFFE,
             // so its high bytes are not zero and a lost sign would change the bytes.
             m->SetOperation(int32(-2), 5, HashKey(String("hunger")));
             return m;
         },
         Creator<LocationServiceObjectOperation>(), false},
        // Without the object nothing is listed; the receiver lacks it too and refuses them.
        {"updatedefault", [] { return std::make_unique<ClientUpdateLocationObject>(); },
         Creator<ClientUpdateLocationObject>(), false},
        {"updateservicedefault", [] { return std::make_unique<LocationServiceUpdateObject>(); },
         Creator<LocationServiceUpdateObject>(), false},
    };
    return samples;
}

// Also returns the number of bits used, since the last byte may be only partly filled. A reader
// given bytes alone would take the padding for data.
STDvector<uint8> Written(const NetMessage& message, bool compressed, uint32* bits)
{
    NetMessageStream stream;
    // Set before Write, because it decides how the values are encoded; each reading stream has to
    // be given the same setting.
    stream.m_bCompressed = compressed;
    message.Write(stream);
    *bits = stream.GetNumberOfBitsUsed();
    return stream.GetData();
}
} // namespace

// Compares the second writing with the first instead of comparing fields, so whatever a class
// writes is covered without code for that class.
TEST(NetMessages, EveryClassReadsBackWhatItWrote)
{
    for (const Sample& sample : Samples())
        for (const bool compressed : {false, true})
        {
            uint32 bits = 0;
            const STDvector<uint8> bytes = Written(*sample.make(), compressed, &bits);
            // With the exact bit count the stream knows where the message ends, so a complete read
            // must leave 0 bits here, not just fewer than 8.
            NetMessageStream in(bytes.data(), static_cast<uint32>(bytes.size()), bits);
            in.m_bCompressed = compressed;
            std::unique_ptr<NetMessage> back = sample.create(in);
            // The two update messages read into an existing object, and the default ones name
            // object 0, which does not exist. The refusal is the expected result, and there is
            // nothing to write again.
            if (sample.make()->GetMessageId() == ClientUpdateLocationObject::kMessageId ||
                sample.make()->GetMessageId() == LocationServiceUpdateObject::kMessageId)
            {
                EXPECT_EQ(back, nullptr) << sample.name << ": no object 0 to read into";
                continue;
            }
            // Writing drops the narrow text in compressed form, so the reader lacks data it needs.
            // Only rows marked for it may fail this way; for the others a null message is an
            // error.
            if (compressed && sample.hasNarrowString)
            {
                EXPECT_EQ(back, nullptr) << sample.name << ": narrow strings vanish in compressed streams";
                continue;
            }
            ASSERT_NE(back, nullptr) << sample.name << (compressed ? " compressed" : " plain");
            EXPECT_EQ(in.GetNumberOfUnreadBits(), 0u) << sample.name;
            uint32 againBits = 0;
            EXPECT_EQ(Written(*back, compressed, &againBits), bytes) << sample.name;
            // Equal bytes don't prove equal lengths: 10 and 12 bits can fill the same two bytes
            // when the extra bits are zero.
            EXPECT_EQ(againBits, bits) << sample.name;
        }
}

// The file drives the loop, not the table: a sample is compared here only if the catalogue has a
// line for it.
TEST(NetMessages, SamplesMatchTheirHandWrittenGoldens)
{
    std::ifstream golden(SKYROUTE_SOURCE_DIR "/tests/base/Network/golden/catalogue.txt");
    ASSERT_TRUE(golden);
    std::string line;
    int checked = 0;
    while (std::getline(golden, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        // A line holds the name, the mode, the bit count in decimal and then the bytes in hex: "x
        // plain 10 8d 00" would mean 10 bits in the bytes 0x8D and 0x00.
        std::istringstream fields(line);
        std::string name, mode;
        uint32 bits = 0;
        // The bit count has to be read before the loop below, because std::hex stays in force on
        // the stream.
        fields >> name >> mode >> bits;
        STDvector<uint8> bytes;
        // An unsigned, not a uint8: extracting into a character type would take one character
        // instead of a hex number.
        unsigned byte = 0;
        while (fields >> std::hex >> byte)
            bytes.push_back(static_cast<uint8>(byte));
        const auto sample = std::find_if(Samples().begin(), Samples().end(),
                                         [&](const Sample& s) { return name == s.name; });
        // Must end the test, since the iterator is dereferenced next; a line whose name matches no
        // row is an error, not skipped.
        ASSERT_NE(sample, Samples().end()) << name;
        uint32 written = 0;
        // Any mode other than the word "compressed" counts as plain.
        EXPECT_EQ(Written(*sample->make(), mode == "compressed", &written), bytes) << line;
        EXPECT_EQ(written, bits) << line;
        ++checked;
    }
    // A catalogue with nothing but comments or blank lines would otherwise pass without one
    // comparison.
    EXPECT_GT(checked, 0);
}

TEST(NetMessages, LoginDataGoldenBytes)
{
    ClientLoginData data;
    data.SetHeaderId(5);
    // The two bytes differ, so the order shows: 0x35 comes first. With the one-byte id, the
    // four-byte header id and the five bytes of text and length, that makes 12 bytes, or 96 bits
    // without padding.
    data.m_uObjectServicePort = 0x8235;
    data.m_sObjectServiceAddress = "ab";
    uint32 bits = 0;
    // id, header id 5 (plain, little-endian), port, length 3 counting the zero, "ab", zero.
    const STDvector<uint8> expected = {3, 5, 0, 0, 0, 0x35, 0x82, 3, 0, 'a', 'b', 0};
    EXPECT_EQ(Written(data, false, &bits), expected);
    EXPECT_EQ(bits, 96u);
}

TEST(NetMessages, NamesAndTextForms)
{
    EXPECT_EQ(GetNetMessageIdName(1), "MID_NETWORK_CONNECTIONLOST");
    // Ids without a name get a text that contains the number, both in a gap below the last id and
    // far beyond it. 53 has a name although the factory test expects no class for it.
    EXPECT_EQ(GetNetMessageIdName(52), "NO BASE TYPE [52]");
    EXPECT_EQ(GetNetMessageIdName(53), "MID_NUM_IDS");
    EXPECT_EQ(GetNetMessageIdName(200), "NO BASE TYPE [200]");
    EXPECT_EQ(NetworkPing().ToString(), "Type: MID_NETWORK_PING\n");
    ClientUpdateLocationWater water;
    water.m_fWaterHeight = 12.5f;
    // The header line is followed by an empty line and then the message's own text; the ping above
    // has nothing to add and ends after its type.
    EXPECT_EQ(water.ToString(), "Type: MID_CLIENT_UPDATELOCATIONWATER\n\nWaterheight = 12.5");
    ClientCreateLocationObject created;
    created.m_uObjectId = 300;
    created.m_sName = u"desk";
    created.m_sFolder = u"service";
    // The folder comes before the name, joined by a backslash, and the wide strings appear as
    // narrow text.
    EXPECT_EQ(created.ToString(), "Type: MID_CLIENT_CREATELOCATIONOBJECT\n\n[300] service\\desk\n");
    LocationServiceCreateObject placed;
    placed.m_uObjectId = 300;
    placed.m_sName = u"desk";
    placed.m_sFolder = u"service";
    EXPECT_EQ(placed.ToString(), "Type: MID_LOCATIONSERVICE_CREATEOBJECT\n\n[300] service\\desk\n");
}

// Terrain and water take these values as they come: a peer's NaN or infinity is refused.
TEST(NetMessages, NonFiniteTerrainValuesFailTheRead)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
    {
        ClientUpdateLocationWater water;
        water.m_fWaterHeight = bad;
        ClientCreateLocation location;
        // Only this field is spoiled. A default location reads back in the round trip test, so the
        // null result comes from the bad number.
        location.m_fCellSize = bad;
        // The casts give both elements one type, which the braced list needs to be looped over.
        for (const NetMessage* message : {static_cast<const NetMessage*>(&water), static_cast<const NetMessage*>(&location)})
        {
            uint32 bits = 0;
            // Plain form only: compressed, the location would be refused for its narrow string and
            // the test would say nothing about the number.
            const STDvector<uint8> bytes = Written(*message, false, &bits);
            NetMessageStream in(bytes.data(), static_cast<uint32>(bytes.size()), bits);
            // The loop sees just base pointers, so the address tells which class has to read the
            // bytes.
            std::unique_ptr<NetMessage> back = message == &water
                                                   ? NetMessageFactory::CreateMessage<ClientUpdateLocationWater>(in)
                                                   : NetMessageFactory::CreateMessage<ClientCreateLocation>(in);
            EXPECT_EQ(back, nullptr) << GetNetMessageIdName(message->GetMessageId()) << " with " << bad;
        }
    }
}

TEST(NetMessages, FactoryRefusesIdsWithoutAClass)
{
    // The result is ignored, because the factory is shared and may already have been set up; only
    // the call after it has a known answer, false.
    NETMESSAGEFACTORY()->Initialize();
    EXPECT_FALSE(NETMESSAGEFACTORY()->Initialize()) << "a second call changes nothing";
    NetMessageStream empty;
    // 0, 53 and 200 lie outside the ids that have classes, while 5 is a gap among them, so a
    // simple range check would not be enough.
    for (const uint8 id : {uint8{0}, uint8{5}, uint8{53}, uint8{200}})
        EXPECT_EQ(NETMESSAGEFACTORY()->Create(id, empty), nullptr) << int{id};
    NetworkPing ping;
    NetMessageStream stream;
    // The stream starts with the ping's own id, while Create is asked for another class: the two
    // are compared before a message is handed out.
    ping.Write(stream);
    EXPECT_EQ(NETMESSAGEFACTORY()->Create(NetworkConnectionLost::kMessageId, stream), nullptr)
        << "a frame whose id contradicts the message is dropped";
}

// The length counts the terminating zero, so even an empty text has length 1 and 0 is refused.
// Values read through NetMessageHelpers differ: there a length of 0 is an empty text.
TEST(NetMessages, BadStringsFail)
{
    struct Case
    {
        const char* what;
        STDvector<uint8> bytes;
        bool reads;
        const char* text;
    };
    // A missing zero is tolerated: length 2 with 'a' and 'b' gives "ab". A zero inside ends the
    // text early, so three bytes give just "a".
    const Case cases[] = {
        {"length 0", {0, 0}, false, ""},
        {"length beyond the stream", {9, 0, 'a'}, false, ""},
        {"no terminating zero", {2, 0, 'a', 'b'}, true, "ab"},
        {"zero inside", {3, 0, 'a', 0, 'b'}, true, "a"},
    };
    for (const Case& c : cases)
    {
        NetMessageStream stream(c.bytes.data(), static_cast<uint32>(c.bytes.size()));
        String text = "untouched";
        EXPECT_EQ(stream.ReadString(&text), c.reads) << c.what;
        // What a refused read leaves in `text` is not part of the rule, so it is compared only
        // after a success.
        if (c.reads)
        {
            EXPECT_EQ(text, c.text) << c.what;
        }
    }
}

// Damaged input must give a failed read or a message that reads back as it writes.
// SKYROUTE_NET_SWEEP_ROUNDS runs it longer (the sanitizer pass before a change is handed in).
TEST(NetMessages, SeededDamageSweep)
{
    const char* rounds = std::getenv("SKYROUTE_NET_SWEEP_ROUNDS");
    // atoi gives 0 for a text that is no number, and max turns 0 or a negative count into one
    // round. Without the variable it is 400 rounds for each sample and stream form.
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 400;
    // A fixed seed makes a failing round repeatable. One generator serves the whole sweep, so
    // adding a row or changing the round count alters the damage that later rows get.
    std::mt19937 random(164);
    for (const Sample& sample : Samples())
        for (const bool compressed : {false, true})
        {
            uint32 bits = 0;
            const STDvector<uint8> bytes = Written(*sample.make(), compressed, &bits);
            for (int round = 0; round < count; ++round)
            {
                STDvector<uint8> damaged = bytes;
                // Changes the copy in place and returns the bit count to read it with, which may
                // no longer be the original one; `bytes` stays intact for the next round.
                const uint32 damagedBits = onlinetest::DamageRound(damaged, bits, round, random);
                NetMessageStream in(damaged.data(), static_cast<uint32>(damaged.size()), damagedBits);
                in.m_bCompressed = compressed;
                std::unique_ptr<NetMessage> back = sample.create(in);
                // A refused read is a valid outcome for damaged data; the checks below concern
                // only what was accepted.
                if (!back)
                    continue;
                uint32 againBits = 0;
                // The damaged bytes are no standard to compare with, as several inputs can mean
                // the same: a string sent as 3, 0, 'a', 0, 'b' reads as "a" and is written as 2,
                // 0, 'a', 0. From this writing on, the bytes must stay the same.
                const STDvector<uint8> again = Written(*back, compressed, &againBits);
                NetMessageStream second(again.data(), static_cast<uint32>(again.size()), againBits);
                second.m_bCompressed = compressed;
                std::unique_ptr<NetMessage> third = sample.create(second);
                // Whatever one read accepted must be accepted again after being written, or a
                // message could be taken in here and refused by the next receiver.
                ASSERT_NE(third, nullptr) << sample.name << " round " << round;
                uint32 thirdBits = 0;
                EXPECT_EQ(Written(*third, compressed, &thirdBits), again) << sample.name << " round " << round;
            }
        }
}
