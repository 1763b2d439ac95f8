/*
 * Applies what clients send to the location's objects and passes changes on through the connection
 * manager, which writes them to the link under client ids. RegisterHandlers binds the message ids
 * to the On methods, which read the message, test the client or object it names where needed, and
 * act through the object manager, the host or the update reactions. The client table is the shared
 * state: it decides who gets a broadcast, who may create or destroy, and whose avatar an object
 * belongs to. An entering client gets its row first, then the location, then its avatar; leaving
 * takes the row out before the avatar is destroyed.
 */
#include "game/online/LocationServiceLocationManager.h"

#include <algorithm>

#include "base/Network/NetConnection.h"
#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/ClientUpdateLocationWater.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceCreateUserObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/Network/NetMessages/LocationServiceLeaveAvatar.h"
#include "base/Network/NetMessages/MoveLocationObject.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/ai/NeedCodes.h"
#include "base/application/JobManager.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/online/ObjectDatabase.h"
#include "game/online/ObjectUpdateReactions.h"
#include "game/online/OnlineHost.h"
#include "game/online/TransmitLocationJob.h"

namespace
{
using LocationHandler = MethodCallback1Param<LocationServiceLocationManager, void, NetMessage*>;

ErrorLog* LocationLog(int32 line)
{
    return ErrorAt(u"LocationServiceLocationManager", line);
}

struct StateEntry
{
    // The key stands first here, while AddVariable takes the type first.
    HashKey key;
    int32 type;
};

// One group of the object state: sent when the object's flag is true (always without one).
struct StateGroup
{
    HashKey flag;
    STDvector<StateEntry> entries;
    // Actors also carry their need levels.
    bool needs = false;
};

// Built on the first call and shared afterwards. The groups add up: an object with both ACTOR and
// ANIMAL true gets the two groups and also the first and last, which have no flag. The order here
// is the order in which variables enter the message.
const STDvector<StateGroup>& StateGroups()
{
    static const STDvector<StateGroup> groups = {
        {HashKey(),
         {{USERID, 6}, {OBJECTNAME, 15}, {STARTED, 0}, {ACTIVE, 0}, {ANIMATION, 10}, {TRANSLATION, 12}, {ROTATION, 12},
          {FINEPOSX, 8}, {FINEPOSY, 8}, {POSITION, 13}}},
        {ACTOR,
         {{AISTATETARGET, 5}, {AISTATECHANGE, 0}, {TARGETDIR, 8}, {TARGETPOS, 13}, {TARGETANIM, 10}, {CURVERADIUS, 8},
          {TARGETMOVETRANSLATION, 12}, {TARGETMOVEROTATION, 12}, {INTERACTORID, 6}, {INTERACTORPOS, 13},
          {INTERACTORDIR, 8}, {INTERACTORDIFF, 5}, {IPATHPOINTER, 31}, {ONACTIONANIM, 8}, {WALKANIMATION, 6},
          {GRAVITYMODE, 0}, {FLYMODE, 0}, {SMOOTHMODE, 4}, {SLIDEMODE, 0}, {WAYMODE, 0}, {WATERMODE, 0},
          {DIVEMODE, 0}, {LAYERIDLIST, 22}, {FURLENGTH, 8}},
         true},
        {ANIMAL, {{LIFECOUNT, 7}, {SEX, 3}}},
        {INVENTORY, {{INVENTORYLIST, 22}}},
        {FENCE, {{FRONTTRANSLATION, 12}, {BACKTRANSLATION, 12}}},
        {DOOR, {{FRONTTRANSLATION, 12}, {BACKTRANSLATION, 12}}},
        {PORTAL, {{TARGETLOCATION, 15}, {TARGETSTATE, 14}}},
        {MULTITARGETPORTAL, {{TARGETLOCATIONLIST, 30}, {TARGETSTATELIST, 29}}},
        {HashKey(),
         {{CHILDIDLIST, 22}, {LIMBIDLIST, 22}, {BONENAMELIST, 29}, {BONESCALELIST, 24}, {BONESCALECHANGED, 0},
          {PARENTID, 6}, {GLOSSINESS, 8}}},
    };
    return groups;
}

// The need levels' keys, ascending by code, kept while the need tables stand as they are.
const STDvector<HashKey>& NeedKeys()
{
    static STDvector<HashKey> s_keys;
    static const void* s_builtFrom = nullptr;
    static std::size_t s_builtSize = 0;
    // The table's address and size are what is compared, so a table that was reallocated or
    // changed its length brings a rebuild on the next call.
    if (s_builtFrom != NeedCodes::s_Keys.data() || s_builtSize != NeedCodes::s_Keys.size())
    {
        s_keys.clear();
        // Code 0 is left out, and so are codes without a satisfaction key, so a position in the
        // list is not a code: if code 2 has no key, code 1 sits at index 0 and code 3 at index 1.
        for (int32 code = 1; code < NeedCodes::kCount; ++code)
        {
            const HashKey need = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(code));
            if (need != HashKey())
                s_keys.push_back(need);
        }
        s_builtFrom = NeedCodes::s_Keys.data();
        s_builtSize = NeedCodes::s_Keys.size();
    }
    return s_keys;
}

