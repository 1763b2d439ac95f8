/*
 * Brings an object's need list into line with its need variables when it joins, then steers how
 * its levels rise and fall during updates. An update remembers the object and its controller, and
 * hooks that run inside it use that pair instead of a new lookup. PrepareSatisfaction fills
 * m_ServedNeeds, which AdjustDecrease reads, so it has to run first and for the same object. The
 * Adjust methods change the amount in place and cancel a change by setting it to 0. The report
 * methods then pass changes on to the controller, the quests and the clients.
 */
#include "game/people/NeedController.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "game/actors/ActorController.h"
#include "game/actors/CellListController.h"
#include "game/airline/AppAI.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "game/people/PeopleServices.h"

namespace
{
const char16_t* const kNeedControllerSource = u"Source\\NeedController";

constexpr NeedCode kNeedRest = NeedCode(10);
constexpr NeedCode kNeedDry = NeedCode(15);
constexpr NeedCode kNeedWater = NeedCode(16);
constexpr NeedCode kNeedCleanOther = NeedCode(33);
constexpr NeedCode kNeedCopulate = NeedCode(34);
constexpr NeedCode kNeedRelax = NeedCode(38);
constexpr NeedCode kNeedRide = NeedCode(39);
constexpr NeedCode kNeedWatch = NeedCode(40);
constexpr NeedCode kNeedStroke = NeedCode(41);
constexpr NeedCode kNeedGarbage = NeedCode(51);
constexpr NeedCode kNeedWork = NeedCode(53);
constexpr NeedCode kNeedMilk = NeedCode(54);
constexpr NeedCode kNeedCleanHooves = NeedCode(200);
constexpr NeedCode kNeedCleanFur = NeedCode(201);
constexpr NeedCode kNeedSympathy = NeedCode(400);
constexpr NeedCode kNeedParent = NeedCode(403);
constexpr AnimCode kAnimSwim = AnimCode(134);

constexpr uint8 kOperatorAdd = 1;
constexpr uint8 kOperatorSubtract = 2;

// The fixed candidate lists: each with its VALUE and POS partner, and whether the joining
// object's value list is padded to it.
struct FixedList
{
    HashKey list;
    HashKey values;
    HashKey cursor;
    bool cells;
};
#define NEED_FIXED_LIST(name, cells) {name, name##VALUE, name##POS, cells}
// In the order the value lists are padded; LISTWORKCELL last, never padded.
const FixedList kFixedLists[] = {
    NEED_FIXED_LIST(LISTRIDEACTOR, false),       NEED_FIXED_LIST(LISTFEEDFORAGEACTOR, false),
    NEED_FIXED_LIST(LISTWATCHACTOR, false),      NEED_FIXED_LIST(LISTWORKACTOR, false),
    NEED_FIXED_LIST(LISTWATERACTOR, false),      NEED_FIXED_LIST(LISTFLESHACTOR, false),
    NEED_FIXED_LIST(LISTFISHACTOR, false),       NEED_FIXED_LIST(LISTINSECTACTOR, false),
    NEED_FIXED_LIST(LISTMILKACTOR, false),       NEED_FIXED_LIST(LISTEATACTOR, false),
    NEED_FIXED_LIST(LISTPLAYACTOR, false),       NEED_FIXED_LIST(LISTCLEANOTHERACTOR, false),
    NEED_FIXED_LIST(LISTSTROKEACTOR, false),     NEED_FIXED_LIST(LISTPARENTACTOR, false),
    NEED_FIXED_LIST(LISTCOPULATEACTOR, false),   NEED_FIXED_LIST(LISTDOOR, false),
    NEED_FIXED_LIST(LISTROOFING, false),         NEED_FIXED_LIST(LISTESCAPE, false),
    NEED_FIXED_LIST(LISTFENCE, false),           NEED_FIXED_LIST(LISTHERD, false),
    NEED_FIXED_LIST(LISTROCKSIDE, true),         NEED_FIXED_LIST(LISTWATERSIDE, true),
    NEED_FIXED_LIST(LISTSWIMWATER, true),        NEED_FIXED_LIST(LISTMUD, true),
    NEED_FIXED_LIST(LISTLAWN, true),             NEED_FIXED_LIST(LISTWAYSIDE, true),
    NEED_FIXED_LIST(LISTWORKCELL, true),
};
#undef NEED_FIXED_LIST
// The padding loop stops before the last row, so 26 of the 27 rows are padded. A new row has to go
// in front of LISTWORKCELL, or that list would be padded and the new one left out.
constexpr std::size_t kPaddedFixedLists = std::size(kFixedLists) - 1;

// The fixed lists that go with a need the object no longer has.
struct DroppedLists
{
    int32 need;
    // A row that names one list leaves the second key zero, and RemoveNeedVariables skips zero
    // keys.
    HashKey lists[2];
};
const DroppedLists kDroppedLists[] = {
    {2, {LISTROCKSIDE}},    {6, {LISTSWIMWATER}},   {14, {LISTMUD}},         {16, {LISTWATERSIDE, LISTWATERACTOR}},
    {17, {LISTLAWN}},       {21, {LISTFLESHACTOR}}, {22, {LISTFISHACTOR}},   {25, {LISTINSECTACTOR}},
    {36, {LISTEATACTOR}},   {39, {LISTRIDEACTOR}},  {44, {LISTFEEDFORAGEACTOR}}, {53, {LISTWORKACTOR, LISTWORKCELL}},
    {54, {LISTMILKACTOR}},
};

// A named code of the table; read without making the name's text, as every join asks it of
// all 501 codes.
bool IsTableNeed(int32 code)
{
    // The range is tested before the cast, since a negative code would turn into a huge index. The
    // size test covers a name table that is shorter than kLastNeed.
    if (code < NeedController::kFirstNeed || code > NeedController::kLastNeed ||
        static_cast<std::size_t>(code) >= NeedCodes::s_Names.size())
        return false;
    const char* name = NeedCodes::s_Names[static_cast<std::size_t>(code)];
    return name && *name;
}

// The rate variable counts by being there, not by its value, so a rate of 0 still makes the code a
// need of the object.
bool HasRate(const GameObject& object, int32 code)
{
    return IsTableNeed(code) &&
        FindVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(code))) != nullptr;
}

