#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "base/ai/AITime.h"
#include "base/utils/MTRand.h"
#include "game/airline/PortController.h"
#include "game/events/MessageSystem.h"
#include "game/users/InstanceRemap.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/ObjectSetManager.h"
#include "platform/win32/ReplacementFile.h"
#include "support/DamageSweep.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
int64 FixedClock()
{
    return 1234567;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class UserProfile : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        m_users.now = &FixedClock;
        USERMANAGER()->CreateUserId(u"anne");
    }
    WString Profile() const { return Sys(SavePath("anne-2.usr")); }
    std::string Text() const { return testsupport::ReadFile(SavePath("anne-2.usr")); }
    static std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
    // A profile written by hand: the header, the given object elements and "size".
    void WriteProfile(const std::string& objects, int size)
    {
        testsupport::WriteFile(SavePath("anne-2.usr"),
                               "<game.st>qv2</game.st>\n<version.l>2</version.l>\n<objects>\n" + objects +
                                   "<size.l>" + std::to_string(size) + "</size.l>\n</objects>\n");
    }
    static std::string Element(int index, const char* name, const char* folder, const std::string& rest)
    {
        const std::string tag = std::to_string(index);
        return "<" + tag + ">\n<name.st>" + name + "</name.st>\n<folder.st>" + folder + "</folder.st>\n" + rest +
               "</" + tag + ">\n";
    }
    // The avatar, a jeep it owns and a cap that both hold in their inventories.
    GameObjectPtr MakeUser()
    {
        const GameObjectPtr avatar = MakeAvatar(u"anne", 2);
        const GameObjectPtr jeep = Make(u"jeep", u"car");
        const GameObjectPtr cap = Make(u"cap", u"hat");
        Ids(avatar, USERACTORLIST) = {jeep->GetId()};
        Ids(avatar, INVENTORYLIST) = {cap->GetId()};
        Ids(jeep, INVENTORYLIST) = {cap->GetId()};
        return avatar;
    }
};

TEST_F(UserProfile, AnAvatarAloneIsOneObjectNumberedOne)
{
    MakeAvatar(u"anne", 2);
    objecttest::LogCapture log;
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string text = Text();
    EXPECT_NE(text.find("<0>\n  <name.st>default</name.st>\n  <folder.st>user</folder.st>\n  <id.ul>1</id.ul>"),
              std::string::npos);
    EXPECT_EQ(Count(text, "<name.st>"), 1u);
    EXPECT_NE(text.find(" <size.l>1</size.l>\n</objects>"), std::string::npos);
    EXPECT_EQ(Count(text, "locationidmappings"), 0u);
    for (const char* block : {"<messagesystem>", "<quests>", "<randomgeneratorstate.st>", "<unlockedachievements>",
                              "<magnateroutes>", "<flightplans>", "<orders>", "<winner.l>-1", "<missionparameters>",
                              "<randomstaffnamedata>", "<randomairplanenamedata>"})
        EXPECT_EQ(Count(text, block), 1u) << block;
    EXPECT_TRUE(Logged("Save user file " + SavePath("anne-2.usr") + " succeed")); // as it is on disk
    EXPECT_EQ(USERMANAGER()->m_iLastSaveTime, 1234567);
}

