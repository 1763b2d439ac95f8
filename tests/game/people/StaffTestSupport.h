/*
 * Builds a fresh data tree for each staff test by copying files from the sample data and adding a
 * jet type and four user types, then starts it and makes one avatar per user type. The avatars are
 * kept in a host double installed as the PeopleHost, so staff code that asks for a player gets
 * what the test put there. Setup runs in a fixed order: files, data start, object manager, host,
 * avatars, and last the balance, staff parameters and name pools. The fixture's helpers then make
 * airplanes and employees tied to a player by PLAYERNUMBER.
 */
#pragma once
// The staff's test ground: the sample data's types, employees and texts, an airplane type of
// our own, the game's standard variables, and a people host whose avatars are the four
// preset airlines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace stafftest
{
// The user manager as the staff sees it.
class StaffHost : public PeopleHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        // Looks up with find, so asking for an unknown player returns an empty pointer and adds no
        // entry to the map.
        const auto found = avatars.find(playerNumber);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetAvatarByPlayerNumber(0); }
    int32 GetPlayerCount() override { return players; }
    bool AddUserObject(uint32 ownerId, uint32 objectId) override
    {
        // A refused call leaves owned untouched, so a test can tell a refusal from an accepted
        // object.
        if (refuseUserObjects)
            return false;
        owned.push_back({ownerId, objectId});
        return true;
    }

    std::map<int32, GameObjectPtr> avatars;
    // Set apart from the avatars map: changing one does not change the other.
    int32 players = 4;
    bool refuseUserObjects = false;
    std::vector<std::pair<uint32, uint32>> owned;
};

// The index is the player number: "valdane" at 2 becomes the avatar of player 2, with the carrier
// "Carrier2".
const char* const kThemes[] = {"morostin", "brenwick", "valdane", "tarrabo"};

class StaffTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        // The added line declares the avatar variable that the user files below set; its leading
        // newline keeps it separate from the last line of the copied file.
        WriteData("datatypes.ini", testsupport::ReadFile(source + "datatypes.ini") + "\navatar = bool\n");
        // Virtual, and called from SetUp rather than a constructor, so a derived fixture's own
        // employees are written before the data starts.
        WriteEmployees(source);
        WriteData("airplane/jet.ini", "airplane = 1\nminnumpilot = 2\nmaxnumpilot = 4\nminnumsteward = 1\n"
                                      "maxnumsteward = 3\n");
        for (const char* theme : kThemes)
            WriteData(std::string("user/") + theme + ".ini", "avatar = 1\n");
        StartData();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PeopleHost::Install(&m_host);
        for (int32 player = 0; player < 4; ++player)
        {
            GameObjectPtr avatar = Make(ToWide(kThemes[player]).c_str(), u"user");
            avatar->GetVariable<int32>(PLAYERNUMBER) = player;
            avatar->GetVariable<WString>(CARRIER) = u"Carrier" + ToWide(std::to_string(player));
            m_host.avatars[player] = avatar;
        }
        BALANCE()->Init();
        StaffAIController::ReadParameters();
        StaffAIController::ResetNamePools();
        // A fixed seed gives every test the same sequence of random numbers.
        MTRand::Instance()->Seed(5);
    }
    void TearDown() override
    {
        StaffAIController::ReleaseParameters();
        // The host's pointers to the avatars are dropped before the manager removes its objects.
        m_host.avatars.clear();
        StaffAIController::ResetNamePools();
        PeopleHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        DataTreeTest::TearDown();
    }
    // The sample data's employees; a test of other employees writes its own.
    virtual void WriteEmployees(const std::string& source)
    {
        for (const char* kind : {"staff", "pilot", "steward"})
            WriteData(std::string("template/") + kind + ".ini",
                      testsupport::ReadFile(source + "template/" + kind + ".ini"));
        for (const char* name : {"pilot1", "pilot2", "pilot3", "pilot4", "pilot5", "steward1", "steward2", "steward3",
                                 "advisor_personnel", "advisor_route"})
            WriteData(std::string("staff/employees/") + name + ".ini",
                      testsupport::ReadFile(source + "staff/employees/" + name + ".ini"));
    }
    static void LoadSampleTexts()
    {
        // A failed ASSERT leaves only this function; the calling test runs on unless it checks for
        // the failure itself.
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data/text")}, false));
    }

    static GameObjectPtr Airplane(int32 player = 0)
    {
        GameObjectPtr airplane = Make(u"jet", u"airplane");
        airplane->GetVariable<int32>(PLAYERNUMBER) = player;
        return airplane;
    }
    // An employee of the sample data working for the player.
    static GameObjectPtr Employee(const char16_t* type, int32 player = 0)
    {
        // The type is the name of a file written by WriteEmployees, such as u"pilot1".
        GameObjectPtr staff = Make(type, u"staff\\employees");
        staff->GetVariable<int32>(PLAYERNUMBER) = player;
        return staff;
    }
    // Returns a reference, so a test can change the object's list in place.
    static STDvector<uint32>& Ids(const GameObjectPtr& object, HashKey key)
    {
        return object->GetVariable<STDvector<uint32>>(key);
    }
    static std::string Name(const GameObjectPtr& staff)
    {
        return std::string(ToNarrow(staff->GetVariable<WString>(OBJECTNAME)));
    }

    StaffHost m_host;
};
} // namespace stafftest
