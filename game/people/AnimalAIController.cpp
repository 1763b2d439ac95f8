/*
 * Keeps an animal's state current and answers questions about it, with that state held in the
 * variables of its game object. Each update sets the look of its fur, advances age and gestation,
 * refreshes its satisfaction, training and sale value, and then hands over to the base controller.
 * A young animal that is old enough is replaced by a new adult object, which takes over its name,
 * need levels, items and texture before the young is destroyed. The update must therefore check
 * that the animal still exists before it goes on. A variable an object doesn't have generally
 * means that the feature doesn't apply to it, so the methods test for presence before they read or
 * write.
 */
#include "game/people/AnimalAIController.h"

#include <initializer_list>
#include <set>

#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "game/people/PeopleServices.h"

namespace
{
constexpr NeedCode kCleanFurNeed = NeedCode(201);
constexpr NeedCode kCopulateNeed = NeedCode(34);
constexpr NeedCode kMilkNeed = NeedCode(54);
constexpr int32 kFoodNeeds[] = {17, 18, 19, 20, 21, 22, 23, 25, 54, 30};
constexpr int32 kCareNeeds[] = {201, 200, 204};
constexpr int32 kTrainingNeeds[] = {250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260,
                                    265, 266, 267, 271, 272, 273, 274};
constexpr NeedCode kFleshNeed = NeedCode(21);
// Gestation and hatching terms are stored in months and ages in years, so these turn both into
// days. Being 64-bit, they also keep the products with ticks from being computed in 32 bits.
constexpr int64 kDaysPerMonth = 30;
constexpr int64 kDaysPerYear = 360;

int64 TicksPerDay()
{
    return GLOBALDATE()->GetTicksPerDay();
}

// The mean of the "sat" levels the animal has among the needs; none when it has none.
template <std::size_t N> float MeanSatisfaction(const GameObject& animal, const int32 (&needs)[N], float none)
{
    // Needs the animal lacks don't pull the mean down: with only two of ten present, at 0.2 and
    // 0.8, the result is 0.5.
    float sum = 0.0f;
    int32 count = 0;
    for (const int32 need : needs)
        if (const float* level = FindVariable<float>(animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(need))))
        {
            sum += *level;
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) : none;
}

// The part of a name after its first "_", all of it without one.
template <class Text> Text MatchKey(const Text& name)
{
    // Only the first underscore cuts, so "calf_brown_spotted" gives "brown_spotted". This drops
    // the part that differs between young and adult names.
    const auto cut = name.find('_');
    return cut == Text::npos ? name : name.substr(cut + 1);
}

// The entries of list that contain key; the one at the object's id modulo their number.
template <class Text> const Text* PickMatch(const STDvector<Text>& list, const Text& key, uint32 id)
{
    // Holds pointers into list, so the result is valid only while the caller's list stays
    // unchanged. With three matches and id 7 the second is taken, and the same id gets the same
    // entry each time.
    STDvector<const Text*> matches;
    for (const Text& entry : list)
        if (entry.find(key) != Text::npos)
            matches.push_back(&entry);
    return matches.empty() ? nullptr : matches[id % matches.size()];
}

