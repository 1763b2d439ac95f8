/*
 * Links registered objects by id and checks the lists this leaves on them, the lookups and walks
 * over those lists, and the search for closed loops. A link is an id in the linkedobjects variable
 * of an object, so it can be one-way, or name an object that is no longer registered. Make and
 * Flagged register the objects, Chain and AddLink join them, and Links reads a list back. The
 * manager is shared by the tests, so it is emptied around each one, and again between the cases of
 * a loop table.
 */
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace objectlinkmanagertest
{
namespace
{
using Ids = STDvector<uint32>;

class ObjectLinkManagerTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        m_manager->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    // A registered object; flagged objects carry FENCE (true or false as given).
    GameObjectPtr Make(uint32 id, const WString& name = u"segment")
    {
        GameObjectPtr object(GameObject::New(name, u"build", false));
        object->SetId(id);
        m_manager->AddObject(object);
        return object;
    }
    GameObjectPtr Flagged(uint32 id, bool value = true)
    {
        GameObjectPtr object = Make(id);
        object->AddVariable<bool>("fence", value);
        return object;
    }
    static Ids Links(const GameObjectPtr& object)
    {
        // The table is searched directly so that an object that was never linked, and may have no
        // such variable, reads as an empty list.
        const auto& table = object->GetTable<VAR_ULONG_VECTOR>();
        const auto found = table.find(LINKEDOBJECTS);
        return found == table.end() ? Ids() : found->second.m_Value;
    }
    // Links every pair given, both ways.
    void Chain(std::initializer_list<std::pair<uint32, uint32>> pairs)
    {
        // Pairs are linked in the order given, and expected lists and index lookups depend on it:
        // {1, 3}, {1, 4} gives object 1 the list 3, 4.
        for (const auto& [a, b] : pairs)
            m_links->LinkIds(a, b);
    }

    GameObjectManager* m_manager = nullptr;
    ObjectLinkManager* m_links = ObjectLinkManager::GetInstance();
};

TEST_F(ObjectLinkManagerTest, LinkingAddsEachIdOnceAndSkipsWhatIsNotThere)
{
    GameObjectPtr a = Make(1);
    GameObjectPtr b = Make(2);
    m_links->Link(a, b);
    m_links->Link(a, b);
    // The same pair with its sides swapped is still a duplicate, so both lists keep their single
    // entry.
    m_links->LinkIds(2, 1);
    EXPECT_EQ(Links(a), Ids({2}));
    EXPECT_EQ(Links(b), Ids({1}));

    // An unregistered side is skipped, the registered one still lists it; 0 links nothing.
    m_links->LinkIds(1, 99);
    m_links->LinkIds(0, 2);
    EXPECT_EQ(Links(a), Ids({2, 99}));
    EXPECT_EQ(Links(b), Ids({1}));

    // One direction only.
    GameObjectPtr c = Make(3);
    // The first argument is the id that gets listed, the second the object whose list grows: 3 now
    // lists 1, but 1 does not list 3. With owner 98 unregistered, the next call has no list to
    // write to.
    m_links->AddLink(1, 3);
    m_links->AddLink(1, 98);
    EXPECT_EQ(Links(c), Ids({1}));
    EXPECT_EQ(Links(a), Ids({2, 99}));

    EXPECT_EQ(m_links->CountLinks(a), 2u);
    EXPECT_EQ(m_links->CountLinks(uint32(98)), 0u);
    // Position 1 in the list 2, 99 gives 99 although no such object is registered: the plain
    // lookup returns the stored id. Position 2 is past the end and gives 0, as does any position
    // in an empty list.
    EXPECT_EQ(m_links->GetLinkedId(uint32(1), 1), 99u);
    EXPECT_EQ(m_links->GetLinkedId(a, 2), 0u);
    EXPECT_EQ(m_links->GetLinkedId(Make(4), 0), 0u);
}

TEST_F(ObjectLinkManagerTest, TransferMovesEveryLinkAndRepointsTheOthers)
{
    GameObjectPtr from = Make(1);
    GameObjectPtr to = Make(2);
    GameObjectPtr c = Make(3);
    GameObjectPtr d = Make(4);
    GameObjectPtr e = Make(5);
    Chain({{1, 3}, {1, 4}, {2, 5}});

    // Object 2 keeps its own 5 in front and gets 3 and 4 appended. Objects 3 and 4, which listed
    // 1, now list 2 in its place, so the links stay two-way.
    m_links->TransferLinks(uint32(1), uint32(2));
    EXPECT_EQ(Links(to), Ids({5, 3, 4}));
    EXPECT_EQ(Links(c), Ids({2}));
    EXPECT_EQ(Links(d), Ids({2}));
    EXPECT_TRUE(Links(from).empty());

    // Onto itself it would only lose the links.
    m_links->TransferLinks(to, to);
    EXPECT_EQ(Links(to), Ids({5, 3, 4}));
    EXPECT_EQ(Links(c), Ids({2}));
}

TEST_F(ObjectLinkManagerTest, FlaggedLookupsSkipGoneObjectsAndCountTrueFlagsOnly)
{
    GameObjectPtr owner = Make(1);
    Flagged(2);
    Flagged(3);
    Flagged(4, false);
    Flagged(5);
    Make(6);
    Chain({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
    // Removing the object after linking leaves id 2 at the head of the owner's list, the place a
    // lookup meets first.
    m_manager->RemoveObject(2);

    // The index counts matches, not list positions. Of 2, 3, 4, 5, 6 the first is gone, 4 has a
    // false flag and 6 has none, so match 0 is 3, match 1 is 5 and match 2 does not exist.
    EXPECT_EQ(m_links->FindLinkedObject(owner, FENCE, 0), 3u);
    EXPECT_EQ(m_links->FindLinkedObject(owner, FENCE, 1), 5u);
    EXPECT_EQ(m_links->FindLinkedObject(owner, FENCE, 2), 0u);
    EXPECT_EQ(m_links->FindLinkedObject(uint32(1), FENCE), 3u);
    EXPECT_EQ(m_links->CountLinkedObjects(owner, FENCE), 2u);

    // The leftover 77 shows that the vector is emptied first. Unlike the lookups above, collecting
    // asks only whether the variable exists: 4 is taken with its false flag, while 6, without one,
    // is left out.
    Ids collected{77};
    m_links->CollectLinkedWithFlag(owner, FENCE, collected);
    EXPECT_EQ(collected, Ids({3, 4, 5}));
}

TEST_F(ObjectLinkManagerTest, UnlinkingClearsBothSides)
{
    GameObjectPtr a = Make(1);
    GameObjectPtr b = Make(2);
    GameObjectPtr c = Flagged(3);
    GameObjectPtr d = Flagged(4);
    // a lists b (not flagged), c (flagged, but c does not list a) and d.
    Chain({{1, 2}});
    m_links->AddLink(3, 1);
    Chain({{1, 4}});
    // This link does not touch a, so it has to survive when a is cut loose below.
    m_links->Link(c, b);

    // The list of a is 2, 3, 4. The call passes over 2, which has no flag, and 3, which does not
    // list a in return, and cuts the link to 4 on both sides.
    m_links->UnlinkFirstFlagged(a, FENCE);
    EXPECT_EQ(Links(a), Ids({2, 3}));
    EXPECT_TRUE(Links(d).empty());

    m_links->UnlinkAll(uint32(1));
    EXPECT_TRUE(Links(a).empty());
    EXPECT_EQ(Links(b), Ids({3}));
    EXPECT_EQ(Links(c), Ids({2}));
}

TEST_F(ObjectLinkManagerTest, CollectingWalksEveryLinkOnce)
{
    for (uint32 id : {1, 2, 3, 4})
        Make(id, id == 4 ? u"rail" : u"fence");
    // Object 2 also lists 9, which has no object behind it: a plain walk collects such an id but
    // cannot go further from there.
    Chain({{1, 2}, {2, 3}, {3, 4}, {2, 9}});

    std::unordered_set<uint32> all;
    m_links->CollectLinked(1, all);
    // The start is reached again through its neighbour; 9 is not registered and ends there.
    EXPECT_EQ(all, std::unordered_set<uint32>({1, 2, 3, 4, 9}));

    // A one-way link leads away but not back: the start stays out.
    Make(5);
    // Object 5 lists 1, but 1 does not list 5. Walking from 5 reaches the whole group without
    // coming back to 5.
    m_links->AddLink(1, 5);
    std::unordered_set<uint32> oneWay;
    m_links->CollectLinked(5, oneWay);
    EXPECT_EQ(oneWay, std::unordered_set<uint32>({1, 2, 3, 4, 9}));

    std::set<uint32> fences;
    m_links->CollectLinkedByName(2, fences, u"fen");
    EXPECT_EQ(fences, std::set<uint32>({1, 2, 3}));
    std::set<uint32> none;
    // Object 4 is the rail. Nothing is collected although its neighbour 3 is a fence, so the name
    // of the start has to match too. From 2 the walk leaves out 4 for the same reason.
    m_links->CollectLinkedByName(4, none, u"fen");
    EXPECT_TRUE(none.empty());
}

TEST_F(ObjectLinkManagerTest, LoopsNeedThreeFlaggedObjectsClosingThroughTheStart)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::pair<uint32, uint32>> links;
        std::initializer_list<uint32> unflagged;
        uint32 start;
        bool expected;
    };
    // Chain links both ways, so 1 and 2 alone already lead from 1 to 2 and back; the "two-loop"
    // case demands that this does not count. In the triangle the way 1, 2, 3, 1 passes three
    // different objects and does.
    const Case cases[] = {
        {"triangle", {{1, 2}, {2, 3}, {3, 1}}, {}, 1, true},
        {"triangle, other corner", {{1, 2}, {2, 3}, {3, 1}}, {}, 3, true},
        {"chain", {{1, 2}, {2, 3}}, {}, 1, false},
        {"chain, middle", {{1, 2}, {2, 3}}, {}, 2, false},
        {"two-loop", {{1, 2}}, {}, 1, false},
        {"unflagged corner", {{1, 2}, {2, 3}, {3, 1}}, {3}, 1, false},
        // 2, 3, 4 close a loop that does not pass through 1: the walk must still end.
        {"side cycle", {{1, 2}, {2, 3}, {3, 4}, {4, 2}}, {}, 1, false},
        {"side cycle, member", {{1, 2}, {2, 3}, {3, 4}, {4, 2}}, {}, 3, true},
        // An unflagged start is never entered again, which kept the walk going round.
        {"side cycle, start unflagged", {{1, 2}, {2, 3}, {3, 4}, {4, 2}}, {1}, 1, false},
        // The loop through the start is found behind a side cycle explored first.
        {"side cycle, then loop", {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {2, 5}, {5, 1}}, {}, 1, true},
        {"square", {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {}, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_manager->RemoveAllObjects(false);
        // All five objects exist in every case, linked or not. An unflagged one carries the
        // variable with the value false, so the search has to read the value and not just find the
        // variable.
        for (uint32 id = 1; id <= 5; ++id)
            Flagged(id, std::find(c.unflagged.begin(), c.unflagged.end(), id) == c.unflagged.end());
        Chain(c.links);
        GameObjectPtr start;
        m_manager->GetObject(c.start, &start);
        EXPECT_EQ(m_links->IsInLoop(start, FENCE), c.expected);
    }
}

TEST_F(ObjectLinkManagerTest, OneWayLinksCloseLoopsAlongTheirDirection)
{
    struct Case
    {
        const char* name;
        // owner, linked: the owner lists the linked object.
        std::initializer_list<std::pair<uint32, uint32>> links;
        bool expected;
    };
    // In the second case 3 lists nobody, so both ways out of 1 end there. The third runs 1, 3, 2,
    // 1 along the links and closes.
    const Case cases[] = {
        // 1 -> 2 is a dead end (2 only leads back), 1 -> 3 -> 2 -> 1 closes; 2 was seen first.
        {"loop behind a visited dead end", {{1, 2}, {1, 3}, {2, 1}, {3, 2}}, true},
        {"against the direction", {{1, 2}, {2, 3}, {1, 3}}, false},
        {"round the other way", {{1, 3}, {3, 2}, {2, 1}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_manager->RemoveAllObjects(false);
        GameObjectPtr start = Flagged(1);
        Flagged(2);
        Flagged(3);
        // The table names the owner first, whereas AddLink wants the listed id first, hence the
        // swap.
        for (const auto& [owner, linked] : c.links)
            m_links->AddLink(linked, owner);
        EXPECT_EQ(m_links->IsInLoop(start, FENCE), c.expected);
    }
}

TEST_F(ObjectLinkManagerTest, LongChainsEndWithTheirAnswer)
{
    // A ring of many segments closes; cut once, it does not.
    constexpr uint32 kRing = 5000;
    for (uint32 id = 1; id <= kRing; ++id)
        Flagged(id);
    // The remainder closes the ring: 4999 is linked to 5000, and 5000 % 5000 + 1 links 5000 back
    // to 1.
    for (uint32 id = 1; id <= kRing; ++id)
        m_links->LinkIds(id, id % kRing + 1);
    GameObjectPtr start;
    m_manager->GetObject(1, &start);
    EXPECT_TRUE(m_links->IsInLoop(start, FENCE));
    m_links->UnlinkAll(kRing / 2);
    EXPECT_FALSE(m_links->IsInLoop(start, FENCE));

    // A segment hanging off a long ladder: countless chains close inside the ladder, none
    // through the segment, and the answer still comes at once.
    m_manager->RemoveAllObjects(false);
    constexpr uint32 kRungs = 1000;
    GameObjectPtr tail = Flagged(1);
    for (uint32 rung = 0; rung < kRungs; ++rung)
    {
        // Each rung takes two ids: rung 0 is 2 and 3, rung 1 is 4 and 5. The links 2 to 4 and 3 to
        // 5 form the sides, so neighbouring rungs make a square.
        const uint32 left = 2 + 2 * rung;
        Flagged(left);
        Flagged(left + 1);
        m_links->LinkIds(left, left + 1);
        if (rung > 0)
        {
            m_links->LinkIds(left - 2, left);
            m_links->LinkIds(left - 1, left + 1);
        }
    }
    m_links->LinkIds(1, 2);
    EXPECT_FALSE(m_links->IsInLoop(tail, FENCE));
    GameObjectPtr corner;
    m_manager->GetObject(2, &corner);
    // Object 2 is a corner of the ladder, where 2, 3, 5, 4, 2 closes. Object 1 hangs on 2 by a
    // single link and has no second way back.
    EXPECT_TRUE(m_links->IsInLoop(corner, FENCE));
}

TEST_F(ObjectLinkManagerTest, TouchingEndsCompareXAndYWithinOne)
{
    struct Case
    {
        NiPoint3 aFront, aBack, bFront, bBack;
        int32 expected;
    };
    // Ends far from everything else.
    const NiPoint3 farA(100.0f, 100.0f, 0.0f);
    const NiPoint3 farB(-100.0f, -100.0f, 0.0f);
    // The result names the pair of ends that meet, a's end first: 1 is front to back, 2 front to
    // front, 3 back to front, 4 back to back, and 0 is none. The limit is exclusive, since a
    // distance of exactly 1.0 in x gives 0, and z is ignored: the first case matches across a
    // height of 50.
    const Case cases[] = {
        {{0, 0, 0}, farA, {0.9f, 0.2f, 50}, farB, 2},
        {{0, 0, 0}, farA, {1.0f, 0.0f, 0}, farB, 0},
        {{0, 0, 0}, farA, farB, {0, -0.5f, 0}, 1},
        {farA, {5, 5, 0}, {5.5f, 5, 0}, farB, 3},
        {farA, {5, 5, 0}, farB, {5, 4.1f, 0}, 4},
        // Front to front wins over the others.
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2},
    };
    GameObjectPtr a = Make(1);
    GameObjectPtr b = Make(2);
    for (const GameObjectPtr& object : {a, b})
    {
        object->AddVariable<NiPoint3>("fronttranslation", NiPoint3());
        object->AddVariable<NiPoint3>("backtranslation", NiPoint3());
    }
    for (const Case& c : cases)
    {
        a->GetVariable<NiPoint3>(FRONTTRANSLATION) = c.aFront;
        a->GetVariable<NiPoint3>(BACKTRANSLATION) = c.aBack;
        b->GetVariable<NiPoint3>(FRONTTRANSLATION) = c.bFront;
        b->GetVariable<NiPoint3>(BACKTRANSLATION) = c.bBack;
        EXPECT_EQ(m_links->GetTouchingEnds(a, b), c.expected);
    }
    EXPECT_EQ(m_links->GetTouchingEnds(a, GameObjectPtr()), 0);
}
} // namespace
} // namespace objectlinkmanagertest
