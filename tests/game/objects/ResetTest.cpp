#include "ServicesTestSupport.h"
#include "base/utils/StringConversion.h"

namespace resettest
{
using servicestest::ServicesTest;

namespace
{
using IdList = STDvector<uint32>;
using CellList = STDvector<int32>;
using ValueList = STDvector<float>;

class ResetTest : public ServicesTest
{
protected:
    // A list triple as the registration declares it, filled as a scan leaves it.
    template <class List>
    void Triple(const GameObjectPtr& object, const String& name, std::size_t capacity = 16)
    {
        List list{3, 4};
        list.reserve(capacity);
        Declare(object, name.c_str(), list);
        ValueList values{0.5f, 0.25f};
        values.reserve(capacity);
        Declare(object, (name + "value").c_str(), values);
        Declare<uint32>(object, (name + "pos").c_str(), 1);
    }
    // The list, its values and its position at rest, storage given back.
    template <class List> void ExpectTripleAtRest(const GameObjectPtr& object, const String& name)
    {
        SCOPED_TRACE(name);
        const List& list = object->GetVariable<List>(HashKey(name));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.capacity(), 0u);
        EXPECT_EQ(object->GetVariable<ValueList>(HashKey(name + "value")).capacity(), 0u);
        EXPECT_EQ(object->GetVariable<uint32>(HashKey(name + "pos")), 0u);
    }
    template <class List> void ExpectTripleKept(const GameObjectPtr& object, const String& name)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(object->GetVariable<List>(HashKey(name)).size(), 2u);
        EXPECT_EQ(object->GetVariable<uint32>(HashKey(name + "pos")), 1u);
    }

    // The variables every object has that the reset touches.
    GameObjectPtr Placed(const WString& name)
    {
        GameObjectPtr object = Make(name);
        object->AddVariable<int32, VAR_INT>("cell", 17);
        Declare(object, "position", cPosition(3, 4, 9));
        Declare(object, "linkedobjects", IdList{5, 6});
        Declare(object, "translation", NiPoint3(1.0f, 2.0f, 3.0f));
        Declare<uint32>(object, "parentid", 77);
        return object;
    }

    // A need the object's data gives it, with the variables the registration adds.
    void Need(const GameObjectPtr& object, int32 code)
    {
        const auto need = static_cast<NeedCode>(code);
        const String name = NeedCodes::GetName(need);
        Declare(object, NeedCodes::NeedKeyName(need).c_str(), 0.5f);
        Declare(object, name.c_str(), 0.75f);
        object->GetVariable<STDvector<NeedCode>>(NEEDLIST).push_back(need);
        if (NeedCodes::IsListNeed(need))
            Triple<IdList>(object, "list" + name);
        else
            Declare(object, (name + "pos").c_str(), cPosition(1, 1, 5));
    }
};
} // namespace

TEST_F(ResetTest, APlainObjectLosesOnlyItsCellPositionAndLinks)
{
    AppGameObject::ResetTransientState(GameObjectPtr());
    GameObjectPtr object = Placed(u"crate");
    Triple<IdList>(object, "listdoor");
    AppGameObject::ResetTransientState(object);
    EXPECT_EQ((object->GetVariable<int32, VAR_INT>(CELL)), -1);
    EXPECT_EQ(object->GetVariable<cPosition>(POSITION).cell, -1);
    EXPECT_TRUE(object->GetVariable<IdList>(LINKEDOBJECTS).empty());
    EXPECT_EQ(object->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(object->GetVariable<uint32>(PARENTID), 77u);
    // Actor lists belong to actors only; nothing was active, so nothing was deactivated.
    ExpectTripleKept<IdList>(object, "listdoor");
    EXPECT_TRUE(CallRecord::Take().empty());
}

TEST_F(ResetTest, AnActiveObjectEndsInactiveWithItsAttachments)
{
    GameObjectPtr airplane = Placed(u"airplane");
    Flag(airplane, "active");
    GameObjectPtr parts[3];
    const char* lists[] = {"childidlist", "limbidlist", "layeridlist"};
    for (int i = 0; i < 3; ++i)
    {
        parts[i] = Make(u"part");
        Flag(parts[i], "active");
        Declare(airplane, lists[i], IdList{parts[i]->GetId()});
    }
    // Damaged data: a part lists the airplane as its own child; the walk still ends.
    Declare(parts[0], "childidlist", IdList{airplane->GetId()});
    AppGameObject::ResetTransientState(airplane);
    EXPECT_FALSE(airplane->GetBoolVariable(ACTIVE));
    for (const GameObjectPtr& part : parts)
        EXPECT_FALSE(part->GetBoolVariable(ACTIVE));
    // The airplane goes first: its radar icon is the first taken off.
    std::vector<std::string> record = CallRecord::Take();
    std::erase_if(record, [](const std::string& line) { return !line.starts_with("RadarMap::RemoveIcon"); });
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record.front(), "RadarMap::RemoveIcon " + std::to_string(airplane->GetId()));
}

