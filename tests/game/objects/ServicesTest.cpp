#include <cmath>

#include "ServicesTestSupport.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"

namespace servicestest
{
using servicestest::ServicesTest;

namespace
{
const float kPi = 4.0f * std::atan(1.0f);

struct DebugRecords
{
    DebugRecords()
    {
        Lines().clear();
        m_bDebug = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~DebugRecords()
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(m_bDebug);
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(const WString& line) { Lines().emplace_back(ToNarrow(line)); }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    bool m_bDebug = false;
};

} // namespace

// --- set-up and link replication -----------------------------------------------------------

TEST_F(ServicesTest, SetUpInstallsTheGameHandlersOnceAndASecondRunOnlyLogs)
{
    DebugRecords records;
    AppGameObject::Initialize();
    EXPECT_TRUE(records.Contains("Initialize has run already"));

    // Were the link callbacks appended again, every attach would be replicated twice.
    SetNetworkMode(BaseApplication::kClient);
    GameObjectPtr parent = Make(u"plane");
    Declare(parent, "childidlist", STDvector<uint32>());
    GameObjectPtr child = Make(u"hat");
    Declare(child, "parentnodename", String("head"));
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(parent->GetId(), child->GetId()));
    ASSERT_EQ(m_host.sent.size(), 2u);
    EXPECT_EQ(m_host.sent[0].objectId, parent->GetId());
    EXPECT_EQ(m_host.sent[1].objectId, child->GetId());
}

TEST_F(ServicesTest, LinkChangesAreSentByModeAndTheirFlagsAlwaysCleared)
{
    struct Case
    {
        uint32 mode;
        std::size_t messages;
        bool toClients;
    };
    const Case cases[] = {
        {BaseApplication::kNoNetwork, 0, false},
        {BaseApplication::kClient, 2, false},
        {BaseApplication::kLocationService, 2, true},
        // Client mode is tested first.
        {BaseApplication::kClient | BaseApplication::kLocationService, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        m_host.sent.clear();
        SetNetworkMode(c.mode);
        GameObjectPtr parent = Make(u"plane");
        Declare(parent, "translation", NiPoint3(4.0f, 5.0f, 0.0f));
        Declare(parent, "childidlist", STDvector<uint32>());
        Declare(parent, "limbidlist", STDvector<uint32>());
        Declare(parent, "layeridlist", STDvector<uint32>());
        Declare<uint32>(parent, "parentid", 0);
        GameObjectPtr child = Make(u"hat");
        Declare(child, "translation", NiPoint3());
        Declare(child, "parentnodename", String("head"));
        Declare<uint32>(child, "parentid", 0);
        child->SetVariableChanged<NiPoint3>(TRANSLATION);
        ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(parent->GetId(), child->GetId()));

        ASSERT_EQ(m_host.sent.size(), c.messages);
        if (c.messages)
        {
            using V = ObjectsHost::NetVariable;
            EXPECT_EQ(m_host.sent[0].toClients, c.toClients);
            EXPECT_EQ(m_host.sent[0].variables, (STDvector<V>{{22, CHILDIDLIST}}));
            EXPECT_EQ(m_host.sent[1].variables, (STDvector<V>{{6, PARENTID}, {12, TRANSLATION}}));
        }
        for (const GameObjectPtr& object : {parent, child})
        {
            EXPECT_FALSE(object->TestAndClearVariableChanged<uint32>(PARENTID));
            EXPECT_FALSE(object->TestAndClearVariableChanged<NiPoint3>(TRANSLATION));
        }
        EXPECT_FALSE(parent->TestAndClearVariableChanged<STDvector<uint32>>(CHILDIDLIST));

        // Nothing changed since: nothing to send.
        m_host.sent.clear();
        EXPECT_TRUE(AppGameObject::ReplicateLinks(child->GetId()));
        EXPECT_TRUE(m_host.sent.empty());
    }
}

TEST_F(ServicesTest, AnIdWithoutObjectFailsButTheOtherEndIsStillReplicated)
{
    SetNetworkMode(BaseApplication::kClient);
    GameObjectPtr child = Make();
    Declare<uint32>(child, "parentid", 7);
    child->SetVariableChanged<uint32>(PARENTID);
    EXPECT_FALSE(AppGameObject::ReplicateLinks(999999));
    EXPECT_FALSE(AppGameObject::OnLinkChanged(999999, child->GetId()));
    ASSERT_EQ(m_host.sent.size(), 1u);
    EXPECT_EQ(m_host.sent[0].objectId, child->GetId());
}

// --- locations -----------------------------------------------------------------------------

TEST_F(ServicesTest, MovesKeepTheLastPlaceAndReleaseTheInteractorOnlyOnAChangeOfLocation)
{
    struct Case
    {
        const char* name;
        String state;
        WString location;
        String expectState;
        WString expectLastLocation;
        bool expectChange;
        int32 expectCount;
    };
    // The object starts in "airport" at "munich", the current place, seated (count 1).
    const Case cases[] = {
        {"empty location", "airport", u"", "airport", u"munich", true, 0},
        {"other state only", "room", u"munich", "room", u"", false, 1},
        {"same place", "airport", u"munich", "airport", u"", false, 1},
    };
    m_host.state = "airport";
    m_host.location = u"munich";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr seat = Make(u"seat");
        Declare<int32>(seat, "interactorcount", 1);
        GameObjectPtr actor = Make(u"pilot");
        Declare(actor, "appstate", String("airport"));
        Declare(actor, "applocation", WString(u"munich"));
        Declare(actor, "applaststate", String());
        Declare(actor, "applastlocation", WString());
        Flag(actor, "applocationchange", false);
        Flag(actor, "indoor", true);
        m_host.interactors[actor->GetId()] = seat;
        m_host.mounted.insert(actor->GetId());

        AppGameObject::MoveToLocation(actor, c.state, c.location);
        EXPECT_EQ(actor->GetVariable<String>(APPSTATE), c.expectState);
        EXPECT_EQ(actor->GetVariable<WString>(APPLOCATION), c.location);
        EXPECT_EQ(actor->GetVariable<WString>(APPLASTLOCATION), c.expectLastLocation);
        EXPECT_EQ(actor->GetBoolVariable(APPLOCATIONCHANGE), c.expectChange);
        EXPECT_EQ(actor->GetBoolVariable(INDOOR), !c.expectChange);
        EXPECT_EQ(seat->GetVariable<int32>(INTERACTORCOUNT), c.expectCount);
    }
}