// Puts only types and keys into the message; no value is passed here. The entries of a group go in
// without asking whether the object has the variable, while need levels are asked for one by one.
void AddObjectState(NetMessage& message, const GameObject& object)
{
    bool doorDone = false;
    for (const StateGroup& group : StateGroups())
    {
        if (group.flag != HashKey() && !object.GetBoolVariable(group.flag))
            continue;
        // A fence that is a door sends its ends once.
        if (group.flag == FENCE || group.flag == DOOR)
        {
            // FENCE and DOOR list the same two keys, so whichever group comes first with a true
            // flag is enough. The flag test above has already run, so a door that is no fence
            // still arrives here with doorDone false and sends its ends.
            if (doorDone)
                continue;
            doorDone = true;
        }
        for (const StateEntry& entry : group.entries)
            message.AddVariable(entry.type, entry.key);
        if (group.needs)
            for (const HashKey need : NeedKeys())
                if (object.HasVariable<float>(need))
                    message.AddVariable(NetMessage::kFloat, need);
    }
}

// Ids of every object, ascending, so that a transfer runs the same way each time.
STDvector<uint32> AllObjectIds()
{
    STDvector<uint32> ids;
    for (const auto& entry : GameObjectManager::GetInstance()->m_Objects)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The index of each ground cell, highest first; empty when there is no terrain.
STDvector<uint32> AllCellIndexes()
{
    STDvector<uint32> cells;
    if (!TerrainImpl::Exists())
        return cells;
    const std::size_t count = TERRAINIMPL()->m_kGroundGrid.Heights().GetCells().size();
    // The counter is unsigned, so it is tested before it is lowered: a count of 3 gives 2, 1, 0
    // and a count of 0 gives nothing. A test for i >= 0 would never end.
    for (std::size_t i = count; i-- > 0;)
        cells.push_back(static_cast<uint32>(i));
    return cells;
}
} // namespace

LocationServiceLocationManager* LOCATIONSERVICELOCATIONMANAGER()
{
    return LocationServiceLocationManager::Instance();
}

// Defined here and not in the header, which only declares ObjectDatabase: creating and deleting it
// through the unique_ptr needs the full type.
LocationServiceLocationManager::LocationServiceLocationManager() : m_pObjectDatabase(std::make_unique<ObjectDatabase>())
{
}

LocationServiceLocationManager::~LocationServiceLocationManager()
{
    // The body of a destructor runs before the members are destroyed, so the worker is told to
    // stop while the database still exists.
    if (m_pObjectDatabase)
        m_pObjectDatabase->StopWorker();
}

uint32 LocationServiceLocationManager::GetLocationId() const
{
    // 0 while there is no connection manager, so callers can ask at any time.
    return LocationServiceConnectionManager::Exists() ? LOCATIONSERVICECONNECTIONMANAGER()->m_uLocationId : 0;
}

// Each callback keeps a pointer to this manager, so the connection must not deliver messages after
// the manager is gone. A null connection is recorded and gives false, with nothing registered.
bool LocationServiceLocationManager::RegisterHandlers(NetConnection* connection)
{
    if (!connection)
    {
        LocationLog(__LINE__)->Console(u"Failed because netCon was 0");
        return false;
    }
    using Member = void (LocationServiceLocationManager::*)(NetMessage*);
    // A handler gets the base type, whatever its row says, so the ones that read the message cast
    // it themselves and ignore one of another class.
    const std::pair<uint8, Member> handlers[] = {
        {LocationServiceCreateObject::kMessageId, &LocationServiceLocationManager::OnCreateObject},
        {LocationServiceDestroyObject::kMessageId, &LocationServiceLocationManager::OnDestroyObject},
        {LocationServiceUpdateObject::kMessageId, &LocationServiceLocationManager::OnUpdateObject},
        {LocationServiceUpdateLocationGround::kMessageId, &LocationServiceLocationManager::OnUpdateGround},
        {LocationServiceMoveObject::kMessageId, &LocationServiceLocationManager::OnMoveObject},
        {LocationServiceCreateUserObject::kMessageId, &LocationServiceLocationManager::OnCreateUserObject},
        {LocationServiceObjectOperation::kMessageId, &LocationServiceLocationManager::OnObjectOperation},
        {LocationServiceEnterAvatar::kMessageId, &LocationServiceLocationManager::OnEnterAvatar},
        {LocationServiceLeaveAvatar::kMessageId, &LocationServiceLocationManager::OnLeaveAvatar},
    };
    for (const auto& [id, member] : handlers)
        connection->SetHandler(id, NewCallback<LocationHandler>(this, member));
    return true;
}

