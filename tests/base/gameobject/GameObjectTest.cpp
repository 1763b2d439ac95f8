/*
 * Exercises GameObject through its public calls: counted handles, construction and copying, engine
 * bindings, typed variable tables, operators, and influence queries with and without a controller.
 * A typical test builds an object with Plain or GameObject::New, declares variables by name, reads
 * them back through a HashKey and a type, and compares values with the records held by LogCapture.
 * Hooks on ObjectHostDouble::Shared() must be set before the call that triggers them, and a
 * LogCapture must be alive before the calls whose records are counted. CountedObject::Destroyed()
 * is one counter shared by the handle tests, so each test that reads it sets it to zero first.
 */
#include <memory>
#include <cmath>
#include <limits>

#include "base/gameobject/GameObjectController.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiObject.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace gameobjecttest
{
using objecttest::CountedObject;
using objecttest::LogCapture;

namespace
{
// Adds nothing to the shared fixture; it gives the tests below their suite name.
class GameObjectTest : public objecttest::ObjectTest
{
};

// Made with the debug log off: a new object's bound reads variables it may not have.
GameObject* Plain(const WString& name = u"crate")
{
    // The old setting is saved and put back, not simply switched on, so a test with a LogCapture
    // sees its log state unchanged and no records from the construction.
    const bool debug = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(false);
    // The last argument false skips the data fill hook. The result is a raw pointer, so the caller
    // should put it in a GameObjectPtr, whose last release destroys it.
    GameObject* object = GameObject::New(name, u"props", false);
    ERROR()->SetDebugLog(debug);
    return object;
}

// Records are wide strings, so the record is narrowed before the plain substring search. Tests can
// then check one part of a message without fixing the rest.
bool Contains(const WString& record, const char* part)
{
    return LogCapture::Narrow(record).find(part) != std::string::npos;
}

// --- handles ----------------------------------------------------------------------------

TEST_F(GameObjectTest, HandlesCountTheObjectAndTheLastReleaseDestroysIt)
{
    CountedObject::Destroyed() = 0;
    GameObjectPtr first(new CountedObject());
    EXPECT_EQ(first->GetRefCount(), 1);

    // The count is 1 here, so an assignment that released the old object before counting the new
    // one would destroy the object it is about to keep.
    first = first; // self-assignment
    GameObjectPtr second = first;
    // Both handles already hold the object, so the count has to stay at 2 and not climb to 3.
    second = first; // same object
    EXPECT_EQ(first->GetRefCount(), 2);

    first = nullptr;
    EXPECT_EQ(CountedObject::Destroyed(), 0) << "the copy keeps it alive";
    EXPECT_EQ(second->GetRefCount(), 1);
    second = nullptr;
    EXPECT_EQ(CountedObject::Destroyed(), 1);

    GameObjectPtr none;
    // Releasing an empty handle has to do nothing and leave it empty.
    none.Release();
    EXPECT_TRUE(none.IsNull());
}

TEST_F(GameObjectTest, AnExplicitReleaseIsNotRepeatedByTheDestructor)
{
    CountedObject::Destroyed() = 0;
    GameObjectPtr keeper(new CountedObject());
    {
        GameObjectPtr other = keeper;
        // Release also empties the handle. If the pointer stayed, the destructor at the closing
        // brace would drop the count again, taking it from 1 to 0 and destroying the object under
        // keeper.
        other.Release();
        EXPECT_TRUE(other.IsNull());
    }
    EXPECT_EQ(keeper->GetRefCount(), 1);
    EXPECT_EQ(CountedObject::Destroyed(), 0);
}

// An object that holds the only other handle of a second object.
class Holder : public CountedObject
{
public:
    Holder() : CountedObject(u"holder") {}
    // Destroyed together with the holder, which gives back this handle's count on the child.
    GameObjectPtr m_child;
};

TEST_F(GameObjectTest, AssigningAHandleThatOnlyTheOldObjectKeepsAlive)
{
    CountedObject::Destroyed() = 0;
    Holder* holder = new Holder();
    holder->m_child = GameObjectPtr(new CountedObject(u"child"));
    GameObjectPtr handle(holder);
    // The right-hand handle lives inside the object that this assignment destroys. The child must
    // be counted before the holder is released: its count goes 1 to 2, the holder dies with
    // m_child, and it returns to 1. Releasing first would take the child down with the holder.
    handle = holder->m_child;
    // A value of 2 would mean that the child had been destroyed as well.
    EXPECT_EQ(CountedObject::Destroyed(), 1) << "the holder went";
    ASSERT_FALSE(handle.IsNull());
    EXPECT_EQ(handle->GetName(), u"child");
    EXPECT_EQ(handle->GetRefCount(), 1);
}

// --- construction and copy --------------------------------------------------------------

TEST_F(GameObjectTest, ConstructionRunsTheHooksAndLogsAFailedInit)
{
    LogCapture log;
    // Static storage lets the lambda use the counter without a capture. The initializer runs only
    // once per process, hence the separate reset.
    static int fills = 0;
    fills = 0;
    ObjectHostDouble::Shared().dataFill = [](GameObject*)
    {
        ++fills;
        return false;
    };
    // This hook runs for objects made without data too, which is how the first object below gets
    // its money.
    ObjectHostDouble::Shared().newObject = [](GameObject* object)
    { return object->AddVariable<int32>("money", 100); };

    // Forward slashes in both name and folder come back as backslashes, so a path compared with
    // GetName or GetFolder must use backslashes.
    GameObjectPtr plain(GameObject::New(u"a/b", u"items/food", false));
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(plain->GetName(), u"a\\b");
    EXPECT_EQ(plain->GetFolder(), u"items\\food");
    EXPECT_EQ(plain->GetVariable<int32>(HashKey("money")), 100);
    // The type picks the table, so an int32 called money is not found as a float.
    EXPECT_FALSE(plain->HasVariable<float>(HashKey("money")));
    for (const WString& record : LogCapture::Debug())
        EXPECT_FALSE(Contains(record, "Could not initialize")) << "a successful init writes no failure";

    // The fill hook returns false, which makes the initialization fail; the failure shows up as
    // the newest debug record.
    GameObjectPtr fromData(GameObject::New(u"kiosk", u"shops", true));
    EXPECT_EQ(fills, 1);
    ASSERT_FALSE(LogCapture::Debug().empty());
    EXPECT_TRUE(
        Contains(LogCapture::Debug().back(), "Could not initialize game object kiosk of folder shops"));
    // The LINE value is part of the record and tells similar messages apart. If the reported
    // number changes, the expectation has to change with it.
    EXPECT_TRUE(Contains(LogCapture::Debug().back(), "LINE: 255"));
}

TEST_F(GameObjectTest, ACopyHasTheValuesWithClearFlagsAndNoBindings)
{
    GameObjectPtr original(Plain());
    original->SetId(30010);
    original->AddVariable<int32>("money", 5);
    // The same name goes into a second int32 table chosen by VAR_INT. Different values, 5 and 6,
    // show that the copy keeps the two apart.
    original->AddVariable<int32, VAR_INT>("money", 6);
    original->AddVariable<STDvector<String>>("tags", STDvector<String>{"a", "b"});
    original->AddVariable<cPosition>("position", cPosition(1, 2, 3));
    // Set on the original so that the clear flag found on the copy proves that flags are not
    // copied.
    original->SetVariableChanged<int32>(HashKey("money"));
    original->m_sActorControllerName = "walker";
    original->m_fOuterRadius = 2.0f;
    original->m_fFarDistance = 70.0f;
    original->m_uVisibilityMode = 2;
    NiObject* node = new NiObject();
    original->SetSceneNode(node);

    // The copy lives on the stack with a count of 0. It must not be put in a handle, because the
    // last release would destroy an object that the stack owns.
    GameObject copy(*original);
    EXPECT_EQ(copy.GetId(), 30010u);
    EXPECT_EQ(copy.GetName(), original->GetName());
    EXPECT_EQ(copy.GetFolder(), original->GetFolder());
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(copy.GetVariable<int32>(HashKey("money")), 5);
    EXPECT_EQ((copy.GetVariable<int32, VAR_INT>(HashKey("money"))), 6);
    EXPECT_EQ(copy.GetVariable<STDvector<String>>(HashKey("tags")), (STDvector<String>{"a", "b"}));
    EXPECT_EQ(copy.GetVariable<cPosition>(POSITION), cPosition(1, 2, 3));
    EXPECT_FALSE(copy.TestAndClearVariableChanged<int32>(HashKey("money")));
    // money sits in two tables but counts as one key, so the keys are money, tags and position.
    EXPECT_EQ(copy.GetDeclaredKeys().size(), 3u);
    // The scene node, controller name and outer radius start empty in the copy, while the far
    // distance and visibility mode below are carried over.
    EXPECT_EQ(copy.GetSceneNode(), nullptr);
    EXPECT_TRUE(copy.m_sActorControllerName.empty());
    EXPECT_EQ(copy.m_fOuterRadius, 0.0f);
    EXPECT_EQ(copy.m_fFarDistance, 70.0f);
    EXPECT_EQ(copy.m_uVisibilityMode, 2u);
    // Only the original holds the node; a copy that shared it would make this 2.
    EXPECT_EQ(node->GetRefCount(), 1u);
}

// --- bindings ---------------------------------------------------------------------------

struct FakePath : PathEnginePath
{
    // Keeps a reference to the caller's counter, so the counter must outlive the path.
    explicit FakePath(int& destroyed) : m_destroyed(destroyed) {}
    void destroy() override
    {
        ++m_destroyed;
        // The path frees itself, so it must come from new, and destroy may be called only once on
        // it.
        delete this;
    }
    std::int32_t size() override { return 0; }
    cPosition position(std::int32_t) override { return cPosition(); }
    std::uint32_t length() override { return 0; }
    int& m_destroyed;
};

TEST_F(GameObjectTest, PathAndHandlesGoBackToTheLibrary)
{
    // Declared outside the inner block because the second path still increments it when the object
    // dies.
    int paths = 0;
    std::unique_ptr<PathEngineRoot> root(CreatePathEngineRoot(nullptr));
    const char mesh[] = "<mesh><mesh3D><verts><vert x=\"0\" y=\"0\"/><vert x=\"0\" y=\"100\"/>"
                        "<vert x=\"100\" y=\"0\"/></verts><tris><tri edge0StartVert=\"0\" edge1StartVert=\"1\" "
                        "edge2StartVert=\"2\"/></tris></mesh3D></mesh>";
    // The length leaves out the terminating zero that sizeof counts.
    iMesh* ground = root->loadMeshFromBuffer("xml", mesh, sizeof(mesh) - 1, nullptr);
    ASSERT_NE(ground, nullptr);
    // Four x,y pairs, matching the count of 4 passed to newShape: the corners of a 2 by 2 square
    // around the origin.
    const std::int32_t square[] = {-1, -1, -1, 1, 1, 1, 1, -1};
    PathEngineShape* shape = root->newShape(4, square);
    PathEngineContext* context = ground->newContext();
    {
        // The object must die at the end of this block, while the root, the mesh and the outer
        // context still exist to be checked.
        GameObjectPtr object(Plain());
        PathEnginePath* first = new FakePath(paths);
        object->SetPath(first);
        // Without a check for the same pointer, this call would destroy the path and then keep a
        // dangling pointer to it.
        object->SetPath(first);
        EXPECT_EQ(paths, 0) << "the current path again changes nothing";
        object->SetPath(new FakePath(paths));
        EXPECT_EQ(paths, 1) << "a new path destroys the old one";
        // The point 10,10 lies inside the mesh's triangle with corners 0,0 and 0,100 and 100,0, so
        // the agent has ground to stand on.
        object->m_pAgent = ground->placeAgent(shape, ground->positionFor3DPoint(10, 10, 0));
        object->m_pOwnShape = root->newShape(4, square);
        object->m_pCollisionContext = ground->newContext();
        object->m_pCollisionContext->addAgent(object->m_pAgent);
        // The agent is now in two contexts, the object's own and one the object knows nothing
        // about. The second shows that destroying the agent is enough to remove it everywhere.
        context->addAgent(object->m_pAgent);
        EXPECT_EQ(context->getNumberOfAgents(), 1);
    }
    // One path was destroyed when it was replaced, the other by the object's destructor.
    EXPECT_EQ(paths, 2);
    EXPECT_EQ(context->getNumberOfAgents(), 0) << "a destroyed agent leaves its contexts";
}

TEST_F(GameObjectTest, TheSceneNodeIsCountedWhileHeld)
{
    NiObject* node = new NiObject();
    // Keeps the node alive after the object lets go, so its count can still be read.
    node->AddReference(); // the test's own count
    {
        GameObjectPtr object(Plain());
        object->SetSceneNode(node);
        // Setting the node already held must not count it again: one for the test and one for the
        // object make 2.
        object->SetSceneNode(node);
        EXPECT_EQ(node->GetRefCount(), 2u);
    }
    EXPECT_EQ(node->GetRefCount(), 1u);
    node->DropReference();
}

TEST_F(GameObjectTest, BoundFollowsDimensionAndTranslation)
{
    GameObjectPtr object(Plain());
    object->AddVariable<NiPoint3>("dimension", NiPoint3(3, 4, 2));
    object->AddVariable<NiPoint3>("translation", NiPoint3(10, 20, 30));
    // The radius is the length of the dimension vector: 9 + 16 + 4 = 29, then the root. The centre
    // is the translation raised by the whole z dimension, 30 + 2 = 32, so the dimensions act as
    // half extents.
    object->UpdateBound();
    EXPECT_FLOAT_EQ(object->GetBound()->m_fRadius, std::sqrt(29.0f));
    EXPECT_EQ(object->GetBound()->m_kCenter, NiPoint3(10, 20, 32));

    object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1, 1, 1);
    // Changing the variable does not move the bound by itself; this call does, and gives a centre
    // height of 1 + 2 = 3.
    object->UpdateBoundCenter();
    EXPECT_EQ(object->GetBound()->m_kCenter, NiPoint3(1, 1, 3));
}

// --- accessors: misses and fallbacks ----------------------------------------------------

TEST_F(GameObjectTest, AMissAnswersAFreshDefaultAndLogsOnce)
{
    LogCapture log;
    GameObjectPtr object(Plain(u"crate"));
    GameObjectPtr other(Plain(u"barrel"));

    // A miss still returns a usable reference, but to a fallback and not to a variable of the
    // object.
    float& missing = object->GetVariable<float>(HashKey("speed"));
    EXPECT_EQ(missing, 0.0f);
    ASSERT_EQ(LogCapture::Debug().size(), 1u);
    EXPECT_TRUE(
        Contains(LogCapture::Debug()[0],
                 "variable \"speed\" does not exist at game object \"crate\"!, please check hashkey!"));
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "LINE: 283"));

    // Writes into the fallback. The next float miss, even on another object, has to answer 0
    // again, so the fallback is reset on each miss.
    missing = 5.0f;
    EXPECT_EQ(other->GetVariable<float>(HashKey("height")), 0.0f) << "a write to the fallback is not kept";
    // The default position has cell -1, not 0.
    EXPECT_EQ(object->GetVariable<cPosition>(POSITION), cPosition(0, 0, -1));
    EXPECT_EQ(object->GetVariable<NiColorA>(HashKey("tint")), NiColorA());
    EXPECT_TRUE(object->GetVariable<STDvector<String>>(HashKey("tags")).empty());
    EXPECT_TRUE(object->GetVariable<String>(HashKey("label")).empty());

    // Starts as true so that the false below proves the lookup wrote it.
    bool exists = true;
    EXPECT_EQ(object->GetVariable<int32>(HashKey("money"), &exists), 0);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(Contains(LogCapture::Debug().back(), "LINE: 231"));
    // One record per miss: speed, height, position, tint, tags, label and money.
    EXPECT_EQ(LogCapture::Debug().size(), 7u);
}