TEST_F(ServicesTest, AnEmptyLocationMatchesEveryLocationOfItsState)
{
    GameObjectPtr object = Make();
    Declare(object, "appstate", String("mainmenu"));
    Declare(object, "applocation", WString());
    m_host.state = "mainmenu";
    EXPECT_TRUE(AppGameObject::IsInCurrentLocation(object));
    object->GetVariable<WString>(APPLOCATION) = u"munich";
    // A state that is no location state has no location name.
    EXPECT_FALSE(AppGameObject::IsInCurrentLocation(object));
    m_host.location = u"munich";
    EXPECT_TRUE(AppGameObject::IsInCurrentLocation(object));
    m_host.state = "airport";
    EXPECT_FALSE(AppGameObject::IsInCurrentLocation(object));
    EXPECT_TRUE(AppGameObject::IsInLocation(object, u"munich", "mainmenu"));
}

// --- interactor release --------------------------------------------------------------------

TEST_F(ServicesTest, ReleasingAnInteractorFreesThePlaceOfWhatTheActorOccupies)
{
    enum Kind
    {
        Building,
        Door,
        HeldThing,
    };
    struct Case
    {
        const char* name;
        bool indoor;
        bool mounted;
        Kind kind;
        int32 start;
        int32 interactor;
        int32 other; // the door's building or the thing's holder
    };
    const Case cases[] = {
        {"indoor building", true, false, Building, 2, 1, 5},
        {"indoor door frees its building", true, false, Door, 2, 2, 4},
        {"indoor thing and its holder", true, false, HeldThing, 2, 1, 4},
        {"outdoor seated", false, true, HeldThing, 2, 1, 5},
        {"outdoor standing", false, false, HeldThing, 2, 2, 5},
        {"never below zero", true, false, HeldThing, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr other = Make(u"other");
        Flag(other, "building", c.kind == Door);
        Declare<int32>(other, "interactorcount", c.kind == HeldThing && c.start == 0 ? 0 : 5);
        GameObjectPtr interactor = Make(u"interactor");
        Flag(interactor, "building", c.kind == Building);
        Flag(interactor, "door", c.kind == Door);
        Declare<int32>(interactor, "interactorcount", c.start);
        Declare<uint32>(interactor, "parentid", c.kind == HeldThing ? other->GetId() : 0);
        if (c.kind == Door)
            ObjectLinkManager::GetInstance()->Link(interactor, other);
        GameObjectPtr actor = Make(u"actor");
        Flag(actor, "indoor", c.indoor);
        m_host.interactors[actor->GetId()] = interactor;
        if (c.mounted)
            m_host.mounted.insert(actor->GetId());

        AppGameObject::ReleaseInteractor(actor);
        EXPECT_EQ(interactor->GetVariable<int32>(INTERACTORCOUNT), c.interactor);
        EXPECT_EQ(other->GetVariable<int32>(INTERACTORCOUNT), c.other);
    }
    // No interactor, no object: nothing happens.
    GameObjectPtr alone = Make(u"alone");
    AppGameObject::ReleaseInteractor(alone);
    AppGameObject::ReleaseInteractor(GameObjectPtr());
}

// --- queries -------------------------------------------------------------------------------

TEST_F(ServicesTest, OpeningHoursIncludeTheBeginAndExcludeTheEnd)
{
    struct Case
    {
        int32 begin; // -1: no such variable
        int32 end;
        uint32 hour;
        bool open;
    };
    const Case cases[] = {
        {8, 18, 7, false},  {8, 18, 8, true},    {8, 18, 17, true}, {8, 18, 18, false}, {-1, 18, 0, true},
        {-1, 18, 17, true}, {-1, 18, 18, false}, {-1, -1, 3, true}, {20, 4, 22, false}, {20, 4, 2, false},
    };
    const uint32 before = CALENDARLOGIC()->m_Date.m_uHour;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.begin << "-" << c.end << " at " << c.hour);
        GameObjectPtr shop = Make(u"shop");
        if (c.begin >= 0)
            Declare<uint32>(shop, "openingbeginhour", static_cast<uint32>(c.begin));
        if (c.end >= 0)
            Declare<uint32>(shop, "openingendhour", static_cast<uint32>(c.end));
        CALENDARLOGIC()->m_Date.m_uHour = c.hour;
        EXPECT_EQ(AppGameObject::IsOpen(shop), c.open);
    }
    CALENDARLOGIC()->m_Date.m_uHour = before;
    EXPECT_TRUE(AppGameObject::IsOpen(GameObjectPtr()));
}

