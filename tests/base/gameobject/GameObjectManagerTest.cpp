/*
 * Checks the table of live objects: how ids are given out, how objects are found by id, folder,
 * name, marker or flag, and what a location change removes. An object enters the id table and the
 * folder index when it is created or added, and the index of a flag if that flag is set at that
 * moment. Removal takes it out of them and calls the host's removal callback, which here writes
 * the id to a list the tests compare. The tests share one manager, so the fixture removes all
 * objects before and after each test, which also restarts the id count.
 */
#include <algorithm>
#include <functional>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

using objecttest::LogCapture;

namespace
{
// The list lives in a function so that the removal callback, which captures nothing, and the tests
// reach the same one. It outlasts a single test, so SetUp clears it.
std::vector<uint32>& Removed()
{
    static std::vector<uint32> ids;
    return ids;
}

class GameObjectManagerTest : public objecttest::ObjectTest
{
protected:
    // Leftover objects go before the recording callback is installed, so their removal is not
    // counted. WAYGUIDE is made an index key before any object is created, because an object
    // enters a flag's index when it is registered. USERSAVE is left without an index here, which
    // lets the tests take the path over every object as well.
    void SetUp() override
    {
        ObjectTest::SetUp();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
        m_manager->AddIndexKey(WAYGUIDE);
        // Kept so that TearDown can hand the shared host double back with the callback it had.
        m_previousRemoval = ObjectHostDouble::Shared().removal;
        ObjectHostDouble::Shared().removal = [](uint32 id) { Removed().push_back(id); };
        Removed().clear();
        // Objects named "guide" carry the way-guide flag; names ending in "+" are saved
        // with the player, names ending in "-" carry the flag cleared.
        ObjectHostDouble::Shared().newObject = [](GameObject* object)
        {
            const WString& name = object->GetName();
            if (name == u"guide")
                object->AddVariable<bool>("wayguide", true);
            if (!name.empty() && (name.back() == u'+' || name.back() == u'-'))
                object->AddVariable<bool>("usersave", name.back() == u'+');
            return true;
        };
    }
    // The objects are removed while the recording callback is still in place; only then does the
    // earlier one return.
    void TearDown() override
    {
        m_manager->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = m_previousRemoval;
        ObjectTest::TearDown();
    }

    // Id 0 lets the manager choose the next id; another value is used as given. The answered
    // handle holds a count of its own, which the reference count checks include.
    GameObjectPtr Create(const WString& name, uint32 id = 0, const WString& folder = u"props")
    {
        GameObjectPtr object;
        m_manager->CreateObject(&object, name, folder, id);
        return object;
    }
    // Looks straight into the index. A map's [] enters a key that is missing, so this is not for
    // use between two comparisons of the index's size.
    bool Listed(const WString& folder, uint32 id) { return m_manager->m_FolderIndex[folder].count(id) != 0; }
    bool Flagged(uint32 id) { return m_manager->m_HashKeyIndex[WAYGUIDE].count(id) != 0; }

