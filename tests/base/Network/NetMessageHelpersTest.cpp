/*
 * Checks that an object's variables cross the wire as exact bits, in both the plain and the
 * compressed stream form. Written turns one variable into bytes and ReadFrom puts bytes into a
 * variable, each on a stream of its own, so nothing but the bytes passes between the two sides.
 * The table-driven tests judge a read by writing the target again and comparing bytes, which works
 * for any value type without a comparison per type. Paths have their own tests, since they depend
 * on the mesh held by the collision system.
 */
#include "base/Network/NetMessages/NetMessageHelpers.h"

#include "tests/base/Network/OnlineTestSupport.h"

namespace
{
using namespace onlinetest;

// A null object is allowed and gives the type's default. `bits` receives the exact count, which
// the bytes alone can't tell: 10 bits and 16 bits both fill two bytes.
Bytes Written(int32 type, HashKey key, GameObject* object, bool compressed = false, uint32* bits = nullptr)
{
    NetMessageStream stream;
    // The flag selects the encoding, so it has to be set before the value is written; ReadFrom
    // must set the same one or the bits are taken for something else.
    stream.m_bCompressed = compressed;
    NetMessageHelpers::WriteValue(stream, type, key, object);
    if (bits)
        *bits = stream.GetNumberOfBitsUsed();
    return BytesOf(stream);
}

// Reads a value from bytes; answers whether it read and leaves `unread` bits unread.
bool ReadFrom(const Bytes& bytes, int32 type, HashKey key, GameObject* object, bool compressed = false,
              uint32* unread = nullptr)
{
    // The stream learns only the number of bytes, so padding bits in the last byte count as
    // unread. Callers therefore expect fewer than 8 unread bits after a whole value, not 0.
    NetMessageStream stream(bytes.data(), static_cast<uint32>(bytes.size()));
    stream.m_bCompressed = compressed;
    const bool read = NetMessageHelpers::ReadValue(stream, type, key, object);
    if (unread)
        *unread = stream.GetNumberOfUnreadBits();
    return read;
}

class NetValues : public OnlineTest
{
};

// Every code's bits in both stream forms, read back into another object; a missing
// variable writes its type's default and reads into nothing; every cut fails and leaves the
// variable as it was.
TEST_F(NetValues, EachTypeWritesItsGoldenBitsAndReadsBack)
{
    // Indexed by type code and sized kPath, so a row's code must lie below kPath.
    std::vector<bool> covered(NetMessage::kPath, false);
    for (const TypeRow& row : TypeRows())
        for (const bool compressed : {false, true})
        {
            SCOPED_TRACE(std::string(row.name) + (compressed ? " compressed" : " plain"));
            covered[static_cast<std::size_t>(row.type)] = true;
            const Bytes& golden = compressed ? row.compressed : row.golden;
            const HashKey key(row.name);
            GameObject source(u"source", u"test", false);
            GameObject target(u"target", u"test", false);
            // The last argument picks one of two values. Source and target must differ, or a read
            // that stored nothing would look like a success.
            row.set(source, row.name, false);
            row.set(target, row.name, true);
            // The target's bytes before any read, kept to prove later that a refused read left it
            // alone.
            const Bytes other = Written(row.type, key, &target, compressed);

            uint32 bits = 0;
            EXPECT_EQ(Written(row.type, key, &source, compressed, &bits), golden);
            EXPECT_EQ(bits, compressed ? row.compressedBits : row.bits);
            uint32 unread = 1;
            if (compressed && !row.readsCompressed)
            {
                // Some types can be written compressed but not read back. The refusal must leave
                // the target as it was, and the rest of the loop, which relies on a successful
                // read, is skipped.
                EXPECT_FALSE(ReadFrom(golden, row.type, key, &target, compressed));
                EXPECT_EQ(Written(row.type, key, &target, compressed), other);
                continue;
            }
            ASSERT_TRUE(ReadFrom(golden, row.type, key, &target, compressed, &unread));
            // A value of 10 bits fills two bytes and leaves 6 bits of padding; 8 or more unread
            // bits would mean that a whole byte was missed.
            EXPECT_LT(unread, 8u) << "the value is read whole, and no more";
            EXPECT_EQ(Written(row.type, key, &target, compressed), golden);
            // Written plain even after a compressed read, so a loss in the compressed form shows
            // up against the plain golden.
            EXPECT_EQ(Written(row.type, key, &target), row.golden) << "the same value";

            // The default written for a missing variable reads whole, into nothing.
            GameObject empty(u"empty", u"test", false);
            // `empty` lacks the variable, so this is the default. A null object must give the same
            // bytes, and reading must still consume them, or the values that follow in a message
            // would shift.
            const Bytes fallback = Written(row.type, key, &empty, compressed);
            EXPECT_EQ(Written(row.type, key, nullptr, compressed), fallback);
            EXPECT_TRUE(ReadFrom(fallback, row.type, key, &empty, compressed, &unread));
            EXPECT_LT(unread, 8u);
            EXPECT_TRUE(ReadFrom(golden, row.type, key, nullptr, compressed));

            // The golden read above replaced the target's value; it is set back so that `other`
            // describes it again.
            row.set(target, row.name, true);
            // Runs over each shorter prefix, the empty one included. Even the longest lacks the
            // last byte, which holds at least one bit of the value.
            for (std::size_t length = 0; length < golden.size(); ++length)
            {
                const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(length));
                EXPECT_FALSE(ReadFrom(cut, row.type, key, &target, compressed)) << length;
                EXPECT_EQ(Written(row.type, key, &target, compressed), other) << length;
            }
        }
    for (int32 type = 0; type < NetMessage::kPath; ++type)
        EXPECT_TRUE(covered[static_cast<std::size_t>(type)]) << "no row for code " << type;
}