// The young's items, each as the adult's attachable item that matches its name, with the
// graphic variant the young's item showed.
void CarryOverItems(const GameObjectPtr& young, const GameObjectPtr& adult)
{
    std::set<uint32> children;
    if (!ObjectSubordinator::GetInstance()->GetChildIds(young, children))
        return;
    // The candidates come from the adult, so an item of the young for which the adult has no match
    // is not carried over.
    WStringList attachable;
    Customization::CollectAttachableItems(adult, attachable);
    if (attachable.empty())
        return;
    for (const uint32 id : children)
    {
        const GameObject* child = GameObjectManager::GetInstance()->PeekObject(id);
        const WString* path = child ? PickMatch(attachable, MatchKey(child->GetName()), adult->GetId()) : nullptr;
        if (!path)
            continue;
        // Splits the path at its last backslash: "a\b\c" becomes the folder "a\b" and the name
        // "c".
        const auto cut = path->rfind(u'\\');
        const WString folder = cut == WString::npos ? WString() : path->substr(0, cut);
        const WString name = cut == WString::npos ? *path : path->substr(cut + 1);
        GameObjectPtr item;
        Customization::AttachItem(&item, adult->GetId(), name, folder, Customization::kReplace);
        if (!item)
            continue;
        const STDvector<String>* graphics = FindVariable<STDvector<String>>(*item, GRAPHICARRAY);
        const STDvector<String>* casts = FindVariable<STDvector<String>>(*item, GRAPHICCAST);
        const String* morph = FindVariable<String>(*child, MORPHSTATE);
        String* cast = FindVariable<String>(*item, CAST);
        // The item is already attached at this point. If any of the data for its variant is
        // missing, it stays on with its default look.
        if (!graphics || !casts || !cast || !morph || morph->empty() || !child->HasVariable<STDvector<String>>(GRAPHICARRAY))
            continue;
        // The graphics and casts are parallel lists: the index at which the young's morph state is
        // found selects the cast for the new item.
        for (std::size_t n = 0; n < graphics->size() && n < casts->size(); ++n)
            if ((*graphics)[n] == *morph)
            {
                *cast = (*casts)[n];
                // The cast is written first, so the item is attached again with its new value
                // already in place.
                ObjectSubordinator::GetInstance()->Detach(item->GetId());
                ObjectSubordinator::GetInstance()->Attach(adult->GetId(), item->GetId());
                break;
            }
    }
}

// The adult's texture of the same kind as the young's, by the adult's id among the matches.
void CarryOverTexture(const GameObject& young, GameObject& adult)
{
    const STDvector<String>* old = FindVariable<STDvector<String>>(young, TEXTURELIST);
    const int32* oldIndex = FindVariable<int32>(young, TEXTUREINDEX);
    const STDvector<String>* textures = FindVariable<STDvector<String>>(adult, TEXTURELIST);
    int32* index = FindVariable<int32>(adult, TEXTUREINDEX);
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (!old || !oldIndex || !textures || !index || *oldIndex < 0 || static_cast<std::size_t>(*oldIndex) >= old->size())
        return;
    const String& texture = (*old)[static_cast<std::size_t>(*oldIndex)];
    if (texture.empty())
        return;
    // The match points into the adult's own list, so subtracting the start of that list gives its
    // index. Without a match the adult keeps the texture it was created with.
    if (const String* match = PickMatch(*textures, MatchKey(texture), adult.GetId()))
        *index = static_cast<int32>(match - textures->data());
}

// What the adult keeps of the young: its chosen name, marker, disease and the levels of the
// needs both have.
void CarryOverVariables(const GameObject& young, GameObject& adult)
{
    // A name is taken over only if the user chose it; otherwise the adult keeps its own. Marker
    // and disease are always written where the adult has them, so a young without them clears the
    // adult's.
    if (young.GetBoolVariable(OBJECTNAMEUSERDEFINED))
        if (WString* name = FindVariable<WString>(adult, OBJECTNAME))
            *name = FindValueOr(young, OBJECTNAME, WString());
    if (WString* marker = FindVariable<WString>(adult, OBJECTMARKER))
        *marker = FindValueOr(young, OBJECTMARKER, WString());
    if (String* disease = FindVariable<String>(adult, DISEASE))
        *disease = FindValueOr(young, DISEASE, String());
    if (const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(young, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            const HashKey key = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need);
            const float* level = FindVariable<float>(young, key);
            // Both sides must have the level. Needs that only the adult has keep the values it was
            // created with.
            if (float* target = FindVariable<float>(adult, key); level && target)
                *target = *level;
        }
}
} // namespace

// Sets the appearance at once, so an animal that was just added doesn't wait for its first update
// to show its dirt.
bool AnimalAIController::OnAddObject(GameObjectPtr animal)
{
    if (!ActorController::OnAddObject(animal))
        return false;
    UpdateAppearance(animal);
    return true;
}

void AnimalAIController::OnUpdate(GameObjectPtr animal)
{
    if (!animal)
        return;
    UpdateAppearance(animal);
    UpdateLifeCycle(animal);
    // A young that grew up is gone: its successor has its own updates.
    if (!GameObjectManager::GetInstance()->PeekObject(animal->GetId()))
        return;
    UpdateSatisfaction(animal);
    UpdateTrainLevel(animal);
    // The offer keeps its old value while there is no marketplace.
    if (int32* offer = FindVariable<int32>(*animal, SALEOFFER))
        if (MarketplaceController* market = MARKETPLACE())
            *offer = market->GetMarketValue(animal);
    ActorController::OnUpdate(animal);
}