    GameObjectManager* m_manager = nullptr;
    decltype(ObjectHostDouble::removal) m_previousRemoval = nullptr;
};

TEST_F(GameObjectManagerTest, IdsAreHandedOutAboveTheHighestSeen)
{
    // The count starts at kFirstId after the reset, and the first object gets the id above it.
    EXPECT_EQ(Create(u"a")->GetId(), 30002u);
    EXPECT_EQ(Create(u"b")->GetId(), 30003u);
    // An explicit id above the count moves it: after 50000 the next free choice is 50001.
    EXPECT_EQ(Create(u"c", 50000)->GetId(), 50000u);
    EXPECT_EQ(Create(u"d")->GetId(), 50001u);
    EXPECT_EQ(Create(u"e", 0xFFFFD8F0u)->GetId(), 0xFFFFD8F0u);
    EXPECT_EQ(Create(u"f", 0xFFFFFFFFu)->GetId(), 0xFFFFFFFFu);
    EXPECT_EQ(Create(u"g", 40000)->GetId(), 40000u);
    EXPECT_EQ(Create(u"h")->GetId(), 50002u) << "reserved and lower explicit ids do not move the count";

    m_manager->RemoveAllObjects(false);
    // Removing every object restarts the count, so the first id comes round again.
    EXPECT_EQ(Create(u"i")->GetId(), 30002u);
}

TEST_F(GameObjectManagerTest, AtTheTopTheSearchWrapsAndSkipsIdsInUse)
{
    // Sets the count to the edge of the reserved ids, so the next search has to start again from
    // the bottom.
    GameObjectManager::s_uHighestId = GameObjectManager::kReservedIds;
    EXPECT_EQ(m_manager->NextId(), 30001u);

    Create(u"taken", 30001);
    Create(u"taken", 30002);
    // The two creations moved the count, so it is set to the edge again. The search then wraps,
    // finds 30001 and 30002 in use and settles on 30003.
    GameObjectManager::s_uHighestId = GameObjectManager::kReservedIds;
    EXPECT_EQ(Create(u"new")->GetId(), 30003u);
}

TEST_F(GameObjectManagerTest, ObjectsAreFoundByIdFolderNameAndFlag)
{
    const GameObjectPtr guide = Create(u"guide", 0, u"ways");
    const GameObjectPtr crate = Create(u"crate");
    const GameObjectPtr crate2 = Create(u"crate");
    Create(u"Crate");
    EXPECT_EQ(crate->GetRefCount(), 3) << "caller, id table and folder index";
    EXPECT_EQ(guide->GetRefCount(), 4) << "and the flag's index";

    GameObjectPtr found;
    EXPECT_TRUE(m_manager->GetObject(crate->GetId(), &found));
    EXPECT_EQ(found, crate);
    EXPECT_FALSE(m_manager->GetObject(99, &found));
    EXPECT_EQ(found, crate) << "a miss leaves the handle as it was";

    EXPECT_TRUE(m_manager->GetObjectByHashKey(WAYGUIDE, &found));
    EXPECT_EQ(found, guide);
    EXPECT_FALSE(m_manager->GetObjectByHashKey(AVATAR, &found));

    EXPECT_TRUE(m_manager->FindObject(&found, u"ways", u"guide"));
    EXPECT_EQ(found, guide);
    EXPECT_FALSE(m_manager->FindObject(&found, u"props", u"guide"));
    // The 7 is no result; it shows that matches are appended to what the list holds. It is left
    // out of the sort below, which is there because the order of the matches is not part of the
    // check.
    STDvector<uint32> ids = {7};
    m_manager->FindObjectIds(ids, u"props", u"crate");
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (STDvector<uint32>{7, crate->GetId(), crate2->GetId()})) << "appended, case-sensitive";
}

TEST_F(GameObjectManagerTest, MarkedObjectsAreFoundByAscendingIdInOneFolderOrInAll)
{
    // The higher id is created first, so a result in order of creation would differ from the
    // ascending one expected below.
    const GameObjectPtr high = Create(u"high", 40000, u"ways");
    const GameObjectPtr low = Create(u"low", 35000, u"props");
    const GameObjectPtr other = Create(u"other", 36000, u"props");
    const GameObjectPtr plain = Create(u"plain", 37000, u"props");
    high->AddVariable<WString>("objectmarker", u"cabin");
    low->AddVariable<WString>("objectmarker", u"cabin");
    other->AddVariable<WString>("objectmarker", u"Cabin");
    struct Row
    {
        const char16_t* folder;
        STDvector<uint32> found;
    };
    // The empty folder name searches all folders. "Cabin" at 36000 and the unmarked 37000 appear
    // in no row, and an unknown folder leaves just the 7.
    const Row rows[] = {{u"", {7, 35000, 40000}}, {u"props", {7, 35000}}, {u"ways", {7, 40000}}, {u"none", {7}}};
    const std::size_t folders = m_manager->m_FolderIndex.size();
    for (const Row& row : rows)
    {
        STDvector<uint32> ids = {7};
        m_manager->FindObjectsByMarker(row.folder, u"cabin", ids);
        EXPECT_EQ(ids, row.found) << "appended, case-sensitive";
    }
    EXPECT_EQ(m_manager->m_FolderIndex.size(), folders) << "an unknown folder is not entered in the index";

    // An empty marker finds the objects marked with the empty text, never the unmarked.
    const GameObjectPtr blank = Create(u"blank", 38000, u"props");
    blank->AddVariable<WString>("objectmarker", u"");
    // Only 38000 carries the empty text. The unmarked 37000 reads as empty too, yet must not be
    // found.
    STDvector<uint32> ids;
    m_manager->FindObjectsByMarker(WString(), WString(), ids);
    EXPECT_EQ(ids, STDvector<uint32>{38000});
}

