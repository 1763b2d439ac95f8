/*
 * Turns incoming location messages into changes of the client's world. RegisterHandlers ties
 * message ids to the On... methods, and the connection calls them as messages arrive. A stay
 * begins in OnCreateLocation, fills up through OnCreateObject, and turns into play in
 * OnCreateLocationFinished. The ids collected in m_ServedIds along the way are what EndStay later
 * removes. m_uLocationId is the shared switch: while it is 0 nothing is sent to a location service
 * and a destroy message for a location is ignored. The connection manager holds the link, the
 * relay address and its own copy of the current location id.
 */
#include "game/online/ClientLocationManager.h"

#include <cmath>

#include "base/Network/NetConnection.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientCreateLocationFailed.h"
#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/ClientDestroyLocation.h"
#include "base/Network/NetMessages/ClientDestroyLocationObject.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/ClientUpdateLocationWater.h"
#include "base/Network/NetMessages/MoveLocationObject.h"
#include "base/Network/NetMessages/ObjectServiceLeaveLocation.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ObjectUpdateReactions.h"
#include "game/online/OnlineHost.h"

namespace
{
using ClientHandler = MethodCallback1Param<ClientLocationManager, void, NetMessage*>;

// Callers pass their own __LINE__, so that the log entry points at the place that reports and not
// at this helper.
ErrorLog* ClientLog(int32 line)
{
    return ErrorAt(u"ClientLocationManager", line);
}

// Tiles, vertices per tile side and cell size as a location file gives them to the terrain.
bool IsReceivedTerrainSane(uint32 tiles, uint32 tileVertices, float cellSize)
{
    // Neighbouring tiles share their edge vertices, so a tile adds one vertex less than it has,
    // plus one for the last edge. 32 tiles of 33 vertices give 32 * 32 + 1 = 1025, just allowed;
    // 33 such tiles give 1057 and are refused.
    const int64 side = (int64(tileVertices) - 1) * int64(tiles) + 1;
    // A tile needs at least two vertices per side to span a cell. The finite test is needed beside
    // the comparison with zero, because infinity is greater than zero; NaN fails both.
    return tiles > 0 && tileVertices > 1 && side <= ClientLocationManager::kMaxReceivedTerrainSide &&
           std::isfinite(cellSize) && cellSize > 0.0f;
}
} // namespace

ClientLocationManager* CLIENTLOCATIONMANAGER()
{
    return ClientLocationManager::Instance();
}

// Fills two tables from one list: the connection learns which method handles an id, the factory
// how to create the message of that id. A new message type needs its row here for both. False is
// returned only for a null connection, and nothing is registered then.
bool ClientLocationManager::RegisterHandlers(NetConnection* connection)
{
    if (!connection)
    {
        ClientLog(__LINE__)->Console(u"Failed because netCon was 0");
        return false;
    }
    using Member = void (ClientLocationManager::*)(NetMessage*);
    struct Row
    {
        uint8 id;
        Member handler;
        NetMessageFactory::Entry entry;
    };
    // The row of id 16 has an empty entry: its handler is set, but the loop below registers no
    // creator for it.
    const Row rows[] = {
        {ClientCreateLocation::kMessageId, &ClientLocationManager::OnCreateLocation,
         NetMessageFactory::EntryOf<ClientCreateLocation>()},
        {ClientCreateLocationObject::kMessageId, &ClientLocationManager::OnCreateObject,
         NetMessageFactory::EntryOf<ClientCreateLocationObject>()},
        {ClientDestroyLocation::kMessageId, &ClientLocationManager::OnDestroyLocation,
         NetMessageFactory::EntryOf<ClientDestroyLocation>()},
        {ClientDestroyLocationObject::kMessageId, &ClientLocationManager::OnDestroyObject,
         NetMessageFactory::EntryOf<ClientDestroyLocationObject>()},
        {ClientUpdateLocationGround::kMessageId, &ClientLocationManager::OnUpdateGround,
         NetMessageFactory::EntryOf<ClientUpdateLocationGround>()},
        {ClientUpdateLocationObject::kMessageId, &ClientLocationManager::OnUpdateObject,
         NetMessageFactory::EntryOf<ClientUpdateLocationObject>()},
        {ClientUpdateLocationWater::kMessageId, &ClientLocationManager::OnUpdateWater,
         NetMessageFactory::EntryOf<ClientUpdateLocationWater>()},
        {16, &ClientLocationManager::OnUpdateWeather, {}},
        {ClientCreateLocationFinished::kMessageId, &ClientLocationManager::OnCreateLocationFinished,
         NetMessageFactory::EntryOf<ClientCreateLocationFinished>()},
        {ClientCreateLocationFailed::kMessageId, &ClientLocationManager::OnCreateLocationFailed,
         NetMessageFactory::EntryOf<ClientCreateLocationFailed>()},
        {ClientMoveLocationObject::kMessageId, &ClientLocationManager::OnMoveObject,
         NetMessageFactory::EntryOf<ClientMoveLocationObject>()},
        {ClientLocationObjectOperation::kMessageId, &ClientLocationManager::OnObjectOperation,
         NetMessageFactory::EntryOf<ClientLocationObjectOperation>()},
    };
    NetMessageFactory* factory = NETMESSAGEFACTORY();
    factory->Initialize();
    for (const Row& row : rows)
    {
        connection->SetHandler(row.id, NewCallback<ClientHandler>(this, row.handler));
        if (row.entry.create)
            factory->Register(row.id, row.entry);
    }
    return true;
}