// The table is chosen by V, which follows from T unless it is given. It has to be given where one
// C++ type is stored under more than one kind, as with the int32 vectors used for cells.
template <class T, VariableType V = VariableTypeOf<T>()> void RemoveVariable(GameObject& object, HashKey key)
{
    object.GetTable<V>().erase(key);
}

// Resets an existing value to its default and does not create a missing variable.
template <class T, VariableType V = VariableTypeOf<T>()> void ClearVariable(GameObject& object, HashKey key)
{
    if (auto* value = FindVariable<T, V>(object, key))
        *value = T();
}

// A list that the object's kind always has comes back empty at the next load, so it is
// emptied rather than removed: the save and the load that follows it agree.
void RemoveFixedList(GameObject& object, HashKey list)
{
    for (const FixedList& fixed : kFixedLists)
    {
        if (fixed.list != list)
            continue;
        // The list's key alone decides for all three variables, so list, values and cursor are
        // either emptied together or removed together.
        if (AppGameObject::IsStandardVariable(&object, fixed.list))
        {
            // Cell lists are int32 vectors under their own kind, the other lists uint32 vectors.
            // Asking with the wrong type would look in another table and leave the list behind.
            if (fixed.cells)
                ClearVariable<STDvector<int32>, CellListController::kCellsKind>(object, fixed.list);
            else
                ClearVariable<STDvector<uint32>>(object, fixed.list);
            ClearVariable<STDvector<float>>(object, fixed.values);
            // The cursor goes back to 0 with the list, so it cannot point past the end of the
            // emptied list.
            ClearVariable<uint32>(object, fixed.cursor);
            continue;
        }
        if (fixed.cells)
            RemoveVariable<STDvector<int32>, CellListController::kCellsKind>(object, fixed.list);
        else
            RemoveVariable<STDvector<uint32>>(object, fixed.list);
        RemoveVariable<STDvector<float>>(object, fixed.values);
        RemoveVariable<uint32>(object, fixed.cursor);
    }
}

// The variables of a need the object no longer has.
void RemoveNeedVariables(GameObject& object, NeedCode need)
{
    // The rate variable needs no removal here, because the caller comes this way after finding
    // that it is missing.
    RemoveVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    // A list need owns candidates, their values and a cursor; a place need owns a single position.
    if (NeedCodes::IsListNeed(need))
    {
        RemoveVariable<STDvector<uint32>>(object, NeedCodes::GetKey(NeedCodes::kKeyList, need));
        RemoveVariable<STDvector<float>>(object, NeedCodes::GetKey(NeedCodes::kKeyListValue, need));
        RemoveVariable<uint32>(object, NeedCodes::GetKey(NeedCodes::kKeyListPosition, need));
    }
    else
        RemoveVariable<cPosition>(object, NeedCodes::GetKey(NeedCodes::kKeyPosition, need));
    // Some needs also feed from fixed lists, which are stored under their own keys. Dropping need
    // 16, for example, takes LISTWATERSIDE and LISTWATERACTOR along, each with its values and
    // cursor.
    for (const DroppedLists& dropped : kDroppedLists)
        if (dropped.need == need)
            for (const HashKey list : dropped.lists)
                if (list != HashKey(0))
                    RemoveFixedList(object, list);
}