// Flagged objects come by ascending id whatever order the tables keep, through the flag's
// index or over every object, and one whose flag was cleared after it was indexed is left out.
TEST_F(GameObjectManagerTest, FlaggedObjectsComeByAscendingIdWithTheirFlagStillSet)
{
    // The ids are created out of order on purpose, so that ascending results cannot come from the
    // order of creation.
    for (const uint32 id : {52000u, 31000u, 47000u, 39000u, 60000u})
        Create(u"guide", id, u"ways");
    GameObjectPtr cleared;
    ASSERT_TRUE(m_manager->GetObject(47000, &cleared));
    // Written in place, without registering the object again: the index still lists 47000, and the
    // search has to look at the flag itself to leave it out.
    cleared->GetVariable<bool>(WAYGUIDE) = false;
    for (const uint32 id : {45000u, 33000u})
        Create(u"kept+", id);
    Create(u"dropped-", 34000);

    const auto ids = [&](HashKey key)
    {
        // The list starts with an unflagged object, so the results also show that the search
        // replaces what the list held. Each call registers one more such object, which must not
        // turn up in the search over every object.
        STDvector<GameObjectPtr> found{Create(u"stale")};
        m_manager->GetFlaggedObjects(found, key);
        STDvector<uint32> out;
        for (const GameObjectPtr& object : found)
            out.push_back(object->GetId());
        return out;
    };
    EXPECT_EQ(ids(WAYGUIDE), (STDvector<uint32>{31000, 39000, 52000, 60000})) << "through the index";
    EXPECT_EQ(ids(USERSAVE), (STDvector<uint32>{33000, 45000})) << "over every object";
    EXPECT_TRUE(ids(AVATAR).empty());
}

// The candidates are what the flagged objects come from, the cleared flag kept in; the
// change count stands while they hold and moves with every change that could end them.
TEST_F(GameObjectManagerTest, FlagCandidatesHoldWhileTheChangeCountStands)
{
    for (const uint32 id : {52000u, 31000u, 47000u})
        Create(u"guide", id, u"ways");
    GameObjectPtr cleared;
    ASSERT_TRUE(m_manager->GetObject(47000, &cleared));
    cleared->GetVariable<bool>(WAYGUIDE) = false;
    Create(u"kept+", 45000);
    const auto ids = [&](HashKey key)
    {
        // The list starts with 47000 in it. That id appears once in the results, so the list is
        // replaced and not added to. The pointers hold no reference count, so they can be used
        // only while the objects stay alive.
        STDvector<GameObject*> found{cleared.operator->()};
        m_manager->GetFlagCandidates(found, key);
        STDvector<uint32> out;
        for (const GameObject* object : found)
            out.push_back(object->GetId());
        return out;
    };
    EXPECT_EQ(ids(WAYGUIDE), (STDvector<uint32>{31000, 47000, 52000})) << "through the index";
    // Without an index every object is a candidate, even the guides that have no such flag; the
    // caller has to test the flag.
    EXPECT_EQ(ids(USERSAVE), (STDvector<uint32>{31000, 45000, 47000, 52000})) << "over every object";

    const struct
    {
        const char* what;
        std::function<void()> change;
        bool counts;
    } cases[] = {
        {"a look", [&] { ids(WAYGUIDE); }, false},
        {"a flag changed in place", [&] { cleared->GetVariable<bool>(WAYGUIDE) = true; }, false},
        {"an object created", [&] { Create(u"guide", 48000, u"ways"); }, true},
        {"an object registered again", [&] { m_manager->AddObject(cleared); }, true},
        {"an object removed", [&] { m_manager->RemoveObject(31000); }, true},
        {"a key indexed", [&] { m_manager->AddIndexKey(USERSAVE); }, true},
        {"the player's objects kept", [&] { m_manager->RemoveAllObjects(true); }, true},
        {"every object removed", [&] { m_manager->RemoveAllObjects(false); }, true},
    };
    // The rows run in order on the same manager and build on each other, with the removal of every
    // object last. A flag written in place does not move the count, so a holder of candidates must
    // read the flag anew each time.
    for (const auto& c : cases)
    {
        const uint64 before = GameObjectManager::GetChangeCount();
        c.change();
        // Only a difference is checked, so one change may move the count by more than one.
        EXPECT_EQ(GameObjectManager::GetChangeCount() != before, c.counts) << c.what;
    }
}