// The message is changed in place: it gets the location id as its header id and, on a live link,
// the relay's address. Outside a location it is dropped without a log entry, so callers can't tell
// that it was not sent.
void ClientLocationManager::SendToLocationService(NetMessage& message)
{
    if (m_uLocationId == 0)
        return;
    message.SetHeaderId(static_cast<int32>(m_uLocationId));
    ClientConnectionManager* connection = CLIENTCONNECTIONMANAGER();
    if (connection->IsConnected())
        message.SetAddress(connection->m_relay);
    connection->m_connection.SendMessage(message, OnlineHost::Get()->NowMs());
}

// Ends the stay from the client's side. The objects in m_ServedIds remain for now; EndStay takes
// them away, for instance when the next location's scene arrives. A second call does nothing,
// since the id is 0 by then.
void ClientLocationManager::LeaveLocation()
{
    if (m_uLocationId == 0)
        return;
    ClientConnectionManager* connection = CLIENTCONNECTIONMANAGER();
    auto leave = std::make_unique<ObjectServiceLeaveLocation>();
    // The id must be copied into the message before the member is cleared below, or the object
    // service would be told of location 0.
    leave->m_uLocationId = m_uLocationId;
    leave->m_uClientId = connection->m_uClientId;
    leave->m_uThirdId = 0;
    if (connection->IsConnected())
        leave->SetAddress(connection->m_relay);
    connection->m_connection.Send(std::move(leave), OnlineHost::Get()->NowMs());
    m_uLocationId = 0;
    m_sLocationName.clear();
    m_uOwnAvatarId = 0;
    connection->m_uCurrentLocation = 0;
}

// Unlike LeaveLocation this sends nothing. It can be called without a stay: the ids are then 0
// already and the list is empty.
void ClientLocationManager::EndStay()
{
    m_uLocationId = 0;
    m_sLocationName.clear();
    m_uOwnAvatarId = 0;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    OnlineHost* host = OnlineHost::Get();
    // The list is taken over into a local before the loop, so the member is empty while objects
    // are being removed. The clear that follows is needed because a moved-from container has no
    // guaranteed content.
    const STDvector<uint32> served = std::move(m_ServedIds);
    m_ServedIds.clear();
    for (const uint32 id : served)
    {
        // An object may have gone by another way since it was listed; its id is skipped here but
        // still handed to UnlinkRemovedIds.
        if (!manager->PeekObject(id))
            continue;
        // Deselecting comes first, while the object still exists, so that the host's selection
        // does not outlive it.
        host->DeselectObject(id);
        manager->RemoveObject(id);
    }
    manager->UnlinkRemovedIds(served);
}

int32 ClientLocationManager::GetNeedCode(HashKey key)
{
    return static_cast<int32>(NeedCodes::CodeOfSatisfactionKey(key));
}