TEST_F(UserProfile, WhatTwoListsReachIsWrittenOnceAndLocationReferencesAreMapped)
{
    const GameObjectPtr avatar = MakeUser();
    GameObjectPtr scenery;
    GameObjectManager::GetInstance()->CreateObject(&scenery, u"cap", u"hat", 7);
    const GameObjectPtr cap = Object(Ids(avatar, INVENTORYLIST).front());
    Ids(cap, LINKEDOBJECTS) = {7};
    // A parent in the location is mapped like any other link to it.
    Object(Ids(avatar, USERACTORLIST).front())->GetVariable<uint32>(PARENTID) = 7;
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string text = Text();
    EXPECT_EQ(Count(text, "<name.st>cap</name.st>"), 1u);
    EXPECT_NE(text.find(" <size.l>3</size.l>\n</objects>"), std::string::npos);
    // The location object takes the next number, 4, and the mapping records it.
    EXPECT_NE(text.find("<keys>\n   <0.ul>7</0.ul>\n  </keys>\n  <values>\n   <0.ul>4</0.ul>"), std::string::npos)
        << text;
    EXPECT_EQ(Ids(cap, LINKEDOBJECTS), (STDvector<uint32>{7})) << "the live object is not renumbered";

    // Read back into a game that holds only the location: the references find their objects.
    for (const uint32 id : {avatar->GetId(), Ids(avatar, USERACTORLIST).front(), cap->GetId()})
        GameObjectManager::GetInstance()->RemoveObject(id);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    GameObjectPtr loaded;
    USERMANAGER()->GetCurrentUserAvatar(loaded);
    ASSERT_TRUE(loaded);
    const GameObjectPtr jeep = Object(Ids(loaded, USERACTORLIST).at(0));
    ASSERT_TRUE(jeep);
    EXPECT_EQ(jeep->GetName(), u"jeep");
    EXPECT_EQ(jeep->GetVariable<uint32>(PARENTID), 7u);
    ASSERT_EQ(Ids(jeep, INVENTORYLIST).size(), 1u);
    EXPECT_EQ(Ids(jeep, INVENTORYLIST), Ids(loaded, INVENTORYLIST));
    EXPECT_EQ(Ids(Object(Ids(jeep, INVENTORYLIST).front()), LINKEDOBJECTS), (STDvector<uint32>{7}));

    // A location saved after the profile: its ids no longer match and the mapping is skipped.
    testsupport::WriteFile(m_folder + "/levels/here.loc", "x");
    std::filesystem::last_write_time(SavePath("anne-2.usr"), std::filesystem::last_write_time(m_folder + "/levels/here.loc") -
                                                                std::chrono::hours(1));
    LOADSAVE()->m_sLocationFolder = Sys(m_folder + "/levels");
    LOADSAVE()->m_sLocationName = u"here";
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    GameObjectManager::GetInstance()->CreateObject(&scenery, u"cap", u"hat", 7);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    LOADSAVE()->Destroy();
    USERMANAGER()->GetCurrentUserAvatar(loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Ids(loaded, INVENTORYLIST).size(), 1u);
    EXPECT_TRUE(Ids(Object(Ids(loaded, INVENTORYLIST).front()), LINKEDOBJECTS).empty());
}

// A passenger at a door of the location, as a free game's airport has them: the save
// writes the door through the location mappings, without a record; a link to an object that
// is gone is not written at all. Every link the loaded game holds finds its object.
TEST_F(UserProfile, LinksToTheLocationAreMappedSilentlyAndLinksToNothingAreNotWritten)
{
    MakeUser();
    GameObjectPtr door;
    GameObjectManager::GetInstance()->CreateObject(&door, u"chair", u"mount", 7);
    const GameObjectPtr passenger = Make(u"tourist", u"passenger");
    ASSERT_TRUE(passenger->HasVariable<uint32>(INTERACTORID));
    passenger->GetVariable<uint32>(INTERACTORID) = 7;
    Ids(passenger, LINKEDOBJECTS) = {29998, 7};
    objecttest::LogCapture log;
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_FALSE(Logged("couldn't find the id '7'"));
    EXPECT_TRUE(Logged("RemapInstanceVectorEntry(): couldn't find the id '29998' you want to remap @ object "
                       "'passenger\\tourist.ini'."));
    const std::string text = Text();
    EXPECT_EQ(Count(text, "<0.ul>7</0.ul>"), 1u) << "the door in the location mappings";
    EXPECT_EQ(Count(text, "29998"), 0u);

    STDvector<uint32> users;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (id != door->GetId())
            users.push_back(id);
    for (const uint32 id : users)
        GameObjectManager::GetInstance()->RemoveObject(id);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    STDvector<GameObjectPtr> passengers;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object->GetName() == u"tourist")
            passengers.push_back(object);
    ASSERT_EQ(passengers.size(), 1u);
    EXPECT_EQ(passengers[0]->GetVariable<uint32>(INTERACTORID), 7u);
    EXPECT_EQ(Ids(passengers[0], LINKEDOBJECTS), STDvector<uint32>{7});
}