TEST_F(GameObjectManagerTest, AFlagSetAfterRegistrationCountsOnlyOnceRegisteredAgain)
{
    const GameObjectPtr later = Create(u"later");
    later->AddVariable<bool>("wayguide", true);
    // The null handle asks only whether there is such an object.
    EXPECT_FALSE(m_manager->GetObjectByHashKey(WAYGUIDE, nullptr));
    EXPECT_TRUE(m_manager->AddObject(later));
    EXPECT_TRUE(m_manager->GetObjectByHashKey(WAYGUIDE, nullptr));
    EXPECT_EQ(m_manager->m_Objects.size(), 1u);

    // The opposite case: the flag is cleared in place, and registering again takes the object out
    // of the index.
    later->GetVariable<bool>(WAYGUIDE) = false;
    EXPECT_TRUE(m_manager->AddObject(later));
    EXPECT_FALSE(Flagged(later->GetId())) << "registering again drops a cleared flag";
    EXPECT_FALSE(m_manager->AddObject(GameObjectPtr()));
    // Registering the same object again is no removal, so the callback was not called.
    EXPECT_TRUE(Removed().empty());
}

TEST_F(GameObjectManagerTest, RemovingAnObjectCallsBackAndReleasesItsEntries)
{
    const GameObjectPtr guide = Create(u"guide");
    const uint32 id = guide->GetId();
    // The callback is called even for an id that no object has, while the table stays as it was.
    m_manager->RemoveObject(12345);
    EXPECT_EQ(Removed(), std::vector<uint32>{12345});
    EXPECT_EQ(m_manager->m_Objects.size(), 1u);

    m_manager->RemoveObject(id);
    EXPECT_EQ(Removed().back(), id);
    EXPECT_FALSE(m_manager->GetObject(id, nullptr));
    EXPECT_FALSE(Listed(u"props", id));
    EXPECT_FALSE(Flagged(id));
    EXPECT_EQ(guide->GetRefCount(), 1) << "the caller's handle keeps it alive";
}

TEST_F(GameObjectManagerTest, ALocationChangeKeepsOnlyThePlayersSavedObjects)
{
    // Only 30005 is to stay. 30006 has the flag but cleared, 30007 has none, and 12 goes in spite
    // of its set flag, so the flag alone does not keep an object.
    const GameObjectPtr kept = Create(u"kept+", 30005);
    Create(u"cleared-", 30006);
    Create(u"plain", 30007);
    Create(u"low+", 12);
    // Set by hand so that the fall to 0 below can be seen.
    GameObjectManager::s_uMaxLevelId = 30007;
    const uint32 highest = GameObjectManager::s_uHighestId;

    m_manager->RemoveAllObjects(true);
    // Sorted because the order in which the objects are removed is not part of the check.
    std::sort(Removed().begin(), Removed().end());
    EXPECT_EQ(Removed(), (std::vector<uint32>{12, 30006, 30007}));
    EXPECT_EQ(m_manager->m_Objects.size(), 1u);
    EXPECT_TRUE(m_manager->GetObject(30005, nullptr));
    EXPECT_TRUE(Listed(u"props", 30005));
    EXPECT_FALSE(Listed(u"props", 12));
    EXPECT_EQ(GameObjectManager::s_uMaxLevelId, 0u);
    // With objects still alive the count goes on from where it was; it restarts only when all are
    // removed, as checked below.
    EXPECT_EQ(GameObjectManager::s_uHighestId, highest);

    Removed().clear();
    m_manager->RemoveAllObjects(false);
    EXPECT_EQ(Removed(), std::vector<uint32>{30005});
    EXPECT_TRUE(m_manager->m_Objects.empty());
    EXPECT_TRUE(m_manager->m_FolderIndex.empty());
    EXPECT_EQ(GameObjectManager::s_uHighestId, GameObjectManager::kFirstId);
    EXPECT_EQ(kept->GetRefCount(), 1);
    EXPECT_EQ(m_manager->m_IndexKeys.count(WAYGUIDE), 1u) << "index keys stay";
}

