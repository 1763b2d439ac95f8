/*
 * Creates small made-up objects and checks what creation derives from their data, from direction,
 * fees and textures to attachments, inventories, linked objects and camera values. A test
 * describes a kind as a function in the Kinds table, has the object created, and reads the
 * variables, id lists and log records that result. The fixture adds a host with a fixed catalogue
 * and user, and four simple kinds that others can carry. Kinds, manager and random generator are
 * shared state, so a kind has to be registered before it is created, and some tests clear objects
 * or reseed between rounds.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/StringConversion.h"
#include "support/ObjectHostDouble.h"
#include "tests/game/objects/LifecycleTestSupport.h"

namespace creationtest
{
namespace
{
using lifecycletest::Kinds;
using objecttest::LogCapture;

const float kPi = 4.0f * std::atan(1.0f);

// An item catalogue that knows three items, and a current user.
class CatalogueHost : public objecthosttest::RecordingObjectHost
{
public:
    // An unknown key returns false and leaves fee as it was; the vendor test relies on this for
    // caviar, which keeps its 9.
    bool GetItemDefaultFee(const String& key, int32& fee) override
    {
        static const std::map<String, int32> fees = {{"coffee", 3}, {"tea", 2}, {"cake", 5}};
        const auto found = fees.find(key);
        if (found == fees.end())
            return false;
        fee = found->second;
        return true;
    }
    CurrentUser GetCurrentUser() override { return {5, nullptr}; }
};

class CreationTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The host is a member of the fixture, which googletest destroys after TearDown, so the
        // pointer stays valid through the whole test.
        ObjectsHost::Install(&m_host);
        Kinds()[u"hat"] = [](GameObject& o) { o.AddVariable<String>("parentnodename", "head"); };
        Kinds()[u"cap"] = Kinds()[u"hat"];
        Kinds()[u"bob"] = Kinds()[u"hat"];
        Kinds()[u"curl"] = Kinds()[u"hat"];
    }

    // The names follow the owner's child list, so callers check the order of attachment too. An id
    // without a living object is skipped.
    static std::vector<WString> ChildNames(const GameObjectPtr& owner)
    {
        std::vector<WString> names;
        for (const uint32 id : Ids(owner, CHILDIDLIST))
            if (const GameObjectPtr child = Find(id))
                names.push_back(child->GetName());
        return names;
    }

    CatalogueHost m_host;
};

// A direction of -1 means that none is given: the data's defaultdirection is converted from
// degrees to radians, 90 becoming pi/2, and without that variable the result is 0. The 1.25 is
// taken as it stands, already in radians, even beside a default.
TEST_F(CreationTest, DirectionMinusOneTakesTheDataDirection)
{
    struct Case
    {
        const char* name;
        bool hasDefault;
        float direction;
        float expected;
    };
    for (const Case& c : {Case{"data direction", true, -1.0f, kPi / 2.0f},
                          Case{"no data direction", false, -1.0f, 0.0f}, Case{"given", true, 1.25f, 1.25f}})
    {
        SCOPED_TRACE(c.name);
        // Registered anew for each case: the function holds c by reference and runs inside Create,
        // within the same round.
        Kinds()[u"bench"] = [&c](GameObject& o)
        {
            if (c.hasDefault)
                o.AddVariable<float>("defaultdirection", 90.0f);
            o.AddVariable<float>("defaultheight", 7.5f);
        };
        const GameObjectPtr bench = Create(u"bench", 0, c.direction);
        ASSERT_TRUE(bench);
        EXPECT_FLOAT_EQ(bench->GetVariable<NiPoint3>(ROTATION).z, c.expected);
        EXPECT_EQ(bench->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(10.0f, 20.0f, 7.5f));
        // No collision world here: the position is off every mesh.
        EXPECT_EQ(bench->GetVariable<cPosition>(POSITION), cPosition(10, 20, -1));
        EXPECT_FALSE(AppGameObject::IsActive(bench));
    }
}

// Coffee, tea and cake get the catalogue's fees of 3, 2 and 5. Caviar, which the catalogue does
// not know, is logged and keeps both its fee and its open flag. Of the known items the first is
// opened and the others are closed, so false, true, true, true turns into true, false, false,
// true. The upgrade flags are reset in the same way: the first open, the second closed.
TEST_F(CreationTest, AVendorOpensItsFirstItemAtTheCatalogueFees)
{
    LogCapture log;
    Kinds()[u"kiosk"] = [](GameObject& o)
    {
        o.AddVariable<bool>("vendor", true);
        o.AddVariable<STDvector<String>>("provideitemlist",
                                         STDvector<String>{"coffee", "tea", "cake", "caviar"});
        o.AddVariable<STDvector<int32>>("provideitemfeelist", STDvector<int32>{0, 0, 0, 9});
        o.AddVariable<STDvector<bool>>("provideitemopenlist", STDvector<bool>{false, true, true, true});
        o.AddVariable<STDvector<String>>("upgradelist", STDvector<String>{"sign", "awning"});
        o.AddVariable<STDvector<bool>>("upgradeopenlist", STDvector<bool>{false, true});
    };
    const GameObjectPtr kiosk = Create(u"kiosk");
    EXPECT_EQ(kiosk->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{3, 2, 5, 9}));
    EXPECT_EQ(kiosk->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST),
              (STDvector<bool>{true, false, false, true}));
    EXPECT_EQ(kiosk->GetVariable<STDvector<bool>>(UPGRADEOPENLIST), (STDvector<bool>{true, false}));
    EXPECT_TRUE(std::any_of(LogCapture::Debug().begin(), LogCapture::Debug().end(),
                            [](const WString& record) {
                                return record.find(u"Invalid entry (caviar) in provideitemlist of kiosk") !=
                                       WString::npos;
                            }));
}

TEST_F(CreationTest, RandomTextureDrawsFromTheOneGeneratorAndRepeatsUnderASeed)
{
    // possible holds every index the draws may give. A lone texture without a default gives -1 or
    // 0, a lone texture with a default stays at -1, and three textures with a default give 0, 1 or
    // 2 but never -1.
    struct Case
    {
        const char* name;
        std::size_t textures;
        bool hasDefault;
        std::set<int32> possible;
    };
    for (const Case& c : {Case{"one texture, no default", 1, false, {-1, 0}},
                          Case{"one texture and a default", 1, true, {-1}},
                          Case{"three textures and a default", 3, true, {0, 1, 2}}})
    {
        SCOPED_TRACE(c.name);
        Kinds()[u"tree"] = [&c](GameObject& o)
        {
            o.AddVariable<bool>("randomtexture", true);
            o.AddVariable<STDvector<String>>("texturelist",
                                             STDvector<String>(c.textures, c.hasDefault ? "oak" : "bark"));
            o.AddVariable<int32>("textureindex", -1);
            if (c.hasDefault)
                o.AddVariable<String>("defaulttexture", "oak");
        };
        auto draw = [this](int count)
        {
            std::vector<int32> drawn;
            for (int i = 0; i < count; ++i)
            {
                const GameObjectPtr tree = Create(u"tree");
                drawn.push_back(tree->GetVariable<int32>(TEXTUREINDEX));
                AppGameObject::DestroyObject(tree->GetId(), false, 0);
            }
            return drawn;
        };
        // The same seed before both runs makes them draw the same numbers, and a draw from another
        // generator would most likely break the equality. 64 draws leave room for each possible
        // index to turn up, and the fixed seed keeps the set comparison from varying between runs.
        MTRand::Instance()->Seed(77u);
        const std::vector<int32> first = draw(64);
        MTRand::Instance()->Seed(77u);
        EXPECT_EQ(draw(64), first);
        EXPECT_EQ(std::set<int32>(first.begin(), first.end()), c.possible);
    }
}

TEST_F(CreationTest, AttachmentsAreMadeOnceAndChosenByTheOwnersId)
{
    // defaultbaseattachmentlist tells which attachments count as made. It starts with test\hat, so
    // of hat and cap only cap is made and appended. The single hat among the children comes from
    // the random list, and curl is not entered at all.
    Kinds()[u"visitor"] = [](GameObject& o)
    {
        o.AddVariable<bool>("visitor", true);
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"hat", "cap"});
        o.AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>{u"test\\hat"});
        o.AddVariable<STDvector<String>>("newavatarhair", STDvector<String>{"hair\\bob", "hair\\curl"});
        o.AddVariable<STDvector<String>>("randomdefaultattachment", STDvector<String>{"hat", "cap", "hat"});
    };
    // 40001 mod 2 = 1 picks "curl", 40001 mod 3 = 2 picks "hat"; the listed "hat" is not made again.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        const GameObjectPtr visitor = Create(u"visitor", 40001);
        EXPECT_EQ(ChildNames(visitor), (std::vector<WString>{u"cap", u"curl", u"hat"}));
        EXPECT_EQ(visitor->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST),
                  (STDvector<WString>{u"test\\hat", u"test\\cap"}));
        // Frees the id, so that the second round can use 40001 again and has to arrive at the same
        // picks.
        EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    }
}

// Attachments enter the inventory ahead of the stocked items, so hat, cap and bob stand at 0, 1
// and 2. The child list holds hat alone: stocked items are owned but not attached.
TEST_F(CreationTest, AnInventoryOwnerEquipsItsAttachmentsAndStocksItsInventory)
{
    Kinds()[u"porter"] = [](GameObject& o)
    {
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"hat"});
        o.AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>());
        o.AddVariable<STDvector<String>>("defaultinventorylist", STDvector<String>{"test\\cap", "test\\bob"});
    };
    const GameObjectPtr porter = Create(u"porter", 0, 0.0f, true);
    const STDvector<uint32>& inventory = Ids(porter, INVENTORYLIST);
    ASSERT_EQ(inventory.size(), 3u);
    EXPECT_EQ(Find(inventory[0])->GetName(), u"hat");
    EXPECT_EQ(Find(inventory[1])->GetName(), u"cap");
    EXPECT_EQ(Find(inventory[2])->GetName(), u"bob");
    EXPECT_EQ(ChildNames(porter), (std::vector<WString>{u"hat"}));
    // The attachment comes active with its owner, the inventory does not.
    EXPECT_TRUE(AppGameObject::IsActive(inventory[0]));
    EXPECT_FALSE(AppGameObject::IsActive(inventory[1]));
    EXPECT_EQ(Find(inventory[2])->GetVariable<uint32>(OWNERID), porter->GetId());
}

TEST_F(CreationTest, AvatarsTakeTheCurrentUserExceptOnClients)
{
    Kinds()[u"avatar"] = [](GameObject& o)
    {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<bool>("slidemode", false);
        o.AddVariable<uint32>("userid", 9u);
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"hat"});
    };
    const GameObjectPtr local = Create(u"avatar");
    EXPECT_EQ(local->GetVariable<uint32>(USERID), 5u);
    EXPECT_TRUE(local->GetVariable<bool>(SLIDEMODE));
    EXPECT_EQ(ChildNames(local).size(), 1u);

    // As a client, the same kind keeps user id 9 from its data and gets no attachments, where the
    // first avatar took the host's 5 and a hat.
    SetMode(BaseApplication::kClient);
    const GameObjectPtr client = Create(u"avatar", 4294957400u);
    EXPECT_EQ(client->GetVariable<uint32>(USERID), 9u);
    EXPECT_TRUE(ChildNames(client).empty());
}

// Loading the set fails here, and creation then takes back the object itself, so both the returned
// pointer and the lookup by id come up empty.
TEST_F(CreationTest, AFailedObjectSetLeavesNoObject)
{
    Kinds()[u"grove"] = [](GameObject& o)
    {
        o.AddVariable<bool>("objectset", true);
        o.AddVariable<String>("objectsetname", "pines");
        o.AddVariable<STDvector<uint32>>("objectsetidlist", STDvector<uint32>());
        // Lets the final count tell whether creation went on after the failure.
        o.AddVariable<String>("linkobject", "test\\hat");
    };
    // Drops what was recorded so far, so that the load calls counted below belong to this
    // creation.
    CallRecord::Take();
    const GameObjectPtr grove = Create(u"grove", 40010);
    EXPECT_FALSE(grove);
    EXPECT_FALSE(Find(40010));
    const std::vector<std::string> record = CallRecord::Take();
    EXPECT_EQ(Lines(record, "ObjectSetManager::LoadObjectSet").size(), 1u);
    // Nothing after the failed set: no linked object was made.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 0u);
}

TEST_F(CreationTest, TheLinkedObjectHangsOnItsCreatorUnderTheGivenId)
{
    Kinds()[u"pole"] = [](GameObject& o) { o.AddVariable<String>("linkobject", "Test\\Hat"); };
    GameObjectPtr pole;
    // 40020 becomes the pole's id and 40021 that of the linked object, which takes over its
    // creator's place and direction. From Test\Hat the folder comes back in lower case, while the
    // name keeps its capital.
    AppGameObject::CreateObject(pole, u"pole", u"test", NiPoint3(3.0f, 4.0f, 5.0f), 0.5f, false, 0, 40020,
                                40021);
    ASSERT_TRUE(pole);
    const GameObjectPtr lamp = Find(40021);
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->GetName(), u"Hat");
    EXPECT_EQ(lamp->GetFolder(), u"test");
    EXPECT_EQ(lamp->GetVariable<uint32>(PARENTID), 40020u);
    EXPECT_EQ(Ids(pole, CHILDIDLIST), (STDvector<uint32>{40021}));
    EXPECT_EQ(lamp->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(3.0f, 4.0f, 5.0f));
    EXPECT_FLOAT_EQ(lamp->GetVariable<NiPoint3>(ROTATION).z, 0.5f);
}

// The console records that contain part.
std::size_t ConsoleRecords(const std::string& part)
{
    return std::count_if(LogCapture::Console().begin(), LogCapture::Console().end(),
                         [&](const WString& record)
                         { return LogCapture::Narrow(record).find(part) != std::string::npos; });
}

// An entry whose attachments, inventory or linked object lead back to one being made is made
// without that one, said once with the entries of the chain; the rest of the chain is made.
TEST_F(CreationTest, ACycleIsCutWhereItLeadsBackAndSaidWithItsEntries)
{
    // Returns a kind that lists one attachment. The function keeps the bare pointer, which works
    // for string literals because they live as long as the program.
    const auto attaches = [](const char* entry)
    {
        return [entry](GameObject& o)
        {
            o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{entry});
            o.AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>());
        };
    };
    // Four ways back: part lists itself, wing and flap list each other, bag stocks a pouch that
    // attaches the bag, and lamp links to itself. Spellings such as Test/Bag and test\LAMP mean
    // that entries have to be compared regardless of case and kind of slash.
    Kinds()[u"part"] = attaches("part");
    Kinds()[u"wing"] = attaches("flap");
    Kinds()[u"flap"] = attaches("test\\wing");
    Kinds()[u"bag"] = [](GameObject& o)
    {
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        o.AddVariable<STDvector<String>>("defaultinventorylist", STDvector<String>{"test\\pouch"});
    };
    Kinds()[u"pouch"] = attaches("Test/Bag");
    Kinds()[u"lamp"] = [](GameObject& o) { o.AddVariable<String>("linkobject", "test\\LAMP"); };
    struct Case
    {
        const char16_t* entry;
        std::size_t made;
        const char* chain;
    };
    for (const Case& c : {Case{u"part", 1, "test\\part > test\\part"},
                          Case{u"wing", 2, "test\\wing > test\\flap > test\\wing"},
                          Case{u"bag", 2, "test\\bag > test\\pouch > test\\bag"},
                          Case{u"lamp", 1, "test\\lamp > test\\lamp"}})
    {
        SCOPED_TRACE(ToNarrow(c.entry));
        // made is compared with the size of the whole manager, so the previous case's objects must
        // be gone first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        LogCapture log;
        const GameObjectPtr made = Create(c.entry);
        ASSERT_TRUE(made);
        EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), c.made);
        EXPECT_EQ(ConsoleRecords(c.chain), 1u);
        EXPECT_EQ(LogCapture::Console().size(), 1u);
    }
}

// A chain that never repeats a spelling still ends: sixteen entries deep, the next is left out.
TEST_F(CreationTest, AChainPastTheDepthBoundIsCutThere)
{
    // Every entry names the next, so none repeats and the check for cycles does not strike. Twenty
    // kinds exceed the bound of sixteen, so the chain ends there and not for lack of kinds.
    for (int i = 0; i < 20; ++i)
    {
        const String next = ("k" + std::to_string(i + 1)).c_str();
        Kinds()[ToWide("k" + std::to_string(i))] = [next](GameObject& o)
        { o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{next}); };
    }
    LogCapture log;
    ASSERT_TRUE(Create(u"k0"));
    // k0 counts as the first entry, so k15 is the sixteenth and k16 the first one left out.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 16u);
    EXPECT_EQ(ConsoleRecords("test\\k16 lies more than 16 entries deep (test\\k0 > "), 1u);
}

// A name the data has no entry of makes no object: said on the console the first time, after
// that only in the debug log; an owner listing it is made without it.
TEST_F(CreationTest, ANameTheDataLacksMakesNoObjectAndIsSaidOnce)
{
    // Sets the shared lookup for the length of the test. The destructor clears it even when
    // ASSERT_TRUE returns early, so the hook cannot reach later tests.
    struct Entries
    {
        Entries()
        {
            ObjectHostDouble::Shared().dataEntry = [](const WString& name, const WString&)
            { return name != u"ghost"; };
        }
        ~Entries() { ObjectHostDouble::Shared().dataEntry = nullptr; }
    } entries;
    Kinds()[u"haunted"] = [](GameObject& o) {
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"ghost", "hat"});
    };
    LogCapture log;
    // ghost is asked for three times, twice here and once by haunted. The first refusal goes to
    // the console and the other two to the debug log, hence the counts of 1 and 2 below.
    EXPECT_FALSE(Create(u"ghost"));
    EXPECT_FALSE(Create(u"ghost"));
    const GameObjectPtr haunted = Create(u"haunted");
    ASSERT_TRUE(haunted);
    EXPECT_EQ(ChildNames(haunted), (std::vector<WString>{u"hat"}));
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 2u);
    EXPECT_EQ(ConsoleRecords("the data has no entry test\\ghost; no object is made"), 1u);
    EXPECT_EQ(std::count_if(LogCapture::Debug().begin(), LogCapture::Debug().end(),
                            [](const WString& record) {
                                return LogCapture::Narrow(record).find("no entry test\\ghost") !=
                                       std::string::npos;
                            }),
              2);
}

TEST_F(CreationTest, CameraAndStartValuesComeFromTheData)
{
    Kinds()[u"camera"] = [](GameObject& o)
    {
        o.AddVariable<bool>("camera", true);
        // A map keyed by char pointers sorts by address, so these variables are declared in no
        // fixed order and creation may not depend on one.
        for (const auto& [name, value] : std::map<const char*, float>{{"defaultpitch", 45.0f},
                                                                      {"pitch", 0.0f},
                                                                      {"maxdistance", 30.0f},
                                                                      {"mindistance", 10.0f},
                                                                      {"viewheight", 2.0f},
                                                                      {"zoom", 0.0f},
                                                                      {"defaultzoom", 1.5f},
                                                                      {"zoomegoview", 0.0f},
                                                                      {"defaultzoomegoview", 0.5f},
                                                                      {"zoomgodview", 0.0f},
                                                                      {"defaultzoomgodview", 4.0f}})
            o.AddVariable<float>(name, value);
        o.AddVariable<NiPoint3>("offset", NiPoint3(0.0f, 6.0f, 0.0f));
        o.AddVariable<NiPoint3>("heading", NiPoint3(0.0f, 0.0f, 0.0f));
        o.AddVariable<bool>("autostarter", true);
        o.AddVariable<bool>("started", false);
        o.AddVariable<int32>("fee", 0);
        o.AddVariable<int32>("defaultfee", 12);
        o.AddVariable<NiColorA>("colorfortexset2", NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
        o.AddVariable<NiColorA>("initcolorfortexset2", NiColorA(0.5f, 0.25f, 1.0f, 1.0f));
    };
    const GameObjectPtr camera = Create(u"camera");
    const float pitch = 45.0f * kPi / 180.0f;
    EXPECT_FLOAT_EQ(camera->GetVariable<float>(PITCH), pitch);
    // x is minus maxdistance and y stays as declared. The 20 in z equals maxdistance less
    // mindistance, 30 - 10; the tangent of -45 degrees is -1, so z is -20 plus the viewheight of
    // 2, which gives -18.
    const NiPoint3& offset = camera->GetVariable<NiPoint3>(OFFSET);
    EXPECT_FLOAT_EQ(offset.x, -30.0f);
    EXPECT_FLOAT_EQ(offset.y, 6.0f);
    EXPECT_FLOAT_EQ(offset.z, std::tan(-pitch) * 20.0f + 2.0f);
    EXPECT_FLOAT_EQ(camera->GetVariable<NiPoint3>(HEADING).y, pitch);
    EXPECT_FLOAT_EQ(camera->GetVariable<float>(ZOOMGODVIEW), 4.0f);
    EXPECT_TRUE(camera->GetVariable<bool>(STARTED));
    EXPECT_EQ(camera->GetVariable<int32>(FEE), 12);
    EXPECT_EQ(camera->GetVariable<NiColorA>(COLORFORTEXSET2), NiColorA(0.5f, 0.25f, 1.0f, 1.0f));
}
} // namespace

namespace
{
// The four flags are int32 with the value 1, not bool, so they count as not set. Were they taken
// as true, coffee would cost 3 and be open, a texture index would be drawn, the user id would
// become 5, and the failing object set would leave no object.
TEST_F(CreationTest, FlagsOfAnotherTypeAreNoFlags)
{
    Kinds()[u"odd"] = [](GameObject& o)
    {
        for (const char* flag : {"vendor", "randomtexture", "avatar", "objectset"})
            o.AddVariable<int32>(flag, 1);
        o.AddVariable<STDvector<String>>("provideitemlist", STDvector<String>{"coffee"});
        o.AddVariable<STDvector<int32>>("provideitemfeelist", STDvector<int32>{0});
        o.AddVariable<STDvector<bool>>("provideitemopenlist", STDvector<bool>{false});
        o.AddVariable<STDvector<String>>("texturelist", STDvector<String>{"a", "b"});
        o.AddVariable<int32>("textureindex", -1);
        o.AddVariable<uint32>("userid", 9u);
        o.AddVariable<String>("objectsetname", "pines");
    };
    const GameObjectPtr odd = Create(u"odd");
    ASSERT_TRUE(odd) << "no object set was asked for";
    EXPECT_EQ(odd->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), STDvector<int32>{0});
    EXPECT_EQ(odd->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST), STDvector<bool>{false});
    EXPECT_EQ(odd->GetVariable<int32>(TEXTUREINDEX), -1);
    EXPECT_EQ(odd->GetVariable<uint32>(USERID), 9u);
}
} // namespace
} // namespace creationtest