// The meaning of clientId turns with broadcast: the one left out, or the only one addressed. With
// clients 3, 5 and 8, a broadcast with 5 goes to 3 and 8, and a broadcast with 0 goes to all
// three, since OnEnterAvatar lets no client in under 0. Without broadcast, 5 alone gets it.
void LocationServiceLocationManager::SendToClients(NetMessage& message, bool broadcast, uint32 clientId)
{
    if (!LocationServiceConnectionManager::Exists())
        return;
    LocationServiceConnectionManager* connection = LOCATIONSERVICECONNECTIONMANAGER();
    if (!broadcast)
    {
        // The table is not consulted here, so a single client can be written to whether or not it
        // has a row.
        message.SetHeaderId(static_cast<int32>(clientId));
        connection->Send(message);
        return;
    }
    STDvector<int32> clients;
    for (const auto& [client, avatar] : m_Clients)
        if (client != clientId)
            clients.push_back(static_cast<int32>(client));
    connection->SendToClients(message, clients);
}

// The creation goes out before the state, because the state refers to the object by id and the
// client must have it by then. A missing object is passed over silently.
void LocationServiceLocationManager::ReplicateObjectCreation(uint32 objectId, uint32 clientId)
{
    GameObject* object = GameObjectManager::GetInstance()->PeekObject(objectId);
    if (!object || object->GetBoolVariable(CAMERA))
        return;
    ClientCreateLocationObject create;
    create.m_uLocationId = GetLocationId();
    create.m_uObjectId = objectId;
    create.m_sName = object->GetName();
    create.m_sFolder = object->GetFolder();
    SendToClients(create, clientId == 0, clientId);
    SendObjectState(objectId, clientId);
}

// The variables are chosen by the object's flags at the time of the call, so it also serves alone
// to refresh an object the client already has.
void LocationServiceLocationManager::SendObjectState(uint32 objectId, uint32 clientId)
{
    GameObject* object = GameObjectManager::GetInstance()->PeekObject(objectId);
    if (!object || object->GetBoolVariable(CAMERA))
        return;
    ClientUpdateLocationObject state(objectId, GetLocationId());
    AddObjectState(state, *object);
    SendToClients(state, clientId == 0, clientId);
}

void LocationServiceLocationManager::TransmitLocation(uint32 clientId)
{
    const bool broadcast = clientId == 0;
    const uint32 locationId = GetLocationId();
    ClientCreateLocation scene;
    scene.m_uLocationId = locationId;
    scene.m_sLocationName = LocationServiceConnectionManager::Exists() ? LOCATIONSERVICECONNECTIONMANAGER()->m_sLocationName
                                                                       : String();
    // Without terrain the three grid fields keep the values the message was constructed with.
    if (TerrainImpl::Exists())
    {
        const TerrainImpl* terrain = TERRAINIMPL();
        scene.m_uTileCount = static_cast<uint32>(terrain->m_iTiles);
        scene.m_uCellsPerTile = static_cast<uint32>(terrain->m_iTileVertices);
        scene.m_fCellSize = terrain->m_fCellSize;
    }
    OnlineHost* host = OnlineHost::Get();
    host->FillLocationScene(scene);
    SendToClients(scene, broadcast, clientId);

    ClientUpdateLocationWater water;
    water.m_uLocationId = locationId;
    water.m_fWaterHeight = host->GetWaterHeight();
    SendToClients(water, broadcast, clientId);

    auto* job = new TransmitLocationJob(clientId, locationId);
    // Both lists are fixed at this moment, before the job starts: an object made later is not
    // among its ids and has to be announced on its own.
    job->m_CellIndexes = AllCellIndexes();
    job->m_ObjectIds = AllObjectIds();
    JobManager::AddJob(job);
}

