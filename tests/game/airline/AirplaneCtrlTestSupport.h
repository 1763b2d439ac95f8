/*
 * Gives airplane operation tests a fixture that runs against written sample data and an in-memory
 * airline host instead of the game's own. The host appends what it is asked to do to public lists,
 * which a test reads after calling the operation, and its public flags make it refuse. SetUp
 * writes the entries first, starts the data, then installs the host and fills its avatars;
 * TearDown lets go of the handles before the objects are removed. Avatars, airplanes and crew
 * members live in the shared object manager, so both ends of a test empty it.
 */
#pragma once
// The test ground of the airplane operations: the sample data's types with a small airplane,
// cabin and equipment of our own, the game's standard variables, and an airline host whose
// avatars are the four preset airlines, which books, files objects and stands in for the
// staff (its hires are crew members of the quality asked, its assignments fill the lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/AppGameObject.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace airplanetest
{
// One call of Book as the host received it. The defaulted comparison lets a test compare a whole
// list of bookings at once, order included.
struct Booking
{
    int32 player;
    int64 amount;
    std::string account;
    bool operator==(const Booking&) const = default;
};

struct Hire
{
    int32 kind;
    uint16 count;
    float quality;
    bool operator==(const Hire&) const = default;
};

class AirplaneHost : public AirlineHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        // A number without an avatar gives an empty pointer and adds nothing to the map, as
        // operator[] would.
        const auto found = avatars.find(playerNumber);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    int32 GetNumPlayers() override { return players; }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        // The request is recorded even when it is then refused, so a test can see that it was
        // made.
        owned.push_back({avatarId, objectId});
        return !refuseUserObjects;
    }
    void Book(int32 playerNumber, int64 amount, const char* account) override
    {
        bookings.push_back({playerNumber, amount, account});
    }
    // Tripling makes a scaled amount differ from a plain one: 100 comes back as 300.
    int32 ScaleByDifficulty(int32 amount) override { return amount * 3; }
    float GetWeightSalary() override { return weightSalary; }

    // New members of the quality asked, up to the count clamped to the crew's range.
    bool HireCrew(int32 crewKind, const GameObjectPtr& airplane, uint16 count, float quality) override
    {
        hires.push_back({crewKind, count, quality});
        const HashKey list = crewKind == 0 ? PILOTIDLIST : STEWARDIDLIST;
        const int32 low = airplane->GetVariable<int32>(crewKind == 0 ? MINNUMPILOT : MINNUMSTEWARD);
        const int32 high = airplane->GetVariable<int32>(crewKind == 0 ? MAXNUMPILOT : MAXNUMSTEWARD);
        // For the sample jet's pilots, 2 to 4, a count of 1 becomes 2 and a count of 9 becomes 4.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        const std::size_t wanted = static_cast<std::size_t>(std::clamp<int32>(count, low, std::max(low, high)));
        STDvector<uint32>& ids = airplane->GetVariable<STDvector<uint32>>(list);
        // The crew is topped up, not replaced: with one pilot there and three wanted, two are
        // added, and a list already long enough stays as it is.
        while (ids.size() < wanted)
            ids.push_back(Member(hireQuality >= 0.0f ? hireQuality : quality)->GetId());
        return true;
    }
    void UpdateCrewValues(const GameObjectPtr& /*airplane*/, HashKey listKey) override { updates.push_back(listKey); }
    bool FindIdleStaff(STDvector<GameObjectPtr>& out, int32 playerNumber, int32 crewKind) override
    {
        idleAsked.push_back({playerNumber, crewKind});
        // The members stay in the idle list, so asking again offers the same ones. A kind without
        // a list gets an empty one from operator[].
        for (const GameObjectPtr& member : idle[crewKind])
            out.push_back(member);
        // The answer looks at the whole output list, so entries the caller already had in it count
        // too.
        return !out.empty();
    }
    bool AssignToAirplane(const GameObjectPtr& staff, const GameObjectPtr& airplane) override
    {
        // Recorded before the refusal is checked, so a refused attempt still shows up here while
        // the airplane's lists stay unchanged.
        assigned.push_back(staff->GetId());
        if (refuseAssignments)
            return false;
        // Whatever is not exactly "pilot" lands in the steward list.
        const bool pilot = staff->GetVariable<String>(KIND) == "pilot";
        airplane->GetVariable<STDvector<uint32>>(pilot ? PILOTIDLIST : STEWARDIDLIST).push_back(staff->GetId());
        return true;
    }

    // A crew member of the kind's quality, outside every crew.
    static GameObjectPtr Member(float quality, const char* kind = "pilot")
    {
        GameObjectPtr member(new GameObject(u"member", u"test", false));
        member->AddVariable<float>("quality", quality);
        member->AddVariable<String>("kind", kind);
        // The object gets its id before it is handed to the manager; the crew lists hold that id
        // and not the object.
        member->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(member));
        return member;
    }

    std::map<int32, GameObjectPtr> avatars;
    int32 players = 4;
    bool refuseUserObjects = false;
    bool refuseAssignments = false;
    float weightSalary = 1.0f;
    // The quality of the members hired; below 0 the quality asked.
    float hireQuality = -1.0f;
    std::vector<Booking> bookings;
    std::vector<std::pair<uint32, uint32>> owned;
    std::vector<Hire> hires;
    std::vector<HashKey> updates;
    std::map<int32, std::vector<GameObjectPtr>> idle;
    std::vector<std::pair<int32, int32>> idleAsked;
    std::vector<uint32> assigned;
};