// The objects that go leave the link and item lists of those that stay: the next location's
// object of a reused id is nobody's child or item.
TEST_F(GameObjectManagerTest, ALocationChangeUnlinksWhatItRemovesFromTheObjectsThatStay)
{
    using IdList = STDvector<uint32>;
    const GameObjectPtr parent = Create(u"parent+", 30005);
    const GameObjectPtr child = Create(u"child+", 30006);
    Create(u"plain", 30007);
    Create(u"scenery", 7);
    const char* const lists[] = {"childidlist", "limbidlist", "layeridlist", "inventorylist"};
    // Each list names two objects that go, 7 and 30007, and one that stays, twice. What is left is
    // 30006 and 30006: the order and the duplicate are kept.
    for (const char* list : lists)
        parent->AddVariable<IdList>(list, IdList{7, 30006, 30007, 30006});
    child->AddVariable<IdList>("inventorylist", IdList{});

    m_manager->RemoveAllObjects(true);
    for (const char* list : lists)
        EXPECT_EQ(parent->GetVariable<IdList>(list), (IdList{30006, 30006})) << list;
    EXPECT_TRUE(child->GetVariable<IdList>(INVENTORYLIST).empty());

    // With nothing removed the lists stay as they are.
    m_manager->RemoveAllObjects(true);
    EXPECT_EQ(parent->GetVariable<IdList>(CHILDIDLIST), (IdList{30006, 30006}));
}

TEST_F(GameObjectManagerTest, AReusedIdTakesTheEarlierObjectOutOfEveryIndex)
{
    const GameObjectPtr first = Create(u"guide", 40000, u"ways");
    // Creating with an id in use removes the earlier object first, with one callback, so the
    // flag's index and the old folder no longer list 40000.
    const GameObjectPtr second = Create(u"crate", 40000, u"props");
    EXPECT_EQ(Removed(), std::vector<uint32>{40000});
    GameObjectPtr found;
    ASSERT_TRUE(m_manager->GetObject(40000, &found));
    EXPECT_EQ(found, second);
    EXPECT_FALSE(Listed(u"ways", 40000));
    EXPECT_FALSE(Flagged(40000));
    EXPECT_FALSE(m_manager->FindObject(&found, u"ways", u"guide"));
    EXPECT_EQ(first->GetRefCount(), 1) << "only the test holds the earlier object";

    // The same through AddObject with another object of that id.
    found = nullptr;
    // Made outside the manager, so it needs its id before AddObject registers it. The handle found
    // was emptied above because it held second, whose count must fall to 1 at the end.
    GameObjectPtr third(GameObject::New(u"guide", u"ways", false));
    third->SetId(40000);
    EXPECT_TRUE(m_manager->AddObject(third));
    EXPECT_FALSE(Listed(u"props", 40000));
    EXPECT_TRUE(Listed(u"ways", 40000));
    EXPECT_TRUE(Flagged(40000));
    EXPECT_EQ(second->GetRefCount(), 1);
}

// The least that can stand in as the application; the test sets the network mode on it.
class ClientApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

TEST_F(GameObjectManagerTest, AClientMakingItsOwnIdIsReportedNotRefused)
{
    LogCapture log;
    ClientApplication client;
    client.m_uNetworkMode = BaseApplication::kClient;
    BaseApplication* previous = GetBaseApplication();
    SetBaseApplication(&client);
    const GameObjectPtr object = Create(u"kiosk", 0, u"shops");
    // Put back before the checks: a failed ASSERT leaves the test at once, and the global pointer
    // would then still lead to the local client.
    SetBaseApplication(previous);

    EXPECT_EQ(object->GetId(), 30002u);
    ASSERT_EQ(LogCapture::Console().size(), 1u);
    const std::string record = LogCapture::Narrow(LogCapture::Console()[0]);
    EXPECT_NE(
        record.find("clients are not permitted to generate their own gameobject with own id (kiosk/shops)"),
        std::string::npos);
    EXPECT_NE(record.find("LINE: 108"), std::string::npos);
}
} // namespace
