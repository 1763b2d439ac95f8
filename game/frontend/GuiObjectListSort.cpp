// The orders of the object lists. Each comparator keeps its plain answer, false when it
// cannot tell (a row without the value, an object that has gone), which is no strict weak
// order: the list sorts only the rows a comparator can place and puts the others after
// them in their order (CanOrder).
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/objects/FindVariable.h"
#include "game/people/StaffAIController.h"

namespace
{
GameObject* SortObjectOf(const GuiObjectListEntry* entry)
{
    return entry && GameObjectManager::Exists() ? GameObjectManager::GetInstance()->PeekObject(entry->GetObjectId())
                                                : nullptr;
}

// A new handle for the helpers that take one.
GameObjectPtr SortHandleOf(GameObject* object)
{
    return GameObjectPtr(object);
}

// A row's value, false when the row has none to compare.
using SortValue = bool (*)(GameObject& object, double& value);

template <class T, uint32 Key>
bool ValueOrMissing(GameObject& object, double& value)
{
    const T* found = FindVariable<T>(object, HashKey(Key));
    if (found)
        value = static_cast<double>(*found);
    return found != nullptr;
}

template <class T, uint32 Key>
bool ValueOrZero(GameObject& object, double& value)
{
    value = static_cast<double>(FindValueOr<T>(object, HashKey(Key), T(0)));
    return true;
}

bool SaleValueOf(GameObject& object, double& value)
{
    value = EcoSimImpl::GetSaleValue(SortHandleOf(&object));
    return true;
}

bool AttractivenessOf(GameObject& object, double& value)
{
    value = AppAI::GetObjectAttractiveness(SortHandleOf(&object));
    return true;
}

bool DefaultSalaryOf(GameObject& object, double& value)
{
    value = StaffAIController::GetSalaryOf(SortHandleOf(&object));
    return true;
}

bool ProfitOf(GameObject& object, double& value)
{
    const double income = FindValueOr<int32>(object, INCOME, 0);
    const double cost = object.HasVariable<int32>(MAINTENANCE) ? AppAI::GetObjectMaintenance(SortHandleOf(&object)) : 0;
    value = income - cost;
    return true;
}

bool AirplaneOf(GameObject& object, double& value)
{
    value = ObjectLinkManager::Exists()
                ? ObjectLinkManager::GetInstance()->FindLinkedObject(SortHandleOf(&object), AIRPLANE, 0)
                : 0.0;
    return true;
}

// reversed: the larger value first while the sort is ascending.
bool CompareValues(const GuiObjectListEntry* a, const GuiObjectListEntry* b, SortValue read, bool reversed)
{
    GameObject* first = SortObjectOf(a);
    GameObject* second = SortObjectOf(b);
    double x = 0.0, y = 0.0;
    if (!first || !second || !read(*first, x) || !read(*second, y))
        return false;
    return GuiObjectList::s_bSortDescending != reversed ? y < x : x < y;
}

// A comparator and the value it compares.
struct SortRow
{
    GuiObjectList::Comparator comparator;
    SortValue value;
};
} // namespace

// Each order once: its comparator, the row's value and whether the larger value leads
// while the sort is ascending.
// clang-format off
#define SKYROUTE_OBJECT_LIST_ORDERS(X) \
    X(CompareBySatisfaction, (&ValueOrMissing<float, hashkeyindex::SATISFACTION>), false) \
    X(CompareBySaleValue, &SaleValueOf, false) \
    X(CompareByAttractiveness, &AttractivenessOf, false) \
    X(CompareByAttractivenessLevel, (&ValueOrZero<uint32, hashkeyindex::ATTRACTIVENESSLEVEL>), false) \
    X(CompareBySalary, (&ValueOrZero<int32, hashkeyindex::SALARY>), false) \
    X(CompareByDefaultSalary, &DefaultSalaryOf, false) \
    X(CompareBySkillLevel, (&ValueOrZero<uint16, hashkeyindex::SKILLLEVEL>), false) \
    X(CompareByProfit, &ProfitOf, false) \
    X(CompareByMaintenanceCondition, (&ValueOrMissing<float, hashkeyindex::MAINTENANCECONDITION>), false) \
    X(CompareBySeatLoad, (&ValueOrMissing<float, hashkeyindex::OVERALLSEATLOAD>), true) \
    X(CompareByAirplane, &AirplaneOf, false) \
    X(CompareByMotivation, (&ValueOrMissing<float, hashkeyindex::MOTIVATION>), true)
// clang-format on

#define SKYROUTE_OBJECT_LIST_COMPARATOR(NAME, READ, REVERSED) \
    bool GuiObjectList::NAME(const GuiObjectListEntry* a, const GuiObjectListEntry* b) \
    { \
        return CompareValues(a, b, READ, REVERSED); \
    }
SKYROUTE_OBJECT_LIST_ORDERS(SKYROUTE_OBJECT_LIST_COMPARATOR)
#undef SKYROUTE_OBJECT_LIST_COMPARATOR

bool GuiObjectList::CompareByName(const GuiObjectListEntry* a, const GuiObjectListEntry* b)
{
    if (!a || !b)
        return false;
    // A vanished object sorts as an empty name.
    static const WString s_none;
    const auto name = [](const GuiObjectListEntry* entry) -> const WString& {
        GameObject* object = SortObjectOf(entry);
        const WString* text = object ? FindVariable<WString>(*object, OBJECTNAME) : nullptr;
        return text ? *text : s_none;
    };
    const WString& x = name(a);
    const WString& y = name(b);
    return s_bSortDescending ? y < x : x < y;
}

namespace
{
const SortRow* FindSortRow(GuiObjectList::Comparator comparator)
{
#define SKYROUTE_OBJECT_LIST_SORT_ROW(NAME, READ, REVERSED) {&GuiObjectList::NAME, READ},
    static const SortRow kRows[] = {SKYROUTE_OBJECT_LIST_ORDERS(SKYROUTE_OBJECT_LIST_SORT_ROW)};
#undef SKYROUTE_OBJECT_LIST_SORT_ROW
    for (const SortRow& row : kRows)
        if (row.comparator == comparator)
            return &row;
    return nullptr;
}
} // namespace

bool GuiObjectList::CanOrder(Comparator comparator, const GuiObjectListEntry* entry)
{
    if (!entry)
        return false;
    const SortRow* row = FindSortRow(comparator);
    if (!row)
        return true;
    GameObject* object = SortObjectOf(entry);
    double value = 0.0;
    return object && row->value(*object, value);
}

bool GuiObjectList::OrdersEveryRow(Comparator comparator)
{
    return FindSortRow(comparator) == nullptr;
}
