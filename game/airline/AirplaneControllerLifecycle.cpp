// The airplane controller's set-up and its 3D-location states, and an airplane's sale and
// its copy.
#include <algorithm>
#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"

namespace
{
using LifecycleIds = STDvector<uint32>;

void Unlink(const GameObjectPtr& airplane, HashKey crewList)
{
    if (!airplane->HasVariable<LifecycleIds>(crewList))
        return;
    for (const uint32 id : airplane->GetVariable<LifecycleIds>(crewList))
        if (const GameObjectPtr member = AirlineObject(id); member && member->HasVariable<LifecycleIds>(LINKEDOBJECTS))
        {
            LifecycleIds& links = member->GetVariable<LifecycleIds>(LINKEDOBJECTS);
            links.erase(std::remove(links.begin(), links.end(), airplane->GetId()), links.end());
        }
}

// Hangs a part of the source part's name on the holder in place of what fills its slots,
// with the source's texture index and its texture layers.
void ClonePart(const GameObjectPtr& source, uint32 holderId)
{
    GameObjectPtr part;
    Customization::AttachItem(&part, holderId, source->GetName(), source->GetFolder(), Customization::kReplace);
    if (!part)
        return;
    if (source->HasVariable<int32>(TEXTUREINDEX) && part->HasVariable<int32>(TEXTUREINDEX))
        part->GetVariable<int32>(TEXTUREINDEX) = source->GetVariable<int32>(TEXTUREINDEX);
    for (const uint32 id : DirectChildIds(source))
        if (const GameObjectPtr layer = AirlineObject(id); layer && layer->HasVariable<String>(TEXTURELAYER))
            Customization::AttachItem(nullptr, part->GetId(), layer->GetName(), layer->GetFolder(),
                                      Customization::kReplace);
}

void CloneParts(const GameObjectPtr& source, uint32 holderId)
{
    for (const uint32 id : DirectChildIds(source))
        if (const GameObjectPtr part = AirlineObject(id))
            ClonePart(part, holderId);
}
} // namespace

bool AirplaneController::Initialize()
{
    ActorController::Initialize();
    AirplaneCtrl::InitEquipmentList();
    if (!AirplaneCtrl::InitAirplaneVariants())
        return false;
    AirplaneCtrl::BuildSeatIndex();
    return AirplaneCtrl::InitializeCabinObjects();
}

void AirplaneController::Shutdown()
{
    AirplaneCtrl::ReleaseEquipmentList();
    AirplaneCtrl::ClearAirplaneVariants();
    AirplaneCtrl::ClearCabinVariants();
    ClearWorldMapList();
    ActorController::Shutdown();
}

bool AirplaneController::OnAddObject(GameObjectPtr object)
{
    const bool accepted = ActorController::OnAddObject(object);
    if (accepted)
        PlaceAirplane(object);
    return accepted;
}

bool AirplaneController::OnRemoveObject(GameObjectPtr object)
{
    OnRemoveAirplane(object);
    return ActorController::OnRemoveObject(object);
}

void AirplaneController::OnBasicUpdate(GameObjectPtr object)
{
    UpdateObject(object, m_iBasicUpdateInterval);
}

void AirplaneController::UpdateNeedIndication(GameObjectPtr object)
{
    if (!UpdateFlightIndication(object))
        ActorController::UpdateNeedIndication(object);
}

bool AirplaneController::HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state)
{
    ActorHost* host = ActorHost::Get();
    if (!object || host->IsClient() || host->IsReplaying())
        return false;
    switch (state)
    {
    case 0:
        if (event == 1)
        {
            PlaceAirplane(object);
            return true;
        }
        return event == 2 && message && message->kind == 3;
    case 1:
        if (event != 1)
            return false;
        SetGravityMode(object, false);
        SetSmoothMode(object, 2);
        SetAIStateTarget(object, 2);
        return true;
    case 2:
    case 5:
        return event == 1;
    case 16:
        if (event != 1)
            return false;
        OnInteractionTick(object, GetInteractor(object),
                          object->HasVariable<AnimCode>(ANIMATION) ? object->GetVariable<AnimCode>(ANIMATION)
                                                                   : AnimCode(0));
        return true;
    case 22:
        return event == 1;
    default:
        return false;
    }
}

bool AirplaneController::OnInteractionTick(GameObjectPtr actor, GameObjectPtr interactor, AnimCode animation)
{
    if (!actor)
        return true;
    // Only a standing airplane ends its animation.
    const float speed = actor->HasVariable<float>(SPEED) ? actor->GetVariable<float>(SPEED) : 0.0f;
    if (speed != 0.0f || HasPath(actor))
        return true;
    const bool indoor = actor->GetBoolVariable(INDOOR);
    const int32 rest = indoor ? 3 : 2;
    const bool hasTarget = actor->HasVariable<cPosition>(TARGETPOS) && actor->GetVariable<cPosition>(TARGETPOS).cell != -1;
    if (!hasTarget)
    {
        StartAnimation(actor, kAnimStand, indoor ? interactor : GameObjectPtr());
        SetAIStateTarget(actor, rest);
        return false;
    }
    const int32 code = int32(animation);
    if (code == 113)
    {
        if (GetMoveTime(actor) < 20.0f)
            return true;
        Stop(actor);
        SetAIStateTarget(actor, rest);
        return false;
    }
    if (code == 404 || (code >= 450 && code <= 489))
        return ActorController::OnInteractionTick(actor, interactor, animation);
    const AnimCode target = GetTargetAnimation(actor);
    if (target == kAnimStand || target == kAnimCabin)
    {
        SetAIStateTarget(actor, rest);
        return false;
    }
    return ActorController::OnInteractionTick(actor, interactor, animation);
}

void AirplaneController::SellAirplane(const GameObjectPtr& airplane)
{
    if (!IsIdle(airplane))
        return;
    FLIGHTPLANMANAGER()->DetachAirplane(airplane);
    Unlink(airplane, PILOTIDLIST);
    Unlink(airplane, STEWARDIDLIST);
    if (airplane->GetBoolVariable(INVENTORY) && airplane->HasVariable<LifecycleIds>(INVENTORYLIST))
    {
        // A copy: each destruction takes its item out of the list.
        const LifecycleIds items = airplane->GetVariable<LifecycleIds>(INVENTORYLIST);
        for (const uint32 id : items)
            AppGameObject::DestroyObject(id, false, 0);
    }
    int32 owner = 0;
    if (GetOwnerPlayerNumber(airplane, owner))
        AirlineHost::Get()->SellAirplane(owner, airplane);
    AppGameObject::DestroyObject(airplane->GetId(), false, 0);
}

GameObjectPtr AirplaneController::CloneAirplane(const GameObjectPtr& airplane)
{
    if (!airplane)
        return GameObjectPtr();
    GameObjectPtr clone;
    AppGameObject::CreateObject(clone, airplane->GetName(), airplane->GetFolder(), NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                false, 0, 0, 0);
    if (!clone)
        return GameObjectPtr();
    CloneParts(airplane, clone->GetId());
    GameObjectPtr sourceCabin;
    GameObjectPtr cabin;
    if (GetCabin(sourceCabin, airplane) && sourceCabin != airplane && GetCabin(cabin, clone))
        CloneParts(sourceCabin, cabin->GetId());
    return clone;
}