// Zeros for the candidates the value list lacks; a missing value list is left missing.
template <VariableType V> void PadValues(GameObject& object, HashKey list, HashKey values)
{
    const auto* candidates = FindVariable<VariableStorageT<V>, V>(object, list);
    STDvector<float>* rated = candidates ? FindVariable<STDvector<float>>(object, values) : nullptr;
    // The list grows but is not cut: five candidates with three values get two zeros appended,
    // while three candidates with five values stay as they are.
    if (rated && rated->size() < candidates->size())
        rated->resize(candidates->size(), 0.0f);
}

// Works in three passes whose order matters: add codes that have a rate, filter out those without
// one, then pad the value lists of the needs that remain. The list is the object's own variable,
// changed through the reference.
void NormaliseNeedList(GameObject& object, STDvector<NeedCode>& list)
{
    // Missing codes are appended in ascending order behind the existing ones. The search keeps a
    // code already listed from being added a second time.
    for (int32 code = NeedController::kFirstNeed; code <= NeedController::kLastNeed; ++code)
        if (HasRate(object, code) && std::find(list.begin(), list.end(), NeedCode(code)) == list.end())
            list.push_back(NeedCode(code));

    STDvector<NeedCode> kept;
    kept.reserve(list.size());
    for (const NeedCode code : list)
    {
        // Take {16, 0, 999, 10} on an object with rates for 10 and 21, where 16 is a named code.
        // The pass above makes it {16, 0, 999, 10, 21}; here 16 loses its variables, 0 goes
        // silently, 999 is logged, and {10, 21} remains. A code within the range but without a
        // name is logged too.
        if (HasRate(object, code))
            kept.push_back(code);
        else if (IsTableNeed(code))
            RemoveNeedVariables(object, code);
        else if (code != 0)
            // Codes outside the table would be looked up on every decrease.
            ErrorAt(kNeedControllerSource, __LINE__)
                ->DebugFormat(u"need code # of object # is no need, removed", static_cast<int32>(code),
                              object.GetName());
    }
    list.swap(kept);

    // Runs on the filtered list, so no value list is padded for a need that has just been dropped.
    for (const NeedCode code : list)
        if (NeedCodes::IsListNeed(code))
            PadValues<VAR_ULONG_VECTOR>(object, NeedCodes::GetKey(NeedCodes::kKeyList, code),
                                        NeedCodes::GetKey(NeedCodes::kKeyListValue, code));
    for (std::size_t i = 0; i < kPaddedFixedLists; ++i)
    {
        const FixedList& fixed = kFixedLists[i];
        if (fixed.cells)
            PadValues<CellListController::kCellsKind>(object, fixed.list, fixed.values);
        else
            PadValues<VAR_ULONG_VECTOR>(object, fixed.list, fixed.values);
    }
}

// An object without the variable is treated as playing animation 0, so callers need no separate
// case for it.
AnimCode AnimationOf(const GameObject& object)
{
    const AnimCode* code = FindVariable<AnimCode>(object, ANIMATION);
    return code ? *code : AnimCode(0);
}

float SatisfactionOf(const GameObject& object, NeedCode need, float fallback)
{
    const float* level = FindVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    return level ? *level : fallback;
}

bool HasDisease(const GameObject& object)
{
    const String* disease = FindVariable<String>(object, DISEASE);
    return disease && !disease->empty();
}

// Not a subset of IsFoodNeed: 24 is in this set and not in that one, while 29 and 54 are in that
// one and not in this. A change to one set does not carry over to the other.
bool IsSolidFood(NeedCode need)
{
    return (need >= 17 && need <= 28) || need == 30 || need == 55;
}

// Water (16) is left out and has its own query, IsThirsty. Milk (54) is included, so a grown
// animal that lists it has it checked along with its other food.
bool IsFoodNeed(NeedCode need)
{
    return (need >= 17 && need <= 23) || (need >= 25 && need <= 32) || need == 36 || need == 37 ||
        (need >= 54 && need <= 68);
}