void AnimalAIController::OnMoveBlocked(GameObjectPtr actor, GameObjectPtr blocker, float heading, AnimCode& next)
{
    // The state is set before the base handler runs, so that handler already sees the animal as
    // outdoors.
    SetAIStateTarget(actor, PeopleFrame::kStateOutdoors);
    ActorController::OnMoveBlocked(actor, blocker, heading, next);
}

void AnimalAIController::UpdateAppearance(const GameObjectPtr& animal)
{
    if (!animal)
        return;
    const float* cleanliness = FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kCleanFurNeed));
    if (!cleanliness)
        return;
    if (NiColorA* dirt = FindVariable<NiColorA>(*animal, COLORFORTEXSET2))
    {
        const bool stabled = PeopleHost::Get()->GetCurrentStateName() == "stabling";
        // Dirt shows only below a cleanliness of 0.9: at 0.6 the alpha is 0.4, at 0.95 it is 0. In
        // the stabling state it is hidden whatever the level.
        dirt->a = *cleanliness < 0.9f && !stabled ? 1.0f - *cleanliness : 0.0f;
    }
    if (float* gloss = FindVariable<float>(*animal, GLOSSINESS))
        *gloss = 1.0f;
}

// --- threats and training ---

bool AnimalAIController::IsThreatenedBy(GameObjectPtr animal, GameObjectPtr other)
{
    if (!animal || !other || !animal->HasVariable<float>(ESCAPEDISTANCE) || IsUnhatched(other) ||
        GetAIStateTarget(other) == PeopleFrame::kStateDecaying)
        return false;
    // The other must be strictly stronger, have the flesh need and be of another kind. Equal
    // strength is no threat. If either has no KIND, IsSameKind is false and they count as
    // different kinds.
    return FindValueOr(*other, STRENGTH, 0.0f) > FindValueOr(*animal, STRENGTH, 0.0f) &&
           other->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, kFleshNeed)) && !IsSameKind(animal, other);
}

bool AnimalAIController::IsThreatened(const GameObjectPtr& animal)
{
    if (!animal || !animal->GetBoolVariable(ACTIVE) || animal->GetBoolVariable(INDOOR))
        return false;
    // One threat is enough, so the search starts at the front and the index it leaves is dropped.
    std::size_t index = 0;
    return static_cast<bool>(FindNearThreat(animal, index));
}

void AnimalAIController::UpdateTrainLevel(const GameObjectPtr& animal)
{
    // Training needs the animal lacks are left out of the mean; with none at all the level becomes
    // 0.
    if (float* level = animal ? FindVariable<float>(*animal, TRAINLEVEL) : nullptr)
        *level = MeanSatisfaction(*animal, kTrainingNeeds, 0.0f);
}

// --- the life cycle ---

void AnimalAIController::UpdateLifeCycle(const GameObjectPtr& animal)
{
    // A decaying animal no longer ages, carries young or grows up.
    if (!animal || GetAIStateTarget(animal) == PeopleFrame::kStateDecaying)
        return;
    GameObject& self = *animal;
    int64* age = FindVariable<int64>(self, LIFECOUNT);
    if (age)
        *age += m_iInterval;
    // Gestation advances by the same interval as age, and also for animals that don't track their
    // age.
    AdvanceGestation(animal, m_iInterval);

    const int32* puberty = FindVariable<int32>(self, AGEPUBESCENCE);
    const STDvector<String>* successors = FindVariable<STDvector<String>>(self, SUCCESSORLIST);
    // Growing up needs a successor, the outdoor state and the full age in ticks: with puberty at 2
    // years and 1000 ticks a day, 720000. An animal that already has the copulation need is
    // treated as grown and is not replaced.
    if (!puberty || !age || !successors || successors->empty() ||
        GetAIStateTarget(animal) != PeopleFrame::kStateOutdoors || *age < *puberty * kDaysPerYear * TicksPerDay() ||
        HasCopulateNeed(animal))
        return;
    // RandIntMax includes its bound, hence the minus 1; the check for an empty list above keeps
    // that from wrapping round.
    const uint32 pick = MTRAND()->RandIntMax(static_cast<uint32>(successors->size() - 1));
    GrowInto(animal, ToWide((*successors)[pick]));
}

