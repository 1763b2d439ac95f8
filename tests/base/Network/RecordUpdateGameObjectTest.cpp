#include "base/Network/NetMessages/RecordUpdateGameObject.h"

#include "base/gameobject/HashKeyCache.h"
#include "tests/base/Network/OnlineTestSupport.h"
#include "tests/support/DamageSweep.h"

namespace
{
using namespace onlinetest;

// An actor update as the replication lists it, in its order, with an entry of code 40
// among the modes.
const struct
{
    int32 type;
    const char* name;
} kActorEntries[] = {
    {NetMessage::kAnimCode, "animation"},
    {NetMessage::kFloat, "targetdir"},
    {NetMessage::kPosition, "targetpos"},
    {NetMessage::kAnimCode, "targetanim"},
    {NetMessage::kFloat, "curveradius"},
    {NetMessage::kPoint3, "targetmovetranslation"},
    {NetMessage::kPoint3, "targetmoverotation"},
    {NetMessage::kPosition, "position"},
    {NetMessage::kPoint3, "translation"},
    {NetMessage::kFloat, "fineposx"},
    {NetMessage::kFloat, "fineposy"},
    {NetMessage::kPoint3, "rotation"},
    {NetMessage::kULong, "interactorid"},
    {NetMessage::kPosition, "interactorpos"},
    {NetMessage::kFloat, "interactordir"},
    {NetMessage::kLong, "interactordiff"},
    {NetMessage::kString, "interactornodename"},
    {NetMessage::kPath, "ipathpointer"},
    {NetMessage::kAnimCode, "onactionanim"},
    {NetMessage::kULong, "walkanimation"},
    {NetMessage::kBool, "gravitymode"},
    {NetMessage::kBool, "flymode"},
    {40, "flymode"},
    {NetMessage::kUShort, "smoothmode"},
    {NetMessage::kBool, "slidemode"},
    {NetMessage::kBool, "waymode"},
    {NetMessage::kBool, "watermode"},
    {NetMessage::kBool, "divemode"},
};

class RecordMessage : public OnlineTest
{
protected:
    // An actor holding every listed variable at one of two value sets, and on a path.
    GameObjectPtr AddActor()
    {
        GameObjectPtr actor = AddObject();
        SetValues(*actor, false);
        actor->SetPath(NewPath(100, 100, 3000, 2500));
        return actor;
    }
    static void SetValues(GameObject& actor, bool other)
    {
        for (const auto& entry : kActorEntries)
            if (entry.type <= NetMessage::kLastValueType && entry.type != NetMessage::kPath)
                RowOf(entry.type).set(actor, entry.name, other);
    }
    static RecordUpdateGameObject UpdateOf(uint32 id)
    {
        RecordUpdateGameObject message(id);
        for (const auto& entry : kActorEntries)
            message.AddVariable(entry.type, HashKey(entry.name));
        return message;
    }
    static Bytes Write(const NetMessage& message)
    {
        NetMessageStream stream;
        message.Write(stream);
        return BytesOf(stream);
    }
    static std::unique_ptr<NetMessage> Read(const Bytes& bytes)
    {
        NetMessageStream stream(bytes.data(), static_cast<uint32>(bytes.size()));
        return RecordUpdateGameObject::Create(stream);
    }
};

// A recorded actor update replays into the same values: save, load, save give the same bytes.
TEST_F(RecordMessage, AnActorUpdateReplaysEveryValue)
{
    InstallMesh();
    GameObjectPtr actor = AddActor();
    const std::vector<cPosition> points = PointsOf(actor->GetPath());
    const Bytes saved = Write(UpdateOf(actor->GetId()));

    SetValues(*actor, true);
    actor->SetPath(NewPath(3000, 3000, 3500, 3500));
    std::unique_ptr<NetMessage> read = Read(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetObjectId(), actor->GetId());
    ASSERT_EQ(read->GetVariables().size(), std::size(kActorEntries) - 1) << "code 40 carries nothing: not listed";
    EXPECT_EQ(read->GetVariables()[17], (NetMessage::Variable{NetMessage::kPath, IPATHPOINTER}));
    EXPECT_EQ(Write(*read), saved);
    EXPECT_EQ(PointsOf(actor->GetPath()), points);
    EXPECT_EQ(actor->GetVariable<String>("interactornodename"), "seat");
    EXPECT_EQ(actor->GetVariable<cPosition>("position"), cPosition(10, 20, 7));
    EXPECT_TRUE(actor->m_bPathChanged);
    EXPECT_TRUE(actor->IsVariableChanged<uint16>(HashKey("smoothmode")));
    EXPECT_TRUE(actor->IsVariableChanged<AnimCode>(HashKey("onactionanim")));
}

// A record in the catalogue's layout: id, object id, the list of (type, wire hash), then the
// values straight after it. A record of the earlier layout (names in place of hashes, id
// lists with 32-bit counts) is refused, which ends its replay.
TEST_F(RecordMessage, ARecordCarriesWireHashesAndItsValuesInline)
{
    GameObjectPtr plane(new GameObject(u"actor", u"test", false));
    plane->SetId(9);
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(plane));
    plane->AddVariable<uint32>("parentid", 0x01020304u);
    plane->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 3.0f));
    plane->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{7, 9});
    plane->AddVariable<bool>("active", true);
    RecordUpdateGameObject message(9);
    for (const auto& [type, name] : {std::pair{NetMessage::kULong, "parentid"}, {NetMessage::kPoint3, "translation"},
                                     {NetMessage::kULongVector, "childidlist"}, {NetMessage::kBool, "active"}})
        message.AddVariable(type, HashKey(String(name)));
    const Bytes golden = {
        0x34, 0x09, 0x00, 0x00, 0x00, 0x04, 0x00,              // id, object 9, four entries
        0x06, 0x48, 0x83, 0x02, 0x06, 0x0C, 0x2C, 0xD6, 0xD2, 0xCB, // parentid, translation
        0x16, 0xB0, 0x20, 0x7D, 0x05, 0x00, 0x2F, 0x99, 0x75, 0xD9, // childidlist, active
        0x04, 0x03, 0x02, 0x01,                                 // parentid
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, // translation
        0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, // a count of 2, 7 and 9
        0x80,                                                   // active, then padding
    };
    EXPECT_EQ(Write(message), golden);

    plane->GetVariable<uint32>("parentid") = 0;
    plane->GetVariable<NiPoint3>("translation") = NiPoint3();
    plane->GetVariable<STDvector<uint32>>("childidlist").clear();
    plane->GetVariable<bool>("active") = false;
    std::unique_ptr<NetMessage> read = Read(golden);
    ASSERT_TRUE(read);
    EXPECT_TRUE(plane->GetVariable<bool>("active"));
    EXPECT_EQ(plane->GetVariable<uint32>("parentid"), 0x01020304u);
    EXPECT_EQ(plane->GetVariable<NiPoint3>("translation"), NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(plane->GetVariable<STDvector<uint32>>("childidlist"), (STDvector<uint32>{7, 9}));
    EXPECT_EQ(Write(*read), golden);

    BitStream old;
    old.WriteByte(52);
    old.WriteUInt32(9);
    old.WriteBits(1, 16);
    old.WriteByte(0);
    old.WriteShortString("active");
    old.WriteBit(true);
    EXPECT_FALSE(Read(Bytes(old.GetData().begin(), old.GetData().end())));
}