TEST_F(ResetTest, AnActorLosesItsWalkTargetsInteractorAndWay)
{
    GameObjectPtr actor = Placed(u"pilot");
    Flag(actor, "actor");
    Declare(actor, "targetpos", cPosition(8, 8, 3));
    Declare(actor, "targettranslation", NiPoint3(9.0f, 9.0f, 9.0f));
    Declare(actor, "targetdir", 1.5f);
    Declare(actor, "targetanim", static_cast<AnimCode>(300));
    Declare(actor, "curveradius", 4.0f);
    Declare<uint32>(actor, "walkanimation", 200);
    Declare(actor, "interactornodename", String("seat01"));
    Declare<uint32>(actor, "interactorid", 12);
    Flag(actor, "colliding");
    actor->AddVariable<int32, VAR_INT>("objectscancenter", 40);
    Declare(actor, "colliderlist", IdList{1, 2});
    Declare<uint32>(actor, "wayid", 3);
    Declare<uint16>(actor, "waycurrentwaypoint", 2);
    Declare<uint16>(actor, "waylastwaypoint", 1);
    Declare<int32>(actor, "lastwaypointactionkey", 65);
    Declare(actor, "indicationobjectvisualisation", WString(u"busy"));
    Triple<IdList>(actor, "listdoor");
    Triple<IdList>(actor, "listroofing");

    AppGameObject::ResetTransientState(actor);
    EXPECT_EQ(actor->GetPath(), nullptr);
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS).cell, -1);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TARGETTRANSLATION), NiPoint3());
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f);
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 110);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(CURVERADIUS), 0.0f);
    EXPECT_EQ(actor->GetVariable<uint32>(WALKANIMATION), 114u);
    EXPECT_TRUE(actor->GetVariable<String>(INTERACTORNODENAME).empty());
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
    EXPECT_FALSE(actor->GetBoolVariable(COLLIDING));
    EXPECT_EQ((actor->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER)), -1);
    EXPECT_TRUE(actor->GetVariable<IdList>(COLLIDERLIST).empty());
    EXPECT_EQ(actor->GetVariable<uint32>(WAYID), 0u);
    EXPECT_EQ(actor->GetVariable<uint16>(WAYCURRENTWAYPOINT), 65535);
    EXPECT_EQ(actor->GetVariable<uint16>(WAYLASTWAYPOINT), 65535);
    EXPECT_EQ(actor->GetVariable<int32>(LASTWAYPOINTACTIONKEY), 0);
    EXPECT_TRUE(actor->GetVariable<WString>(INDICATIONOBJECTVISUALISATION).empty());
    ExpectTripleAtRest<IdList>(actor, "listdoor");
    ExpectTripleAtRest<IdList>(actor, "listroofing");
    // Variables the actor lacks stay missing.
    EXPECT_FALSE(actor->HasVariable<int32>(HashKey(String("colliderscancenter"))));
}

