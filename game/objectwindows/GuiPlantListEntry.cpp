/*
 * Builds and fills one plant row in two steps. BuildEntryControls finds the controls in the layout
 * and stores them in the members; FillObjectValues later writes a plant's satisfaction, sale value
 * and attractiveness into them, so it needs a successful build first.
 */
#include "game/objectwindows/GuiPlantListEntry.h"

#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/economy/EcoSimImpl.h"

GuiPlantListEntry::GuiPlantListEntry(GuiObjectList* list)
    : GuiParkListEntry(u"plantlistentry", list, u"GuiPlantListEntry", u"Can't update empty plant entry!")
{
}

bool GuiPlantListEntry::BuildEntryControls()
{
    if (!FindText(u"satisfaction", m_pSatisfactionText) || !FindText(u"saleprice", m_pSalePriceText) ||
        !FindText(u"salepricevalue", m_pSalePriceValue) || !FindSelected() ||
        !FindBar(u"satisfactionbargreen", u"satisfactionbarred", m_pSatisfactionBar) ||
        !FindBar(u"attractivenesslevel_full", u"attractivenesslevel_empty", m_pAttractivenessBar) ||
        !FindPicture(u"attractivenesslevelback", m_pAttractivenessBack))
        return false;
    // Placed after the lookups because FindSelected must have succeeded before the row can be put
    // in its unselected state.
    Deselect();
    return true;
}

void GuiPlantListEntry::FillObjectValues(const GameObjectPtr& object)
{
    FillSatisfaction(m_pSatisfactionBar, *object);
    SetNumber(m_pSalePriceValue, EcoSimImpl::GetSaleValue(object));
    FillAttractiveness(m_pAttractivenessBar, object);
    KeepInFront({m_pAttractivenessBack, m_pAttractivenessBar});
}