// A vehicle that stands does not give a ride.
bool IsStandingVehicle(const GameObjectPtr& object)
{
    return object && object->GetBoolVariable(VEHICLE) && AnimCodes::GetKind(AnimationOf(*object)) == 0;
}

bool IsStandingRide(const GameObjectPtr& interactor)
{
    if (!interactor)
        return false;
    if (interactor->GetBoolVariable(VEHICLE))
        return IsStandingVehicle(interactor);
    // An interactor that is no vehicle itself may be attached to one, so its direct parent is
    // asked, one level up. Without a parent object the ride counts as moving and the need may
    // rise.
    const uint32 parentId = ObjectSubordinator::GetInstance()->GetParentId(interactor->GetId());
    GameObjectPtr parent;
    if (parentId == 0 || !GameObjectManager::GetInstance()->GetObject(parentId, &parent))
        return false;
    return IsStandingVehicle(parent);
}

bool HoldsUsedUpItem(const GameObjectPtr& object)
{
    GameObjectPtr item;
    AppGameObject::GetItemInSlot(&item, object, String("righthand"));
    // An inactive item does not count, whatever its decay.
    if (!item || !item->GetBoolVariable(ACTIVE))
        return false;
    const float* decay = FindVariable<float>(*item, DECAY);
    // An item without DECAY is not used up; with it, the limit of 1.0 is included.
    return decay && *decay >= 1.0f;
}

bool IsRaining()
{
    // Existence is tested before the system is used. Without a weather system it counts as dry.
    return CAIWeatherSystemImpl::Exists() && AIWEATHERSYSTEM()->m_fRain > 0.0f;
}

float DiseaseFactor(const GameObject& object)
{
    const String* disease = FindVariable<String>(object, DISEASE);
    float factor = 1.0f;
    if (!disease || disease->empty() || !AppAI::Exists() || !APPAI()->GetDiseaseFactor(*disease, factor))
        return 1.0f;
    // The factor may speed up the loss of rest but not slow it: 1.5 stays 1.5, while 0.5 becomes
    // 1.0. A factor that is no number fails the comparison and also becomes 1.0.
    return factor > 1.0f ? factor : 1.0f;
}
} // namespace

bool NeedController::OnAddObject(GameObjectPtr object)
{
    if (!object)
        return true;
    // An object without NEEDLIST is not given one, even if it has rate variables.
    if (STDvector<NeedCode>* list = FindVariable<STDvector<NeedCode>>(*object, NEEDLIST))
        NormaliseNeedList(*object, *list);
    // The victims' list of an older kind of object: int, or long as our data declares it.
    const HashKey victims = HashKeyCache::GetKey("listvictim");
    // The same C++ type can sit in either of two tables, so both are asked, and finding it in one
    // is enough to clear the list from both along with its values and cursor.
    if (object->HasVariable<STDvector<int32>, VAR_INT_VECTOR>(victims) || object->HasVariable<STDvector<int32>>(victims))
    {
        object->GetTable<VAR_INT_VECTOR>().erase(victims);
        RemoveVariable<STDvector<int32>>(*object, victims);
        RemoveVariable<STDvector<float>>(*object, HashKeyCache::GetKey("listvictimvalue"));
        RemoveVariable<uint32>(*object, HashKeyCache::GetKey("listvictimpos"));
    }
    return true;
}

void NeedController::OnUpdate(GameObjectPtr object)
{
    if (!object || PeopleFrame::IsBehaviourOff())
        return;
    // Both members are set before UpdateObject, because the report hooks that run inside it read
    // them through OwnControllerOf. They are cleared afterwards, so the raw pointer is not used
    // beyond the update in which it was found.
    m_uOwnObject = object->GetId();
    m_pOwnController = FindOwnController(object);
    UpdateObject(object);
    m_uOwnObject = 0;
    m_pOwnController = nullptr;
}

ActorController* NeedController::OwnControllerOf(const GameObjectPtr& object)
{
    // A remembered null is returned as it is, so an object without a controller is not looked up
    // again for every change. Other objects, and calls outside an update, get a fresh lookup.
    if (object && m_uOwnObject != 0 && object->GetId() == m_uOwnObject)
        return m_pOwnController;
    return FindOwnController(object);
}