// Objects that are no actor are written as they stand, their links renumbered on the way:
// a link to the object itself, to the location, to nothing, to an object not saved, in a
// list and alone. The live objects keep their ids, and a second save writes the same bytes.
TEST_F(UserProfile, LinksOfObjectsWrittenInPlaceAreRenumberedOnTheWay)
{
    const GameObjectPtr avatar = MakeUser();
    const GameObjectPtr jeep = Object(Ids(avatar, USERACTORLIST).front()); // an actor: copied and reset
    const GameObjectPtr cap = Object(Ids(avatar, INVENTORYLIST).front());
    const GameObjectPtr spare = Make(u"cap", u"hat");
    Ids(avatar, INVENTORYLIST).push_back(spare->GetId());
    ASSERT_FALSE(NeedsRuntimeReset(*cap));
    ASSERT_TRUE(spare->HasVariable<uint32>(PARENTID));
    GameObjectPtr scenery;
    GameObjectManager::GetInstance()->CreateObject(&scenery, u"cap", u"hat", 7);
    const GameObjectPtr stray = Make(u"cap", u"hat"); // held by no one: not saved
    const STDvector<uint32> links = {cap->GetId(), 7, stray->GetId(), 0, jeep->GetId(), spare->GetId(), 7};
    Ids(cap, LINKEDOBJECTS) = links;
    spare->GetVariable<uint32>(PARENTID) = spare->GetId();
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string first = Text();
    EXPECT_EQ(Ids(cap, LINKEDOBJECTS), links);
    EXPECT_EQ(spare->GetVariable<uint32>(PARENTID), spare->GetId());
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), first) << "the second save numbers as the first";
    EXPECT_NE(first.find("<keys>\n   <0.ul>7</0.ul>\n  </keys>\n  <values>\n   <0.ul>5</0.ul>"), std::string::npos)
        << first;

    for (const uint32 id : {avatar->GetId(), jeep->GetId(), cap->GetId(), spare->GetId(), stray->GetId()})
        GameObjectManager::GetInstance()->RemoveObject(id);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    GameObjectPtr loaded;
    USERMANAGER()->GetCurrentUserAvatar(loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Ids(loaded, INVENTORYLIST).size(), 2u);
    const GameObjectPtr loadedJeep = Object(Ids(loaded, USERACTORLIST).at(0));
    const GameObjectPtr loadedCap = Object(Ids(loaded, INVENTORYLIST)[0]);
    const GameObjectPtr loadedSpare = Object(Ids(loaded, INVENTORYLIST)[1]);
    ASSERT_TRUE(loadedJeep && loadedCap && loadedSpare);
    EXPECT_EQ(loadedSpare->GetVariable<uint32>(PARENTID), loadedSpare->GetId());
    // The load's own renumbering drops the empty link.
    EXPECT_EQ(Ids(loadedCap, LINKEDOBJECTS),
              (STDvector<uint32>{loadedCap->GetId(), 7, loadedJeep->GetId(), loadedSpare->GetId(), 7}));
}

TEST_F(UserProfile, ALoadContinuesTheGameWhereItWasSaved)
{
    MakeUser();
    // The game's airports, as a new game leaves them: the load finds them and makes none.
    PortController::CreatePorts();
    USERMANAGER()->m_Achievements = {4, 12};
    USERMANAGER()->SetWinner(2);
    AITIME()->SetCount(777);
    // The news go with the game, the object they concern renumbered; an object the profile
    // does not hold is none.
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    MESSAGESYSTEM()->ClearMessages();
    MESSAGESYSTEM()->AddMessage(u"spy", u"plain", {}, 29999);
    MESSAGESYSTEM()->AddMessage(u"manager", u"gamewon", {u"anne"}, avatar->GetId(), true);
    ASSERT_TRUE(avatar->HasVariable<String>(HOMEPORTNAME));
    avatar->GetVariable<String>(HOMEPORTNAME) = "fra";
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string saved = Text();
    uint32 draws[3];
    for (uint32& draw : draws)
        draw = MTRAND()->RandInt();

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    USERMANAGER()->m_Achievements.clear();
    USERMANAGER()->SetWinner(-1);
    AITIME()->SetCount(0);
    MTRAND()->Seed(99);
    {
        // The blocks load: the messages' whole, the mission parameters' as none. (The name pools' is empty here for want of players and
        // rightly reported.)
        objecttest::LogCapture log;
        ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
        for (const char* failure :
             {"MESSAGESYSTEM().Load failed", "missionparameters not loaded", "routes not loaded", "flightplans not loaded",
              "orders not loaded", "random name data not loaded", "xml-tag"})
            EXPECT_FALSE(Logged(failure)) << failure;
    }
    for (const uint32 draw : draws)
        EXPECT_EQ(MTRAND()->RandInt(), draw);
    EXPECT_EQ(USERMANAGER()->m_Achievements, (std::set<uint16>{4, 12}));
    EXPECT_EQ(USERMANAGER()->m_iWinner, 2);
    EXPECT_EQ(AITIME()->GetCount(), 777);
    // The home-port selection starts from the loaded user's home airport.
    EXPECT_EQ(m_users.homePortChoice, "fra");
    EXPECT_EQ(ObjectCount(), 6u);
    EXPECT_TRUE(USERMANAGER()->IsCurrentUserAvatar());
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    const auto& news = MESSAGESYSTEM()->GetMessages();
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].m_sLabel, u"gamewon");
    EXPECT_EQ(news[0].m_Parameters, WStringList{u"anne"});
    EXPECT_EQ(news[0].m_uObjectId, avatar->GetId());
    EXPECT_TRUE(news[0].m_bCameraJump);
    EXPECT_EQ(news[1].m_uObjectId, 0u);

    // Loaded and saved again: the same file.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), saved);
}

