/*
 * Attaches child objects to parents and checks both sides of the link: the parentid of the child
 * and the id lists of the parent. The variables a child carries decide its list: sourcenodename
 * makes it a limb, parentnodename a node child and texturelayer a layer, and a child may be more
 * than one of these. Attach and detach observers record the reported pairs, and a replaceable
 * function of the host double supplies node positions. Later tests cover slots, names and whether
 * an item definition fits an object. Manager, host double and recorded calls are shared, so the
 * fixture resets them around each test.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "engine/main/NiPlacement.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace objectsubordinatortest
{
using objecttest::LogCapture;

namespace
{
using Ids = STDvector<uint32>;
using Texts = STDvector<String>;
using Call = std::pair<uint32, uint32>;
// A quarter turn in radians.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;

// The observers capture nothing and write to these function-level lists. They outlive a test, so
// SetUp has to clear them or old calls would show up in the next comparison.
std::vector<Call>& Attached()
{
    static std::vector<Call> calls;
    return calls;
}
std::vector<Call>& Detached()
{
    static std::vector<Call> calls;
    return calls;
}
// Holds copies of what the host double was asked for, so a test can check which model, folder and
// node were looked up.
struct NodeQuery
{
    WString model;
    WString folder;
    String node;
};
std::vector<NodeQuery>& NodeQueries()
{
    static std::vector<NodeQuery> queries;
    return queries;
}

class ObjectSubordinatorTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
        // The double is shared with other tests, so its function is kept here and put back in
        // TearDown after a test has replaced it.
        m_nodes = ObjectHostDouble::Shared().nodeTransform;
        Attached().clear();
        Detached().clear();
        NodeQueries().clear();
        m_links = ObjectSubordinator::GetInstance();
        using Observer = FunctionCallback2Param<bool, uint32, uint32>;
        m_links->AddAttachObserver(NewCallback<Observer>(
            [](uint32 parent, uint32 child)
            {
                Attached().emplace_back(parent, child);
                return true;
            }));
        m_links->AddDetachObserver(NewCallback<Observer>(
            [](uint32 parent, uint32 child)
            {
                Detached().emplace_back(parent, child);
                return true;
            }));
    }
    void TearDown() override
    {
        // A fresh subordinator for every test: its observers go with it.
        m_links->Destroy();
        ObjectHostDouble::Shared().nodeTransform = m_nodes;
        m_manager->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    GameObjectPtr Make(uint32 id, const WString& name = u"body", const WString& folder = u"props")
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(id);
        // A parent id of 0 stands for "no parent"; Attach refuses a child whose value is anything
        // else.
        object->AddVariable<uint32>("parentid", 0);
        m_manager->AddObject(object);
        return object;
    }
    // A parent with the three lists.
    GameObjectPtr Parent(uint32 id, const WString& name = u"body")
    {
        GameObjectPtr object = Make(id, name);
        // Attach does not create a missing list but refuses the link, so a usable parent needs
        // these from the start.
        for (const char* list : {"limbidlist", "childidlist", "layeridlist"})
            object->AddVariable<Ids>(list, Ids());
        return object;
    }
    GameObjectPtr Limb(uint32 id, const WString& name = u"arm")
    {
        GameObjectPtr object = Make(id, name);
        object->AddVariable<String>("sourcenodename", "shoulder");
        return object;
    }
    // Returns a reference, so tests can also write a list directly and build states that Attach
    // would not produce. Such a write reaches neither the child's parentid nor the observers.
    static Ids& List(const GameObjectPtr& object, HashKey key) { return object->GetVariable<Ids>(key); }
    static uint32 ParentOf(const GameObjectPtr& object) { return object->GetVariable<uint32>(PARENTID); }

    GameObjectManager* m_manager = nullptr;
    ObjectSubordinator* m_links = nullptr;

private:
    decltype(ObjectHostDouble::nodeTransform) m_nodes = nullptr;
};

TEST_F(ObjectSubordinatorTest, AttachAndDetachALimb)
{
    GameObjectPtr body = Parent(1);
    GameObjectPtr arm = Limb(2);

    ASSERT_TRUE(m_links->Attach(1, 2));
    EXPECT_EQ(ParentOf(arm), 1u);
    EXPECT_EQ(List(body, LIMBIDLIST), Ids({2}));
    // The change marks belong to the result: both the child's parent id and the parent's list must
    // be flagged as changed. Reading a mark also clears it.
    EXPECT_TRUE(arm->TestAndClearVariableChanged<uint32>(PARENTID));
    EXPECT_TRUE(body->TestAndClearVariableChanged<Ids>(LIMBIDLIST));
    EXPECT_EQ(Attached(), std::vector<Call>({{1, 2}}));
    EXPECT_TRUE(m_links->IsAttached(1, 2));
    EXPECT_EQ(m_links->GetParentId(2), 1u);

    // The second attach finds the parent already set.
    EXPECT_FALSE(m_links->Attach(1, 2));
    EXPECT_EQ(List(body, LIMBIDLIST), Ids({2}));

    EXPECT_TRUE(m_links->Detach(2));
    EXPECT_EQ(ParentOf(arm), 0u);
    EXPECT_TRUE(List(body, LIMBIDLIST).empty());
    EXPECT_EQ(Detached(), std::vector<Call>({{1, 2}}));
    EXPECT_FALSE(m_links->IsAttached(1, 2));
    // With the parent id back at 0 there is nothing to undo: the call fails, and the observers are
    // not told a second time.
    EXPECT_FALSE(m_links->Detach(2));
    EXPECT_EQ(Detached().size(), 1u);

    // A child without a parent variable gets one, so that the link can be undone.
    GameObjectPtr leg(GameObject::New(u"leg", u"props", false));
    // Built without Make, because Make would add the parentid variable whose absence is the point
    // here.
    leg->SetId(3);
    leg->AddVariable<String>("sourcenodename", "hip");
    m_manager->AddObject(leg);
    ASSERT_TRUE(m_links->Attach(1, 3));
    EXPECT_EQ(m_links->GetParentId(3), 1u);
    EXPECT_TRUE(m_links->Detach(3));
    EXPECT_TRUE(List(body, LIMBIDLIST).empty());
}

TEST_F(ObjectSubordinatorTest, RefusedAttachChangesNothing)
{
    GameObjectPtr body = Parent(1);
    GameObjectPtr bare = Make(2, u"bare"); // no lists at all
    GameObjectPtr arm = Limb(3);
    GameObjectPtr held = Limb(4, u"held");
    // No object 9 is registered; a parent id other than 0 is enough for the refusal, whether or
    // not that parent exists.
    held->GetVariable<uint32>(PARENTID) = 9;
    // A limb that is also a texture layer, and a layer of its name already on the body.
    GameObjectPtr skin = Limb(5, u"skin");
    skin->AddVariable<String>("texturelayer", "1");
    GameObjectPtr oldSkin = Make(6, u"skin");
    oldSkin->AddVariable<String>("texturelayer", "1");
    List(body, LAYERIDLIST) = Ids({6});
    GameObjectPtr hand = Parent(7, u"hand");
    GameObjectPtr trunk = Make(11, u"trunk"); // limbs but no layers
    trunk->AddVariable<Ids>("limbidlist", Ids());
    // Limb 8 is listed while its own parent id stays 0, so only a look into the list can reveal
    // the duplicate.
    List(body, LIMBIDLIST) = Ids({8});
    GameObjectPtr listed = Limb(8, u"listed");

    struct Case
    {
        const char* name;
        uint32 parent;
        uint32 child;
    };
    // Children 5 in the table are both limb and layer. On the body the limb list would take 5, but
    // layer 6 has the same name; on the trunk the limb list exists and the layer list does not.
    // Both lists therefore have to be checked before either is written.
    const Case cases[] = {
        {"no parent id", 0, 3},         {"unknown parent", 99, 3},       {"unknown child", 1, 99},
        {"child has a parent", 1, 4},   {"parent lacks the list", 2, 3}, {"already listed", 1, 8},
        {"same layer on parent", 1, 5}, {"layer list missing", 11, 5},   {"onto itself", 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_links->Attach(c.parent, c.child));
        // The whole state is compared after each case, since a refusal must leave both sides as
        // they were and not merely return false.
        EXPECT_EQ(List(body, LIMBIDLIST), Ids({8}));
        EXPECT_EQ(List(body, LAYERIDLIST), Ids({6}));
        EXPECT_TRUE(List(trunk, LIMBIDLIST).empty());
        EXPECT_EQ(ParentOf(arm), 0u);
        EXPECT_EQ(ParentOf(skin), 0u);
        EXPECT_EQ(ParentOf(held), 9u);
    }
    // The refused layer left no half-made limb link behind.
    EXPECT_FALSE(body->TestAndClearVariableChanged<Ids>(LIMBIDLIST));
    // The set-up never attached skin, so a mark here would come from a refused Attach that wrote
    // the parent id and took it back.
    EXPECT_FALSE(skin->TestAndClearVariableChanged<uint32>(PARENTID));

    EXPECT_TRUE(Attached().empty());

    // With body on hand, hanging hand on body would close a circle.
    body->AddVariable<String>("sourcenodename", "wrist");
    // Body already lists limb 8 and keeps it; attaching body to hand changes only body's parent id
    // and hand's limb list. The reverse attach is then refused because hand is already above body.
    ASSERT_TRUE(m_links->Attach(7, 1));
    EXPECT_FALSE(m_links->Attach(1, 7));
    EXPECT_EQ(List(body, LIMBIDLIST), Ids({8}));
    EXPECT_EQ(ParentOf(hand), 0u);
    EXPECT_EQ(Attached(), std::vector<Call>({{7, 1}}));
}

TEST_F(ObjectSubordinatorTest, UnmarkedChildIsReportedButNotLinked)
{
    GameObjectPtr body = Parent(1);
    body->AddVariable<String>("morphstate", "closed");
    GameObjectPtr lid = Make(2, u"lid");
    lid->AddVariable<String>("parentmorphstate", "open");

    // The lid has none of the variables that choose a list, so no link is stored, yet Attach
    // succeeds and the observers hear of it. Its parentmorphstate still takes effect: the body's
    // morphstate goes from "closed" to "open".
    EXPECT_TRUE(m_links->Attach(1, 2));
    EXPECT_EQ(Attached(), std::vector<Call>({{1, 2}}));
    EXPECT_EQ(ParentOf(lid), 0u);
    for (HashKey list : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
        EXPECT_TRUE(List(body, list).empty());
    EXPECT_EQ(body->GetVariable<String>(MORPHSTATE), "open");
}

TEST_F(ObjectSubordinatorTest, NodeChildrenHangAtTheirParentsNodes)
{
    ObjectHostDouble::Shared().nodeTransform = [](const WString& model, const WString& folder, NiPlacement& transform, const String& node)
    {
        NodeQueries().push_back({model, folder, node});
        // Only "hook" exists in this model. Any other name reports failure, which exercises the
        // fallback to the parent's own placement.
        if (node != "hook")
            return false;
        transform.m_kTranslate = NiPoint3(1.0f, 0.0f, 2.0f);
        transform.m_kRotate.FromAnglesZYX(kQuarter, 0.0f, 0.0f);
        transform.m_fScale = 3.0f; // not used
        return true;
    };
    GameObjectPtr crane = Parent(1, u"crane01");
    crane->AddVariable<String>("cast", "Crane.NIF");
    crane->AddVariable<NiPoint3>("translation", NiPoint3(10.0f, 20.0f, 0.0f));
    // The heading is the z component, so the crane stands turned by a quarter.
    crane->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, kQuarter));
    GameObjectPtr load = Make(2, u"load");
    GameObjectPtr flag = Make(3, u"flag");
    for (const GameObjectPtr& child : {load, flag})
    {
        // Both children start at the origin without a turn, so the placements checked below must
        // have been written by the subordinator.
        child->AddVariable<NiPoint3>("translation", NiPoint3());
        child->AddVariable<NiPoint3>("rotation", NiPoint3());
    }
    load->AddVariable<String>("parentnodename", "hook");
    flag->AddVariable<String>("parentnodename", "mast");

    // Attaching alone already places the child; no update call is made before the first placement
    // checks.
    ASSERT_TRUE(m_links->Attach(1, 2));
    ASSERT_TRUE(m_links->Attach(1, 3));
    EXPECT_EQ(List(crane, CHILDIDLIST), Ids({2, 3}));
    // The cast names the model; without a folder of its own it lies in the parent's.
    ASSERT_FALSE(NodeQueries().empty());
    // The cast "Crane.NIF" is asked for as "crane": lower case and without its extension. The
    // object's own name, crane01, is not used.
    EXPECT_EQ(NodeQueries().front().model, u"crane");
    EXPECT_EQ(NodeQueries().front().folder, u"props");

    const auto expectPlacement = [](const GameObjectPtr& object, NiPoint3 position, float heading)
    {
        const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
        const NiPoint3 turn = object->GetVariable<NiPoint3>(ROTATION);
        EXPECT_NEAR(at.x, position.x, 1e-4f);
        EXPECT_NEAR(at.y, position.y, 1e-4f);
        EXPECT_NEAR(at.z, position.z, 1e-4f);
        EXPECT_NEAR(turn.z, heading, 1e-4f);
    };
    // The node's offset turned with the crane, and its turn added to the crane's.
    NiRotMatrix turned;
    // The expected offset is computed with the same matrix type, so the test does not depend on
    // which way a positive angle turns.
    turned.FromAnglesZYX(kQuarter, 0.0f, 0.0f);
    const NiPoint3 offset = turned * NiPoint3(1.0f, 0.0f, 2.0f);
    // Quarter plus quarter gives pi. The comparison is direct, so a heading folded round to minus
    // pi would not pass.
    const float half = std::numbers::pi_v<float>;
    expectPlacement(load, NiPoint3(10.0f, 20.0f, 0.0f) + offset, half);
    // No such node: the parent's place and heading.
    expectPlacement(flag, NiPoint3(10.0f, 20.0f, 0.0f), kQuarter);

    crane->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(-5.0f, 0.0f, 1.0f);
    // Only the crane's position was changed, so both children must follow by the same distance and
    // keep their headings.
    m_links->UpdateChildTransforms(crane);
    expectPlacement(load, NiPoint3(-5.0f, 0.0f, 1.0f) + offset, half);
    expectPlacement(flag, NiPoint3(-5.0f, 0.0f, 1.0f), kQuarter);
}

TEST_F(ObjectSubordinatorTest, PlayersChildOnALocationObjectIsReported)
{
    // The capture has to exist before Attach runs, because the message is written during that
    // call.
    LogCapture log;
    Parent(1, u"shelf");
    GameObjectPtr trophy = Limb(2, u"trophy");
    trophy->AddVariable<bool>("usersave", true);

    // The shelf has no usersave variable, which counts as not saved. The mismatch is only logged:
    // the link is still made.
    ASSERT_TRUE(m_links->Attach(1, 2));
    bool reported = false;
    // Other records may be logged as well, so one match among them is enough and a later record
    // must not reset the result.
    for (const WString& record : LogCapture::Debug())
        reported =
            reported || LogCapture::Narrow(record).find(
                            "usersave child props\\trophy attached to non usersave object props\\shelf. "
                            "Danger of lost childs when leaving the location!") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(ObjectSubordinatorTest, DetachFindsTheChildByItsKind)
{
    GameObjectPtr body = Parent(1);
    // Marked as limb and as node child: the empty limb list hands over to the node list.
    GameObjectPtr both = Limb(2, u"both");
    both->AddVariable<String>("parentnodename", "back");
    both->GetVariable<uint32>(PARENTID) = 1;
    // The link is built by hand, with the id in the node list only. Attach would have chosen the
    // list itself and not given this state.
    List(body, CHILDIDLIST) = Ids({2});
    EXPECT_TRUE(m_links->Detach(2));
    EXPECT_TRUE(List(body, CHILDIDLIST).empty());

    // A layer the list does not hold: not found, yet its parent link is cleared.
    GameObjectPtr stray = Make(3, u"stray");
    stray->AddVariable<String>("texturelayer", "1");
    stray->GetVariable<uint32>(PARENTID) = 1;
    List(body, LAYERIDLIST) = Ids({9});
    EXPECT_FALSE(m_links->Detach(3));
    EXPECT_EQ(ParentOf(stray), 0u);
    EXPECT_EQ(List(body, LAYERIDLIST), Ids({9}));

    // A limb that is a layer as well sits in both lists and leaves both.
    GameObjectPtr tattoo = Limb(4, u"tattoo");
    tattoo->AddVariable<String>("texturelayer", "1");
    // Id 9 in the layer list has no object and so no name to clash with; the new layer is appended
    // behind it.
    ASSERT_TRUE(m_links->Attach(1, 4));
    EXPECT_EQ(List(body, LIMBIDLIST), Ids({4}));
    EXPECT_EQ(List(body, LAYERIDLIST), Ids({9, 4}));
    EXPECT_TRUE(m_links->Detach(4));
    EXPECT_TRUE(List(body, LIMBIDLIST).empty());
    EXPECT_EQ(List(body, LAYERIDLIST), Ids({9}));
    // Attaching again succeeds only if the detach cleared everything: a leftover parent id or list
    // entry would cause a refusal.
    EXPECT_TRUE(m_links->Attach(1, 4));
    // The pair 1, 3 is missing: the detach that did not find its child cleared the parent id but
    // was not reported.
    EXPECT_EQ(Detached(), std::vector<Call>({{1, 2}, {1, 4}}));
}

TEST_F(ObjectSubordinatorTest, SlotsAndNamesOfChildren)
{
    GameObjectPtr body = Parent(1);
    GameObjectPtr glove = Limb(2, u"glove");
    glove->AddVariable<Texts>("parentslotlist", Texts({"hand"}));
    GameObjectPtr hat = Make(3, u"hat");
    hat->AddVariable<String>("parentnodename", "head");
    hat->AddVariable<Texts>("parentslotlist", Texts({"hand", "head"}));
    GameObjectPtr paint = Make(4, u"paint"); // a layer without a texture set does not count
    paint->AddVariable<Texts>("parentslotlist", Texts({"skin"}));
    GameObjectPtr tan = Make(5, u"tan");
    tan->AddVariable<Texts>("parentslotlist", Texts({"skin"}));
    tan->AddVariable<uint32>("texturesetindex", 0);
    // The lists are filled directly and the children's parent ids stay 0, so these lookups work
    // from the parent's lists alone.
    List(body, LIMBIDLIST) = Ids({2});
    List(body, CHILDIDLIST) = Ids({3});
    List(body, LAYERIDLIST) = Ids({4, 5});

    // Glove and hat both claim "hand", and the limb wins over the node child. For "skin", paint is
    // passed over, and tan counts although its texture set index is 0: the variable has to exist,
    // its value does not matter.
    EXPECT_EQ(m_links->GetChildInSlot(1, "hand"), 2u);
    EXPECT_EQ(m_links->GetChildInSlot(1, "head"), 3u);
    EXPECT_EQ(m_links->GetChildInSlot(1, "skin"), 5u);
    EXPECT_EQ(m_links->GetChildInSlot(1, "foot"), 0u);
    EXPECT_EQ(m_links->GetChildInSlot(99, "hand"), 0u);

    // The 42 shows that the set is emptied before it is filled. An unknown parent empties it too,
    // so a caller never keeps old ids after a failure.
    std::set<uint32> children{42};
    EXPECT_TRUE(m_links->GetChildIds(1, children));
    EXPECT_EQ(children, std::set<uint32>({2, 3, 4, 5}));
    EXPECT_FALSE(m_links->GetChildIds(99, children));
    EXPECT_TRUE(children.empty());

    // A limb answers with its sourcenodename, a node child with its parentnodename, and an unknown
    // id with an empty text.
    EXPECT_EQ(m_links->GetNodeName(2), "shoulder");
    EXPECT_EQ(m_links->GetNodeName(3), "head");
    EXPECT_EQ(m_links->GetNodeName(99), "");
    EXPECT_EQ(m_links->GetParentSlotList(3), Texts({"hand", "head"}));
    EXPECT_TRUE(m_links->GetParentSlotList(1).empty());
    EXPECT_TRUE(m_links->IsNodeAttachment(glove));
    EXPECT_TRUE(m_links->IsNodeAttachment(hat));
    EXPECT_FALSE(m_links->IsNodeAttachment(tan));
}

TEST_F(ObjectSubordinatorTest, AttachmentNamesFollowTheCastOrTheReferences)
{
    GameObjectPtr fence = Make(1, u"Fence01_0001");
    // Only the last part of the cast counts, in lower case: "fences\Fence01" gives "fence01", and
    // the item name must go on with "_". The item name itself is compared as written, so
    // "Fence01_sign" fails.
    fence->AddVariable<String>("cast", "fences\\Fence01");
    EXPECT_TRUE(m_links->MatchesAttachmentNode(fence, u"fence01_sign"));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(fence, u"Fence01_sign"));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(fence, u"fence01sign"));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(fence, u""));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(GameObjectPtr(), u"fence01_sign"));

    // Without a cast the object's own name takes its place, again in lower case.
    GameObjectPtr kiosk = Make(2, u"Kiosk");
    EXPECT_TRUE(m_links->MatchesAttachmentNode(kiosk, u"kiosk_roof"));

    // References replace the cast and keep their case.
    fence->AddVariable<Texts>("attachmentcastreference", Texts({"Pole", "lamp"}));
    EXPECT_TRUE(m_links->MatchesAttachmentNode(fence, u"Pole_top"));
    EXPECT_TRUE(m_links->MatchesAttachmentNode(fence, u"lamp_red"));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(fence, u"pole_top"));
    EXPECT_FALSE(m_links->MatchesAttachmentNode(fence, u"fence01_sign"));

    struct Case
    {
        const char* flag;
        const char16_t* name;
        const char16_t* base;
    };
    // The flag decides what is cut from the end of the name. A jamb loses "_j" and a gate the five
    // characters "_g001". A fence loses "_f", or else four characters, so "wood_0001" keeps its
    // underscore, while "r_001" on a rail gives "r". A name as short as "r" comes back whole.
    const Case cases[] = {
        {nullptr, u"wood_f", u"wood_f"},
        {"jamb", u"woodjamb_j", u"woodjamb"},
        {"gate", u"woodgate_g001", u"woodgate"},
        {"fence", u"wood_f", u"wood"},
        {"fence", u"wood_0001", u"wood_"},
        {"rail", u"r_001", u"r"},
        {"rail", u"r", u"r"},
    };
    uint32 id = 10;
    for (const Case& c : cases)
    {
        GameObjectPtr object = Make(id++, c.name);
        if (c.flag)
            object->AddVariable<bool>(c.flag, true);
        EXPECT_EQ(m_links->GetAttachmentBaseName(object), WString(c.base)) << (c.flag ? c.flag : "none");
    }
}

// Item definitions in the data folders "fences" and "signs".
class AttachmentCheckTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The key types and item definitions are written before StartData, so they are on disk
        // when the data system starts.
        WriteData("datatypes.ini", "texturelayer = string\nsourcenodename = string\nparentnodename = string\n"
                                   "colour = string\n");
        WriteData("fences/woodjamb_sign.ini", "texturelayer = paint\n");
        WriteData("fences/woodjamb_frame.ini", "texturelayer = paint\n");
        WriteData("fences/woodjamb_bolt.ini", "sourcenodename = knob\n");
        WriteData("fences/woodjamb_j_lamp.ini", "parentnodename = top\n");
        WriteData("fences/woodjamb_j_plain.ini", "colour = red\n");
        WriteData("signs/woodjamb_j_board.ini", "parentnodename = top\n");
        StartData();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
        // The jamb is never registered in the manager; CheckAttachment receives the object itself,
        // not an id.
        m_jamb = GameObjectPtr(GameObject::New(u"woodjamb_j", u"fences", false));
        m_jamb->AddVariable<bool>("jamb", true);
    }
    void TearDown() override
    {
        // The fixture lets go of its object before the manager is emptied and the data system is
        // shut down.
        m_jamb = nullptr;
        m_manager->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    GameObjectManager* m_manager = nullptr;
    GameObjectPtr m_jamb;
};

TEST_F(AttachmentCheckTest, ItemsFitByNameOrAsLayersOfTheFenceFamily)
{
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    struct Case
    {
        const char16_t* folder;
        const char16_t* item;
        bool fits;
    };
    const Case cases[] = {
        {u"fences", u"woodjamb_sign", true},     // the jamb's base, "_", a layer
        {u"fences", u"woodjamb_frame", false},   // fence items do not go on a jamb
        {u"fences", u"woodjamb_bolt", false},    // family name but not a layer
        {u"fences", u"woodjamb_j_lamp", true},   // the jamb's own name
        {u"fences", u"woodjamb_j_plain", false}, // a definition with no way to hang
        {u"fences", u"woodjamb_j_ghost", false}, // no definition
        {u"fences", u"", false},
        {u"signs", u"woodjamb_j_board", false}, // another folder, not allowed yet
    };
    for (const Case& c : cases)
    {
        // A new Config for each case keeps values loaded for one item from making the next one
        // seem to fit.
        Config config;
        EXPECT_EQ(links->CheckAttachment(c.folder, m_jamb, config, c.item), c.fits) << ToNarrow(c.item);
    }

    Config config;
    ASSERT_TRUE(links->CheckAttachment(u"fences", m_jamb, config, u"woodjamb_sign"));
    // The caller gets the item's definition back through the config and can read from it how the
    // item hangs.
    EXPECT_TRUE(config.HasValue<String>("texturelayer"));

    // Naming the folder on the jamb lifts the refusal seen in the table. The item fits as before
    // by the jamb's own name, "woodjamb_j", followed by "_".
    m_jamb->AddVariable<STDvector<String>>("additionalattachmentfolderlist", STDvector<String>({"signs"}));
    EXPECT_TRUE(links->CheckAttachment(u"signs", m_jamb, config, u"woodjamb_j_board"));
    EXPECT_TRUE(config.HasValue<String>("parentnodename"));
    EXPECT_FALSE(links->CheckAttachment(u"fences", GameObjectPtr(), config, u"woodjamb_sign"));
}
} // namespace
} // namespace objectsubordinatortest