bool NeedController::PrepareSatisfaction(const GameObjectPtr& object)
{
    // The set is a member shared by all objects this controller handles. Without the clear, one
    // object's served needs would stop the fall of another's.
    m_ServedNeeds.clear();
    if (!object)
        return false;
    const AnimCode animation = AnimationOf(*object);
    const NeedCode served = NeedCodes::GetNeedOfAnimation(animation);
    if (served != 0)
        m_ServedNeeds.insert(served);
    // Swimming serves water in addition to the animation's own need, but just for an object that
    // has a water level.
    if (animation == kAnimSwim &&
        FindVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kNeedWater)))
        m_ServedNeeds.insert(kNeedWater);
    if (served == kNeedRelax)
        m_ServedNeeds.insert(kNeedRest);
    if (served == kNeedCleanOther || served == kNeedCopulate || served == kNeedStroke || served == kNeedParent)
        m_ServedNeeds.insert(kNeedSympathy);

    // The player's avatar praising the object.
    if (const GameObjectPtr interactor = ActorController::GetInteractor(object); interactor &&
        interactor->GetBoolVariable(AVATAR))
    {
        const int32 praise = AnimationOf(*interactor);
        if (praise == 386 || praise == 430 || praise == 431 || praise == 432)
            m_ServedNeeds.insert(kNeedSympathy);
    }

    // Work is told by the AI state target rather than by the animation, so it is served whatever
    // the staff member is playing at the moment.
    if (object->GetBoolVariable(STAFF) && HasRate(*object, kNeedWork))
    {
        const int32 target = ActorController::GetAIStateTarget(object);
        if (target == 5 || target == 6)
            m_ServedNeeds.insert(kNeedWork);
    }
    return !m_ServedNeeds.empty();
}

void NeedController::AdjustDecrease(const GameObjectPtr& object, NeedCode need, float& amount)
{
    // Tested before any arithmetic, since multiplying would carry a non-finite amount along.
    if (!std::isfinite(amount) || !object)
    {
        amount = 0.0f;
        return;
    }
    // Rest is left out because relaxing puts it in the served set, and its fall has to go on even
    // then.
    if (need != kNeedRest && m_ServedNeeds.count(need) != 0)
        amount = 0.0f;
    const GameObject& o = *object;
    if (need == kNeedRest)
    {
        const int32 animation = AnimationOf(o);
        // Animations outside the exertion table leave the amount as it came. With an exertion of 2
        // and a disease factor of 1.5, an amount of 0.01 becomes 0.03.
        if (animation >= 0 && static_cast<std::size_t>(animation) < m_Exertion.size())
            amount *= m_Exertion[static_cast<std::size_t>(animation)];
        amount *= DiseaseFactor(o);
    }
    else if (need == kNeedDry)
    {
        const int32 kind = AnimCodes::GetKind(AnimationOf(o));
        // In animation kinds 1, 3 and 4 the level falls in any weather and place. In the other
        // kinds it falls just outdoors while it rains, so an object standing indoors during rain
        // keeps its level.
        if (kind != 1 && kind != 3 && kind != 4 && (o.GetBoolVariable(INDOOR) || !IsRaining()))
            amount = 0.0f;
    }
    else if (IsSolidFood(need))
    {
        // The counterpart of the milk rule below: a suckling animal does not lose solid food, and
        // an animal past that age does not lose milk. Objects that are not ANIMAL are touched by
        // neither rule.
        if (o.GetBoolVariable(ANIMAL) && IsSuckling(object))
            amount = 0.0f;
    }
    else if (need == kNeedWatch)
    {
        // A visitor who has seen enough species does not get bored below one half.
        const float* diversity = FindVariable<float>(o, SATANIMALDIVERSITY);
        // The level after the fall is what is tested. With an amount of 0.1, a level of 0.8 drops
        // to 0.7, while 0.55 would reach 0.45 and so stays at 0.55. A level already below one half
        // is held as well.
        if (diversity && *diversity == 1.0f && SatisfactionOf(o, kNeedWatch, 0.0f) - amount <= 0.5f)
            amount = 0.0f;
    }
    else if (need == kNeedGarbage)
    {
        if (!HoldsUsedUpItem(object))
            amount = 0.0f;
    }
    else if (need == kNeedMilk)
    {
        if (o.GetBoolVariable(ANIMAL) && !IsSuckling(object))
            amount = 0.0f;
    }
    else if (need == kNeedCleanHooves || need == kNeedCleanFur)
    {
        if (PeopleHost::Get()->GetCurrentStateName() == "stabling")
            amount = 0.0f;
    }
    // Tested again because the exertion and disease factors can make a finite amount overflow.
    if (!std::isfinite(amount))
        amount = 0.0f;
}

