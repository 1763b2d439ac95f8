/*
 * Looks up the controls of one animal row and fills them from the animal's object.
 * BuildEntryControls has to succeed before FillObjectValues runs, because the fill uses the
 * pointers found there.
 */
#include "game/objectwindows/GuiAnimalListEntry.h"

#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/economy/EcoSimImpl.h"

GuiAnimalListEntry::GuiAnimalListEntry(GuiObjectList* list)
    : GuiParkListEntry(u"animallistentry", list, u"GuiAnimalListEntry", u"Can't update empty animal entry!")
{
}

bool GuiAnimalListEntry::BuildEntryControls()
{
    // This control must exist in the layout, but nothing writes to it later, so its pointer is not
    // kept.
    gui::Text* salePrice = nullptr;
    // The chain stops at the first missing control and leaves the later members null.
    if (!FindText(u"satisfaction", m_pSatisfactionText) || !FindText(u"saleprice", salePrice) ||
        !FindText(u"salepricevalue", m_pSalePriceValue) || !FindSelected() ||
        !FindPicture(u"attractivenesslevelback", m_pAttractivenessBack) ||
        !FindBar(u"satisfactionbargreen", u"satisfactionbarred", m_pSatisfactionBar) ||
        !FindBar(u"attractivenesslevel_full", u"attractivenesslevel_empty", m_pAttractivenessBar))
        return false;
    // Comes after FindSelected, so that a new row starts out unselected.
    Deselect();
    return true;
}

void GuiAnimalListEntry::FillObjectValues(const GameObjectPtr& object)
{
    FillSatisfaction(m_pSatisfactionBar, *object);
    FillAttractiveness(m_pAttractivenessBar, object);
    // The bar lies over its background.
    KeepInFront({m_pAttractivenessBack, m_pAttractivenessBar});
    SetNumber(m_pSalePriceValue, EcoSimImpl::GetSaleValue(object));
}