// A change of location takes the location's objects out of the user's lists: an item that
// stays behind is no longer held, and the next location's object of its id is not taken for
// it, in the live game nor in the profile.
TEST_F(UserProfile, ALocationChangeLeavesNoIdOfARemovedObjectInTheUsersLists)
{
    const auto set = [](const GameObjectPtr& object, const char* name, auto value)
    {
        using T = decltype(value);
        if (object->HasVariable<T>(name))
            object->GetVariable<T>(name) = value;
        else
            object->AddVariable<T>(name, value);
    };
    const GameObjectPtr avatar = MakeUser();
    const GameObjectPtr jeep = Object(Ids(avatar, USERACTORLIST).front());
    set(jeep, "usersave", true);
    const uint32 left = Ids(avatar, INVENTORYLIST).front(); // the cap, not the user's to keep
    const GameObjectPtr scarf = Make(u"cap", u"hat");
    set(scarf, "usersave", true);
    Ids(avatar, INVENTORYLIST).push_back(scarf->GetId());
    set(jeep, "childidlist", STDvector<uint32>{left, scarf->GetId()});

    GameObjectManager::GetInstance()->RemoveAllObjects(true);
    EXPECT_FALSE(Object(left));
    EXPECT_EQ(Ids(avatar, INVENTORYLIST), (STDvector<uint32>{scarf->GetId()}));
    EXPECT_TRUE(Ids(jeep, INVENTORYLIST).empty());
    EXPECT_EQ(Ids(jeep, CHILDIDLIST), (STDvector<uint32>{scarf->GetId()}));

    // The next location's object of that id stays the location's.
    GameObjectPtr scenery;
    GameObjectManager::GetInstance()->CreateObject(&scenery, u"cap", u"hat", left);
    PortController::CreatePorts(); // as a load makes them
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string saved = Text();
    EXPECT_EQ(Count(saved, "<name.st>cap</name.st>"), 1u) << "the scarf alone";
    EXPECT_EQ(Count(saved, "locationidmappings"), 0u);

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), saved);
}

// An airport's running events are the game's, not its data's: saved with the user's game,
// their names beside their end times, and loaded back.
TEST_F(UserProfile, AnAirportsRunningEventsAreSavedWithTheGame)
{
    MakeUser();
    PortController::CreatePorts();
    const auto bkk = []
    {
        GameObjectPtr port;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &port);
        return port;
    };
    ASSERT_TRUE(bkk());
    bkk()->GetVariable<STDvector<String>>(PORTEVENTLIST) = {"fog"};
    bkk()->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST) = {4321};
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string saved = Text();

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    ASSERT_TRUE(bkk());
    EXPECT_EQ(bkk()->GetVariable<STDvector<String>>(PORTEVENTLIST), (STDvector<String>{"fog"}));
    EXPECT_EQ(bkk()->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST), (STDvector<int64>{4321}));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), saved);
}

