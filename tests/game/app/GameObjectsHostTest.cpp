#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/WayManager.h"
#include "game/app/Game.h"
#include "game/app/GameActorHost.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameObjectModelHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/Kontor.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/hud/GuiMouseGestures.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/LocationServiceLocationManager.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/online/LocationTestSupport.h"

// The object updates leave through the connection of the mode: a client's to the location
// service (message 39), the location service's to every client of its location (message 19).
TEST(GameObjectsHost, ObjectUpdatesGoOutAsTheMessagesOfTheirSide)
{
    ObjectsHost* host = GetGameObjectsHost();
    EXPECT_TRUE(host->GetCurrentStateName().empty()); // no game running
    locationtest::RecordingOnlineHost online;
    OnlineHost::Install(&online);
    locationtest::ScriptedPeer clientsRelay;
    locationtest::ScriptedPeer serviceRelay;
    ClientConnectionManager* client = CLIENTCONNECTIONMANAGER();
    ASSERT_TRUE(client->m_connection.Connect("127.0.0.1", clientsRelay.listener.GetPort(), net::Hello{}, online.now));
    clientsRelay.Accept(online.now);
    CLIENTLOCATIONMANAGER()->m_uLocationId = 7;
    LocationServiceConnectionManager* service = LOCATIONSERVICECONNECTIONMANAGER();
    locationtest::StartLocationService(serviceRelay, 7, online.now);
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients = {{4, 0}, {5, 0}};

    const STDvector<ObjectsHost::NetVariable> variables = {{6, PARENTID}, {22, CHILDIDLIST}};
    host->SendToLocationService(30002, variables);
    host->SendToClients(30003, variables);
    host->SendDestroyToClients(7, 30003);
    for (int i = 0; i < 40; ++i)
    {
        client->m_connection.Update(online.now);
        service->TimedUpdate();
        clientsRelay.link.Update(online.now);
        serviceRelay.link.Update(online.now);
    }
    EXPECT_EQ(clientsRelay.RoutesOf(39), (std::vector<int32>{7})) << "to the location the client is in";
    EXPECT_EQ(serviceRelay.RoutesOf(19), (std::vector<int32>{4, 5})) << "to every client";
    EXPECT_EQ(serviceRelay.RoutesOf(18), (std::vector<int32>{4, 5}));

    service->ShutdownNetwork();
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients.clear();
    client->m_connection.Disconnect();
    CLIENTLOCATIONMANAGER()->m_uLocationId = 0;
    OnlineHost::Remove(&online);
}

// The object services' playback calls (an object's OPEN switched) start and stop the object's
// synchronised animation; an id of no object changes nothing.
TEST(GameObjectsHost, PlaybackStartsAndStopsTheSynchronisedAnimation)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr object(GameObject::New(u"windsock", u"special", false));
    object->SetId(manager->NextId());
    object->AddVariable<bool>("started", false);
    ASSERT_TRUE(manager->AddObject(object));
    ObjectsHost* host = GetGameObjectsHost();

    host->StartObjectPlayback(object->GetId());
    EXPECT_TRUE(object->GetVariable<bool>(STARTED));
    host->StopObjectPlayback(object->GetId() + 1);
    EXPECT_TRUE(object->GetVariable<bool>(STARTED));
    host->StopObjectPlayback(object->GetId());
    EXPECT_FALSE(object->GetVariable<bool>(STARTED));
    manager->RemoveAllObjects(false);
}

// A destroyed shop leaves the shop stock only when the stock shows it.
TEST(GameObjectsHost, ADestroyedShopEmptiesTheStockThatShowsIt)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr shop(GameObject::New(u"kiosk", u"special", false));
    shop->SetId(manager->NextId());
    ASSERT_TRUE(manager->AddObject(shop));
    KONTOR()->SetShopObject(shop->GetId());
    GameObjectPtr other(GameObject::New(u"stall", u"special", false));
    other->SetId(shop->GetId() + 1);

    GetGameObjectsHost()->ReleaseShopStock(other);
    EXPECT_EQ(KONTOR()->GetShopObject(), shop->GetId());
    GetGameObjectsHost()->ReleaseShopStock(shop);
    EXPECT_EQ(KONTOR()->GetShopObject(), 0u);
    manager->RemoveAllObjects(false);
}