const char* const kPresets[] = {"morostin", "brenwick", "valdane", "tarrabo"};

class AirplaneCtrlTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        // The leading line break keeps the added type on a line of its own, even if the file read
        // before it ends without one.
        WriteData("datatypes.ini", testsupport::ReadFile(source + "datatypes.ini") + "\navatar = bool\n");
        WriteData("airplane/jet.ini", "airplane = 1\nminnumpilot = 2\nmaxnumpilot = 4\nminnumsteward = 1\n"
                                      "maxnumsteward = 3\n");
        // Catering offers in the data's order (by name): a fine one before a basic one.
        WriteData("equipment/afine_meal.ini", "fodder = 1\nmagnitude = 1.4\nmaintenance = 80\nprice = 500\n"
                                              "parentslotlist = galley\nparentnodename = galley\n");
        WriteData("equipment/basic_meal.ini", "fodder = 1\nmagnitude = 0.4\nmaintenance = 30\nprice = 100\n"
                                              "parentslotlist = galley\nparentnodename = galley\n");
        WriteData("equipment/autopilot.ini", "kind = pilot\nmagnitude = 0.25\nprice = 1000\n"
                                             "parentslotlist = cockpit\nparentnodename = cockpit\n");
        WriteData("equipment/screens.ini", "kind = equipment\nmagnitude = 0.5\nprice = 700\n"
                                           "parentslotlist = cabin\nparentnodename = cabin\n");
        WriteData("equipment/pilotseat.ini", "kind = pilot\nmagnitude = 0.5\n"
                                             "parentslotlist = cockpitseat\nparentnodename = cockpit\n");
        for (const char* preset : kPresets)
            WriteData(std::string("user/") + preset + ".ini", "avatar = 1\n");
        // A derived test's entries have to be on disk before StartData is called, which is why
        // this hook sits here and not at the end.
        WriteEntries();
        StartData();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        AirlineHost::Install(&m_host);
        for (int32 player = 0; player < 4; ++player)
        {
            // The place in kPresets is the player number, so "morostin" is player 0 and "tarrabo"
            // player 3.
            GameObjectPtr avatar = Make(ToWide(kPresets[player]).c_str(), u"user");
            avatar->GetVariable<int32>(PLAYERNUMBER) = player;
            m_host.avatars[player] = avatar;
        }
        AirplaneCtrl::InitEquipmentList();
        AirplaneCtrl::ReleaseAirplaneNamePools();
        // A fixed seed gives each test the same sequence of random numbers, whatever ran before
        // it.
        MTRand::Instance()->Seed(5);
    }
    void TearDown() override
    {
        AirplaneCtrl::ReleaseEquipmentList();
        AirplaneCtrl::ReleaseAirplaneNamePools();
        // The host is a member of the fixture and its maps hold object pointers, so they are
        // emptied before the manager drops its objects.
        m_host.avatars.clear();
        m_host.idle.clear();
        // The installed pointer refers to m_host, which dies with the fixture, so it must not stay
        // installed.
        AirlineHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        DataTreeTest::TearDown();
    }
    // More entries of a test's own.
    virtual void WriteEntries() {}

    static GameObjectPtr Airplane(int32 player = 0)
    {
        GameObjectPtr airplane = Make(u"jet", u"airplane");
        airplane->GetVariable<int32>(PLAYERNUMBER) = player;
        return airplane;
    }
    // Returns the stored list itself, so a test can change a crew or slot list through it as well
    // as read it.
    static STDvector<uint32>& Ids(const GameObjectPtr& object, HashKey key)
    {
        return object->GetVariable<STDvector<uint32>>(key);
    }
    static std::string Name(const GameObjectPtr& object)
    {
        return std::string(ToNarrow(object->GetVariable<WString>(OBJECTNAME)));
    }

    AirplaneHost m_host;
};
} // namespace airplanetest