TEST_F(ServicesTest, FacingCountsTheRightAngleAndTheSamePlaceButNotBehind)
{
    struct Case
    {
        float heading;
        NiPoint3 target;
        bool facing;
    };
    // A heading r looks along (cos r, -sin r).
    const Case cases[] = {
        {0.0f, NiPoint3(5.0f, 0.0f, 0.0f), true},
        {0.0f, NiPoint3(-5.0f, 0.0f, 0.0f), false}, // dot product -1
        {0.0f, NiPoint3(0.0f, 5.0f, 0.0f), true},   // dot product 0
        {kPi / 2.0f, NiPoint3(0.0f, -5.0f, 0.0f), true},
        {kPi / 2.0f, NiPoint3(0.0f, 5.0f, 0.0f), false},
        {1.0f, NiPoint3(0.0f, 0.0f, 0.0f), true}, // the same place
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.heading << " to " << c.target.x << "," << c.target.y);
        GameObjectPtr viewer = Make();
        Declare(viewer, "translation", NiPoint3());
        Declare(viewer, "rotation", NiPoint3(0.0f, 0.0f, c.heading));
        GameObjectPtr target = Make();
        Declare(target, "translation", c.target);
        EXPECT_EQ(AppGameObject::IsFacing(viewer, target), c.facing);
    }
    EXPECT_FALSE(AppGameObject::IsFacing(GameObjectPtr(), Make()));
}

