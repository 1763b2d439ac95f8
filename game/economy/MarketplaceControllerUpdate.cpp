// The market's step: removals at random, the recount, the inflow of new stock and the offers
// for what the players put up for sale; and the making of a stock object.
#include <algorithm>
#include <cmath>

#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"

namespace
{
// A draw in [0, 1).
float MarketDraw()
{
    // A double just under 1 can round up to 1.0f in this cast, so callers treat the upper end as
    // practically but not strictly excluded.
    return static_cast<float>(MTRAND()->RandExcTo(1.0));
}

// RandIntMax over an empty range (n below 0) would wrap to the largest draw; it draws 0.
uint32 MarketDrawUpTo(int64 n)
{
    return n > 0 ? MTRAND()->RandIntMax(static_cast<uint32>(n)) : 0u;
}

bool IsMarketRemovable(const GameObjectPtr& object, const GameObjectPtr& market)
{
    // The object's own flag is not enough: the market must also have that kind switched on. An
    // object with neither flag, an animal for instance, fails both tests and is never picked for
    // removal.
    const bool airplane = object->GetBoolVariable(AIRPLANE) && market->GetBoolVariable(AIRPLANESENABLED);
    const bool staff = object->GetBoolVariable(STAFF) && market->GetBoolVariable(STAFFENABLED);
    if (!airplane && !staff)
        return false;
    // A non-empty marker keeps the object in stock. One that lacks the variable counts as unmarked
    // and may go.
    const WString* marker = FindVariable<WString>(*object, OBJECTMARKER);
    return !marker || marker->empty();
}

uint32 MarketQuestLevel()
{
    // Without an avatar, or without the variable on it, the level is 0, so CountInflow then lets
    // through only types whose minLevel is 0 or below.
    const GameObjectPtr avatar = EconomyHost::Get()->GetCurrentUserAvatar();
    const uint32* level = avatar ? FindVariable<uint32>(*avatar, QUESTLEVEL) : nullptr;
    return level ? *level : 0u;
}

// One random item of each slot the animal's data offers (SLOTLIST), drawn among the items
// that may hang on it and name that slot among their parent slots.
void AttachMarketItems(const GameObjectPtr& animal)
{
    const STDvector<String>* offered = FindVariable<STDvector<String>>(*animal, SLOTLIST);
    if (!offered || offered->empty())
        return;
    // A copy: attaching changes the animal's variables.
    const STDvector<String> slots = *offered;
    // Collected once for the whole loop, so every slot chooses from the same list, whatever was
    // attached for the slots before it.
    WStringList attachable;
    Customization::CollectAttachableItems(animal, attachable);
    for (const String& slot : slots)
    {
        STDvector<std::pair<WString, WString>> fitting;
        for (const WString& path : attachable)
        {
            WString name;
            WString folder;
            SplitPath(path, name, folder);
            const Config item(name, folder);
            // An item whose data has no such list fits no slot and is passed over.
            const STDvector<String>* parents = item.FindValue<STDvector<String>>("parentslotlist");
            if (parents && std::find(parents->begin(), parents->end(), slot) != parents->end())
                fitting.emplace_back(name, folder);
        }
        if (fitting.empty())
            continue;
        // The bound is inclusive, hence the minus one: with three fitting items it is 2, and index
        // 0, 1 or 2 is drawn.
        const auto& [name, folder] = fitting[MarketDrawUpTo(static_cast<int64>(fitting.size()) - 1)];
        GameObjectPtr item;
        Customization::AttachItem(&item, animal->GetId(), name, folder, Customization::kReplace);
    }
}

float MarketNumberOf(const GameObject& object, HashKey key)
{
    // The same key may be stored as a float or as an int32, so both types are tried. A value of 0
    // can also mean that the variable is absent.
    if (const float* value = FindVariable<float>(object, key))
        return *value;
    if (const int32* value = FindVariable<int32>(object, key))
        return static_cast<float>(*value);
    return 0.0f;
}

// The need's variable; null while the need tables are not made (their keys would be 0).
float* FindMarketNeed(GameObject& object, int32 code)
{
    if (NeedCodes::s_Keys.size() != static_cast<std::size_t>(NeedCodes::kCount))
        return nullptr;
    return FindVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(code)));
}

void SetMarketNeed(GameObject& object, int32 code, float value)
{
    // An object without this need is left unchanged, which lets callers run over whole ranges of
    // codes without checking each one.
    if (float* need = FindMarketNeed(object, code))
        *need = value;
}

constexpr int32 kMatingNeed = 34;
constexpr int32 kAdultNeed = 54;
} // namespace

void MarketplaceController::OnDayChange()
{
    // The switch also selects the way CountInflow counts. UpdateNow does not test it and steps the
    // market in either mode.
    if (!s_bUpdateOnDayChange)
        return;
    if (const GameObjectPtr market = GetMarketObject())
        UpdateMarket(market);
}