// Creates the adult first and destroys the young last, so every early return leaves the young
// untouched. While its conditions hold, UpdateLifeCycle tries again at the next update with a new
// draw.
bool AnimalAIController::GrowInto(const GameObjectPtr& young, const WString& name)
{
    const WString& folder = young->GetFolder();
    if (!Config::Exists(name, folder))
        return false;
    Config entry(name, folder);
    const NiPoint3 dimension = entry.HasValue<NiPoint3>("dimension")
                                   ? entry.GetValue<NiPoint3>("dimension", nullptr, NiPoint3(0.0f, 0.0f, 0.0f))
                                   : NiPoint3(0.0f, 0.0f, 0.0f);
    // Whether the adult's body fits where the young stands; the young itself is no obstacle.
    const NiPoint3 spot = FindValueOr(*young, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    // The y of the adult's dimension serves as the search radius, and a single other object within
    // it postpones the change.
    std::set<uint32> around = FindObjectsAround(spot, dimension.y);
    around.erase(young->GetId());
    if (!around.empty())
        return false;

    GameObjectPtr adult;
    AppGameObject::CreateObject(adult, name, folder, spot, FindValueOr(*young, ROTATION, NiPoint3(0.0f, 0.0f, 0.0f)).z,
                                true, 0, 0, 0);
    if (!adult)
        return false;
    AppGameObject::SetDisplayName(adult, true);
    if (adult->GetBoolVariable(ACTOR))
        SetGravityMode(adult, true);
    // All three steps read the young's variables or children, so they must come before
    // DestroyObject.
    CarryOverVariables(*young, *adult);
    CarryOverItems(young, adult);
    CarryOverTexture(*young, *adult);
    AppGameObject::DestroyObject(young->GetId(), false, 0);
    // The name is read after the carry-over, so the message shows a name the user had given the
    // young.
    PeopleHost::Get()->AddMessage("reporter", "pubescent", FindValueOr(*adult, OBJECTNAME, WString()), adult->GetId());
    return true;
}

// --- queries ---

bool AnimalAIController::HasCopulateNeed(const GameObjectPtr& animal)
{
    // Tests whether the need exists, whatever its value; UpdateLifeCycle uses this to tell adults
    // from young.
    return animal && animal->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, kCopulateNeed));
}

bool AnimalAIController::IsPregnant(const GameObjectPtr& animal)
{
    const int64* count = animal ? FindVariable<int64>(*animal, GESTATIONCOUNT) : nullptr;
    // A count of -1 means not pregnant, while 0 is a gestation that has just begun.
    return count && *count != -1;
}

int32 AnimalAIController::GetGestationDaysLeft(const GameObjectPtr& animal)
{
    // A day length of 0 or less would make the divisions below meaningless, so it yields 0 days.
    const int64 perDay = TicksPerDay();
    if (!animal || perDay <= 0)
        return 0;
    const int64 term = FindValueOr<int32>(*animal, DURATIONGESTATION, 0) * kDaysPerMonth * perDay;
    // Partial days are dropped: with 100 ticks a day and a term of 6000, a count of 5850 leaves 1
    // day and one of 5950 leaves 0. The count of -1 gives the full term, so the number means
    // something only for a pregnant animal.
    const int64 left = (term - FindValueOr<int64>(*animal, GESTATIONCOUNT, 0)) / perDay;
    return left > 0 ? static_cast<int32>(left) : 0;
}

int32 AnimalAIController::GetHatchDaysLeft(const GameObjectPtr& animal)
{
    const int64 perDay = TicksPerDay();
    if (!animal || perDay <= 0)
        return 0;
    // Hatching is measured on the same life count as age, so time in the egg is part of the
    // animal's age.
    const int64 term = FindValueOr<int32>(*animal, DURATIONHATCH, 0) * kDaysPerMonth * perDay;
    const int64 left = (term - FindValueOr<int64>(*animal, LIFECOUNT, 0)) / perDay;
    return left > 0 ? static_cast<int32>(left) : 0;
}