TEST_F(ServicesTest, PlanarDistancesIgnoreHeightAndAnswerMinusOneWithoutObject)
{
    GameObjectPtr a = Make();
    Declare(a, "translation", NiPoint3(1.0f, 1.0f, 50.0f));
    GameObjectPtr b = Make();
    Declare(b, "translation", NiPoint3(4.0f, 5.0f, -9.0f));
    EXPECT_FLOAT_EQ(AppGameObject::GetDistance2D(a, b), 5.0f);
    EXPECT_FLOAT_EQ(AppGameObject::GetDistance2D(a, NiPoint3(1.0f, -1.0f, 7.0f)), 2.0f);
    EXPECT_FLOAT_EQ(AppGameObject::GetDistance2D(a, GameObjectPtr()), -1.0f);
    EXPECT_FLOAT_EQ(AppGameObject::GetDistance2D(GameObjectPtr(), NiPoint3()), -1.0f);
}

TEST_F(ServicesTest, DisplayNamesWithoutTextAreBracketedAndNumberedPerKind)
{
    GameObject::ResetObjectCounters();
    const char* const names[] = {"[zz_unknown_bench] 1", "[zz_unknown_bench] 2"};
    for (const char* expected : names)
    {
        GameObjectPtr bench = Make(u"zz_unknown_bench", u"zz_nofolder");
        Declare(bench, "kind", String("bench"));
        Declare(bench, "objectname", WString());
        AppGameObject::SetDisplayName(bench, true);
        EXPECT_EQ(ToNarrow(bench->GetVariable<WString>(OBJECTNAME)), expected);
    }
    GameObjectPtr plain = Make(u"zz_unknown_bench", u"zz_nofolder");
    Declare(plain, "objectname", WString(u"old"));
    AppGameObject::SetDisplayName(plain, false);
    EXPECT_EQ(ToNarrow(plain->GetVariable<WString>(OBJECTNAME)), "[zz_unknown_bench]");
}

TEST_F(ServicesTest, ClosingAFountainHidesItsWaterAndStopsWhatPlays)
{
    GameObjectPtr fountain = Make(u"fountain");
    Flag(fountain, "open", true);
    Flag(fountain, "play");
    Flag(fountain, "coolingunit");
    Declare(fountain, "timescale", 1.0f);
    Declare(fountain, "indicationobjectvisualisation", WString());
    Declare(fountain, "childidlist", STDvector<uint32>());
    GameObjectPtr water = Make(u"water");
    Declare(water, "kind", String("water"));
    Flag(water, "invisible", false);
    GameObjectPtr spray = Make(u"spray");
    Flag(spray, "play");
    Declare(spray, "timescale", 1.0f);
    GameObjectPtr statue = Make(u"statue");
    Declare(statue, "timescale", 1.0f);
    fountain->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {water->GetId(), spray->GetId(), statue->GetId()};

    AppGameObject::SetOpen(fountain, false);
    EXPECT_FALSE(fountain->GetBoolVariable(OPEN));
    EXPECT_EQ(ToNarrow(fountain->GetVariable<WString>(INDICATIONOBJECTVISUALISATION)), "closed");
    EXPECT_FLOAT_EQ(fountain->GetVariable<float>(TIMESCALE), 0.0f);
    EXPECT_TRUE(water->GetBoolVariable(INVISIBLE));
    EXPECT_FLOAT_EQ(spray->GetVariable<float>(TIMESCALE), 0.0f);
    EXPECT_FLOAT_EQ(statue->GetVariable<float>(TIMESCALE), 1.0f); // it does not play
    const uint32 id = fountain->GetId();
    EXPECT_EQ(CallRecord::Take(),
              (std::vector<std::string>{"SyncAnimController::StopObject " + std::to_string(id),
                                        "ClimateGrid::UpdateInfluence " + std::to_string(id)}));

    AppGameObject::SetOpen(fountain, true);
    EXPECT_FALSE(water->GetBoolVariable(INVISIBLE));
    EXPECT_FLOAT_EQ(spray->GetVariable<float>(TIMESCALE), 1.0f);
    EXPECT_TRUE(fountain->GetVariable<WString>(INDICATIONOBJECTVISUALISATION).empty());

    // Without OPEN nothing is touched.
    GameObjectPtr wall = Make(u"wall");
    Declare(wall, "timescale", 1.0f);
    Flag(wall, "play");
    CallRecord::Take();
    AppGameObject::SetOpen(wall, false);
    EXPECT_FLOAT_EQ(wall->GetVariable<float>(TIMESCALE), 1.0f);
    EXPECT_TRUE(CallRecord::Take().empty());
}