// Starts a new stay, replacing a running one. The checks come before EndStay: a refused scene, or
// a terrain the host can't make, leaves the location id, the avatar id and the list of served
// objects as they were. A message of another type, or null, fails the cast and is ignored, as in
// the other handlers that cast.
void ClientLocationManager::OnCreateLocation(NetMessage* message)
{
    auto* scene = dynamic_cast<ClientCreateLocation*>(message);
    if (!scene)
        return;
    OnlineHost* host = OnlineHost::Get();
    if (host->IsLoadBarShown())
        host->StepLoadBar(u"CreatingLocation\"" + ToWide(scene->m_sLocationName) + u"\"");
    // The sizes come from the network and are checked before the host builds a terrain from them.
    if (!IsReceivedTerrainSane(scene->m_uTileCount, scene->m_uCellsPerTile, scene->m_fCellSize))
    {
        ClientLog(__LINE__)->ConsoleFormat(u"Location of # tiles of # vertices, cell size #, refused",
                                           scene->m_uTileCount, scene->m_uCellsPerTile, scene->m_fCellSize);
        return;
    }
    if (!host->NewTerrain(static_cast<int32>(scene->m_uTileCount), static_cast<int32>(scene->m_uCellsPerTile),
                          scene->m_fCellSize))
        return;
    // Must run before the new id and name are stored, since it clears both, and before the new
    // location's objects arrive, since it removes whatever is listed.
    EndStay();
    host->ApplyLocationScene(*scene);
    m_uLocationId = scene->m_uLocationId;
    m_sLocationName = scene->m_sLocationName;
    m_uOwnAvatarId = 0;
    CLIENTCONNECTIONMANAGER()->m_uCurrentLocation = m_uLocationId;
    ClientLog(__LINE__)->ConsoleFormat(u"Creating location # (#)", ToWide(m_sLocationName), m_uLocationId);
}

// Marks the end of the transfer. The load bar may not be up, so it is stepped and closed only if
// shown; the view and the state change follow in either case. Clearing m_uEnteringLocation tells
// the connection manager that no entry is under way.
void ClientLocationManager::OnCreateLocationFinished(NetMessage* message)
{
    if (!dynamic_cast<ClientCreateLocationFinished*>(message))
        return;
    OnlineHost* host = OnlineHost::Get();
    if (host->IsLoadBarShown())
    {
        host->StepLoadBar(u"CreateLocationFinished");
        host->CloseLoadBar();
    }
    host->StandViewOnGround();
    host->SetStateAndLocation("client", WString());
    CLIENTCONNECTIONMANAGER()->m_uEnteringLocation = 0;
}

void ClientLocationManager::OnCreateLocationFailed(NetMessage* message)
{
    if (!dynamic_cast<ClientCreateLocationFailed*>(message))
        return;
    const WString text = u"Connecting to location failed, LocationService started?";
    CLIENTCONNECTIONMANAGER()->OnLoginError(&text);
}

// The location service has closed the location. If it is the current one, the stay is cleaned up
// first and then the login error path takes over.
void ClientLocationManager::OnDestroyLocation(NetMessage* message)
{
    auto* destroy = dynamic_cast<ClientDestroyLocation*>(message);
    if (!destroy)
        return;
    // The test for 0 matters on its own: a message with id 0 would otherwise match a client that
    // stands in no location and throw it back to the login.
    if (destroy->m_uLocationId != m_uLocationId || m_uLocationId == 0)
    {
        ClientLog(__LINE__)->Debug(u"Received -DestroyLocation- for an other Location");
        return;
    }
    EndStay();
    const WString text = u"Lost connection to LocationService";
    CLIENTCONNECTIONMANAGER()->OnLoginError(&text);
}

// The message serves as a signal here: none of its fields is read, the cells are just refreshed.
void ClientLocationManager::OnUpdateGround(NetMessage* message)
{
    if (dynamic_cast<ClientUpdateLocationGround*>(message))
        OnlineHost::Get()->RefreshAllCells();
}

void ClientLocationManager::OnUpdateWater(NetMessage* message)
{
    if (auto* water = dynamic_cast<ClientUpdateLocationWater*>(message))
        OnlineHost::Get()->SetWaterHeight(water->m_fWaterHeight);
}

void ClientLocationManager::OnUpdateWeather(NetMessage* /*message*/)
{
}