// A list's count of 0 empties it, in either stream, and gives its storage back.
TEST_F(NetValues, ListCountsOfZeroFreeTheStorage)
{
    for (const TypeRow& row : TypeRows())
        for (const bool compressed : {false, true})
        {
            // Codes from kBoolVector up are the lists; a single value has no count to set to zero.
            if (row.type < NetMessage::kBoolVector)
                continue;
            SCOPED_TRACE(std::string(row.name) + (compressed ? " compressed" : " plain"));
            GameObject target(u"target", u"test", false);
            row.set(target, row.name, false);
            // 0xC0 is 11000000: one set flag for the count's zero high byte, one for the zero high
            // nibble of its low byte, then zeros. The plain form is the 16-bit count itself.
            ASSERT_TRUE(ReadFrom(compressed ? Bytes{0xC0} : Bytes{0x00, 0x00}, row.type, HashKey(row.name), &target,
                                 compressed));
            EXPECT_EQ(Written(row.type, HashKey(row.name), &target), (Bytes{0x00, 0x00}));
        }
    GameObject target(u"target", u"test", false);
    // Forty elements guarantee allocated storage beforehand. Clearing a vector keeps its capacity,
    // so only a real release gives the 0 expected below.
    target.AddVariable<STDvector<cPosition>>("waypoints", STDvector<cPosition>(40));
    ASSERT_TRUE(ReadFrom({0x00, 0x00}, NetMessage::kPositionVector, HashKey("waypoints"), &target));
    EXPECT_EQ(target.GetVariable<STDvector<cPosition>>("waypoints").capacity(), 0u);
    EXPECT_TRUE(target.IsVariableChanged<STDvector<cPosition>>(HashKey("waypoints")));
}

TEST_F(NetValues, AReadValueIsMarkedChanged)
{
    GameObject target(u"target", u"test", false);
    target.AddVariable<cPosition>("targetpos", cPosition());
    // The golden bytes hold (10, 20, 7), while the variable starts from a default position, so the
    // equality shows that the value arrived.
    ASSERT_TRUE(ReadFrom(RowOf(NetMessage::kPosition).golden, NetMessage::kPosition, HashKey("targetpos"), &target));
    EXPECT_EQ(target.GetVariable<cPosition>("targetpos"), cPosition(10, 20, 7));
    EXPECT_TRUE(target.IsVariableChanged<cPosition>(HashKey("targetpos")));
}

TEST_F(NetValues, CompressedIntegersDropTheirZeroHighBytes)
{
    GameObject source(u"source", u"test", false);
    // 0x34 is 00110100. Behind the flags 1 and 0 this gives 10001101 00, padded with zeros to 0x8D
    // 0x00.
    source.AddVariable<uint16>("smoothmode", 0x34);
    // One flag for the skipped byte, a 0 flag and the low byte (its high nibble is set): 10 bits.
    EXPECT_EQ(Written(NetMessage::kUShort, HashKey("smoothmode"), &source, true), (Bytes{0x8D, 0x00}));
}

// Texts: a length of 0 or bytes without their zero still read; the text ends at the first zero.
TEST_F(NetValues, TextsEndAtTheirFirstZero)
{
    // The first two bytes are the length, low byte first. In the last case it covers four bytes,
    // yet the text stops after 'a'.
    const struct
    {
        Bytes bytes;
        String text;
    } cases[] = {
        {{0x00, 0x00}, ""},
        {{0x02, 0x00, 'a', 'b'}, "ab"},
        {{0x04, 0x00, 'a', 0x00, 'b', 0x00}, "a"},
    };
    for (const auto& c : cases)
    {
        GameObject target(u"target", u"test", false);
        // Starts with another text, so that the empty result of the first case can't come from a
        // read that stored nothing.
        target.AddVariable<String>("interactornodename", String("old"));
        EXPECT_TRUE(ReadFrom(c.bytes, NetMessage::kString, HashKey("interactornodename"), &target));
        EXPECT_EQ(target.GetVariable<String>("interactornodename"), c.text);
    }
    GameObject target(u"target", u"test", false);
    // 0xFFFF announces 65535 bytes where one follows. The object has no variable "x", so the
    // length is checked even when there is nowhere to store the text.
    EXPECT_FALSE(ReadFrom({0xFF, 0xFF, 'a'}, NetMessage::kString, HashKey("x"), &target)) << "a length past the end";
}