TEST_F(ServicesTest, TheRootHolderFollowsParentsThenOwnersAndEndsOnACycle)
{
    // An item on a chair (PARENTID) that a player owns (OWNERID).
    GameObjectPtr player = Make(u"player");
    GameObjectPtr chair = Make(u"chair");
    Declare<uint32>(chair, "parentid", 0);
    Declare<uint32>(chair, "ownerid", player->GetId());
    GameObjectPtr item = Make(u"cup");
    Declare<uint32>(item, "parentid", chair->GetId());
    Declare<uint32>(item, "ownerid", 0);
    EXPECT_EQ(AppGameObject::GetRootHolderId(item), player->GetId());
    EXPECT_EQ(AppGameObject::GetRootHolderId(player), 0u);
    EXPECT_EQ(AppGameObject::GetRootHolderId(GameObjectPtr()), 0u);

    // A parent id without object falls through to the owner.
    item->GetVariable<uint32>(PARENTID) = 424242;
    item->GetVariable<uint32>(OWNERID) = chair->GetId();
    EXPECT_EQ(AppGameObject::GetRootHolderId(item), player->GetId());

    // Damaged data: the chair and the player hold each other.
    DebugRecords records;
    Declare<uint32>(player, "parentid", chair->GetId());
    EXPECT_EQ(AppGameObject::GetRootHolderId(item), player->GetId());
    EXPECT_TRUE(records.Contains("form a cycle"));
    EXPECT_EQ(AppGameObject::GetRootHolderId(chair), player->GetId());
    // An object that holds itself has no other holder.
    GameObjectPtr loop = Make(u"loop");
    Declare<uint32>(loop, "parentid", 0);
    loop->GetVariable<uint32>(PARENTID) = loop->GetId();
    EXPECT_EQ(AppGameObject::GetRootHolderId(loop), 0u);
}

TEST_F(ServicesTest, TheWayGuideIsTheRiddenActorTheUserOnAGuideWayOrTheActorItself)
{
    GameObjectPtr walker = Make(u"walker");
    GameObjectPtr out;
    AppGameObject::GetWayGuide(&out, walker);
    EXPECT_EQ(out, walker);

    GameObjectPtr user = Make(u"user");
    m_host.userActor = user;
    GameObjectPtr way = Make(u"way");
    Flag(way, "way");
    way->AddVariable<int32, VAR_INT>("waytype", 2);
    GameObjectPtr guide = Make(u"guide");
    Flag(guide, "wayguide");
    Declare<uint32>(guide, "wayid", way->GetId());
    GameObjectManager::GetInstance()->AddIndexKey(WAYGUIDE);
    GameObjectManager::GetInstance()->AddObject(guide);
    AppGameObject::GetWayGuide(&out, walker);
    EXPECT_EQ(out, user);
    way->GetVariable<int32, VAR_INT>(WAYTYPE) = 1;
    AppGameObject::GetWayGuide(&out, walker);
    EXPECT_EQ(out, walker);

    GameObjectPtr horse = Make(u"horse");
    Flag(horse, "actor");
    m_host.interactors[walker->GetId()] = horse;
    m_host.mounted.insert(walker->GetId());
    AppGameObject::GetWayGuide(&out, walker);
    EXPECT_EQ(out, horse);
    AppGameObject::GetWayGuide(&out, GameObjectPtr());
    EXPECT_FALSE(out);
}