// Makes an object under the id the service chose, so that later updates, operations and destroy
// messages find it by that id. Id 0 is refused like one in use.
void ClientLocationManager::OnCreateObject(NetMessage* message)
{
    auto* create = dynamic_cast<ClientCreateLocationObject*>(message);
    if (!create)
        return;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The id is the service's; one in use here would replace what holds it.
    if (create->m_uObjectId == 0 || manager->PeekObject(create->m_uObjectId))
    {
        ClientLog(__LINE__)->ConsoleFormat(u"Create of object # refused: the id is in use", create->m_uObjectId);
        return;
    }
    GameObjectPtr object;
    manager->CreateObject(&object, create->m_sName, create->m_sFolder, create->m_uObjectId);
    // Listed only after the creation succeeded. A listed id without its object could later be
    // taken by another object, which EndStay would then remove.
    if (object)
        m_ServedIds.push_back(create->m_uObjectId);
}

// The id leaves m_ServedIds together with the object, so that EndStay does not later remove
// something else that has come to use it.
void ClientLocationManager::OnDestroyObject(NetMessage* message)
{
    auto* destroy = dynamic_cast<ClientDestroyLocationObject*>(message);
    if (!destroy)
        return;
    OnlineHost::Get()->DeselectObject(destroy->GetObjectId());
    if (destroy->GetObjectId() == m_uOwnAvatarId)
        m_uOwnAvatarId = 0;
    std::erase(m_ServedIds, destroy->GetObjectId());
    GameObjectManager::GetInstance()->RemoveObject(destroy->GetObjectId());
}

// An update for an unknown object is dropped.
void ClientLocationManager::OnUpdateObject(NetMessage* message)
{
    auto* update = dynamic_cast<ClientUpdateLocationObject*>(message);
    if (!update)
        return;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(update->GetObjectId(), &object))
        return;
    // The avatar id is passed by address, so that the update which shows an object to be this
    // client's avatar can set it.
    ObjectUpdateReactions::Apply(object, update->GetDelay(), CLIENTCONNECTIONMANAGER()->m_uClientId, &m_uOwnAvatarId);
}

// Applies the operation and, if it changes a satisfaction variable the object has, reports the
// change to the host. The value is read before and after Execute, so the amount reported is the
// real change and not the operand of the message.
void ClientLocationManager::OnObjectOperation(NetMessage* message)
{
    auto* operation = dynamic_cast<ClientLocationObjectOperation*>(message);
    if (!operation)
        return;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(operation->m_uTargetId, &object))
        return;
    // Both conditions are settled before Execute: a key without a need, or an object without the
    // float, is still operated on but not reported.
    const int32 need = GetNeedCode(operation->m_kKey);
    const bool tracked = need != 0 && object->HasVariable<float>(operation->m_kKey);
    const float before = tracked ? object->GetVariable<float>(operation->m_kKey) : 0.0f;
    operation->Execute();
    if (!tracked)
        return;
    const float after = object->GetVariable<float>(operation->m_kKey);
    OnlineHost* host = OnlineHost::Get();
    // The order of the cases matters: an addition that reaches 1.0 is reported as code 0 without
    // an amount, even though the value also rose. From 0.5 to 0.75 gives code 1 with 0.25; from
    // 0.75 to 1.0 gives code 0; a subtraction from 0.75 to 0.5 gives code 2 with 0.25. An
    // operation that leaves the value unchanged below 1.0 reports nothing.
    if (after >= 1.0f && operation->m_uOperator == ObjectOperationMessage::kAdd)
        host->NotifyNeed(object, need, 0, 0.0f);
    else if (before > after && operation->m_uOperator == ObjectOperationMessage::kSubtract)
        host->NotifyNeed(object, need, 2, before - after);
    else if (after > before && operation->m_uOperator == ObjectOperationMessage::kAdd)
        host->NotifyNeed(object, need, 1, after - before);
}

// The order is passed on whole; no object is looked up here.
void ClientLocationManager::OnMoveObject(NetMessage* message)
{
    if (auto* move = dynamic_cast<ClientMoveLocationObject*>(message))
        ObjectUpdateReactions::ApplyMoveOrder(move->m_kOrder);
}