// A destroyed avatar takes the quests on its list out of the quest system, so that a released
// game leaves none of its quests running; another quest runs on.
TEST(GameObjectsHost, ADestroyedAvatarTakesItsQuestsAlong)
{
    const std::string root = testsupport::MakeTempFolder("avatar_quests");
    for (const char* name : {"mine", "other"})
        testsupport::WriteFile(root + "/quest/" + name + ".qst",
                               "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    const std::u16string path = win32::FromFileSystemPath(root);
    QUESTSYSTEM()->Initialize(WString(path.begin(), path.end()));
    const uint32 mine = QUESTSYSTEM()->CreateQuest(WString(), u"mine", u"tester", false);
    const uint32 other = QUESTSYSTEM()->CreateQuest(WString(), u"other", u"tester", false);
    ASSERT_NE(mine, 0u);
    ASSERT_NE(other, 0u);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr avatar(GameObject::New(u"default", u"user", false));
    avatar->SetId(manager->NextId());
    avatar->AddVariable<bool>("avatar", true);
    avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{mine});
    ASSERT_TRUE(manager->AddObject(avatar));
    ObjectsHost::Install(GetGameObjectsHost());

    AppGameObject::DestroyObject(avatar->GetId(), false, 0);
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(mine));
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(other));
    ObjectsHost::Install(nullptr);
    QUESTSYSTEM()->Shutdown();
    manager->RemoveAllObjects(false);
}

// An object coming into play tells the quests as a day change without its check flag, and
// that event draws nothing from the game's generator: the market's and every later draw stay
// the same however many objects were made before them.
TEST(GameObjectsHost, AnActivatedObjectsDayEventLeavesTheGamesDrawsAlone)
{
    MTRAND()->Seed(7);
    const uint32 expected = MTRAND()->RandInt();
    GameObjectPtr cap(GameObject::New(u"human_cap", u"user", false));
    ObjectsHost::Install(GetGameObjectsHost());
    MTRAND()->Seed(7);
    for (int i = 0; i < 3; ++i)
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kDayChange, cap);
    EXPECT_EQ(MTRAND()->RandInt(), expected);
    ObjectsHost::Install(nullptr);
}

// The object model's host of the game: every new object gets the game's standard variables,
// and without a collision world paths are neither written nor read.
TEST(GameObjectModelHost, NewObjectsGetTheirStandardVariablesAndPathsNeedAMesh)
{
    GameObjectHost* host = GetGameObjectModelHost();
    GameObjectPtr object;
    {
        ObjectHostScope bare; // made without the game's variables
        ObjectHostDouble::Shared().newObject = nullptr;
        object = GameObjectPtr(GameObject::New(u"fresh", u"things", false));
    }
    ASSERT_FALSE(object->HasVariable<float>("scale"));
    EXPECT_TRUE(host->DeclareNewObject(*object));
    EXPECT_TRUE(object->HasVariable<float>("scale"));
    EXPECT_TRUE(object->HasVariable<WString>("objectname"));

    String bytes;
    EXPECT_FALSE(host->WritePath(nullptr, bytes));
    EXPECT_EQ(host->ReadPath("1\n0 0 0\n"), nullptr);
}

// A destroyed waypoint leaves its way through the way manager (its parent is cleared) and any
// other way that still lists it drops it too.
TEST(GameObjectsHost, AWaypointLeavesItsWayAndEveryOtherListingIt)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    manager->AddIndexKey(WAY);
    const auto make = [&](const char* flag)
    {
        GameObjectPtr object(GameObject::New(u"w", u"special", false));
        object->SetId(manager->NextId());
        object->AddVariable<bool>(flag, true);
        object->AddVariable<STDvector<uint32>>("waypointlist", STDvector<uint32>());
        object->AddVariable<uint32>("wayparentid", 0u);
        EXPECT_TRUE(manager->AddObject(object));
        return object;
    };
    const GameObjectPtr way = make("way");
    const GameObjectPtr stale = make("way");
    const GameObjectPtr waypoint = make("waypoint");
    const GameObjectPtr kept = make("waypoint");
    way->GetVariable<STDvector<uint32>>(WAYPOINTLIST) = {waypoint->GetId(), kept->GetId()};
    stale->GetVariable<STDvector<uint32>>(WAYPOINTLIST) = {waypoint->GetId()};
    waypoint->GetVariable<uint32>(WAYPARENTID) = way->GetId();

    GetGameObjectsHost()->RemoveWaypointFromWay(waypoint->GetId(), true);
    EXPECT_EQ(way->GetVariable<STDvector<uint32>>(WAYPOINTLIST), STDvector<uint32>{kept->GetId()});
    EXPECT_TRUE(stale->GetVariable<STDvector<uint32>>(WAYPOINTLIST).empty());
    EXPECT_EQ(waypoint->GetVariable<uint32>(WAYPARENTID), 0u);
    manager->RemoveAllObjects(false);
    WAYMANAGER()->Destroy();
}