void MarketplaceController::UpdateNow()
{
    if (MarketplaceController* marketplace = MARKETPLACE())
        if (const GameObjectPtr market = marketplace->GetMarketObject())
            marketplace->UpdateMarket(market);
}

void MarketplaceController::UpdateMarket(const GameObjectPtr& market)
{
    // RemoveAtRandom and Recount dereference this list without a test of their own, so they may
    // run only after this check.
    if (!FindVariable<STDvector<uint32>>(*market, INVENTORYLIST))
        return;
    // Removal comes before the recount, so a place freed here can already be refilled by the
    // inflow below.
    bool changed = RemoveAtRandom(market);
    Recount(market);
    const uint32 questLevel = MarketQuestLevel();
    STDvector<WString> stocked;
    for (auto& [key, type] : m_Types)
    {
        // Skips a type that is full, and one with neither an inflow chance nor a minimum stock to
        // keep up.
        if (type.count >= type.maxMarketVolume || (!(type.inflow > 0.0f) && type.minMarketVolume == 0))
            continue;
        if ((type.kind == 1 && !market->GetBoolVariable(AIRPLANESENABLED)) ||
            (type.kind == 2 && !market->GetBoolVariable(STAFFENABLED)))
            continue;
        // Fixed before the loop, because CreateStockObject raises type.count with each object it
        // makes.
        const uint32 number = CountInflow(type, questLevel);
        // The call stands left of the || on purpose: the other way round, the first success would
        // stop all further creations.
        for (uint32 i = 0; i < number; ++i)
            changed = CreateStockObject(market, key) || changed;
        // The key is noted as soon as stock was due, whether or not an object came of it.
        // MakeOffers reads this list to renew standing offers.
        if (number)
            stocked.push_back(key);
    }
    // The flag is only ever raised here. A step that changed nothing leaves its old value alone.
    if (changed)
        if (bool* flag = FindVariable<bool>(*market, MARKETCHANGED))
            *flag = true;
    MakeOffers(market, stocked);
}

bool MarketplaceController::RemoveAtRandom(const GameObjectPtr& market)
{
    bool removed = false;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Each pass has its own chance, so s_iNumRemoveMarket is the most that can go in one step, not
    // the number that will.
    for (int32 draw = 0; draw < s_iNumRemoveMarket; ++draw)
    {
        // Looked up again on every pass, since a removal in the pass before may have changed the
        // list.
        const STDvector<uint32>& ids = *FindVariable<STDvector<uint32>>(*market, INVENTORYLIST);
        const float r = MarketDraw();
        if (ids.empty() || !(r < s_fChanceRemoveMarket))
            continue;
        // The pick is not repeated: if it falls on an object that may not be removed, this pass
        // removes nothing.
        const uint32 id = ids[MarketDrawUpTo(static_cast<int64>(ids.size()) - 1)];
        GameObjectPtr object;
        if (!manager->GetObject(id, &object) || !object || !IsMarketRemovable(object, market))
            continue;
        // Taken out of stock while the object still exists, and destroyed only afterwards.
        TakeOutOfStock(market, object);
        AppGameObject::DestroyObject(id, false, 0);
        removed = true;
    }
    return removed;
}

void MarketplaceController::Recount(const GameObjectPtr& market)
{
    // All types are cleared first, since a type with nothing left in stock is not reached by the
    // loop below and would keep its old count.
    for (auto& [key, type] : m_Types)
    {
        type.count = 0;
        type.objectIds.clear();
    }
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : *FindVariable<STDvector<uint32>>(*market, INVENTORYLIST))
    {
        GameObjectPtr object;
        // An id without a living object is skipped and takes up no place in its type's count.
        if (!manager->GetObject(id, &object) || !object)
            continue;
        MarketType& type = GetType(TypeKey(object));
        ++type.count;
        type.objectIds.push_back(id);
    }
}

uint32 MarketplaceController::CountInflow(const MarketType& type, uint32 questLevel) const
{
    // Compared as int64, so a negative minLevel admits every level instead of turning into a huge
    // unsigned number.
    if (static_cast<int64>(questLevel) < type.minLevel)
        return 0;
    const int32 count = type.count;
    if (s_bUpdateOnDayChange)
    {
        // The gap up to the minimum is filled at once, then one draw is made for each place
        // between minimum and maximum. With minimum 2, maximum 5, count 1 and inflow 0.5, one
        // object is certain and three draws at even odds follow, which gives 1 to 4.
        uint32 number = count < type.minMarketVolume ? static_cast<uint32>(type.minMarketVolume - count) : 0u;
        for (int32 step = type.minMarketVolume; step < type.maxMarketVolume; ++step)
            if (type.inflow >= MarketDraw())
                ++number;
        return number;
    }
    // Outside the daily mode a step yields one object at most: a certain one below the minimum,
    // otherwise one by chance.
    if (count < type.minMarketVolume)
        return 1;
    return type.inflow >= MarketDraw() ? 1u : 0u;
}