TEST_F(UserProfile, HandWrittenProfiles)
{
    const std::string avatar = Element(0, "default", "user", "<globalid.ul>5</globalid.ul>\n<id.ul>9</id.ul>\n");
    const std::string jeep = Element(1, "jeep", "car", "<id.ul>6</id.ul>\n");
    const std::string ghost = Element(2, "ghost", "car", "<id.ul>7</id.ul>\n");
    const struct
    {
        const char* what;
        std::string objects;
        int size;
        bool loads;
        std::size_t objectsAfter;
    } cases[] = {
        // A load that succeeds makes the data's three airports too.
        {"an avatar, a jeep and a template that is gone", avatar + jeep + ghost, 3, true, 5},
        {"no avatar", Element(0, "jeep", "car", "<id.ul>6</id.ul>\n"), 1, false, 0},
        {"size 0", avatar, 0, false, 0},
        {"a missing name", avatar + "<1>\n<folder.st>car</folder.st>\n<id.ul>6</id.ul>\n</1>\n", 2, false, 0},
        {"a missing number", avatar + Element(1, "jeep", "car", ""), 2, false, 0},
        {"a size of 10^9", avatar, 1000000000, true, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        WriteProfile(c.objects, c.size);
        objecttest::LogCapture log;
        EXPECT_EQ(USERMANAGER()->LoadUser(Profile()), c.loads);
        EXPECT_EQ(ObjectCount(), c.objectsAfter);
        if (std::string(c.what) == "no avatar")
        {
            EXPECT_TRUE(Logged("is damaged, nothing loaded")) << "the first object is the player's avatar";
        }
        // A profile of an older save, with no message block: it loads with the record alone.
        if (c.loads)
        {
            EXPECT_TRUE(Logged("MESSAGESYSTEM().Load failed"));
        }
    }
    // No "objects" at all is no game either.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    testsupport::WriteFile(SavePath("anne-2.usr"), "<game.st>qv2</game.st>\n<version.l>2</version.l>\n");
    EXPECT_FALSE(USERMANAGER()->LoadUser(Profile()));
    EXPECT_EQ(ObjectCount(), 0u);
}

TEST_F(UserProfile, NumbersAndReferencesOfHandWrittenObjects)
{
    // "globalid" wins over "id"; a reference to a dropped template becomes 0 and leaves lists.
    WriteProfile(Element(0, "default", "user",
                         "<globalid.ul>5</globalid.ul>\n<id.ul>9</id.ul>\n") +
                     Element(1, "jeep", "car", "<id.ul>6</id.ul>\n<parentid.ul>5</parentid.ul>\n") +
                     Element(2, "cap", "hat", "<id.ul>8</id.ul>\n<parentid.ul>7</parentid.ul>\n") +
                     Element(3, "ghost", "car", "<id.ul>7</id.ul>\n"),
                 4);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    uint32 jeepParent = 1;
    uint32 capParent = 1;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
    {
        if (object->GetName() == u"jeep")
            jeepParent = object->GetVariable<uint32>(PARENTID);
        if (object->GetName() == u"cap")
            capParent = object->GetVariable<uint32>(PARENTID);
    }
    EXPECT_EQ(jeepParent, avatar->GetId());
    EXPECT_EQ(capParent, 0u);
}

// An object whose data has no entry is dropped by the profile's load, so the save leaves it
// out, with every link to it, saying so once per entry; the player's own avatar without an
// entry refuses the save, which would otherwise load on a rival's avatar.
TEST_F(UserProfile, AnObjectTheDataLacksIsNotSavedAndTheRoundTripKeepsItsBytes)
{
    const GameObjectPtr avatar = MakeUser();
    GameObjectPtr phantom;
    GameObjectManager::GetInstance()->CreateObject(&phantom, u"phantomhat", u"hat", 0);
    ASSERT_TRUE(phantom);
    Ids(avatar, INVENTORYLIST).push_back(phantom->GetId());
    Ids(Object(Ids(avatar, USERACTORLIST).front()), INVENTORYLIST).push_back(phantom->GetId());
    objecttest::LogCapture log;
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string first = Text();
    EXPECT_EQ(Count(first, "phantomhat"), 0u);
    EXPECT_NE(first.find(" <size.l>3</size.l>\n</objects>"), std::string::npos);
    std::size_t said = 0;
    for (const WString& record : objecttest::LogCapture::Console())
        said += objecttest::LogCapture::Narrow(record).find(
                    "no entry hat\\phantomhat; its object is not saved") != std::string::npos;
    EXPECT_EQ(said, 1u) << "two saves, one record";

    // The load makes the airports too: the round trip starts from its save.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    GameObjectPtr loaded;
    USERMANAGER()->GetCurrentUserAvatar(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Ids(loaded, INVENTORYLIST).size(), 1u);
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string second = Text();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Profile()));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), second);

    // The player's avatar of no entry, beside a rival's: the previous profile stays.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    const GameObjectPtr rival = Make(u"b", u"rival");
    GameObjectPtr stranger;
    GameObjectManager::GetInstance()->CreateObject(&stranger, u"strangeravatar", u"user", 0);
    ASSERT_TRUE(stranger);
    stranger->AddVariable<bool>("avatar", true);
    stranger->AddVariable<int32>("playernumber", 0);
    GameObjectPtr current;
    USERMANAGER()->GetCurrentUserAvatar(current);
    ASSERT_EQ(current, stranger);
    EXPECT_FALSE(USERMANAGER()->SaveCurrentUser());
    EXPECT_TRUE(Logged("refused: the player's avatar cannot be saved"));
    EXPECT_EQ(Text(), second);
}