TEST_F(GameObjectTest, AMissByNameLogsTwiceAndRegistersTheName)
{
    LogCapture log;
    GameObjectPtr object(Plain(u"crate"));
    const uint32 sizeBefore = HashKeyCache::GetSize();
    bool exists = true;
    // The lookup by name reports its own miss after the one from the key lookup beneath it, hence
    // two records with different wording.
    EXPECT_EQ(object->GetVariable<int32>("neverseenbeforename", &exists), 0);
    EXPECT_FALSE(exists);
    ASSERT_EQ(LogCapture::Debug().size(), 2u);
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "please check hashkey!"));
    EXPECT_TRUE(Contains(LogCapture::Debug()[1],
                         "variable \"neverseenbeforename\" does not exist at game object \"crate\"!\""));
    EXPECT_TRUE(Contains(LogCapture::Debug()[1], "LINE: 193"));
    const uint32 sizeAfter = HashKeyCache::GetSize();
    EXPECT_GT(sizeAfter, sizeBefore);
    // Asking for the key again would grow the cache if the name were new; an unchanged size shows
    // it was already there.
    HashKeyCache::GetKey("neverseenbeforename");
    EXPECT_EQ(HashKeyCache::GetSize(), sizeAfter) << "the miss registered the name";

    // The by-name forms do not fold case.
    object->AddVariable<float>("height", 2.0f);
    EXPECT_EQ(object->GetVariable<float>("height"), 2.0f);
    EXPECT_FALSE(object->HasVariable<float>("Height"));
}

