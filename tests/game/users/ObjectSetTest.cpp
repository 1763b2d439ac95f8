/*
 * Saves groups of live objects to set files, loads them back and compares ids, links and text.
 * Saving numbers the members within the file, and loading creates new objects and rewrites parent
 * and child ids to name them, so a test has to reach loaded members through the id list that the
 * load fills. The fixture supplies a small data tree and the few variables the sets work with. The
 * object manager, the set manager and the object hook are shared, so each test starts and ends
 * with all objects removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/app/GameObjectsHost.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/ObjectSetManager.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace
{
using IdList = STDvector<uint32>;

// Installed as the hook for new objects. Make and the tests read and write these variables
// directly, so they have to exist as soon as an object is created.
bool AddSetVariables(GameObject* object)
{
    object->AddVariable<bool>("active", false);
    object->AddVariable<uint32>("parentid", 0);
    object->AddVariable<IdList>("childidlist", IdList());
    object->AddVariable<WString>("indicationlayergeomvisualisation", WString());
    return true;
}

// Gives the tests a plain airplane, a wing that hangs on a parent's node and a box to act as
// container. The wing differs from the airliner by its parentnodename, which decides whether an
// active member stays attached after a load.
class ObjectSet : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "graphic = bool\nparentnodename = string\n");
        WriteData("plane/airliner.ini", "graphic = 1\n");
        WriteData("plane/wing.ini", "graphic = 1\nparentnodename = wing\n");
        WriteData("set/box.ini", "graphic = 1\n");
        StartData();
        // Set after the base SetUp and before any object is made, so that each object of the test
        // gets the set variables.
        ObjectHostDouble::Shared().newObject = &AddSetVariables;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ASSERT_TRUE(OBJECTSETMANAGER()->Initialize());
        // The placeholder file is there so that the sets folder exists before the first save.
        testsupport::WriteFile(m_folder + "/sets/keep.txt", "");
    }
    void TearDown() override
    {
        // Objects go first, while the graphic system and the set manager they may refer to still
        // exist.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        ObjectSetManager::Instance()->Destroy();
        DataTreeTest::TearDown();
    }

    // Creates an object under a fixed id, so tests can name it in id lists and links. The parent
    // is only written as an id; nothing is attached and the parent's child list isn't touched.
    static GameObjectPtr Make(uint32 id, bool active, uint32 parent = 0, const char16_t* name = u"airliner",
                              const char16_t* folder = u"plane")
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
        object->GetVariable<bool>(ACTIVE) = active;
        object->GetVariable<uint32>(PARENTID) = parent;
        return object;
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    WString SetPath(const char* name = "box.set") const { return Sys(m_folder + "/sets/" + name); }
    std::string SetText(const char* name = "box.set") const
    {
        return testsupport::ReadFile(m_folder + "/sets/" + name);
    }
    static bool Debugged(const std::string& text)
    {
        // Searches the debug records for a part of the text, so a test doesn't depend on what else
        // a record holds.
        const auto& records = objecttest::LogCapture::Debug();
        return std::any_of(records.begin(), records.end(), [&](const WString& record)
                           { return objecttest::LogCapture::Narrow(record).find(text) != std::string::npos; });
    }
};

// A container is no member: "size" counts the ids handed in, the elements the objects
// written. The saved objects are put at rest in the running scene.
TEST_F(ObjectSet, ContainersAndMissingObjectsAreSkippedOnSave)
{
    // The "objectset" variable set to true is what marks the box as a container.
    Make(3, false, 0, u"box", u"set")->AddVariable<bool>("objectset", true);
    Make(5, true);
    objecttest::LogCapture log;
    // Of the three ids, 3 is a container and 999 doesn't exist, so only 5 is written. The file
    // says size 3 but has the single element 0, whose id is 1 and not 5.
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath(), "box", {3, 5, 999}));
    const std::string text = SetText();
    EXPECT_NE(text.find("<size.ul>3</size.ul>"), std::string::npos);
    EXPECT_NE(text.find("<0>"), std::string::npos);
    EXPECT_EQ(text.find("<1>"), std::string::npos);
    EXPECT_NE(text.find("<id.ul>1</id.ul>"), std::string::npos) << "numbered within the file";
    EXPECT_TRUE(Debugged("Won't save objectset containers into the set! Skipping 3"));
    EXPECT_TRUE(Debugged("Object does not exist"));
    EXPECT_FALSE(Object(5)->GetVariable<bool>(ACTIVE));

    // With no ids the save reports failure and leaves no file behind.
    EXPECT_FALSE(OBJECTSETMANAGER()->SaveObjectSet(SetPath("empty.set"), "box", {}));
    EXPECT_TRUE(Debugged("No objects found"));
    EXPECT_FALSE(testsupport::Exists(m_folder + "/sets/empty.set"));
}

// A member whose data has no entry is left out, with the ids of it that the others hold,
// since the set's load would drop it; what is written loads back whole, and its saves give
// the same bytes from then on.
TEST_F(ObjectSet, AnObjectTheDataLacksIsLeftOutAndTheRestLoadsBackWhole)
{
    Make(5, false);
    // No data file was written for this name, which makes it the member that a load couldn't
    // create.
    Make(6, false, 0, u"phantomwing", u"plane");
    // The wing refers to the missing member twice, as its parent and as a child, and once to the
    // airliner. Only the last link may survive the save.
    Make(7, false, 6, u"wing")->GetVariable<IdList>(CHILDIDLIST) = {6, 5};
    objecttest::LogCapture log;
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath(), "box", {5, 6, 7}));
    // The second save is there for the log: the missing entry must be reported once, not once for
    // each save.
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath(), "box", {5, 6, 7}));
    const std::string first = SetText();
    EXPECT_EQ(first.find("phantomwing"), std::string::npos);
    // Two of the three members are written, as elements 0 and 1, so the numbering has no gap where
    // the skipped one stood.
    EXPECT_EQ(first.find("<2>"), std::string::npos);
    std::size_t said = 0;
    for (const WString& record : objecttest::LogCapture::Console())
        said += objecttest::LogCapture::Narrow(record).find("no entry plane\\phantomwing") != std::string::npos;
    EXPECT_EQ(said, 1u) << "two saves, one record";

    IdList loaded;
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(loaded, "box", SetPath()));
    ASSERT_EQ(loaded.size(), 2u);
    // The airliner loads first and the wing second. The wing's parent was left out and becomes 0,
    // and its child list shrinks from two ids to the airliner's new one.
    EXPECT_EQ(Object(loaded[1])->GetVariable<uint32>(PARENTID), 0u);
    EXPECT_EQ(Object(loaded[1])->GetVariable<IdList>(CHILDIDLIST), IdList{loaded[0]});
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath("again.set"), "box", {loaded.begin(), loaded.end()}));
    const std::string second = SetText("again.set");
    // "size" counts the ids handed in; the members written are the same.
    std::string expected = first;
    // Both texts are 11 characters long, so only the digit changes: three ids were handed to the
    // first save and two to this one.
    expected.replace(expected.find("<size.ul>3<"), 11, "<size.ul>2<");
    EXPECT_EQ(second, expected);
    IdList again;
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(again, "box", SetPath("again.set")));
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath("third.set"), "box", {again.begin(), again.end()}));
    // From here on both the count and the members are the same, so the text needs no adjustment.
    EXPECT_EQ(SetText("third.set"), second);
}

// The game's object host finds a container's set under its folder and name, and destroys
// the members with the container.
TEST_F(ObjectSet, TheGameHostLoadsAndDestroysAContainersSet)
{
    Make(5, false);
    // The file is saved as plain "box" without an ending, because the host looks for the folder
    // followed by the container's name.
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath("box"), "box", {5}));
    ObjectsHost* host = GetGameObjectsHost();
    IdList members;
    ASSERT_TRUE(host->LoadObjectSet("box", ToNarrow(Sys(m_folder + "/sets")), members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_TRUE(Object(members[0]));
    IdList none;
    // There is no file called "crate" in the folder, so the host reports failure.
    EXPECT_FALSE(host->LoadObjectSet("crate", ToNarrow(Sys(m_folder + "/sets")), none));
    host->DestroyObjectSet(members);
    EXPECT_FALSE(Object(members[0]));
}

// Each load makes a new group with fresh ids; a set of another name or a damaged file
// loads nothing.
TEST_F(ObjectSet, EveryLoadMakesANewGroup)
{
    Make(5, false);
    Make(6, false);
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath(), "box", {5, 6}));
    IdList first;
    IdList second;
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(first, "box", SetPath()));
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(second, "box", SetPath()));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (const uint32 id : first)
    {
        // Ids 5 and 6 belong to the saved objects, which are still alive, so loaded members must
        // get higher ones. The next check shows that the two groups share no id.
        EXPECT_GT(id, 6u);
        EXPECT_EQ(std::count(second.begin(), second.end(), id), 0);
        EXPECT_TRUE(Object(id));
    }

    objecttest::LogCapture log;
    // Counted after the two good loads, so any object left behind by the loads that follow would
    // show.
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    IdList none;
    // The file itself says "box"; asking for another name is refused even though its content is
    // sound.
    EXPECT_FALSE(OBJECTSETMANAGER()->LoadObjectSet(none, "crate", SetPath()));
    EXPECT_TRUE(Debugged("Data inconsistency in object set [box,crate]"));
    // Each file departs from a good one in a way its name tells, and the flag is the expected
    // result of the load. The last has a huge size but no elements and still succeeds with an
    // empty list, so the size alone must not make the load create or reserve members.
    const struct
    {
        const char* name;
        std::string text;
        bool result;
    } files[] = {
        {"nogame.set", "<version.l>1</version.l>\n<setname.wst>62006f007800</setname.wst>\n", false},
        {"othergame.set",
         "<game.wst>7800</game.wst>\n<version.l>1</version.l>\n<setname.wst>62006f007800</setname.wst>\n", false},
        {"nosize.set",
         "<game.wst>76006f006b00</game.wst>\n<version.l>1</version.l>\n<setname.wst>62006f007800</setname.wst>\n"
         "<objectset>\n<0>\n<name.st>airliner</name.st>\n</0>\n</objectset>\n",
         false},
        {"noname.set",
         "<game.wst>76006f006b00</game.wst>\n<version.l>1</version.l>\n<setname.wst>62006f007800</setname.wst>\n"
         "<objectset>\n<size.ul>1</size.ul>\n<0>\n<folder.st>plane</folder.st>\n<id.ul>4</id.ul>\n</0>\n"
         "</objectset>\n",
         false},
        {"nomembers.set",
         "<game.wst>76006f006b00</game.wst>\n<version.l>1</version.l>\n<setname.wst>62006f007800</setname.wst>\n"
         "<objectset>\n<size.ul>1000000000</size.ul>\n</objectset>\n",
         true},
    };
    for (const auto& f : files)
    {
        testsupport::WriteFile(m_folder + "/sets/" + f.name, f.text);
        EXPECT_EQ(OBJECTSETMANAGER()->LoadObjectSet(none, "box", SetPath(f.name)), f.result) << f.name;
    }
    EXPECT_TRUE(none.empty());
    // No load in the table may add an object, whether it fails or succeeds with no members.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);
}

// Stored ids, a file's own numbers or an older file's live ids alike, name the members made
// from it wherever their elements stand: an active member on a node hangs on its new parent,
// another active one lets go of it, an inactive one keeps it; an id outside the set goes.
TEST_F(ObjectSet, StoredIdsNameTheNewMembers)
{
    // Writes one member as a set file holds it. The index gives the element's tag, while the id is
    // independent of it, so links can be tested against either kind of number.
    auto element = [](int index, uint32 id, const char* name, bool active, uint32 parent)
    {
        const std::string tag = std::to_string(index);
        return "<" + tag + ">\n<id.ul>" + std::to_string(id) + "</id.ul>\n<name.st>" + name +
               "</name.st>\n<folder.st>plane</folder.st>\n<active.b>" + (active ? "1" : "0") +
               "</active.b>\n<parentid.ul>" + std::to_string(parent) + "</parentid.ul>\n</" + tag + ">\n";
    };
    // The same family is loaded with small ids and with large ones. With base 30040, element 4
    // names 30046 as its parent, which is element 6, and must end up with the id of made[6].
    for (const uint32 base : {1u, 30040u})
    {
        SCOPED_TRACE(base);
        testsupport::WriteFile(m_folder + "/sets/family.set",
                               "<game.wst>76006f006b00</game.wst>\n<version.l>1</version.l>\n"
                               "<setname.wst>62006f007800</setname.wst>\n<objectset>\n<size.ul>7</size.ul>\n" +
                                   element(0, base, "airliner", true, 0) + element(1, base + 1, "wing", true, base) +
                                   element(2, base + 2, "airliner", true, base) +
                                   element(3, base + 3, "airliner", false, base) +
                                   element(4, base + 4, "wing", true, base + 6) +
                                   element(5, base + 5, "airliner", false, 29000) +
                                   element(6, base + 6, "airliner", true, 0) + "</objectset>\n");
        IdList made;
        ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(made, "box", SetPath("family.set")));
        ASSERT_EQ(made.size(), 7u);
        // Reads the parent from the live object, so the checks compare ids given by this load and
        // not those in the file.
        auto parent = [&](std::size_t i) { return Object(made[i])->GetVariable<uint32>(PARENTID); };
        EXPECT_EQ(parent(1), made[0]) << "attached to the new parent";
        // An active airliner has no node to hang on, so it is released, while the inactive one in
        // element 3 keeps the same parent.
        EXPECT_EQ(parent(2), 0u);
        EXPECT_EQ(parent(3), made[0]);
        EXPECT_EQ(parent(4), made[6]) << "its parent's element comes later";
        // The id 29000 belongs to no element in either round, so it is cleared and not carried
        // over.
        EXPECT_EQ(parent(5), 0u) << "no member of the set";
    }
}

TEST_F(ObjectSet, DestroyingTheContainerDestroysItsMembers)
{
    Make(5, false);
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(SetPath(), "box", {5}));
    const GameObjectPtr container = Make(3, false, 0, u"box", u"set");
    // A reference to the container's own list, so the load fills it in place. That is how
    // destroying by container id 3 can find the members.
    IdList& members = container->AddVariable<IdList>("objectsetidlist", nullptr);
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(members, "box", SetPath()));
    ASSERT_EQ(members.size(), 1u);
    // The id is copied first, because the list belongs to the container and can't be relied on
    // after the call.
    const uint32 member = members[0];
    OBJECTSETMANAGER()->DestroyObjectSet(3);
    EXPECT_FALSE(Object(member));
    // Object 5 was the source of the saved set and not one of the loaded members, so it stays.
    EXPECT_TRUE(Object(5));
}
} // namespace
