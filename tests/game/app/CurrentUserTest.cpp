// The objects' one question for the current user, answered by the game once it runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/main/NiPoint3.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UserManager.h"
#include "tests/game/app/SampleDataFolder.h"

// In a started game the user's avatar is the current user's: a hat taken off it goes back
// into its inventory instead of being destroyed, as it is for any other holder.
TEST(GameCurrentUser, CustomizingTheUsersAvatarKeepsItsItems)
{
    const apptest::SampleDataFolder data("currentuser");
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        ASSERT_TRUE(USERMANAGER()->CreateDefaultUser());
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        ASSERT_TRUE(avatar);
        const ObjectsHost::CurrentUser user = ObjectsHost::Get()->GetCurrentUser();
        EXPECT_EQ(user.avatar, avatar);
        EXPECT_EQ(user.id, USERMANAGER()->m_uCurrentUserId);

        GameObjectPtr cap;
        Customization::AttachItem(&cap, avatar->GetId(), u"human_cap", u"hat", Customization::kReplace);
        ASSERT_TRUE(cap);
        const uint32 capId = cap->GetId();
        EXPECT_TRUE(Customization::RemoveItem(capId));
        GameObjectPtr kept;
        EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(capId, &kept)) << "the cap was destroyed";
        const STDvector<uint32>& inventory = avatar->GetVariable<STDvector<uint32>>(INVENTORYLIST);
        EXPECT_NE(std::find(inventory.begin(), inventory.end(), capId), inventory.end());
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// An airline's airplane, sold or otherwise destroyed, leaves its avatar's actors: a saved game
// keeps no id of an object it does not hold.
TEST(GameCurrentUser, ADestroyedActorLeavesItsAvatarsList)
{
    const apptest::SampleDataFolder data("currentuser_actor");
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        ASSERT_TRUE(USERMANAGER()->CreateDefaultUser());
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        ASSERT_TRUE(avatar);
        GameObjectPtr airplane;
        AppGameObject::CreateObject(airplane, u"a486dx2", u"airplane\\a486dx2", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                    false, 0, 0, 0);
        ASSERT_TRUE(airplane);
        const uint32 id = airplane->GetId();
        ASSERT_TRUE(USERMANAGER()->AddUserObject(avatar->GetId(), id, false));
        ASSERT_TRUE(USERMANAGER()->IsUserActor(avatar->GetId(), id));
        airplane = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        const STDvector<uint32>& actors = avatar->GetVariable<STDvector<uint32>>(USERACTORLIST);
        EXPECT_EQ(std::find(actors.begin(), actors.end(), id), actors.end());
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}