TEST_F(GameObjectTest, TestFormsNeverLog)
{
    LogCapture log;
    GameObjectPtr object(Plain());
    object->AddVariable<bool>("open", false);
    object->AddVariable<bool>("lit", true);
    EXPECT_FALSE(object->HasVariable<bool>(HashKey("closed")));
    EXPECT_FALSE(object->HasVariable<String>("open"));
    EXPECT_TRUE(object->HasVariable<bool>("open"));
    // A missing variable and one holding false give the same answer. A caller that must tell them
    // apart needs HasVariable.
    EXPECT_FALSE(object->GetBoolVariable(HashKey("closed")));
    EXPECT_FALSE(object->GetBoolVariable(HashKey("open")));
    EXPECT_TRUE(object->GetBoolVariable(HashKey("lit")));
    EXPECT_TRUE(LogCapture::Debug().empty());
    EXPECT_TRUE(LogCapture::Console().empty());
}

TEST_F(GameObjectTest, OneNameHoldsIndependentVariablesPerTable)
{
    GameObjectPtr object(Plain());
    // One key serves all five tables; the type, plus the optional table tag, decides which value
    // it reaches.
    const HashKey key("value");
    object->AddVariable<int32>("value", 1);
    object->AddVariable<int32, VAR_INT>("value", 2);
    object->AddVariable<float>("value", 3.5f);
    object->AddVariable<STDvector<int32>>("value", STDvector<int32>{4});
    object->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("value", STDvector<int32>{5, 6});
    EXPECT_EQ(object->GetVariable<int32>(key), 1);
    EXPECT_EQ((object->GetVariable<int32, VAR_INT>(key)), 2);
    EXPECT_EQ(object->GetVariable<float>(key), 3.5f);
    EXPECT_EQ(object->GetVariable<STDvector<int32>>(key).size(), 1u);
    EXPECT_EQ((object->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(key).size()), 2u);
    // There is no conversion between tables: the float under this key is not offered as a double.
    EXPECT_FALSE(object->HasVariable<double>(key));
}