bool MarketplaceController::CreateStockObject(const GameObjectPtr& market, const WString& key)
{
    // The key is the folder and the name joined by a separator, and the last separator divides
    // them: "a/b/c" gives folder "a/b" and name "c". A key without one creates nothing.
    const std::size_t split = key.find_last_of(u"\\/");
    if (split == WString::npos)
        return false;
    GameObjectPtr object;
    AppGameObject::CreateObject(object, key.substr(split + 1), key.substr(0, split), NiPoint3(0.0f, 0.0f, 0.0f),
                                0.0f, false, 0, 0, 0);
    if (!object)
        return false;
    // Recount has already run in this step, so the new object is added to the count by hand.
    MarketType& type = GetType(key);
    ++type.count;
    // Only airplanes and staff get random values at this point. The random values for animals are
    // set in RandomizeAnimal, reached through Randomize.
    if (object->GetBoolVariable(AIRPLANE))
        RandomizeAirplane(object);
    else if (object->GetBoolVariable(STAFF))
        RandomizeStaff(object, type);
    if (AppGameObject::IsActive(object))
        AppGameObject::Deactivate(object, true);
    PutIntoStock(market, object);
    if (object->GetBoolVariable(ANIMAL))
        UpdateSalePrices(key);
    return true;
}

void MarketplaceController::MakeOffers(const GameObjectPtr& market, const STDvector<WString>& stocked)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // A copy, so the walk does not depend on the market's list staying the same during the pricing
    // calls.
    const STDvector<uint32> ids = *FindVariable<STDvector<uint32>>(*market, SELLLIST);
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        if (!manager->GetObject(id, &object) || !object)
            continue;
        const WString key = TypeKey(object);
        const MarketType& type = GetType(key);
        int32* offer = FindVariable<int32>(*object, SALEOFFER);
        // The comparison is strict, so an outflow of 0 never brings an offer, while 1 does on any
        // draw below 1.
        if (!(type.outflow > MarketDraw()) || !offer)
            continue;
        const bool restocked = std::find(stocked.begin(), stocked.end(), key) != stocked.end();
        // A negative offer is always replaced. One of zero or more stands until its type is
        // restocked in the same step. The price takes the low end of the variation: with 0.2 the
        // factor is 0.8 times s_fPriceFactor.
        if (*offer < 0 || restocked)
            *offer = GetPrice(object, type, true, (1.0f - type.marketPriceVariation) * s_fPriceFactor);
    }
}

bool MarketplaceController::RandomizeAirplane(const GameObjectPtr& airplane)
{
    const float a = MarketDraw();
    const float b = MarketDraw();
    // The two draws serve as a range, so they are sorted to pass the smaller one first.
    bool done = AirplaneCtrl::RandomizeAirplane(airplane, std::min(a, b), std::max(a, b), true, true);
    // A second-hand airplane carries one of any airline's names, refitted or not: left alone
    // it would be shown by its type's label.
    AirplaneCtrl::GiveRandomAirplaneName(airplane);
    GameObjectPtr cabin;
    if (AirplaneController::GetCabin(cabin, airplane) && cabin)
    {
        const float c = MarketDraw();
        const float d = MarketDraw();
        int32 cost = 0;
        // The cabin call stands left of the && so that it runs even when the airplane's own step
        // failed. The result is true only if both succeeded.
        done = AirplaneCtrl::RandomizeCabin(cabin, cost, std::min(c, d), std::max(c, d), true) && done;
    }
    // With 1990 as the current year the bound is 19, and the result lies between 1970 and 1989.
    if (uint16* year = FindVariable<uint16>(*airplane, CONSTRUCTIONYEAR))
    {
        // From 1970 to the year before the current one; before 1972 only 1970.
        const int64 current = CALENDARLOGIC()->m_Date.m_uYear;
        *year = static_cast<uint16>(1970 + MarketDrawUpTo(current - 1971));
    }
    if (float* condition = FindVariable<float>(*airplane, MAINTENANCECONDITION))
    {
        // Kept before it is overwritten, because the wear look is updated from both the new and
        // the old condition.
        const float old = *condition;
        *condition = MarketDraw();
        AirplaneDecayController::UpdateWearLook(airplane, *condition, old);
    }
    // Comes last, when cabin, construction year and condition have their final values.
    AirplaneController::UpdateAirplaneValues(airplane);
    return done;
}