TEST_F(UserProfile, AFailedSaveKeepsTheOldFileAndTheInterval)
{
    testsupport::WriteFile(SavePath("anne-2.usr"), "old");
    objecttest::LogCapture log;
    EXPECT_FALSE(USERMANAGER()->SaveCurrentUser()) << "no user objects";
    EXPECT_TRUE(Logged("No user objects found, won't save userprofile now"));
    EXPECT_EQ(Text(), "old");
    EXPECT_EQ(USERMANAGER()->m_iLastSaveTime, 0);

    // A save folder that cannot be written.
    MakeAvatar(u"anne", 2);
    m_app.m_saveFolders = {Sys(m_folder + "/save/anne-2.usr/inside")};
    EXPECT_FALSE(USERMANAGER()->SaveCurrentUser());
    EXPECT_EQ(Text(), "old");
    EXPECT_EQ(USERMANAGER()->m_iLastSaveTime, 0);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/save"))
        EXPECT_EQ(entry.path().filename(), "anne-2.usr") << "no temporary file stays";
}

// A save that fails on the way, at any write (before or after part of it reached the
// disk), the flush to disk or the rename, keeps the previous profile byte for byte and
// leaves no temporary file.
TEST_F(UserProfile, EveryFailedWriteKeepsThePreviousProfile)
{
    MakeUser();
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string previous = Text();
    USERMANAGER()->SetWinner(3);
    USERMANAGER()->m_iLastSaveTime = 0;
    win32::SetFileFault(win32::FileFault::None);
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const int writes = win32::GetFileWriteCount();
    ASSERT_GE(writes, 1);
    testsupport::WriteFile(SavePath("anne-2.usr"), previous);
    std::vector<std::pair<win32::FileFault, int>> faults = {{win32::FileFault::Sync, 1},
                                                            {win32::FileFault::Rename, 1}};
    for (int n = 1; n <= writes; ++n)
        for (const win32::FileFault fault : {win32::FileFault::Write, win32::FileFault::WritePart})
            faults.emplace_back(fault, n);
    for (const auto& [fault, n] : faults)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(fault) << " " << n);
        USERMANAGER()->m_iLastSaveTime = 0;
        win32::SetFileFault(fault, n);
        EXPECT_FALSE(USERMANAGER()->SaveCurrentUser());
        EXPECT_EQ(Text(), previous);
        EXPECT_EQ(USERMANAGER()->m_iLastSaveTime, 0);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/save"))
            EXPECT_EQ(entry.path().filename(), "anne-2.usr");
    }
    win32::SetFileFault(win32::FileFault::None);
}