TEST_F(GameObjectTest, ReferencesSurviveLaterDeclarations)
{
    GameObjectPtr object(Plain());
    object->AddVariable<int32>("first", 1);
    int32& first = object->GetVariable<int32>(HashKey("first"));
    // Enough additions to make the table grow while the reference is held. Table storage that
    // moved its elements would leave the reference dangling.
    for (int i = 0; i < 500; ++i)
        object->AddVariable<int32>(("grow" + std::to_string(i)).c_str(), i);
    first = 77;
    EXPECT_EQ(object->GetVariable<int32>(HashKey("first")), 77);
    // A write through a reference goes unnoticed by the changed flag; code that needs the change
    // reported must call SetVariableChanged.
    EXPECT_FALSE(object->TestAndClearVariableChanged<int32>(HashKey("first"))) << "writing does not mark";
}

// --- declaring --------------------------------------------------------------------------

TEST_F(GameObjectTest, ASecondDeclarationIsRefusedAndKeepsTheValue)
{
    LogCapture log;
    GameObjectPtr object(Plain(u"crate"));
    EXPECT_TRUE(object->AddVariable<int32>("x", 7));
    EXPECT_EQ(object->GetVariable<int32>(HashKey("x")), 7);
    // Declaring a variable with a value does not count as a change.
    EXPECT_FALSE(object->TestAndClearVariableChanged<int32>(HashKey("x")));
    EXPECT_FALSE(object->AddVariable<int32>("x", 9));
    EXPECT_EQ(object->GetVariable<int32>(HashKey("x")), 7);
    ASSERT_EQ(LogCapture::Debug().size(), 1u);
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "variable x already exists at game object crate!"));
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "LINE: 48"));
}