bool MarketplaceController::RandomizeStaff(const GameObjectPtr& staff, const MarketType& type)
{
    const int32* base = FindVariable<int32>(*staff, DEFAULTBASESALARY);
    int32* salary = FindVariable<int32>(*staff, BASESALARY);
    if (base && salary)
    {
        // The factor runs from 1 - v to 1 + v. With a base of 1000 and v of 0.2 the salary lies
        // between 800 and 1200, and the added 0.5 rounds it to the nearest whole number.
        const float v = type.marketPriceVariation;
        *salary = static_cast<int32>(static_cast<float>(*base) * (MarketDraw() * 2.0f * v + 1.0f - v) + 0.5f);
    }
    EconomyHost::Get()->ResetMarketStaff(staff);
    // Cleared after the reset, so that both strings end up empty whatever it wrote to them.
    if (String* state = FindVariable<String>(*staff, APPSTATE))
        state->clear();
    if (WString* location = FindVariable<WString>(*staff, APPLOCATION))
        location->clear();
    return true;
}

bool MarketplaceController::RandomizeAnimal(const GameObjectPtr& animal)
{
    AppGameObject::SetDisplayName(animal, true);
    GameObject& object = *animal;
    // The age variables are taken as years and turned into months here.
    const float puberty = MarketNumberOf(object, AGEPUBESCENCE) * 12.0f;
    int64 low = 0;
    int64 high = 0;
    // An animal with this need is given an adult age, from puberty to nine tenths of its life
    // span. With puberty at 2 and death at 8 years, low is 24, high is 86, and 24 to 85 months can
    // be drawn. Without the need the same animal gets 0 to 20 months. The max keeps high from
    // falling below low when the age of death is missing or small.
    if (FindMarketNeed(object, kMatingNeed))
    {
        low = static_cast<int64>(puberty);
        high = std::max(low, static_cast<int64>(MarketNumberOf(object, AGEDEAD) * 12.0f * 0.9f));
    }
    else
        high = std::max<int64>(0, static_cast<int64>(puberty * 0.9f));
    // An empty range (high equal to low) draws 0 instead of wrapping.
    const int64 months = low + MarketDrawUpTo(high - low - 1);
    const int64 day = GLOBALDATE()->GetTicksPerDay();
    // A month counts as 30 days, here and in the lactation test below.
    if (int64* life = FindVariable<int64>(object, LIFECOUNT))
        *life = months * 30 * day;
    // Each need starts between 0.3 and 1. The mating need is left as the object was created with
    // it.
    for (int32 code = 0; code < NeedCodes::kCount; ++code)
        if (code != kMatingNeed)
            SetMarketNeed(object, code, 0.3f + 0.7f * MarketDraw());
    const int64* life = FindVariable<int64>(object, LIFECOUNT);
    const int32* lactation = FindVariable<int32>(object, DURATIONLACTATION);
    // An animal younger than its lactation time has whole groups of needs set to full. This must
    // follow the random loop, which would otherwise overwrite them.
    if (life && lactation && *life < static_cast<int64>(*lactation) * 30 * day)
    {
        for (int32 code = 17; code <= 32; ++code)
            SetMarketNeed(object, code, 1.0f);
        for (const int32 code : {36, 37})
            SetMarketNeed(object, code, 1.0f);
        for (int32 code = 55; code <= 68; ++code)
            SetMarketNeed(object, code, 1.0f);
    }
    else
        SetMarketNeed(object, kAdultNeed, 1.0f);
    // Runs once age and needs are settled, and before items and texture are chosen.
    EconomyHost::Get()->SetUpMarketAnimal(animal);
    AttachMarketItems(animal);
    const STDvector<String>* textures = FindVariable<STDvector<String>>(object, TEXTURELIST);
    int32* index = FindVariable<int32>(object, TEXTUREINDEX);
    if (textures && index && !textures->empty())
    {
        const String* standard = FindVariable<String>(object, DEFAULTTEXTURE);
        STDvector<int32> choices;
        // The default texture is left out unless it is the only entry. With three textures and the
        // default at index 0, the choice is between 1 and 2.
        for (std::size_t i = 0; i < textures->size(); ++i)
            if (textures->size() == 1 || !standard || (*textures)[i] != *standard)
                choices.push_back(static_cast<int32>(i));
        // If every entry equals the default there is nothing to choose, and the index keeps its
        // value.
        if (!choices.empty())
            *index = choices[MarketDrawUpTo(static_cast<int64>(choices.size()) - 1)];
    }
    return true;
}

bool MarketplaceController::Randomize(const GameObjectPtr& object, const MarketType& type)
{
    // The first matching flag decides, with animals tested before airplanes and staff. An object
    // with none of them stays as it is and counts as done.
    if (object->GetBoolVariable(ANIMAL))
        return RandomizeAnimal(object);
    if (object->GetBoolVariable(AIRPLANE))
        return RandomizeAirplane(object);
    if (object->GetBoolVariable(STAFF))
        return RandomizeStaff(object, type);
    return true;
}