// Written for another object, as a recording numbers it, from a copy: the copy's values and
// the live object's path.
TEST_F(RecordMessage, WrittenAsARecordNumbersIt)
{
    InstallMesh();
    GameObjectPtr actor = AddActor();
    const Bytes live = Write(UpdateOf(actor->GetId()));
    GameObject copy(*actor);
    NetMessageStream stream;
    UpdateOf(actor->GetId()).WriteAs(stream, 77, &copy);
    Bytes expected = live;
    std::copy_n(Bytes{77, 0, 0, 0}.begin(), 4, expected.begin() + 1);
    EXPECT_EQ(BytesOf(stream), expected);
}

// Damaged and cut copies of an actor update: refused or read, never a crash; what reads
// saves, loads and saves again to the same bytes.
TEST_F(RecordMessage, DamagedUpdatesNeverCrash)
{
    InstallMesh();
    GameObjectPtr actor = AddActor();
    const Bytes saved = Write(UpdateOf(actor->GetId()));
    for (std::size_t length = 0; length < saved.size(); ++length)
        EXPECT_FALSE(Read(Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length)))) << length;

    std::unique_ptr<NetMessage> last;
    testsupport::SweepFormat format("actor update", saved);
    format.options.seed = 52;
    format.options.budget = testsupport::SweepBudget(600);
    format.load = [&](const Bytes& bytes)
    {
        last = Read(bytes);
        return last != nullptr;
    };
    format.save = [&] { return Write(*last); };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    EXPECT_GT(tally.cases, 0u);
    EXPECT_GT(tally.loaded, 0u);
}
} // namespace