TEST_F(GameObjectTest, GetOrDeclareAnswersTheFallbackForKnownNames)
{
    LogCapture log;
    // Data fills a variable without declaring it.
    ObjectHostDouble::Shared().dataFill = [](GameObject* object)
    {
        // Writing straight to the table creates the value but skips the declaration, so the object
        // holds x without AddVariable having added it.
        object->GetTable<VAR_FLOAT>()[HashKey("x")].m_Value = 4.0f;
        return true;
    };
    GameObjectPtr filled(GameObject::New(u"crate", u"props", true));
    // Drops what construction logged, so the check for an empty log covers only the AddVariable
    // call.
    LogCapture::Debug().clear();
    bool added = true;
    // The name is already known, so nothing is added and the reference leads to the fallback. The
    // filled 4.0 can be reached only through GetVariable.
    float& fromData = filled->AddVariable<float>("x", &added);
    EXPECT_FALSE(added);
    EXPECT_EQ(fromData, 0.0f) << "the fallback, not the filled variable";
    EXPECT_EQ(filled->GetVariable<float>(HashKey("x")), 4.0f);
    EXPECT_TRUE(LogCapture::Debug().empty());

    GameObjectPtr object(Plain(u"crate"));
    object->AddVariable<String>("x", String("text")); // declared in another table
    // Here x is declared as a String and no float exists. The call is refused again, but this time
    // it writes a record.
    float& again = object->AddVariable<float>("x", &added);
    EXPECT_FALSE(added);
    // Lands in the fallback, so no float x comes into being. Check the added flag before relying
    // on a write through this reference.
    again = 3.0f;
    EXPECT_FALSE(object->HasVariable<float>(HashKey("x")));
    ASSERT_EQ(LogCapture::Debug().size(), 1u);
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "LINE: 316"));

    // On success the reference is the variable itself, so the 2.5 written next is kept.
    float& fresh = object->AddVariable<float>("y", &added);
    EXPECT_TRUE(added);
    fresh = 2.5f;
    EXPECT_EQ(object->GetVariable<float>(HashKey("y")), 2.5f);
}

