/*
 * Builds one facility row from its layout and fills it from an object: the profit number, the
 * attractiveness bar and the closed icon.
 */
#include "game/objectwindows/GuiFacilityListEntry.h"

#include <algorithm>
#include <cstdint>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "game/airline/AppAI.h"
#include "game/objects/FindVariable.h"

GuiFacilityListEntry::GuiFacilityListEntry(GuiObjectList* list)
    : GuiParkListEntry(u"facilitylistentry", list, u"GuiFacilityListEntry", u"Can't update empty facility entry!")
{
}

bool GuiFacilityListEntry::BuildEntryControls()
{
    if (!FindText(u"profit_value", m_pProfitValue) || !FindText(u"profit", m_pProfitText) ||
        !FindText(u"attractiveness", m_pAttractivenessText) ||
        !FindBar(u"attractiveness_full", u"attractiveness_empty", m_pAttractivenessBar) || !FindSelected() ||
        !FindPicture(u"closedicon", m_pClosedIcon))
        return false;
    BringToFront(m_pAttractivenessBar);
    m_pClosedIcon->SetVisible(false);
    Deselect();
    return true;
}

void GuiFacilityListEntry::FillObjectValues(const GameObjectPtr& object)
{
    // Only a facility with its own upkeep counts its running cost.
    const int32 cost = object->HasVariable<int32>(MAINTENANCE) ? AppAI::GetObjectMaintenance(object) : 0;
    // Worked in 64 bits because the difference can leave the int32 range: income -2000000000 less
    // cost 500000000 is clamped to INT32_MIN, while 1200 less 300 simply shows 900.
    const int64 profit = int64(FindValueOr<int32>(*object, INCOME, 0)) - cost;
    SetNumber(m_pProfitValue, static_cast<int32>(std::clamp<int64>(profit, INT32_MIN, INT32_MAX)));
    FillAttractiveness(m_pAttractivenessBar, object);
    const bool* open = FindVariable<bool>(*object, OPEN);
    // An object without OPEN counts as closed, so the icon is hidden only when the variable exists
    // and is true.
    m_pClosedIcon->SetVisible(!open || !*open);
    KeepInFront({m_pClosedIcon});
}