// The calls upward into the way editor reach it only while its slot is filled: the way
// manager's refresh, the build's decoration list, the selection of a waypoint and the edit-mode
// controller's question; the mouse gesture window is made by a gesture (what it shows is the
// window's own test).
TEST(GameActorHost, TheWayEditorAndTheGestureWindowFollowTheWays)
{
    ActorHost* host = GetGameActorHost();
    if (DialogSystem::Exists())
        DIALOGSYSTEM()->Destroy();
    dialogs::ResetLayer();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    manager->AddIndexKey(WAY);
    GameObjectPtr way(GameObject::New(u"w", u"special", false));
    way->SetId(manager->NextId());
    way->AddVariable<bool>("way", true);
    way->AddVariable<WString>("objectname", u"alpha");
    ASSERT_TRUE(manager->AddObject(way));

    uint32 selected = 99;
    host->RefreshWayDialog();
    GetGameObjectsHost()->RebuildDecorationList();
    EXPECT_FALSE(host->GetWayEditorSelection(selected)) << "no dialog system";
    DIALOGSYSTEM()->InitCommonControls();
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kWayEditor);
    CWayEditorDialog* editor = DIALOGSYSTEM()->GetWayEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(host->GetWayEditorSelection(selected));
    EXPECT_EQ(selected, 0u) << "it opens with none selected";
    editor->m_nWayId = way->GetId();
    ASSERT_TRUE(host->GetWayEditorSelection(selected));
    EXPECT_EQ(selected, way->GetId());
    way->GetVariable<WString>(OBJECTNAME) = u"beta";
    host->RefreshWayDialog();
    EXPECT_EQ(dialogs::GetDlgItemText(editor->m_hWnd, CWayEditorDialog::kName), u"") << "the fields stay";
    std::u16string row;
    dialogs::SendDlgItemMessage(editor->m_hWnd, CWayEditorDialog::kWayList, dialogs::LB_GETTEXT, 0,
                                reinterpret_cast<dialogs::LPARAM>(&row));
    EXPECT_EQ(row, u"beta") << "the list follows";
    DIALOGSYSTEM()->CloseDialog(DialogSystem::kWayEditor);
    EXPECT_FALSE(host->GetWayEditorSelection(selected)) << "the way editor is closed";
    DIALOGSYSTEM()->Destroy();
    dialogs::ResetLayer();
    manager->RemoveAllObjects(false);

    host->HideMouseGesture();
    EXPECT_FALSE(GuiMouseGestures::Exists()) << "hiding makes no window";
    host->ShowMouseGesture(NiPoint3(1.0f, 2.0f, 3.0f));
    ASSERT_TRUE(GuiMouseGestures::Exists());
    EXPECT_FALSE(GUIMOUSEGESTURES()->IsOpen()) << "without its layout it shows nothing";
    host->HideMouseGesture();
    EXPECT_FALSE(GUIMOUSEGESTURES()->IsOpen() || GUIMOUSEGESTURES()->IsOpening());
    GUIMOUSEGESTURES()->Destroy();
}

// The object controllers' question about airplanes comes from the game's lookup.
TEST(GameActorHost, TheAirplanesComeFromTheGame)
{
    ActorHost* host = GetGameActorHost();
    GameObjectPtr airplane(new GameObject(u"plane", u"test", false));
    airplane->AddVariable<bool>("airplane", true);
    GameObjectPtr trolley(new GameObject(u"trolley", u"test", false));
    EXPECT_TRUE(host->IsAirplaneObject(airplane));
    EXPECT_FALSE(host->IsAirplaneObject(trolley));
}

