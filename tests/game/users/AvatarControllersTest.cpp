// The avatars join their controllers from the data: the user's avatar, made from the template
// or loaded from a profile that names none, is driven by the avatar controller, moved by the
// navigation and steered by the player once it stands in the public airport, and leaves them
// on a screen without a scene. The computer's bosses, made from the other presets, name the
// same controllers but join none while they are in no scene.
#include <gtest/gtest.h>

#include <string>

#include "UserTestSupport.h"
#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UsersHost.h"

namespace
{
using usertest::UserTest;

const char* const kAvatarControllers[] = {"avatar", "navigation", "directactor"};
const char* const kPresets[] = {"morostin", "brenwick", "valdane", "tarrabo"};

// The state the test sets.
class StateHost : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    WString GetLocationName() override { return u"airport_public"; }
    String state = "airport";
};

// The new game's choice: the sample's presets, the first one the user's.
class PresetWorld : public usertest::UsersDouble
{
public:
    NewGameChoice GetNewGameChoice() override
    {
        NewGameChoice choice;
        for (const char* preset : kPresets)
            choice.templates.push_back({ToWide(preset), u"user"});
        choice.chosen = 0;
        return choice;
    }
};

class AvatarControllers : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        for (const char* preset : kPresets)
            WriteData(std::string("user/") + preset + ".ini", testsupport::ReadFile(source + "user/" + preset + ".ini"));
        // The presets join the index the base fixture built: the object model makes no object for
        // an entry the data lacks.
        StartData();
        ObjectsHost::Install(&m_here);
        UsersHost::Install(&m_world);
        // Plain controllers under the game's names: what matters here is who joins them.
        for (const char* name : kAvatarControllers)
            AISYSTEM()->AddController(name, new AIController);
    }
    void TearDown() override
    {
        UsersHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->Destroy();
        UserTest::TearDown();
    }
    // The controllers that hold the object, in the order above, as one text.
    static std::string JoinedBy(const GameObjectPtr& object)
    {
        std::string joined;
        for (const char* name : kAvatarControllers)
            if (AISYSTEM()->FindController(name)->HasObject(object->GetId()))
                joined += joined.empty() ? name : std::string(" ") + name;
        return joined;
    }
    // The avatar placed as a location change in the state places it.
    void PlaceIn(const char* state, const GameObjectPtr& avatar)
    {
        m_here.state = state;
        USERMANAGER()->PlaceUserObject(avatar);
    }

    StateHost m_here;
    PresetWorld m_world;
    objecttest::LogCapture m_capture;
};

TEST_F(AvatarControllers, TheTemplateAndEveryPresetNameTheAvatarsControllers)
{
    const STDvector<String> expected(std::begin(kAvatarControllers), std::end(kAvatarControllers));
    for (const char16_t* name : {u"default", u"morostin", u"brenwick", u"valdane", u"tarrabo"})
    {
        const GameObjectPtr avatar = Make(name, u"user");
        SCOPED_TRACE(ToNarrow(WString(name)));
        EXPECT_EQ(avatar->GetVariable<STDvector<String>>(CONTROLLER), expected);
        EXPECT_TRUE(avatar->GetBoolVariable(ACTOR));
        EXPECT_TRUE(avatar->GetBoolVariable(AVATAR));
    }
}

TEST_F(AvatarControllers, TheUsersAvatarJoinsThemInTheAirportAndLeavesThemOnTheWorldMap)
{
    const GameObjectPtr avatar = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
    EXPECT_EQ(JoinedBy(avatar), "");
    PlaceIn("airport", avatar);
    EXPECT_EQ(JoinedBy(avatar), "avatar navigation directactor");
    PlaceIn("worldmap", avatar);
    EXPECT_EQ(JoinedBy(avatar), "");
    PlaceIn("lounge", avatar);
    EXPECT_EQ(JoinedBy(avatar), "avatar navigation directactor");
}

TEST_F(AvatarControllers, AProfileThatNamesNoControllerLoadsAnAvatarThatJoinsThem)
{
    // Profiles keep the avatar's run-time variables, not its data: one written before the
    // avatars walked holds the same as one written now.
    MakeAvatar(u"anne", 2);
    USERMANAGER()->CreateUserId(u"anne");
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string profile = testsupport::ReadFile(SavePath("anne-2.usr"));
    EXPECT_EQ(profile.find("controller"), std::string::npos);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(Sys(SavePath("anne-2.usr"))));
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    PlaceIn("airport", avatar);
    EXPECT_EQ(JoinedBy(avatar), "avatar navigation directactor");
}

TEST_F(AvatarControllers, TheComputersBossesJoinNoneOutsideAScene)
{
    MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
    USERMANAGER()->CreateRivalAvatars(1);
    USERMANAGER()->OnLocationChanged();
    int rivals = 0;
    for (int32 player = 1; player < 4; ++player)
    {
        GameObjectPtr rival;
        USERMANAGER()->GetAvatarByPlayernumber(rival, player);
        if (!rival)
            continue;
        ++rivals;
        SCOPED_TRACE(player);
        EXPECT_TRUE(rival->GetBoolVariable(NPC));
        EXPECT_FALSE(rival->GetBoolVariable(ACTIVE));
        EXPECT_EQ(JoinedBy(rival), "");
    }
    EXPECT_EQ(rivals, 3);
    GameObjectPtr user;
    USERMANAGER()->GetCurrentUserAvatar(user);
    ASSERT_TRUE(user);
    EXPECT_EQ(JoinedBy(user), "avatar navigation directactor");
}
} // namespace