bool AnimalAIController::IsUnhatched(const GameObjectPtr& animal)
{
    const int64* age = animal ? FindVariable<int64>(*animal, LIFECOUNT) : nullptr;
    // Without a hatching duration the term is 0, and an animal with a life count of 0 or more
    // counts as hatched.
    return age && *age < FindValueOr<int32>(*animal, DURATIONHATCH, 0) * kDaysPerMonth * TicksPerDay();
}

bool AnimalAIController::HasLactation(const GameObjectPtr& animal)
{
    return animal && animal->HasVariable<int32>(DURATIONLACTATION);
}

void AnimalAIController::StartGestation(const GameObjectPtr& animal)
{
    // Sets the count to 0, which also starts a gestation already running from the beginning.
    if (int64* count = animal ? FindVariable<int64>(*animal, GESTATIONCOUNT) : nullptr)
        *count = 0;
}

void AnimalAIController::EndGestation(const GameObjectPtr& animal)
{
    if (int64* count = animal ? FindVariable<int64>(*animal, GESTATIONCOUNT) : nullptr)
        *count = -1;
}

void AnimalAIController::AdvanceGestation(const GameObjectPtr& animal, int64 ticks)
{
    // Only a count of 0 or more advances; otherwise the -1 of an animal that isn't pregnant would
    // drift into a pregnancy.
    if (int64* count = animal ? FindVariable<int64>(*animal, GESTATIONCOUNT) : nullptr; count && *count >= 0)
        *count += ticks;
}

bool AnimalAIController::IsSameKind(const GameObjectPtr& a, const GameObjectPtr& b)
{
    const String* first = a ? FindVariable<String>(*a, KIND) : nullptr;
    const String* second = b ? FindVariable<String>(*b, KIND) : nullptr;
    // Two animals without a KIND are not the same kind, since both must have one.
    return first && second && *first == *second;
}

bool AnimalAIController::IsSameSex(const GameObjectPtr& a, const GameObjectPtr& b)
{
    // A missing SEX reads as 0, so it matches another missing one or a stored 0.
    return a && b && FindValueOr<int16>(*a, SEX, 0) == FindValueOr<int16>(*b, SEX, 0);
}

bool AnimalAIController::IsPastLifeSpan(const GameObjectPtr& animal)
{
    const int32* span = animal ? FindVariable<int32>(*animal, AGEDEAD) : nullptr;
    // A span of 0 or less means no limit of age. The last day counts as reached when the age
    // equals the span exactly.
    return span && *span > 0 && FindValueOr<int64>(*animal, LIFECOUNT, 0) >= *span * kDaysPerYear * TicksPerDay();
}

float AnimalAIController::GetFoodSatisfaction(const GameObjectPtr& animal)
{
    if (!animal)
        return 0.0f;
    // For a suckling animal the milk level alone decides. If it has no such level, the mean of the
    // food needs is used.
    if (NeedController::IsSuckling(animal))
        if (const float* milk = FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kMilkNeed)))
            return *milk;
    // An animal with no food needs counts as fully fed, whereas a null one gives 0.
    return MeanSatisfaction(*animal, kFoodNeeds, 1.0f);
}

float AnimalAIController::GetCareSatisfaction(const GameObjectPtr& animal)
{
    return animal ? MeanSatisfaction(*animal, kCareNeeds, 1.0f) : 0.0f;
}

bool AnimalAIController::IsMountedByLinked(const GameObjectPtr& animal)
{
    if (!animal)
        return false;
    const GameObject* rider =
        GameObjectManager::GetInstance()->PeekObject(ObjectLinkManager::GetInstance()->GetLinkedId(animal, 0));
    // The link alone is not enough: the linked object must be in an attached animation and have
    // this very animal as its interactor. One that is linked but standing beside it doesn't count.
    return rider && AnimCodes::IsAttachedAnimation(FindValueOr(*rider, ANIMATION, AnimCode(0))) &&
           FindValueOr<uint32>(*rider, INTERACTORID, 0) == animal->GetId();
}

bool AnimalAIController::HasVariableNamed(const GameObjectPtr& object, const String& name)
{
    // The name is turned into a hash key at run time, for callers that have the variable's name
    // only as text. The result is what the variable reads as a bool.
    return object && object->GetBoolVariable(HashKeyCache::GetKey(std::string_view(name)));
}