void NeedController::AdjustSatisfaction(const GameObjectPtr& object, NeedCode need, float& amount)
{
    if (!std::isfinite(amount) || !object)
    {
        amount = 0.0f;
        return;
    }
    // A named disease is enough to stop the rise, whatever its factor. Together with the faster
    // fall in AdjustDecrease, rest can only sink until the disease is gone.
    if (need == kNeedRest && HasDisease(*object))
        amount = 0.0f;
    else if (need == kNeedRide && IsStandingRide(ActorController::GetInteractor(object)))
        amount = 0.0f;
}

bool NeedController::OnNeedSatisfied(const GameObjectPtr& object, NeedCode need)
{
    if (!object)
        return false;
    const WString* marker = FindVariable<WString>(*object, OBJECTMARKER);
    // Sent before the controller is looked up, so the quests also hear of needs satisfied by
    // objects that have none.
    PeopleHost::Get()->SendObjectSatisfyNeed(object->GetName(), object->GetFolder(), marker ? *marker : WString(),
                                             static_cast<int32>(need));
    ActorController* own = OwnControllerOf(object);
    // Without a controller the result is false, so the object's need pass goes on.
    return own && own->OnNeedSatisfied(object, static_cast<int32>(need));
}

void NeedController::OnSatisfactionIncreased(const GameObjectPtr& object, NeedCode need, float amount)
{
    ReportChange(object, need, amount, true);
}

void NeedController::OnSatisfactionDecreased(const GameObjectPtr& object, NeedCode need, float amount)
{
    ReportChange(object, need, amount, false);
}

void NeedController::ReportChange(const GameObjectPtr& object, NeedCode need, float amount, bool increase)
{
    ActorController* own = OwnControllerOf(object);
    // This return also skips the message to the clients, not just the hook.
    if (!own)
        return;
    if (increase)
        own->OnSatisfactionIncreased(object, static_cast<int32>(need), amount);
    else
        own->OnSatisfactionDecreased(object, static_cast<int32>(need), amount);
    // The hook has already run by now. What goes out is the amount with its direction, not the new
    // level.
    if (HasNetworkMode(BaseApplication::kLocationService))
        PeopleHost::Get()->SendFloatOperation(object->GetId(), NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need),
                                              increase ? kOperatorAdd : kOperatorSubtract, amount);
}

bool NeedController::IsThirsty(const GameObjectPtr& object, float limit)
{
    const float* level =
        object ? FindVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kNeedWater)) : nullptr;
    // An object without a water level is not thirsty, however high the limit is.
    return level && *level <= limit;
}

bool NeedController::FindStarvingFood(const GameObjectPtr& object, NeedCode& need, float limit)
{
    need = NeedCode(0);
    const STDvector<NeedCode>* list = object ? FindVariable<STDvector<NeedCode>>(*object, NEEDLIST) : nullptr;
    if (!list)
        return false;
    const bool suckling = IsSuckling(object);
    bool considered = false;
    for (const NeedCode code : *list)
    {
        // A suckling is judged by milk alone, so a full level of another food does not hide its
        // hunger.
        if (suckling ? code != kNeedMilk : !IsFoodNeed(code))
            continue;
        considered = true;
        // One food above the limit settles the answer. A listed food without a level counts as 0.
        // With a limit of 0.2, levels of 0.1 and 0.2 give true, while 0.1 and 0.3 give false.
        if (SatisfactionOf(*object, code, 0.0f) > limit)
            return false;
        need = code;
    }
    // False when the list held no food need to judge, so having no food need is not taken for
    // starving.
    return considered;
}

bool NeedController::IsSuckling(const GameObjectPtr& object)
{
    const int32* months = object ? FindVariable<int32>(*object, DURATIONLACTATION) : nullptr;
    if (!months)
        return false;
    const int64* age = FindVariable<int64>(*object, LIFECOUNT);
    // Without a date the product below is 0, and an age of 0 or more is then not suckling.
    const int64 ticksPerDay = CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0;
    // A month counts as 30 days, and the product is formed in 64 bits so that it does not overflow
    // 32. With 2 months and 1000 ticks per day the bound is 60000: an age of 59999 is still
    // suckling, 60000 is not. A missing age counts as 0.
    return (age ? *age : 0) < static_cast<int64>(*months) * 30 * ticksPerDay;
}
