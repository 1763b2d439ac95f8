/*
 * Gives a passenger its looks and belongings and keeps them in step with the weather.
 * DressPassenger draws items from what a port provides, sorted into roofing, warming and cooling,
 * and ChooseTexture picks a texture index from the passenger's id. The updates work on the same
 * inventory: UpdateUmbrella takes out or puts away the roofing item as the weather value moves,
 * and UpdateCarryPose sets or clears a layer animation according to what hangs in the left hand.
 * The state lives in the passenger's variables, and an absent variable ends a step or counts as a
 * default.
 */
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"

namespace
{
// The two limits lie apart so that a weather value wavering around one of them does not open and
// close the umbrella on every update.
constexpr float kUmbrellaOpen = 0.9f;
constexpr float kUmbrellaAway = 0.8f;
constexpr uint32 kCarryLayerAnimation = 600;

float CurrentWeather()
{
    // Without a weather system the value is 0, below both umbrella limits.
    return CAIWeatherSystemImpl::Exists() ? AIWEATHERSYSTEM()->m_fCurrentWeather : 0.0f;
}

GameObjectPtr ObjectById(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Callers must pass a non-null object; a missing ACTIVE counts as inactive.
bool IsActive(const GameObjectPtr& object)
{
    const bool* active = FindVariable<bool>(*object, ACTIVE);
    return active && *active;
}

float ReadFloat(const GameObjectPtr& object, HashKey key)
{
    const float* value = FindVariable<float>(*object, key);
    return value ? *value : 0.0f;
}

// One item of the group, chosen uniformly, into the inventory and onto the passenger; none
// from an empty group.
void GiveOneOf(const GameObjectPtr& passenger, const STDvector<String>& group)
{
    // size() - 1 below would wrap around for an empty group, so this return has to come first.
    if (group.empty())
        return;
    const String& key = group[MTRAND()->RandIntMax(static_cast<uint32>(group.size() - 1))];
    Inventory::CreateItemForOwner(passenger, ToWide(key), IsActive(passenger));
}
// An item of the inventory hangs on the passenger in its "lefthand" slot. Asked every tick of
// every passenger: the slot, which few items name, is tested before the attachment, and the
// inventory is walked in place.
bool HoldsInLeftHand(const GameObjectPtr& passenger)
{
    const uint32 passengerId = passenger->GetId();
    const auto* items = FindVariable<STDvector<uint32>>(*passenger, INVENTORYLIST);
    if (!items)
        return false;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    for (const uint32 id : *items)
    {
        const GameObjectPtr item = ObjectById(id);
        // An id whose object is gone gives no slot list and is skipped; only the first slot of the
        // list counts.
        const auto* slots = item ? FindVariable<STDvector<String>>(*item, PARENTSLOTLIST) : nullptr;
        if (slots && !slots->empty() && slots->front() == "lefthand" && subordinator->IsAttached(passengerId, id))
            return true;
    }
    return false;
}
} // namespace

void PassengerAIController::DressPassenger(const GameObjectPtr& passenger, const GameObjectPtr& port)
{
    const auto* provided = FindVariable<STDvector<String>>(*port, PROVIDEITEMLIST);
    if (!provided || provided->empty())
        return;
    STDvector<String> roofing, warming, cooling;
    for (const String& key : *provided)
    {
        // The first match wins, so a key lands in one group at most, and a key that matches none
        // is dropped.
        if (AppAI::IsItemRoofing(key))
            roofing.push_back(key);
        else if (AppAI::IsItemWarming(key))
            warming.push_back(key);
        else if (AppAI::IsItemCooling(key))
            cooling.push_back(key);
    }
    const bool weather = CAIWeatherSystemImpl::Exists();
    if (weather && AIWEATHERSYSTEM()->m_fRain > 0.0f)
        GiveOneOf(passenger, roofing);
    const float t = weather ? AIWEATHERSYSTEM()->m_fCurrentTemperature : 0.0f;
    bool cool;
    // With limits of 10 and 25, a temperature of 30 gives a cooling item, 5 a warming one, and 10,
    // 18 or 25 leaves it to a random draw. A limit the passenger lacks reads as 0.
    if (t > ReadFloat(passenger, MAXTEMPERATURE))
        cool = true;
    else if (t < ReadFloat(passenger, MINTEMPERATURE))
        cool = false;
    else
        cool = MTRAND()->RandIntMax(1) == 1;
    GiveOneOf(passenger, cool ? cooling : warming);
}

void PassengerAIController::ChooseTexture(const GameObjectPtr& passenger)
{
    const auto* textures = FindVariable<STDvector<String>>(*passenger, TEXTURELIST);
    if (!textures || textures->empty() || passenger->HasVariable<String>(DEFAULTTEXTURE) ||
        passenger->HasVariable<uint32>(GRAPHICTEXPAGECOUNT))
        return;
    // One choice more than there are textures, so the index runs from -1 to size - 1. With three
    // textures, id 10 gives 10 % 4 - 1 = 1 and id 8 gives -1. The same id gets the same index as
    // long as the list keeps its length.
    const uint32 choices = static_cast<uint32>(textures->size()) + 1;
    if (int32* index = FindVariable<int32>(*passenger, TEXTUREINDEX))
        *index = static_cast<int32>(passenger->GetId() % choices) - 1;
}

bool PassengerAIController::NeedsShelter(const GameObjectPtr& passenger)
{
    // The search returns 0 when the inventory holds no ROOFING item. The weather limit is the one
    // at which UpdateUmbrella would open an umbrella.
    return passenger && Inventory::FindInventoryItemWithVariable(passenger ? passenger->GetId() : 0, ROOFING) == 0 && CurrentWeather() >= kUmbrellaOpen;
}

void PassengerAIController::UpdateUmbrella(const GameObjectPtr& passenger)
{
    if (!passenger)
        return;
    const float weather = CurrentWeather();
    // Between the limits the umbrella stays as it is: at 0.85 an open one stays open and a closed
    // one closed.
    if (weather >= kUmbrellaAway && weather < kUmbrellaOpen)
        return;
    const GameObjectPtr umbrella = ObjectById(Inventory::FindInventoryItemWithVariable(passenger ? passenger->GetId() : 0, ROOFING));
    if (!umbrella)
        return;
    const uint32 id = passenger->GetId();
    // Knowing whether it is equipped keeps the same equip or unequip from being repeated on each
    // update while the weather holds.
    const bool equipped = Inventory::IsItemEquipped(id, umbrella->GetId(), id);
    if (weather >= kUmbrellaOpen && !equipped)
        Inventory::EquipItem(id, umbrella->GetId(), id, true, true, IsActive(passenger));
    else if (weather < kUmbrellaAway && equipped)
        Inventory::UnequipItem(id, umbrella->GetId(), id, false, 0, true);
}

void PassengerAIController::UpdateCarryPose(const GameObjectPtr& passenger)
{
    if (!passenger)
        return;
    auto* types = FindVariable<STDvector<uint32>>(*passenger, LAYERANIMTYPELIST);
    if (!types)
        return;
    auto* weights = FindVariable<STDvector<float>>(*passenger, LAYERANIMWEIGHTLIST);
    const bool luggage = HoldsInLeftHand(passenger);
    // Types and weights run in parallel, so they grow and empty together. A list that already has
    // an entry is left alone, which keeps the layer from being added again on each call.
    if (luggage && types->empty())
    {
        types->push_back(kCarryLayerAnimation);
        if (weights)
            weights->push_back(1.0f);
    }
    else if (!luggage)
    {
        types->clear();
        if (weights)
            weights->clear();
    }
}