// A tracked removal sells the object to the location's economy at its sale value; reversed it
// pays its price back; while an editor dialog is open nothing is booked.
TEST(GameObjectsHost, ARemovedObjectIsSoldToTheLocationsEconomy)
{
    EconomyHost::Install(GetGameEconomyHost());
    GameObjectPtr plant(new GameObject(u"fern", u"test", false));
    plant->AddVariable<int32>("price", 101);
    plant->AddVariable<float>("decay", 0.25f);
    ObjectsHost* host = GetGameObjectsHost();
    ECOSIM()->Configure({"plant"}, {}, {});
    host->BookEcoRemoval(plant, "plant", 0);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 76);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("plant"), 76);
    host->BookEcoRemoval(plant, "plant", 1);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 177);
    DIALOGSYSTEM()->ToggleDialog(11);
    host->BookEcoRemoval(plant, "plant", 0);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 177);
    DIALOGSYSTEM()->CloseDialog(11);
    EconomyHost::Install(nullptr);
}

// The game answers what a person carries from its inventory: the good that hangs on it is in
// its hand, one only carried is not, and an empty-handed person holds nothing.
TEST(GameObjectsHost, APersonHoldsTheGoodThatHangsOnItFromItsInventory)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto make = [&](const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(manager->NextId());
        EXPECT_TRUE(manager->AddObject(object));
        return object;
    };
    const GameObjectPtr person = make(u"family", u"visitor");
    person->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
    person->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>());
    const GameObjectPtr cola = make(u"cola", u"item");
    const GameObjectPtr scarf = make(u"scarf", u"item");
    for (const GameObjectPtr& item : {cola, scarf})
    {
        item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
        item->AddVariable<String>("parentnodename", "righthand");
        ASSERT_TRUE(Inventory::AddItemToInventory(person->GetId(), item->GetId(), false));
    }
    ObjectsHost::Install(GetGameObjectsHost());
    GameObjectPtr held;
    AppGameObject::GetItemInSlot(&held, person, "righthand");
    EXPECT_FALSE(held) << "carried, not held";
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(person->GetId(), cola->GetId()));

    AppGameObject::GetItemInSlot(&held, person, "righthand");
    EXPECT_EQ(held, cola);
    EXPECT_EQ(GetGameObjectsHost()->GetInventoryList(person), (STDvector<uint32>{cola->GetId(), scarf->GetId()}));
    AppGameObject::GetItemInSlot(&held, person, "lefthand");
    EXPECT_FALSE(held);
    ObjectsHost::Install(nullptr);
    ObjectSubordinator::GetInstance()->Detach(cola->GetId());
    manager->RemoveAllObjects(false);
}

// The sample pen's fence, 60 long, built turned: once it stands, its two ends, where the next
// segments join, lie 30 before and behind its middle along its heading. (No location is
// loaded: the fence stands on a whole point, where the empty collision world leaves it.)
TEST(GameObjectsHost, ABuiltFenceHasItsEndsWhereTheNextSegmentsJoin)
{
    const apptest::SampleDataFolder data("builtfence");
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        const float heading = 0.5f;
        GameObjectPtr fence;
        AppGameObject::CreateObject(fence, u"fence", u"pen", NiPoint3(120.0f, 80.0f, 0.0f), heading, true, 0, 0, 0);
        ASSERT_TRUE(fence);
        ASSERT_TRUE(AppGameObject::IsActive(fence));
        const NiPoint3 front = fence->GetVariable<NiPoint3>(FRONTTRANSLATION);
        const NiPoint3 back = fence->GetVariable<NiPoint3>(BACKTRANSLATION);
        const NiPoint3 middle = fence->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_NEAR(((front + back) * 0.5f - middle).Length(), 0.0f, 1e-4f);
        const NiPoint3 along = front - back;
        EXPECT_NEAR(along.x, 60.0f * std::cos(heading), 1e-3f);
        EXPECT_NEAR(along.y, -60.0f * std::sin(heading), 1e-3f);
        EXPECT_FLOAT_EQ(along.z, 0.0f);
        fence = GameObjectPtr();
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}
