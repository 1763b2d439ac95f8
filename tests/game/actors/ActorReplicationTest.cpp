#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using namespace actortest;

class ActorReplication : public ActorTest
{
protected:
    // Sends what is marked and answers the entries recorded; none when nothing was recorded.
    Entries Replicate(const GameObjectPtr& actor)
    {
        ClearMessages();
        ActorController::ReplicateActorChanges(actor);
        return m_host.records.empty() ? Entries{"none"} : m_host.records.back().entries;
    }
};

const Entries kPlace = {Entry(13, POSITION), Entry(12, TRANSLATION), Entry(8, FINEPOSX), Entry(8, FINEPOSY),
                        Entry(12, ROTATION)};

Entries With(Entries first, const Entries& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST_F(ActorReplication, EntryListsFollowTheTable)
{
    Record();
    GameObjectPtr actor = AddActor(u"actor");

    // A plan change carries the full place along, in table order.
    actor->SetVariableChanged<float>(CURVERADIUS);
    EXPECT_EQ(Replicate(actor), With({Entry(8, CURVERADIUS)}, kPlace));

    // A mode alone is one entry.
    actor->SetVariableChanged<bool>(GRAVITYMODE);
    EXPECT_EQ(Replicate(actor), Entries{Entry(0, GRAVITYMODE)});

    // A new path alone: the path entry and the place.
    actor->m_bPathChanged = true;
    EXPECT_EQ(Replicate(actor), With(kPlace, {Entry(31, IPATHPOINTER)}));
    EXPECT_FALSE(actor->m_bPathChanged);

    // Everything at once, in table order.
    for (HashKey key : {ANIMATION, TARGETANIM, ONACTIONANIM})
        actor->SetVariableChanged<AnimCode>(key);
    for (HashKey key : {TARGETDIR, CURVERADIUS, FINEPOSX, FINEPOSY, INTERACTORDIR})
        actor->SetVariableChanged<float>(key);
    for (HashKey key : {TARGETPOS, POSITION, INTERACTORPOS})
        actor->SetVariableChanged<cPosition>(key);
    for (HashKey key : {TARGETMOVETRANSLATION, TARGETMOVEROTATION, TRANSLATION, ROTATION})
        actor->SetVariableChanged<NiPoint3>(key);
    for (HashKey key : {INTERACTORID, WALKANIMATION})
        actor->SetVariableChanged<uint32>(key);
    actor->SetVariableChanged<int32>(INTERACTORDIFF);
    actor->SetVariableChanged<String>(INTERACTORNODENAME);
    for (HashKey key : {GRAVITYMODE, FLYMODE, SLIDEMODE, WAYMODE, WATERMODE, DIVEMODE})
        actor->SetVariableChanged<bool>(key);
    actor->SetVariableChanged<uint16>(SMOOTHMODE);
    actor->m_bPathChanged = true;
    const Entries all = {
        Entry(10, ANIMATION),  Entry(8, TARGETDIR),    Entry(13, TARGETPOS),
        Entry(10, TARGETANIM), Entry(8, CURVERADIUS),  Entry(12, TARGETMOVETRANSLATION),
        Entry(12, TARGETMOVEROTATION), Entry(13, POSITION), Entry(12, TRANSLATION),
        Entry(8, FINEPOSX),    Entry(8, FINEPOSY),     Entry(12, ROTATION),
        Entry(6, INTERACTORID), Entry(13, INTERACTORPOS), Entry(8, INTERACTORDIR),
        Entry(5, INTERACTORDIFF), Entry(14, INTERACTORNODENAME), Entry(31, IPATHPOINTER),
        Entry(10, ONACTIONANIM), Entry(6, WALKANIMATION), Entry(0, GRAVITYMODE),
        Entry(0, FLYMODE),     Entry(4, SMOOTHMODE),   Entry(0, SLIDEMODE),
        Entry(0, WAYMODE),     Entry(0, WATERMODE),    Entry(0, DIVEMODE),
    };
    EXPECT_EQ(Replicate(actor), all);

    // Every mark was cleared: a second call records an empty message.
    EXPECT_EQ(Replicate(actor), Entries{});
}

// The camera and non-actors send nothing and keep their marks.
TEST_F(ActorReplication, CameraAndNonActorsAreLeftAlone)
{
    Record();
    GameObjectPtr camera = AddActor(u"camera");
    camera->AddVariable<bool>("camera", true);
    GameObjectPtr thing = AddActor(u"thing", false);
    for (const GameObjectPtr& object : {camera, thing})
    {
        object->SetVariableChanged<float>(CURVERADIUS);
        EXPECT_EQ(Replicate(object), Entries{"none"});
        EXPECT_TRUE(object->IsVariableChanged<float>(CURVERADIUS));
        EXPECT_FALSE(object->IsVariableChanged<NiPoint3>(TRANSLATION)) << "no place added";
    }
}

// The location service sends 19 to the clients, a client 39 to the location service, both
// in that order, never an empty one; the record gets its message even when empty.
TEST_F(ActorReplication, OnlineRolesSendTheSameEntries)
{
    GameObjectPtr actor = AddActor(u"actor");
    m_host.locationService = true;
    m_host.client = true;
    actor->SetVariableChanged<bool>(WAYMODE);
    ActorController::ReplicateActorChanges(actor);
    ASSERT_EQ(m_objects.sent.size(), 2u);
    EXPECT_EQ(m_objects.sent[0].id, 19);
    EXPECT_EQ(m_objects.sent[1].id, 39);
    for (const SentMessage& message : m_objects.sent)
    {
        EXPECT_EQ(message.objectId, actor->GetId());
        EXPECT_EQ(message.entries, Entries{Entry(0, WAYMODE)});
    }
    EXPECT_TRUE(m_host.records.empty()) << "not recording";

    ClearMessages();
    Record();
    ActorController::ReplicateActorChanges(actor);
    EXPECT_TRUE(m_objects.sent.empty());
    ASSERT_EQ(m_host.records.size(), 1u);
    EXPECT_TRUE(m_host.records[0].entries.empty());
}

// An actor lacking most of the table replicates what it has without a record per missing
// variable: clearing only touches what is there.
TEST_F(ActorReplication, MissingVariablesWriteNoRecords)
{
    Record();
    GameObjectPtr bare(new GameObject(u"bare", u"test", false));
    bare->SetId(GameObjectManager::GetInstance()->NextId());
    bare->AddVariable<bool>("actor", true);
    bare->AddVariable<float>("curveradius", 0.0f);
    bare->SetVariableChanged<float>(CURVERADIUS);
    objecttest::LogCapture log;
    EXPECT_EQ(Replicate(bare), Entries{Entry(8, CURVERADIUS)});
    EXPECT_EQ(Replicate(bare), Entries{});
    EXPECT_TRUE(objecttest::LogCapture::Debug().empty()) << objecttest::LogCapture::Debug().size();
}
} // namespace
