/*
 * Runs the user manager against a real save folder and the live object manager, checking its
 * registry, avatars, owned actors and deletions. A profile is a file named with the user's name, a
 * dash and the id, such as anne-2.usr; ScanUsers() fills the registry from these, so a test writes
 * them before it scans. CreateUserId() and CreateUser() add users without a scan. Registry,
 * current user id and objects are shared through global accessors, so several tests set such state
 * by hand between checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/gameobject/AvatarSet.h"
#include "base/utils/MTRand.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
using usertest::UserTest;

TEST_F(UserTest, TheScanRegistersNamedProfilesAndTheNewestBecomesCurrent)
{
    const auto now = std::filesystem::file_time_type::clock::now();
    const struct
    {
        const char* file;
        int ageHours;
    } files[] = {{"default-1.usr", 3}, {"anne-3.usr", 1}, {"default.usr", 0}, {"x-2-3.usr", 2}, {"bad.usr", 0}};
    for (const auto& f : files)
    {
        testsupport::WriteFile(SavePath(f.file), "x");
        // The time is set after the write, since writing the file would renew it.
        std::filesystem::last_write_time(SavePath(f.file), now - std::chrono::hours(f.ageHours));
    }
    UserManager* users = USERMANAGER();
    EXPECT_TRUE(users->ScanUsers());
    // The name ends at the first dash and the id follows it: x-2-3.usr gives user 2 named x, and
    // the 3 is dropped. default.usr and bad.usr carry no id and stay out; though they are the
    // newest files, anne, one hour old, becomes current.
    EXPECT_EQ(users->GetUsers(), (std::map<uint32, WString>{{1, u"default"}, {2, u"x"}, {3, u"anne"}}));
    EXPECT_EQ(users->m_uCurrentUserId, 3u);

    // Across a year's end the newer file wins: with every year taken as 365 days the last
    // day of a leap year and the first day of the next one would stamp alike.
    using namespace std::chrono;
    const auto noon = [](year_month_day day) {
        return file_clock::from_sys(time_point_cast<seconds>(sys_days(day) + hours(12)));
    };
    std::filesystem::last_write_time(SavePath("default-1.usr"), noon(2025y / January / 1));
    for (const char* older : {"anne-3.usr", "x-2-3.usr"})
        std::filesystem::last_write_time(SavePath(older), noon(2024y / December / 31));
    // No second scan runs after the times were changed, so they have to be read afresh here.
    EXPECT_EQ(users->FindLastUsedUser(), 1u);
    // Noon to noon over the year's end is 24 * 3600 = 86400 seconds. With 365-day years, 2024 *
    // 365 + 365 equals 2025 * 365 + 0 and the difference would be 0.
    EXPECT_EQ(GetFileStamp(Sys(SavePath("default-1.usr"))) - GetFileStamp(Sys(SavePath("anne-3.usr"))), 86400);
    EXPECT_EQ(GetFileStamp(Sys(SavePath("none.usr"))), -1);
}

TEST_F(UserTest, UserIdsAndTheDrawsOfAName)
{
    const struct
    {
        std::map<uint32, WString> registry;
        const char16_t* name;
        // A new name gets the number of registered users plus 2: none gives 2, one gives 3, two
        // give 4. The name default gets 1, even after bob took 2.
        uint32 id;
    } cases[] = {
        {{}, u"anne", 2},
        {{{1, u"default"}}, u"anne", 3},
        {{{1, u"default"}, {3, u"bob"}}, u"anne", 4},
        {{{2, u"bob"}}, u"default", 1},
    };
    for (const auto& c : cases)
    {
        UserManager* users = USERMANAGER();
        for (const auto& [id, name] : c.registry)
            users->CreateUserId(name);
        EXPECT_EQ(users->CreateUserId(c.name), c.id) << ToNarrow(WString(c.name));
        EXPECT_EQ(users->m_uCurrentUserId, c.id);
        uint32 found = 0;
        EXPECT_TRUE(users->FindUserId(c.name, found));
        EXPECT_EQ(found, c.id);
        // The registry is emptied for the next row, whose ids depend on how many users are
        // registered.
        users->Destroy();
    }
    USERMANAGER()->CreateUserId(u"anne");
    // A braced list is evaluated left to right, so first[0] is the earlier draw. Creating an id
    // for the same name again must restart the shared generator at the same point, so the next two
    // draws repeat these.
    const uint32 first[] = {MTRAND()->RandInt(), MTRAND()->RandInt()};
    USERMANAGER()->CreateUserId(u"anne");
    EXPECT_EQ(MTRAND()->RandInt(), first[0]);
    EXPECT_EQ(MTRAND()->RandInt(), first[1]);
}

TEST_F(UserTest, RefusedNamesKeepTheRunningGame)
{
    USERMANAGER()->CreateUserId(u"anne");
    const GameObjectPtr avatar = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
    // The array below stores only pointers, so this name needs an object that outlives it. The
    // limit lies between 64 characters, which pass, and these 65.
    const std::u16string tooLong(65, u'a');
    // A dash separates name and id in the profile's file name, so a name holding one would be cut
    // short when scanned. Windows drops a dot or blank at the end of a file name, which would lead
    // to another name's files; the inner dot of x.y is allowed.
    const char16_t* refused[] = {u"",       u"shader",  u"ShaderCache", u"a-b",  u"a\\b", u"a/b",
                                 u"c:",     u".",       u"..",          u"dot.", u"end ", u"tab\there",
                                 u"star*",  tooLong.c_str()};
    for (const char16_t* name : refused)
    {
        objecttest::LogCapture log;
        EXPECT_FALSE(USERMANAGER()->CreateUser(name)) << ToNarrow(WString(name));
        EXPECT_TRUE(Logged("selected username '" + std::string(ToNarrow(WString(name))) + "' is not allowed!"));
        EXPECT_TRUE(Object(avatar->GetId())) << "the running game stays";
    }
    // This asks for the folder as well as its emptiness, because is_empty() throws when the path
    // is missing.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder + "/save"));
    const std::u16string longest(64, u'a');
    for (const char16_t* allowed : {u"anne", u"Jo Smith", longest.c_str(), u"x.y"})
        EXPECT_TRUE(UserManager::IsUserNameAllowed(allowed)) << ToNarrow(WString(allowed));
}

TEST_F(UserTest, ANewUserGetsItsAvatarAndProfile)
{
    objecttest::LogCapture log;
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    const uint32 id = USERMANAGER()->m_uCurrentUserId;
    EXPECT_EQ(id, 2u);
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->GetVariable<WString>(OBJECTNAME), u"anne");
    EXPECT_TRUE(std::filesystem::exists(SavePath("anne-2.usr")));
    EXPECT_TRUE(Logged("Save user file "));
}

TEST_F(UserTest, TheCurrentAvatarIsPlayerZerosAndNoneOnline)
{
    // The rival is made first, so the user's avatar is not simply the first one found.
    const GameObjectPtr rival = Make(u"airline", u"rival");
    const GameObjectPtr own = MakeAvatar(u"anne", 2);
    USERMANAGER()->m_uCurrentUserId = 2;
    EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), own->GetId());
    EXPECT_TRUE(USERMANAGER()->IsCurrentUserAvatar());
    GameObjectPtr found;
    USERMANAGER()->GetAvatarByPlayernumber(found, 1);
    EXPECT_EQ(found, rival);
    USERMANAGER()->GetAvatarByUserId(found, 2);
    EXPECT_EQ(found, own);
    for (uint32 mode : {uint32(BaseApplication::kClient), uint32(BaseApplication::kLocationService)})
    {
        m_app.m_uNetworkMode = mode;
        EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 0u) << mode;
    }
    m_app.m_uNetworkMode = BaseApplication::kNoNetwork;

    // The displayed player: a number outside the players shows player 0.
    for (const auto& [set, shown] : {std::pair{-1, 0}, {2, 2}, {3, 3}, {4, 0}, {7, 0}})
    {
        USERMANAGER()->m_iDisplayedPlayer = set;
        EXPECT_EQ(USERMANAGER()->GetDisplayedPlayer(), shown) << set;
    }
}

// The answer kept for a player number goes with every change of the avatars: one registered
// or removed, a number written through the object model or directly (and told), a number
// taken away (the avatar then counts as player 0).
TEST_F(UserTest, AnAvatarFoundByNumberFollowsTheChangesOfTheAvatars)
{
    // Each call starts with an empty pointer, so a lookup that finds none cannot pass off an
    // earlier hit.
    const auto avatarOf = [](int32 player) {
        GameObjectPtr found;
        USERMANAGER()->GetAvatarByPlayernumber(found, player);
        return found;
    };
    const GameObjectPtr first = Make(u"airline", u"rival");
    EXPECT_EQ(avatarOf(1), first);
    EXPECT_FALSE(avatarOf(2));
    EXPECT_FALSE(avatarOf(0));

    const GameObjectPtr second = Make(u"b", u"rival");
    EXPECT_EQ(avatarOf(1), first) << "of two with the number the lower id";
    ASSERT_TRUE(second->ApplyOperator<int32>(PLAYERNUMBER, 2, 5));
    EXPECT_EQ(avatarOf(2), second) << "numbered through the object model";

    GameObjectManager::GetInstance()->RemoveObject(first->GetId());
    EXPECT_FALSE(avatarOf(1)) << "removed";

    second->GetVariable<int32>(PLAYERNUMBER) = 1;
    // The write above goes straight through a reference, so the kept answers, nothing for 1 and
    // this avatar for 2, have to be declared stale; otherwise they could still be given.
    AvatarSet::Changed();
    EXPECT_EQ(avatarOf(1), second) << "renumbered directly";
    EXPECT_FALSE(avatarOf(2));

    second->GetTable<VariableTypeOf<int32>()>().erase(PLAYERNUMBER);
    EXPECT_EQ(avatarOf(0), second) << "without a number";
    EXPECT_FALSE(avatarOf(1));

    const GameObjectPtr user = MakeAvatar(u"anne", 2);
    EXPECT_EQ(avatarOf(0), second) << "a later avatar of player 0 has the higher id";
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    EXPECT_FALSE(avatarOf(0)) << "all gone";
}

TEST_F(UserTest, OwningActorsAndTheAnimalLimit)
{
    const GameObjectPtr avatar = MakeAvatar(u"anne", 2);
    const uint32 owner = avatar->GetId();
    UserManager* users = USERMANAGER();
    // An avatar that owns nothing counts 0 when no filter is given. A filter without a match gives
    // -1, as does an id that is no avatar, so a caller has to rule out -1 before using the result
    // as a count.
    EXPECT_EQ(users->CountUserActors(owner, WString(), WString(), HashKey()), 0);
    EXPECT_EQ(users->CountUserActors(owner, u"dog", WString(), HashKey()), -1) << "nothing matches: -1, not 0";
    EXPECT_EQ(users->CountUserActors(Make(u"cap", u"hat")->GetId(), WString(), WString(), HashKey()), -1);

    for (const auto& [limit, owned] : {std::pair{uint16(2), 2}, {uint16(0), 3}})
    {
        SCOPED_TRACE(limit);
        users->m_uMaxNumAnimal = limit;
        Ids(avatar, USERACTORLIST).clear();
        EXPECT_FALSE(users->IsAnimalLimitReached(owner)) << "no animals yet";
        CallRecord::Enable(true);
        objecttest::LogCapture log;
        int added = 0;
        // With a limit of 2 the adds return true, true and false, so the sum is 2 and the third
        // one is logged and raises the notice. A limit of 0 means no limit: all three are taken
        // and nothing is reported.
        for (int i = 0; i < 3; ++i)
            added += users->AddUserObject(owner, Make(u"dog", u"pet")->GetId(), true);
        EXPECT_EQ(added, owned);
        EXPECT_EQ(Logged("User has too much animals!"), limit != 0);
        bool notice = false;
        for (const std::string& call : CallRecord::Take())
            notice = notice || call.find("maxnumanimalsreached") != std::string::npos;
        EXPECT_EQ(notice, limit != 0);
        EXPECT_EQ(users->CountUserActors(owner, WString(), WString(), ANIMAL), owned);
        EXPECT_EQ(users->IsAnimalLimitReached(owner), limit != 0) << "what the emitters are told";
    }

    // Owning twice only sets the list flag; the owner's user id goes to the actor.
    const GameObjectPtr jeep = Make(u"jeep", u"car");
    EXPECT_TRUE(users->AddUserObject(owner, jeep->GetId(), false));
    EXPECT_EQ(jeep->GetVariable<uint32>(USERID), 2u);
    // False means not newly added: the jeep stays owned and is not listed twice. A refusal, as for
    // the hat below, gives the same false.
    EXPECT_FALSE(users->AddUserObject(owner, jeep->GetId(), true));
    EXPECT_EQ(std::count(Ids(avatar, USERACTORLIST).begin(), Ids(avatar, USERACTORLIST).end(), jeep->GetId()), 1);
    EXPECT_TRUE(users->IsUserActor(owner, jeep->GetId()));
    EXPECT_EQ(users->GetActorOwnerAvatarId(jeep->GetId()), owner);
    EXPECT_FALSE(users->AddUserObject(owner, Make(u"cap", u"hat")->GetId(), false)) << "not an actor";

    // Removal has to undo both sides, the entry in the avatar's list and the user id on the actor,
    // where 0 stands for no owner.
    users->RemoveUserObject(owner, jeep->GetId());
    EXPECT_FALSE(users->IsUserActor(owner, jeep->GetId()));
    EXPECT_EQ(jeep->GetVariable<uint32>(USERID), 0u);
    EXPECT_EQ(users->GetActorOwnerAvatarId(jeep->GetId()), 0u);
}

TEST_F(UserTest, TheControlledActorIsTheLinkedOneOrTheOnlyActiveOne)
{
    const GameObjectPtr avatar = MakeAvatar(u"anne", 2);
    UserManager* users = USERMANAGER();
    const GameObjectPtr first = Make(u"jeep", u"car");
    const GameObjectPtr second = Make(u"jeep", u"car");
    for (const GameObjectPtr& actor : {first, second})
        ASSERT_TRUE(users->AddUserObject(avatar->GetId(), actor->GetId(), false));
    GameObjectPtr controlled;
    // With false as second argument a sole active actor stands in for a missing link; with true
    // only a link counts.
    users->GetCurrentUserActor(controlled, false);
    EXPECT_FALSE(controlled) << "none active";
    first->GetVariable<bool>(ACTIVE) = true;
    users->GetCurrentUserActor(controlled, false);
    EXPECT_EQ(controlled, first);
    // The pointer still holds the first jeep from the call before, so a miss has to clear it.
    users->GetCurrentUserActor(controlled, true);
    EXPECT_FALSE(controlled) << "no fallback";
    second->GetVariable<bool>(ACTIVE) = true;
    users->GetCurrentUserActor(controlled, false);
    EXPECT_FALSE(controlled) << "two active actors";
    // Both jeeps are active, so only the link can decide between them.
    Ids(avatar, LINKEDOBJECTS) = {second->GetId()};
    users->GetCurrentUserActor(controlled, true);
    EXPECT_EQ(controlled, second);
}

TEST_F(UserTest, ADeletedUserTakesItsProfileSavesAndLastSaveRecord)
{
    for (const char* file : {"anne-2.usr", "bob-3.usr", "anne/game1.qv2", "anne/autosave.qv2",
                             "anne/lastsavedfile.ini", "anne/shot.png", "anne/old.sav", "anne/notes.txt",
                             "dora-4.usr", "dora/game.qv2", "dora/Shot.PNG", "bob/keep.qv2"})
    {
        std::filesystem::create_directories(std::filesystem::path(SavePath(file)).parent_path());
        testsupport::WriteFile(SavePath(file), "x");
    }
    UserManager* users = USERMANAGER();
    users->ScanUsers();
    users->m_uCurrentUserId = 2;
    // The avatar is called Anne Air while the registry says anne; the folder has to be found by
    // the registered name, or the saves would stay.
    MakeAvatar(u"Anne Air", 2);
    objecttest::LogCapture log;
    EXPECT_FALSE(users->DeleteUser(9));
    EXPECT_TRUE(users->DeleteUser(2));
    EXPECT_TRUE(Logged("Delete user with id 2"));
    EXPECT_EQ(users->GetUserName(2), u"");
    for (const char* gone : {"anne-2.usr", "anne/game1.qv2", "anne/autosave.qv2", "anne/lastsavedfile.ini",
                             "anne/shot.png", "anne/old.sav"})
        EXPECT_FALSE(std::filesystem::exists(SavePath(gone))) << gone;
    // A file that is no saved game keeps the folder.
    EXPECT_TRUE(std::filesystem::exists(SavePath("anne/notes.txt")));
    EXPECT_TRUE(std::filesystem::exists(SavePath("bob-3.usr")));
    EXPECT_TRUE(std::filesystem::exists(SavePath("bob/keep.qv2")));
    // With nothing else in it the folder goes too.
    EXPECT_TRUE(users->DeleteUser(4));
    // Shot.PNG has to match whatever the case of its ending; left behind, it would keep the folder
    // as notes.txt keeps anne's.
    EXPECT_FALSE(std::filesystem::exists(SavePath("dora")));
    // A registered user without a file on disk leaves the registry and answers false.
    users->CreateUserId(u"carl");
    EXPECT_FALSE(users->DeleteUser(users->m_uCurrentUserId));
    uint32 id = 0;
    EXPECT_FALSE(users->FindUserId(u"carl", id));
}

TEST_F(UserTest, AStrayProfileNameReachesNoFolderOutsideItsOwn)
{
    // "..-5.usr" registers the name ".."; its "save folder" would be the profiles' parent.
    testsupport::WriteFile(SavePath("..-5.usr"), "x");
    // Both files have endings that a deletion removes from a user's folder, so they would vanish
    // if the name led from the save folder up to m_folder.
    testsupport::WriteFile(m_folder + "/precious.qv2", "x");
    testsupport::WriteFile(m_folder + "/picture.png", "x");
    UserManager* users = USERMANAGER();
    users->ScanUsers();
    ASSERT_EQ(users->GetUserName(5), u"..");
    WString folder;
    EXPECT_FALSE(users->GetUserSaveFolder(folder, 5));
    // The refused folder does not stop the deletion, since the profile file itself lies in the
    // save folder and is still removed.
    EXPECT_TRUE(users->DeleteUser(5));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/precious.qv2"));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/picture.png"));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/save"));
}
} // namespace
