/*
 * Carries build actions over the network. SendPlacement asks the location service to create the
 * object and then sets its variables, SendRemoval asks for a deletion, and SendGroundUpdate passes
 * changed ground cells between service and clients. RenewBuildObject belongs to the placement:
 * once SendPlacement has given the build object's id to the service, the item in hand must be
 * rebuilt under a new one. The senders quietly do nothing when the managers they need do not
 * exist.
 */
#include "game/build/BuildSystemImpl.h"

#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/online/LocationServiceLocationManager.h"

namespace
{
// The placed object's variables as the location service sets them, in this order.
struct OnlinePlacementVariable
{
    int32 type;
    HashKey key;
};

STDvector<OnlinePlacementVariable> OnlinePlacementVariables(const GameObject& object)
{
    // These go out for every object; animals and plants add their own below. An entry names only a
    // type and a key, and the value comes from the object itself.
    STDvector<OnlinePlacementVariable> list = {
        {NetMessage::kWString, OBJECTNAME}, {NetMessage::kBool, ACTIVE},   {NetMessage::kPosition, POSITION},
        {NetMessage::kPoint3, TRANSLATION}, {NetMessage::kFloat, FINEPOSX}, {NetMessage::kFloat, FINEPOSY},
        {NetMessage::kPoint3, ROTATION}};
    if (object.GetBoolVariable(ANIMAL))
    {
        list.push_back({NetMessage::kInt64, LIFECOUNT});
        list.push_back({NetMessage::kShort, SEX});
    }
    if (object.GetBoolVariable(PLANT))
        list.push_back({NetMessage::kInt64, LIFECOUNT});
    return list;
}

// The build object is a preview and inactive; the update is written while it stands active, as
// the object placed offline does, and the preview is inactive again after.
class OnlineActiveWhileWritten
{
public:
    explicit OnlineActiveWhileWritten(GameObject& object)
        : m_object(object), m_bHad(object.HasVariable<bool>(ACTIVE))
    {
        // An object without ACTIVE is left untouched, both here and in the destructor.
        if (!m_bHad)
            return;
        m_bWas = object.GetVariable<bool>(ACTIVE);
        object.GetVariable<bool>(ACTIVE) = true;
    }
    ~OnlineActiveWhileWritten()
    {
        if (m_bHad)
            m_object.GetVariable<bool>(ACTIVE) = m_bWas;
    }
    // A copy would write the old value back a second time when it ended, perhaps while the first
    // one still needs the object active.
    OnlineActiveWhileWritten(const OnlineActiveWhileWritten&) = delete;
    OnlineActiveWhileWritten& operator=(const OnlineActiveWhileWritten&) = delete;

private:
    GameObject& m_object;
    bool m_bHad = false;
    bool m_bWas = false;
};
} // namespace

void BuildSystemImpl::SendPlacement(GameObjectPtr object)
{
    if (!object || !ClientConnectionManager::Exists() || !ClientLocationManager::Exists())
        return;
    ClientLocationManager* location = CLIENTLOCATIONMANAGER();
    // The service makes the object under the build object's id, so that the update that
    // follows names the object it made.
    LocationServiceCreateObject create;
    create.m_sName = object->GetName();
    create.m_sFolder = object->GetFolder();
    create.m_uClientId = CLIENTCONNECTIONMANAGER()->m_uClientId;
    create.m_uObjectId = object->GetId();
    // The create message must go first, since the update addresses an object that exists at the
    // service only after it.
    location->SendToLocationService(create);

    LocationServiceUpdateObject update(object->GetId(), location->m_uLocationId);
    for (const OnlinePlacementVariable& variable : OnlinePlacementVariables(*object))
        update.AddVariable(variable.type, variable.key);
    // Must stand before the send, because the values are read while the message is written. The
    // destructor makes the preview inactive again when the function ends.
    const OnlineActiveWhileWritten active(*object);
    location->SendToLocationService(update);
}

bool BuildSystemImpl::RenewBuildObject(GameObjectPtr build)
{
    if (!build)
        return false;
    // Everything the new object needs is copied by value here, since RemoveBuildObject ends the
    // old one. Whether it was the item in hand must also be settled first, as the removal may
    // clear that id.
    const WString name = build->GetName();
    const WString folder = build->GetFolder();
    const NiPoint3 at = build->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 rotation = build->GetVariable<NiPoint3>(ROTATION);
    const int64 life = build->HasVariable<int64>(LIFECOUNT) ? build->GetVariable<int64>(LIFECOUNT) : 0;
    const uint32 parent = build->HasVariable<uint32>(WAYPARENTID) ? build->GetVariable<uint32>(WAYPARENTID) : 0;
    const bool inHand = build->GetId() == m_uiBuildObjectId;
    RemoveBuildObject(build->GetId());
    // Lets go of this reference to the old object before its successor is created.
    build = GameObjectPtr();
    const uint32 renewed = CreateBuildObject(name, folder, at, rotation.z, life);
    const GameObjectPtr fresh = BuildFind(renewed);
    if (inHand)
        m_uiBuildObjectId = fresh ? renewed : 0;
    if (!fresh)
        return false;
    // CreateBuildObject took only the heading, so the full rotation is restored before the setup
    // runs.
    fresh->GetVariable<NiPoint3>(ROTATION) = rotation;
    SetUpBuildObject(fresh, parent);
    return true;
}

void BuildSystemImpl::SendRemoval(uint32 id)
{
    if (!ClientConnectionManager::Exists() || !ClientLocationManager::Exists())
        return;
    LocationServiceDestroyObject destroy;
    destroy.m_uClientId = CLIENTCONNECTIONMANAGER()->m_uClientId;
    destroy.m_uObjectId = id;
    CLIENTLOCATIONMANAGER()->SendToLocationService(destroy);
}

void BuildSystemImpl::SendGroundUpdate(const STDvector<int32>& serviceCells, const STDvector<int32>& clientCells)
{
    // The service role is tested first and returns, so a process that has both modes sends to the
    // clients only. Each role uses its own cell list and its own source for the location id,
    // ignores the other list, and sends nothing when its list is empty.
    if (HasNetworkMode(BaseApplication::kLocationService))
    {
        if (serviceCells.empty() || !LocationServiceConnectionManager::Exists() ||
            !LocationServiceLocationManager::Exists())
            return;
        ClientUpdateLocationGround ground;
        ground.m_kGround.locationId = LOCATIONSERVICECONNECTIONMANAGER()->m_uLocationId;
        ground.m_kGround.cells.assign(serviceCells.begin(), serviceCells.end());
        LOCATIONSERVICELOCATIONMANAGER()->SendToClients(ground, true, 0);
        return;
    }
    if (HasNetworkMode(BaseApplication::kClient))
    {
        if (clientCells.empty() || !ClientConnectionManager::Exists() || !ClientLocationManager::Exists())
            return;
        LocationServiceUpdateLocationGround ground;
        ground.m_kGround.locationId = CLIENTCONNECTIONMANAGER()->m_uCurrentLocation;
        ground.m_kGround.cells.assign(clientCells.begin(), clientCells.end());
        CLIENTLOCATIONMANAGER()->SendToLocationService(ground);
    }
}
