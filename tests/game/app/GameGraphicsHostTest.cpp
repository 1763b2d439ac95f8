// The game answers the graphics' questions on the indications' marker objects.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/DataImpl.h"
#include "base/utils/SingletonRegistry.h"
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

// A pick that meets an airplane's part picking itself gives the part where the state selects
// parts and climbs on to the airplane where it selects only airplanes, or nothing.
TEST(GameGraphicsHost, APartPicksItselfInTheDesignerAgencyAndTheEditorsAndGivesItsAirplaneAtTheAirport)
{
    // Stands in each state without its entry's work.
    struct StatedGame : Game
    {
        void LeaveState(const String&, const String&) override {}
        void EnterState(const String&, const String&) override {}
        bool AllowStateChange(const String&, const String&) override { return true; }
        bool OnStateChanged(const String&, const String&) override { return true; }
        void StandIn(const char* state)
        {
            SetNextState(state, false);
            StringStateMachine::Update();
        }
    };
    {
        StatedGame game;
        game.SetupGameCallbacks();
        game.AddApplicationStates();
        GameObjectManager* manager = GameObjectManager::GetInstance();
        const auto make = [&](uint32 id, const char16_t* name)
        {
            GameObjectPtr object(GameObject::New(name, u"airplane", false));
            object->SetId(id);
            object->AddVariable<bool>("pickattachments", true);
            manager->AddObject(object);
            return object;
        };
        GameObjectPtr airplane = make(40100, u"a486dx2");
        airplane->AddVariable<bool>("airplane", true);
        GameObjectPtr fuselage = make(40101, u"a486dx2_fuselage");
        // An object of the airplane folder comes with a parent id of 0 already.
        fuselage->AddVariable<uint32>("parentid", 0);
        fuselage->GetVariable<uint32>(PARENTID) = 40100;

        const struct
        {
            const char* state;
            bool part;
        } cases[] = {
            {"designeragency", true}, {"airplaneeditor", true}, {"airport", false}, {"mainmenu", false}};
        for (const auto& c : cases)
        {
            game.StandIn(c.state);
            EXPECT_EQ(game.PicksPartItself(fuselage), c.part) << c.state;
        }
        game.StandIn("airport");
        EXPECT_TRUE(game.PicksPartItself(airplane)) << "the airport selects the airplane";
        manager->RemoveObject(40101);
        manager->RemoveObject(40100);
        game.StandIn("init");
    }
    SingletonRegistry::DestroyAll();
}