// Every cut of a small profile and 200 seeded byte changes: a load refuses and creates
// nothing, or loads a whole user.
TEST_F(UserProfile, DamagedProfilesChangeNothing)
{
    MakeUser();
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string good = Text();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    std::size_t refused = 0;
    const auto load = [&](std::size_t size) {
        if (!USERMANAGER()->LoadUser(Profile()))
        {
            ++refused;
            ASSERT_EQ(ObjectCount(), 0u) << "refused after creating objects: " << size << " bytes";
            return;
        }
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        EXPECT_TRUE(avatar);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    };
    // Each cut is the one before with one more byte appended: rewriting every cut whole made
    // this sweep's writes grow with the square of the profile's size.
    testsupport::WriteFile(SavePath("anne-2.usr"), "");
    for (std::size_t cut = 0; cut < good.size(); ++cut)
    {
        if (cut > 0)
            std::ofstream(SavePath("anne-2.usr"), std::ios::binary | std::ios::app) << good[cut - 1];
        ASSERT_EQ(std::filesystem::file_size(SavePath("anne-2.usr")), cut);
        load(cut);
        if (HasFatalFailure())
            return;
    }
    std::mt19937 random(58);
    for (int i = 0; i < 200; ++i)
    {
        std::string copy = good;
        copy[random() % copy.size()] = static_cast<char>(random() % 256);
        testsupport::WriteFile(SavePath("anne-2.usr"), copy);
        load(copy.size());
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(refused, good.size() / 2);
}

TEST_F(UserProfile, TheDefaultUserIsMadeAndSavedOnce)
{
    USERMANAGER()->Destroy();
    USERMANAGER()->m_sDefaultAvatar = u"default";
    USERMANAGER()->m_sDefaultAvatarFolder = u"user";
    objecttest::LogCapture log;
    USERMANAGER()->SetDefaultUser();
    EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, 1u);
    ASSERT_TRUE(std::filesystem::exists(SavePath("default-1.usr")));
    EXPECT_TRUE(Logged("succeed"));
    const auto written = std::filesystem::last_write_time(SavePath("default-1.usr"));
    std::filesystem::last_write_time(SavePath("default-1.usr"), written - std::chrono::hours(1));
    USERMANAGER()->SetDefaultUser();
    EXPECT_EQ(std::filesystem::last_write_time(SavePath("default-1.usr")), written - std::chrono::hours(1));

    // Its avatar in memory is not loaded again; without it the profile is read back.
    EXPECT_TRUE(USERMANAGER()->LoadCurrentUser());
    EXPECT_EQ(ObjectCount(), 1u);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    EXPECT_TRUE(USERMANAGER()->LoadCurrentUser());
    EXPECT_TRUE(USERMANAGER()->IsCurrentUserAvatar());
}
// Damaged copies of a profile and of an object set: each is refused or loads, and what loads
// saves, loads and saves again to the same bytes.
TEST_F(UserProfile, DamagedProfilesAndObjectSetsAreRefusedOrSaveTheSameBytesTwice)
{
    ASSERT_TRUE(OBJECTSETMANAGER()->Initialize());
    const GameObjectPtr avatar = MakeUser();
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    testsupport::SweepFormat profile{"profile", Bytes(Text())};
    const WString set = Sys(SavePath("box.set"));
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(set, "box", {Ids(avatar, USERACTORLIST)[0], Ids(avatar, INVENTORYLIST)[0]}));
    testsupport::SweepFormat objectSet{"object set", Bytes(testsupport::ReadFile(SavePath("box.set")))};
    const auto put = [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    };
    profile.load = [&](const std::vector<std::uint8_t>& bytes) {
        put(SavePath("anne-2.usr"), bytes);
        return USERMANAGER()->LoadUser(Profile());
    };
    profile.save = [&] {
        EXPECT_TRUE(USERMANAGER()->SaveCurrentUser());
        return Bytes(Text());
    };
    STDvector<uint32> members;
    objectSet.load = [&](const std::vector<std::uint8_t>& bytes) {
        put(SavePath("box.set"), bytes);
        members.clear();
        // A set that made no member has nothing to save: saving refuses an empty set.
        return OBJECTSETMANAGER()->LoadObjectSet(members, "box", set) && !members.empty();
    };
    objectSet.save = [&] {
        EXPECT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(set, "box", std::set<uint32>(members.begin(), members.end())));
        return Bytes(testsupport::ReadFile(SavePath("box.set")));
    };
    std::uint32_t seed = 940;
    for (testsupport::SweepFormat* format : {&profile, &objectSet})
    {
        format->options.seed = seed++;
        format->options.text = true;
        format->options.budget = testsupport::SweepBudget(3000);
        EXPECT_GT(testsupport::RunFormatSweep(*format).cases, 100u) << format->name;
    }
    ObjectSetManager::Instance()->Destroy();
}
} // namespace
