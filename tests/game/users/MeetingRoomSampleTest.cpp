/*
 * Loads the sample meeting room from the source data and checks its four seats, first as stored
 * and then after the location styles are applied. The fixture overrides two virtual hooks that the
 * base SetUp calls, so the sample's data and the game's standard variables are in place before the
 * location is loaded. A boss is then added by hand for one airline only, which shows both a seat
 * that changes and one that keeps its look.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/LocationStyles.h"
#include "game/objects/AppGameObject.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "base/utils/StringConversion.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/users/LocationFixture.h"
#include "support/ObjectHostDouble.h"

namespace
{
// The sample meeting room: its four seats, one per airline, show their airline boss's look.
class MeetingRoomSample : public userstest::LocationFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp calls WriteLocationData and NewObjectVariables, so the overrides below
        // take effect here. The index keys are added afterwards but before a test loads objects.
        LocationFixture::SetUp();
        for (HashKey key : {AVATAR, PLAYERINDIVIDUALSTYLE})
            GameObjectManager::GetInstance()->AddIndexKey(key);
    }
    void TearDown() override
    {
        // Puts back the hook that the base SetUp stored before it installed this fixture's own.
        ObjectHostDouble::Shared().newObject = m_previousNewObject;
        LocationFixture::TearDown();
    }
    void WriteLocationData() override
    {
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
        WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini") + terraintest::kTerrainTypes);
        WriteData("terrain.ini", terraintest::kTerrainSettings);
        // Copies just the entries listed here from the source data, under the same relative paths.
        for (const char* entry : {"camera/master.ini", "light/fill.ini", "scenery/airport.ini", "entrance/start.ini",
                                  "template/mount.ini", "mount/morostin.ini", "mount/brenwick.ini",
                                  "mount/valdane.ini", "mount/tarrabo.ini"})
            WriteData(entry, testsupport::ReadFile(source + "init/" + entry));
    }
    decltype(ObjectHostDouble::newObject) NewObjectVariables() const override { return &AppGameObject::AddStandardVariables; }
};

TEST_F(MeetingRoomSample, EachSeatShowsItsAirlinesBoss)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(source + "levels"), false, u"meetingroom.loc"));
    const char* const presets[] = {"morostin", "brenwick", "valdane", "tarrabo"};
    for (uint32 seat = 0; seat < 4; ++seat)
    {
        // The seats are the objects with ids 5 to 8 in the file, so seat 2 is object 7 and must
        // show presets[2], valdane.
        const GameObjectPtr object = Object(5 + seat);
        ASSERT_TRUE(object) << seat;
        EXPECT_EQ(object->GetFolder(), u"mount");
        EXPECT_EQ(ToNarrow(object->GetName()), presets[seat]);
        EXPECT_TRUE(object->GetBoolVariable(PLAYERINDIVIDUALSTYLE));
        EXPECT_EQ(object->GetVariable<uint32>(PLAYEROWNED), seat);
        EXPECT_EQ(object->GetVariable<String>(MORPHSTATE), presets[seat]);
        EXPECT_EQ(object->GetVariable<STDvector<String>>(GRAPHICARRAY).size(), 4u);
    }

    // The second airline is led by the boss of the last preset; the others have no boss here.
    USERMANAGER()->m_iPlayerCount = 4;
    GameObjectPtr boss(new GameObject(u"tarrabo", u"user", false));
    boss->AddVariable<bool>("avatar", true);
    // Player number 1 owns seat 1, which is object 6. Its look was brenwick and must become the
    // boss's own name, tarrabo.
    boss->AddVariable<int32>("playernumber", 1);
    // The id is set before AddObject, so the manager receives the boss with an id that isn't
    // taken.
    boss->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(boss));
    ApplyLocationStyles(GameObjectPtr());
    EXPECT_EQ(Object(6)->GetVariable<String>(MORPHSTATE), "tarrabo");
    // Player 0 has no boss, so object 5 keeps the look it was loaded with.
    EXPECT_EQ(Object(5)->GetVariable<String>(MORPHSTATE), "morostin");
}
} // namespace