TEST_F(NetValues, CodesAbove31CarryNothing)
{
    GameObject source(u"source", u"test", false);
    source.AddVariable<uint32>("walkanimation", 5);
    // An unknown code writes no bits and reads none, yet the read succeeds. Both sides thus agree,
    // and all 8 bits of 0xAB stay for the next value.
    EXPECT_TRUE(Written(40, HashKey("walkanimation"), &source).empty());
    uint32 unread = 0;
    EXPECT_TRUE(ReadFrom({0xAB}, 40, HashKey("walkanimation"), &source, false, &unread));
    EXPECT_EQ(unread, 8u);
}

TEST_F(NetValues, APathTravelsAsItsSavedPoints)
{
    InstallMesh();
    GameObjectPtr walker = AddObject();
    walker->SetPath(NewPath(100, 100, 3000, 2500));
    const std::vector<cPosition> points = PointsOf(walker->GetPath());
    ASSERT_GE(points.size(), 2u);
    String saved;
    ASSERT_TRUE(CollisionSystemImpl::WritePathText(walker->GetPath(), saved));

    const Bytes bytes = Written(NetMessage::kPath, IPATHPOINTER, walker.Get());
    // Two bytes of length, low byte first, then the text with no terminating zero: a text of 300
    // characters would start with 0x2C 0x01.
    ASSERT_EQ(bytes.size(), 2 + saved.size());
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(saved.size()));
    EXPECT_EQ(String(bytes.begin() + 2, bytes.end()), saved);

    // A copy has no path of its own: the registered object's travels.
    GameObject copy(*walker);
    EXPECT_EQ(Written(NetMessage::kPath, IPATHPOINTER, &copy), bytes);

    GameObjectPtr other = AddObject();
    // A different path at first, so equal points afterwards mean that it was replaced.
    other->SetPath(NewPath(3000, 3000, 3500, 3500));
    ASSERT_TRUE(ReadFrom(bytes, NetMessage::kPath, IPATHPOINTER, other.Get()));
    EXPECT_EQ(PointsOf(other->GetPath()), points);
    EXPECT_TRUE(other->m_bPathChanged);
    EXPECT_EQ(Written(NetMessage::kPath, IPATHPOINTER, other.Get()), bytes);

    // Cut short: refused, the path kept.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1})
    {
        // Cleared for each cut, because the successful read above set it. Lengths 0 and 1 break
        // off inside the count, the other two inside the text.
        other->m_bPathChanged = false;
        EXPECT_FALSE(ReadFrom(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)),
                              NetMessage::kPath, IPATHPOINTER, other.Get()))
            << length;
        EXPECT_EQ(PointsOf(other->GetPath()), points) << length;
        EXPECT_FALSE(other->m_bPathChanged) << length;
    }

    // No path is a count of 0, and reading it drops the path but not the flag.
    GameObjectPtr idle = AddObject();
    const Bytes none = Written(NetMessage::kPath, IPATHPOINTER, idle.Get());
    EXPECT_EQ(none, (Bytes{0x00, 0x00}));
    other->m_bPathChanged = false;
    ASSERT_TRUE(ReadFrom(none, NetMessage::kPath, IPATHPOINTER, other.Get()));
    EXPECT_EQ(other->GetPath(), nullptr);
    EXPECT_FALSE(other->m_bPathChanged);
}

// Without a mesh a path is written as none, and read bytes are passed over in step.
TEST_F(NetValues, WithoutAMeshPathsStayInStep)
{
    InstallMesh();
    GameObjectPtr walker = AddObject();
    walker->SetPath(NewPath(100, 100, 3000, 2500));
    // Must be taken while the mesh is still there; afterwards the same walker writes only a count
    // of 0.
    const Bytes bytes = Written(NetMessage::kPath, IPATHPOINTER, walker.Get());
    const std::vector<cPosition> points = PointsOf(walker->GetPath());
    COLLISIONSYSTEM()->m_pMesh = nullptr;

    EXPECT_EQ(Written(NetMessage::kPath, IPATHPOINTER, walker.Get()), (Bytes{0x00, 0x00}));
    Bytes followed = bytes;
    // One more value behind the path: its top bit is set, so reading a 1 next proves that the
    // stream stopped exactly at the end of the path's text.
    followed.push_back(0x80);
    NetMessageStream stream(followed.data(), static_cast<uint32>(followed.size()));
    ASSERT_TRUE(NetMessageHelpers::ReadValue(stream, NetMessage::kPath, IPATHPOINTER, walker.Get()));
    bool next = false;
    EXPECT_TRUE(stream.ReadBit(&next) && next) << "the value after the path";
    // The bytes were skipped, not applied: the walker keeps the path it had.
    EXPECT_EQ(PointsOf(walker->GetPath()), points);
    COLLISIONSYSTEM()->m_pMesh = m_mesh;
}
} // namespace