TEST_F(GameObjectTest, PointsAndColoursFromComponents)
{
    LogCapture log;
    GameObjectPtr object(Plain(u"crate"));
    // The number of components must match exactly, four for NiColorA and three for NiPoint3. A
    // wrong count is refused without a console record and leaves the name free for the later
    // declarations.
    EXPECT_FALSE(object->AddVariable<NiColorA>("tint", STDvector<float>{1, 2, 3}));
    EXPECT_FALSE(object->AddVariable<NiPoint3>("at", STDvector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(LogCapture::Console().empty());
    EXPECT_FALSE(object->HasVariable<NiColorA>(HashKey("tint")));

    EXPECT_TRUE(object->AddVariable<NiColorA>("tint", STDvector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(object->GetVariable<NiColorA>(HashKey("tint")), NiColorA(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(object->AddVariable<NiColor>("glow", STDvector<float>{1, 0, 0}));
    EXPECT_TRUE(object->AddVariable<NiPoint3>("at", STDvector<float>{1, 2, 3}));
    EXPECT_EQ(object->GetVariable<NiPoint3>(HashKey("at")), NiPoint3(1, 2, 3));

    // A duplicate in this form is reported on the console, whereas a plain duplicate declaration
    // goes to the debug log.
    EXPECT_FALSE(object->AddVariable<NiColor>("glow", STDvector<float>{0, 1, 0}));
    ASSERT_EQ(LogCapture::Console().size(), 1u);
    EXPECT_TRUE(Contains(LogCapture::Console()[0], "variable glow already exist at game object crate!"));
    EXPECT_TRUE(Contains(LogCapture::Console()[0], "LINE: 116"));
}

TEST_F(GameObjectTest, ChangedFlagIsReportedOnceAndMissesAreLogged)
{
    LogCapture log;
    GameObjectPtr object(Plain());
    object->AddVariable<String>("label", String("a"));
    object->SetVariableChanged<String>(HashKey("label"));
    // Reading the flag also clears it, so only the first reader after a change sees true.
    EXPECT_TRUE(object->TestAndClearVariableChanged<String>(HashKey("label")));
    EXPECT_FALSE(object->TestAndClearVariableChanged<String>(HashKey("label")));
    EXPECT_TRUE(LogCapture::Debug().empty());

    // label exists as a String, not as a float, so marking and testing both miss and write one
    // record each.
    object->SetVariableChanged<float>(HashKey("label"));
    EXPECT_FALSE(object->TestAndClearVariableChanged<float>(HashKey("label")));
    ASSERT_EQ(LogCapture::Debug().size(), 2u);
    EXPECT_TRUE(Contains(LogCapture::Debug()[0], "LINE: 373"));
    EXPECT_TRUE(Contains(LogCapture::Debug()[1], "LINE: 399"));
}

// --- operators --------------------------------------------------------------------------

TEST_F(GameObjectTest, ScalarOperators)
{
    struct Case
    {
        int32 op;
        int32 operand;
        bool result;
        int32 value;
    };
    // Every case starts from 7. Operators 1 to 5 add, subtract, multiply, divide and assign: 7 / 2
    // gives 3 and 7 / -2 gives -3, since integer division cuts towards zero. Dividing by 0 and the
    // unknown operator 9 return false and leave 7.
    const Case cases[] = {
        {1, 2, true, 9},   {2, 2, true, 5}, {3, 2, true, 14}, {4, 2, true, 3},
        {4, -2, true, -3}, {5, 2, true, 2}, {4, 0, false, 7}, {9, 2, false, 7},
    };
    for (const Case& c : cases)
    {
        // A new capture starts with empty lists, so the count below belongs to this case alone.
        LogCapture log;
        GameObjectPtr object(Plain());
        object->AddVariable<int32>("n", 7);
        EXPECT_EQ(object->ApplyOperator<int32>(HashKey("n"), c.operand, c.op), c.result)
            << "operator " << c.op;
        EXPECT_EQ(object->GetVariable<int32>(HashKey("n")), c.value) << "operator " << c.op;
        // Only the unknown operator is reported; the refused division by zero is silent.
        EXPECT_EQ(LogCapture::Console().size(), c.op == 9 ? 1u : 0u) << "operator " << c.op;
    }
    LogCapture log;
    GameObjectPtr object(Plain());
    EXPECT_FALSE(object->ApplyOperator<int32>(HashKey("n"), 1, 1));
    // The variable is looked up before the operator is judged, so even an unknown operator says
    // nothing when the variable is missing.
    EXPECT_FALSE(object->ApplyOperator<int32>(HashKey("n"), 1, 9));
    EXPECT_TRUE(LogCapture::Console().empty() && LogCapture::Debug().empty()) << "a miss is silent";

    object->AddVariable<int32>("n", 7);
    object->ApplyOperator<int32>(HashKey("n"), 1, 9);
    ASSERT_EQ(LogCapture::Console().size(), 1u);
    EXPECT_TRUE(Contains(LogCapture::Console()[0], "No operator action defined for: 9"));
    EXPECT_TRUE(Contains(LogCapture::Console()[0], "LINE: 765"));
}

TEST_F(GameObjectTest, IntegerOperatorsNeitherTrapNorOverflow)
{
    GameObjectPtr object(Plain());
    object->AddVariable<uint8>("small", 200);
    object->AddVariable<int64>("big", 10);
    object->AddVariable<int32>("low", std::numeric_limits<int32>::min());
    object->AddVariable<uint16>("wide", 65535);
    object->AddVariable<double>("real", 1.0);

    // On integers a division by zero would trap on common processors, so it has to be refused
    // before the divide, for narrow and wide types alike.
    EXPECT_FALSE(object->ApplyOperator<uint8>(HashKey("small"), 0, 4));
    EXPECT_FALSE(object->ApplyOperator<int64>(HashKey("big"), 0, 4));
    EXPECT_EQ(object->GetVariable<int64>(HashKey("big")), 10);
    // 200 + 100 = 300, which wraps in eight bits to 300 - 256 = 44.
    EXPECT_TRUE(object->ApplyOperator<uint8>(HashKey("small"), 100, 1));
    EXPECT_EQ(object->GetVariable<uint8>(HashKey("small")), 44);
    // The true quotient, 2147483648, is one more than an int32 can hold, and the plain division
    // would trap or be undefined. The expected result wraps back to the minimum.
    EXPECT_TRUE(object->ApplyOperator<int32>(HashKey("low"), -1, 4));
    EXPECT_EQ(object->GetVariable<int32>(HashKey("low")), std::numeric_limits<int32>::min());
    // uint16 operands are promoted to int, where 65535 * 65535 overflows. The product has to be
    // formed in an unsigned type; its low 16 bits are 1.
    EXPECT_TRUE(object->ApplyOperator<uint16>(HashKey("wide"), 65535, 3));
    EXPECT_EQ(object->GetVariable<uint16>(HashKey("wide")), 1);
    EXPECT_TRUE(object->ApplyOperator<double>(HashKey("real"), 4.0, 4));
    EXPECT_EQ(object->GetVariable<double>(HashKey("real")), 0.25);
}

TEST_F(GameObjectTest, VectorOperators)
{
    LogCapture log;
    GameObjectPtr object(Plain());
    const HashKey list("list");
    object->AddVariable<STDvector<int32>>("list", STDvector<int32>{1, 2, 1});
    // Operator 7 removes only the first equal element, so the trailing 1 stays.
    EXPECT_TRUE(object->ApplyVectorOperator<int32>(list, 1, 7));
    EXPECT_EQ(object->GetVariable<STDvector<int32>>(list), (STDvector<int32>{2, 1}));
    // Operator 6 appends at the end.
    EXPECT_TRUE(object->ApplyVectorOperator<int32>(list, 5, 6));
    EXPECT_EQ(object->GetVariable<STDvector<int32>>(list), (STDvector<int32>{2, 1, 5}));
    // Removing a value that is not in the list returns false and changes nothing.
    EXPECT_FALSE(object->ApplyVectorOperator<int32>(list, 9, 7));
    // Operator 8 empties the list and ignores the operand; 0 was not an element.
    EXPECT_TRUE(object->ApplyVectorOperator<int32>(list, 0, 8));
    EXPECT_TRUE(object->GetVariable<STDvector<int32>>(list).empty());
    // Vectors have their own operator numbers: 3 multiplies a scalar but is unknown here, and is
    // reported on the console.
    EXPECT_FALSE(object->ApplyVectorOperator<int32>(list, 0, 3));
    ASSERT_EQ(LogCapture::Console().size(), 1u);
    EXPECT_TRUE(Contains(LogCapture::Console()[0], "No vectoroperation action defined for: 3"));

    object->AddVariable<STDvector<String>>("names", STDvector<String>{"a"});
    EXPECT_TRUE(object->ApplyVectorOperator<String>(HashKey("names"), String("b"), 6));
    EXPECT_EQ(object->GetVariable<STDvector<String>>(HashKey("names")).size(), 2u);

    // A missing vector is logged and reported, not appended to.
    EXPECT_FALSE(object->ApplyVectorOperator<float>(HashKey("none"), 1.0f, 6));
    EXPECT_TRUE(Contains(LogCapture::Debug().back(), "LINE: 231"));
    // Had the append created the variable, it would hold 1.0 here.
    EXPECT_TRUE(object->GetVariable<STDvector<float>>(HashKey("none")).empty());
}

// --- controller-first queries -------------------------------------------------------------

TEST_F(GameObjectTest, InfluenceWithoutAControllerIsASquare)
{
    GameObjectPtr object(Plain());
    object->AddVariable<cPosition>("position", cPosition(10, 10, 4));
    object->AddVariable<float>("influenceradius", 3.0f);
    EXPECT_TRUE(object->HasInfluence());
    struct Case
    {
        cPosition at;
        bool inside;
    };
    // With centre 10,10 and radius 3, a difference of exactly 3 is inside and 4 is outside. Each
    // axis is judged alone, so 13,13 is inside although it is about 4.2 away. The cell is ignored.
    // In the last case 10 minus the lowest int32 does not fit in an int32, so the difference needs
    // a wider type.
    const Case cases[] = {
        {cPosition(13, 10, 0), true}, {cPosition(14, 10, 0), false},
        {cPosition(13, 13, 9), true}, {cPosition(7, 7, -1), true},
        {cPosition(10, 6, 4), false}, {cPosition(std::numeric_limits<int32>::min(), 10, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object->IsInInfluence(c.at), c.inside) << c.at.x << "," << c.at.y;

    // A zero radius leaves only the object's own x,y, whatever the cell.
    object->SetInfluenceRadius(0.0f);
    EXPECT_TRUE(object->IsInInfluence(cPosition(10, 10, 0)));
    EXPECT_FALSE(object->IsInInfluence(cPosition(11, 10, 4)));

    GameObjectPtr other(Plain());
    other->AddVariable<cPosition>("position", cPosition(10, 10, 1));
    EXPECT_TRUE(object->IsInInfluence(other));
    // An empty handle is answered with false and not dereferenced.
    EXPECT_FALSE(object->IsInInfluence(GameObjectPtr()));

    // Opposite ends of the coordinates: squares that would overflow signed 64 bits.
    object->GetVariable<cPosition>(POSITION) =
        cPosition(std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(), 4);
    // The difference on each axis is 4294967295, and its square, about 1.8e19, is beyond the
    // signed 64-bit limit of about 9.2e18.
    const cPosition farthest(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min(), 0);
    object->SetInfluenceRadius(1e9f);
    EXPECT_FALSE(object->IsInInfluence(farthest));
    // This radius fits no 64-bit integer and its square overflows a float, yet the answer must
    // still be inside.
    object->SetInfluenceRadius(3e38f);
    EXPECT_TRUE(object->IsInInfluence(farthest));

    GameObjectPtr bare(Plain());
    EXPECT_FALSE(bare->HasInfluence());
    EXPECT_EQ(bare->GetInfluenceRadius(), 0.0f);
    EXPECT_EQ(bare->GetMaxInfluenceRadius(), 0.0f);
    // Without the variable the call changes nothing, so the radius used below is still 0.
    bare->SetInfluenceRadius(5.0f);
    EXPECT_FALSE(bare->HasInfluence()) << "setting does not create the variable";
    // With no position variable either, the default position 0,0 serves as the centre.
    EXPECT_TRUE(bare->IsInInfluence(cPosition(0, 0, 7)));
    EXPECT_FALSE(bare->IsInInfluence(cPosition(1, 0, -1)));
}

// Gives constant answers that differ from the object's own variables, so a test can tell which
// side replied.
class FixedController : public GameObjectController
{
public:
    bool HasInfluence(GameObjectPtr) override { return true; }
    cPosition GetPosition(GameObjectPtr object) override
    {
        // Records the count while the handle passed as argument is alive, which shows that the
        // object was counted during the call.
        m_iSeenCount = object->GetRefCount();
        return cPosition(5, 6, 7);
    }
    float GetInfluenceRadius(GameObjectPtr) override { return 9.0f; }
    // Only remembers the radius and leaves the object's variable alone.
    void SetInfluenceRadius(GameObjectPtr, float radius) override { m_fRadius = radius; }
    float GetMaxInfluenceRadius(GameObjectPtr) override { return 11.0f; }
    bool IsInInfluence(GameObjectPtr, const cPosition& position) override { return position.cell == 1; }

    int32 m_iSeenCount = 0;
    float m_fRadius = 0.0f;
};

// One controller lives until the program ends, so the hook can return its address without a
// capture. What it recorded also stays from one call to the next.
FixedController& TheController()
{
    static FixedController controller;
    return controller;
}

TEST_F(GameObjectTest, AnObjectWithAControllerAsksItFirst)
{
    // Names are resolved through this hook; a null result means that the object answers for
    // itself.
    ObjectHostDouble::Shared().controllers = [](const String& name) -> GameObjectController*
    { return name == "walker" ? &TheController() : nullptr; };

    // A detached copy is held by no handle; asking its controller must not destroy it.
    GameObjectPtr source(Plain());
    source->AddVariable<float>("influenceradius", 1.0f);
    GameObject* detached = new GameObject(*source);
    // Has to be set after copying, because a copy starts with an empty controller name.
    detached->m_sActorControllerName = "walker";
    // The count rises from 0 for the handle given to the controller and must return to 0 without
    // the usual destruction at the last release. Otherwise every later use of detached would touch
    // freed memory.
    EXPECT_EQ(detached->GetPosition(), cPosition(5, 6, 7));
    EXPECT_EQ(detached->GetRefCount(), 0);
    EXPECT_GE(TheController().m_iSeenCount, 1);
    EXPECT_EQ(detached->GetInfluenceRadius(), 9.0f);
    EXPECT_EQ(detached->GetMaxInfluenceRadius(), 11.0f);
    EXPECT_TRUE(detached->IsInInfluence(cPosition(0, 0, 1)));
    EXPECT_FALSE(detached->IsInInfluence(cPosition(0, 0, 2)));
    // The controller takes the new radius and the object's own variable keeps 1.0.
    detached->SetInfluenceRadius(4.0f);
    EXPECT_EQ(TheController().m_fRadius, 4.0f);
    EXPECT_EQ(detached->GetVariable<float>(INFLUENCERADIUS), 1.0f);
    // No handle owns the copy, so it has to be deleted by hand.
    delete detached;

    // A name without a controller falls back to the object's own variable.
    source->m_sActorControllerName = "nobody";
    EXPECT_EQ(source->GetInfluenceRadius(), 1.0f);
}
} // namespace
} // namespace gameobjecttest
