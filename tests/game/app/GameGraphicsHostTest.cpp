// The game answers the graphics' questions on the indications' marker objects.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"

// Before its graphics start the object manager makes the markers and the game activates them;
// the game's own markers are game objects that it removes again.
TEST(GameGraphicsHost, IndicationMarkersAreActivatedMadeAndRemovedAsGameObjects)
{
    Game game;
    GraphicsHost* host = GraphicsHost::Get();
    ASSERT_EQ(host, &game);
    EXPECT_FALSE(host->MakesIndicationObjects());

    GameObjectPtr plain(GameObject::New(u"flag", u"indicationobject", false));
    plain->AddVariable<bool>("active", false);
    ASSERT_FALSE(AppGameObject::IsActive(plain));
    host->ActivateIndicationObject(plain, true);
    EXPECT_TRUE(AppGameObject::IsActive(plain));

    // A marker of the sample's data: an object is made only for an entry the data has.
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(std::string(SKYROUTE_SOURCE_DIR) + "/data")));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    GameObjectPtr marker;
    host->CreateIndicationObject(&marker, u"marker", u"indicationobject", 40002, 0);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->GetId(), 40002u);
    GameObjectPtr found;
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(40002, &found));
    host->DestroyIndicationObject(40002);
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(40002, &found));
    marker = nullptr;
    DATA()->Destroy();
}