// An object belongs to another client when it is that client's avatar or stands in one of the
// avatar's three id lists. If client 3 has avatar 40 with limbs 41 and 42, then 42 is another's
// for client 5 but not for client 3. Only the avatar's own lists are searched, not those of its
// limbs or children. An object no avatar holds gives false.
bool LocationServiceLocationManager::IsOwnedByOther(uint32 objectId, uint32 clientId) const
{
    for (const auto& [client, avatar] : m_Clients)
    {
        // Avatar 0 means none is made yet; without this test a request naming object 0 would match
        // such a client.
        if (client == clientId || avatar == 0)
            continue;
        if (avatar == objectId)
            return true;
        GameObject* other = GameObjectManager::GetInstance()->PeekObject(avatar);
        if (!other)
            continue;
        for (HashKey list : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
            if (other->HasVariable<STDvector<uint32>>(list))
            {
                const STDvector<uint32>& ids = other->GetVariable<STDvector<uint32>>(list);
                if (std::find(ids.begin(), ids.end(), objectId) != ids.end())
                    return true;
            }
    }
    return false;
}

void LocationServiceLocationManager::OnCreateObject(NetMessage* message)
{
    auto* create = dynamic_cast<LocationServiceCreateObject*>(message);
    if (!create || create->m_uClientId == 0)
        return;
    if (!m_Clients.count(create->m_uClientId))
    {
        LocationLog(__LINE__)->ConsoleFormat(u"Create from client # refused: not in the location", create->m_uClientId);
        return;
    }
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Registering under an id in use would replace whatever holds it.
    if (create->m_uObjectId != 0 && manager->PeekObject(create->m_uObjectId))
    {
        LocationLog(__LINE__)->ConsoleFormat(u"Create of object # refused: the id is in use", create->m_uObjectId);
        return;
    }
    // An entry this service's data lacks would be made bare and handed to every client.
    if (DataImpl::Exists() &&
        !DATA()->SelectEntry(DataFolderName(create->m_sFolder), DataEntryName(create->m_sName)))
    {
        ConsoleOncePerKey(u"LocationServiceLocationManager", __LINE__,
                          u"Create refused: the data has no entry #", create->m_sFolder + u"\\" + create->m_sName);
        return;
    }
    GameObjectPtr object;
    if (!manager->CreateObject(&object, create->m_sName, create->m_sFolder, create->m_uObjectId) || !object)
        return;
    // The id is read back from the object because the request may have carried 0. Client 0 means a
    // broadcast with nobody left out, so the requester is told of the object too.
    ReplicateObjectCreation(object->GetId(), 0);
}

void LocationServiceLocationManager::OnDestroyObject(NetMessage* message)
{
    auto* destroy = dynamic_cast<LocationServiceDestroyObject*>(message);
    if (!destroy || destroy->m_uClientId == 0)
        return;
    // The client must be in the table, and the object must not belong to another client's avatar;
    // its own and unowned objects pass.
    if (!m_Clients.count(destroy->m_uClientId) || IsOwnedByOther(destroy->m_uObjectId, destroy->m_uClientId))
    {
        LocationLog(__LINE__)->ConsoleFormat(u"Destroy of object # by client # refused", destroy->m_uObjectId,
                                             destroy->m_uClientId);
        return;
    }
    OnlineHost::Get()->DestroyGameObject(destroy->m_uObjectId);
}

void LocationServiceLocationManager::OnUpdateObject(NetMessage* message)
{
    auto* update = dynamic_cast<LocationServiceUpdateObject*>(message);
    if (!update)
        return;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(update->GetObjectId(), &object))
        return;
    // Applied here before it is passed on. The forward is a new message under this service's
    // location id, with the same variable types and keys in the same order.
    ObjectUpdateReactions::Apply(object, update->GetDelay(), 0, nullptr);
    ClientUpdateLocationObject forward(update->GetObjectId(), GetLocationId());
    for (const NetMessage::Variable& variable : update->GetVariables())
        forward.AddVariable(variable.type, variable.key);
    // The client whose id the object carries in USERID is left out of the broadcast. With clients
    // 3, 5 and 8 and a USERID of 5, the update goes to 3 and 8; without a USERID the owner is 0
    // and all three get it.
    const uint32 owner = object->HasVariable<uint32>(USERID) ? object->GetVariable<uint32>(USERID) : 0;
    SendToClients(forward, true, owner);
}

void LocationServiceLocationManager::OnUpdateGround(NetMessage* message)
{
    auto* ground = dynamic_cast<LocationServiceUpdateLocationGround*>(message);
    if (!ground)
        return;
    OnlineHost::Get()->RefreshAllCells();
    ClientUpdateLocationGround forward;
    // The location id is this service's own, not the one the sender wrote; only the cells are
    // taken over.
    forward.m_kGround.locationId = GetLocationId();
    forward.m_kGround.cells = ground->m_kGround.cells;
    // Every client, the sender too: the message names none, and its cells are the same.
    SendToClients(forward, true, 0);
}