TEST_F(ServicesTest, ItemLookupsTakeTheFirstMatchInOrder)
{
    auto item = [&](const char* slot, bool active, bool actorAnim)
    {
        GameObjectPtr object = Make(u"item");
        Declare(object, "parentslotlist", STDvector<String>{slot, "other"});
        Flag(object, "active", active);
        if (actorAnim)
            Declare<uint32>(object, "actoranim", 5);
        return object;
    };
    GameObjectPtr owner = Make(u"owner");
    GameObjectPtr hat = item("hat", false, false);
    GameObjectPtr cane = item("hand", true, true);
    GameObjectPtr cap = item("hat", true, false);
    m_host.equipped = {GameObjectPtr(), hat, cane, cap};
    GameObjectPtr out;
    AppGameObject::GetItemInSlot(&out, owner, "hat");
    EXPECT_EQ(out, hat);
    AppGameObject::GetItemInSlot(&out, owner, "feet");
    EXPECT_FALSE(out);
    // Only active items; one with an actor animation matches any slot.
    AppGameObject::GetActorItem(&out, owner, "hat", false);
    EXPECT_EQ(out, cane);

    GameObjectPtr whistle = item("pocket", true, true);
    GameObjectPtr idle = item("pocket", false, true);
    m_host.equipped = {hat};
    m_host.inventory = {424242, idle->GetId(), whistle->GetId()};
    AppGameObject::GetActorItem(&out, owner, "feet", false);
    EXPECT_FALSE(out);
    AppGameObject::GetActorItem(&out, owner, "feet", true);
    EXPECT_EQ(out, whistle);
}

TEST_F(ServicesTest, TheMountedAvatarIsTheUsersAvatarSeatedOnThatMount)
{
    GameObjectPtr horse = Make(u"horse");
    GameObjectPtr avatar = Make(u"avatar");
    m_host.avatar = avatar;
    m_host.interactors[avatar->GetId()] = horse;
    GameObjectPtr out;
    AppGameObject::GetMountedAvatar(&out, horse);
    EXPECT_FALSE(out);
    m_host.mounted.insert(avatar->GetId());
    AppGameObject::GetMountedAvatar(&out, horse);
    EXPECT_EQ(out, avatar);
    AppGameObject::GetMountedAvatar(&out, Make(u"cart"));
    EXPECT_FALSE(out);
}

TEST_F(ServicesTest, TheAIStateTestNeedsTheStateAndTarget18)
{
    GameObjectPtr passenger = Make();
    Declare<int32>(passenger, "aistatetarget", 18);
    EXPECT_FALSE(AppGameObject::IsAIStateTarget18(passenger));
    Declare<int32>(passenger, "aistate", 3);
    EXPECT_TRUE(AppGameObject::IsAIStateTarget18(passenger));
    passenger->GetVariable<int32>(AISTATETARGET) = 16;
    EXPECT_FALSE(AppGameObject::IsAIStateTarget18(passenger));
    EXPECT_FALSE(AppGameObject::IsAIStateTarget18(GameObjectPtr()));
}

TEST_F(ServicesTest, AnimationParametersAreCopiedAndDeclaredWhereMissing)
{
    const String walk = AnimCodes::GetName(static_cast<AnimCode>(114));
    const String stand = AnimCodes::GetName(static_cast<AnimCode>(110));
    ASSERT_EQ(walk, "walk");
    GameObjectPtr source = Make(u"recorded");
    Declare(source, ("move" + walk).c_str(), NiPoint3(0.0f, 1.5f, 0.0f));
    Declare(source, ("timestand2" + walk).c_str(), 0.25f);
    Declare(source, ("time" + walk + "2stand").c_str(), 0.5f);
    Declare(source, ("timestand2" + stand).c_str(), 9.0f);
    GameObjectPtr target = Make(u"replayed");
    Declare(target, ("time" + walk + "2stand").c_str(), 7.0f);

    AppGameObject::CopyMoveOffsets(source, target);
    AppGameObject::CopyTransitionTimes(source, target);
    EXPECT_EQ(target->GetVariable<NiPoint3>(HashKey("move" + walk)), NiPoint3(0.0f, 1.5f, 0.0f));
    EXPECT_FLOAT_EQ(target->GetVariable<float>(HashKey("timestand2" + walk)), 0.25f);
    EXPECT_FLOAT_EQ(target->GetVariable<float>(HashKey("time" + walk + "2stand")), 0.5f);
    // "stand" itself has no transition from stand.
    EXPECT_FALSE(target->HasVariable<float>(HashKey("timestand2" + stand)));
    AppGameObject::CopyMoveOffsets(GameObjectPtr(), target);
}
} // namespace servicestest