// Saved with a change pending, an actor would make it only when it joins its controllers
// again, and a save of the continued game would differ from the one it was loaded from.
TEST_F(ResetTest, AnActorAtRestIsInTheStateItWasAskedInto)
{
    struct Case
    {
        const char* what;
        bool pending;
        int32 state;
    } cases[] = {{"a pending change is made", true, 2}, {"a made one stays", false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr actor = Placed(u"passenger");
        Flag(actor, "actor");
        Declare<int32>(actor, "aistate", 1);
        Declare<int32>(actor, "aistatetarget", 2);
        Declare<bool>(actor, "aistatechange", c.pending);
        AppGameObject::ResetTransientState(actor);
        EXPECT_EQ(actor->GetVariable<int32>(AISTATE), c.state);
        EXPECT_EQ(actor->GetVariable<int32>(AISTATETARGET), 2);
        EXPECT_FALSE(actor->GetVariable<bool>(AISTATECHANGE));
    }
    // Without a target nothing is made.
    GameObjectPtr bare = Placed(u"bare");
    Flag(bare, "actor");
    Declare<int32>(bare, "aistate", 3);
    Declare<bool>(bare, "aistatechange", true);
    AppGameObject::ResetTransientState(bare);
    EXPECT_EQ(bare->GetVariable<int32>(AISTATE), 3);
}

TEST_F(ResetTest, AnAnimalEmptiesTheListsOfItsNeedsAndGivesTheirStorageBack)
{
    GameObjectPtr animal = Placed(u"goat");
    Flag(animal, "animal");
    Declare(animal, "needlist", STDvector<NeedCode>());
    Declare<uint32>(animal, "needlistpos", 2);
    Need(animal, 16); // "water": its own list, then the water side and water actors
    Need(animal, 17); // "forage": its own list, then the lawn
    Need(animal, 11); // no list need: a position
    Triple<CellList>(animal, "listwaterside", 32);
    Triple<IdList>(animal, "listwateractor");
    Triple<CellList>(animal, "listlawn", 32);
    Triple<IdList>(animal, "listherd");
    Triple<IdList>(animal, "listfence");
    Triple<IdList>(animal, "listescape");
    IdList interactors;
    interactors.reserve(128);
    Declare(animal, "newinteractorlist", interactors);
    CellList cells;
    cells.reserve(121);
    Declare(animal, "newcelllist", cells);
    // A need code whose need variable is gone is skipped, its list kept.
    const String mud = NeedCodes::GetName(static_cast<NeedCode>(14));
    animal->GetVariable<STDvector<NeedCode>>(NEEDLIST).push_back(static_cast<NeedCode>(14));
    Triple<IdList>(animal, "list" + mud);

    AppGameObject::ResetTransientState(animal);
    EXPECT_EQ(animal->GetVariable<uint32>(NEEDLISTPOS), 0u);
    for (const int32 code : {16, 17})
        ExpectTripleAtRest<IdList>(animal, "list" + NeedCodes::GetName(static_cast<NeedCode>(code)));
    const String noList = NeedCodes::GetName(static_cast<NeedCode>(11));
    EXPECT_EQ(animal->GetVariable<cPosition>(HashKey(noList + "pos")).cell, -1);
    ExpectTripleAtRest<CellList>(animal, "listwaterside");
    ExpectTripleAtRest<IdList>(animal, "listwateractor");
    ExpectTripleAtRest<CellList>(animal, "listlawn");
    ExpectTripleAtRest<IdList>(animal, "listherd");
    ExpectTripleAtRest<IdList>(animal, "listfence");
    ExpectTripleAtRest<IdList>(animal, "listescape");
    EXPECT_EQ(animal->GetVariable<IdList>(NEWINTERACTORLIST).capacity(), 0u);
    EXPECT_EQ(animal->GetVariable<CellList>(NEWCELLLIST).capacity(), 0u);
    ExpectTripleKept<IdList>(animal, "list" + mud);
    // The need values themselves stay.
    EXPECT_FLOAT_EQ(animal->GetVariable<float>(HashKey(noList)), 0.75f);
}

TEST_F(ResetTest, VisitorsStaffWaysAndWaypointsRestTheirOwnLists)
{
    const String ride = NeedCodes::GetName(static_cast<NeedCode>(39));
    GameObjectPtr visitor = Placed(u"visitor");
    Flag(visitor, "visitor");
    Declare(visitor, "needlist", STDvector<NeedCode>());
    Triple<IdList>(visitor, "listwayside");
    Triple<IdList>(visitor, "listrideactor");
    Triple<IdList>(visitor, "listfence");
    visitor->AddVariable<int32, VAR_INT>("lastwaycell", 12);
    Declare(visitor, "lastwaycelllist", CellList{1, 2});

    GameObjectPtr rioter = Placed(u"rioter");
    Flag(rioter, "passenger");
    Flag(rioter, "rioter");
    Declare(rioter, "needlist", STDvector<NeedCode>());
    Need(rioter, 39);
    Triple<IdList>(rioter, "listrideactor");
    Triple<IdList>(rioter, "listfence");

    GameObjectPtr staff = Placed(u"mechanic");
    Flag(staff, "staff");
    Triple<IdList>(staff, "listworkactor");
    Triple<CellList>(staff, "listworkcell");

    GameObjectPtr way = Placed(u"way");
    Flag(way, "way");
    Declare(way, "waypointlist", IdList{4, 5});
    GameObjectPtr waypoint = Placed(u"waypoint");
    Flag(waypoint, "waypoint");
    Declare<uint32>(waypoint, "wayparentid", way->GetId());

    for (const GameObjectPtr& object : {visitor, rioter, staff, way, waypoint})
        AppGameObject::ResetTransientState(object);

    ExpectTripleAtRest<IdList>(visitor, "listwayside");
    // Without the riding need the riding list stays; only rioters lose their fence list.
    ExpectTripleKept<IdList>(visitor, "listrideactor");
    ExpectTripleKept<IdList>(visitor, "listfence");
    EXPECT_EQ((visitor->GetVariable<int32, VAR_INT>(HashKey(String("lastwaycell")))), -1);
    EXPECT_TRUE(visitor->GetVariable<CellList>(LASTWAYCELLLIST).empty());
    ExpectTripleAtRest<IdList>(rioter, "listrideactor");
    ExpectTripleAtRest<IdList>(rioter, "listfence");
    ExpectTripleAtRest<IdList>(rioter, "list" + ride);
    ExpectTripleAtRest<IdList>(staff, "listworkactor");
    ExpectTripleAtRest<CellList>(staff, "listworkcell");
    EXPECT_TRUE(way->GetVariable<IdList>(WAYPOINTLIST).empty());
    EXPECT_EQ(waypoint->GetVariable<uint32>(WAYPARENTID), 0u);
}
} // namespace resettest