// The order is only applied; this handler itself sends nothing to the clients.
void LocationServiceLocationManager::OnMoveObject(NetMessage* message)
{
    if (auto* move = dynamic_cast<LocationServiceMoveObject*>(message))
        ObjectUpdateReactions::ApplyMoveOrder(move->m_kOrder);
}

void LocationServiceLocationManager::OnCreateUserObject(NetMessage* message)
{
    auto* buy = dynamic_cast<LocationServiceCreateUserObject*>(message);
    if (!buy)
        return;
    const auto client = m_Clients.find(buy->m_uClientId);
    if (buy->m_uClientId == 0 || client == m_Clients.end())
    {
        LocationLog(__LINE__)->ConsoleFormat(u"Purchase by client # refused: not in the location", buy->m_uClientId);
        return;
    }
    OnlineHost* host = OnlineHost::Get();
    const uint32 id = host->CreateGameObject(buy->m_sName, buy->m_sFolder);
    // The object stays in the location when the buyer has no avatar yet or did not ask for the
    // inventory. Id 0 means nothing was created.
    if (id != 0 && client->second != 0 && buy->m_bIntoInventory)
        host->PutIntoInventory(client->second, id);
}

void LocationServiceLocationManager::OnObjectOperation(NetMessage* /*message*/)
{
}

void LocationServiceLocationManager::OnEnterAvatar(NetMessage* message)
{
    auto* enter = dynamic_cast<LocationServiceEnterAvatar*>(message);
    if (!enter || enter->m_uClientId == 0)
        return;
    // A client that enters again keeps one avatar: the earlier one goes first.
    const auto known = m_Clients.find(enter->m_uClientId);
    // A row whose avatar is 0 has nothing to remove and is simply used again.
    if (known != m_Clients.end() && known->second != 0)
    {
        LocationServiceLeaveAvatar leave;
        leave.m_uClientId = enter->m_uClientId;
        // This erases the client's row and so invalidates the iterator found above; the code below
        // goes by the client id for that reason.
        OnLeaveAvatar(&leave);
    }
    // The row exists before the transfer, so broadcasts from now on include this client; the 0
    // marks that its avatar is still to come.
    m_Clients[enter->m_uClientId] = 0;
    LocationLog(__LINE__)->ConsoleFormat(u"Client # enters as #", enter->m_uClientId, ToWide(enter->m_sUserName));
    // Sent before the avatar is made, so the transfer's list of ids does not hold the new avatar.
    TransmitLocation(enter->m_uClientId);
    m_Clients[enter->m_uClientId] = OnlineHost::Get()->CreateAvatar(enter->m_uClientId, enter->m_sUserName);
}

void LocationServiceLocationManager::OnLeaveAvatar(NetMessage* message)
{
    auto* leave = dynamic_cast<LocationServiceLeaveAvatar*>(message);
    if (!leave)
        return;
    const auto client = m_Clients.find(leave->m_uClientId);
    if (client == m_Clients.end())
        return;
    // Read before the erase, which ends the iterator's validity.
    const uint32 avatarId = client->second;
    // The row goes before the objects do, so broadcasts during the removal no longer address the
    // client. If it had no avatar, or the avatar is already gone, the work ends after this.
    m_Clients.erase(client);
    LocationLog(__LINE__)->ConsoleFormat(u"Client # leaves", leave->m_uClientId);
    GameObjectPtr avatar;
    if (avatarId == 0 || !GameObjectManager::GetInstance()->GetObject(avatarId, &avatar))
        return;
    if (m_pObjectDatabase && leave->m_bSaveAvatar)
        LocationLog(__LINE__)->Console(u"Could not save avatar to database");
    OnlineHost* host = OnlineHost::Get();
    if (avatar->GetBoolVariable(AVATAR))
        for (HashKey list : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
            if (avatar->HasVariable<STDvector<uint32>>(list))
            {
                // A copy, unlike the reference in IsOwnedByOther: destroying a part may change the
                // avatar's list, which must not disturb the loop.
                const STDvector<uint32> ids = avatar->GetVariable<STDvector<uint32>>(list);
                for (const uint32 id : ids)
                    host->DestroyGameObject(id);
            }
    // Last, because the lists of its parts are read from the avatar itself.
    host->DestroyGameObject(avatarId);
}
