#pragma once
// One row of the animal list: icon and name, the satisfaction and attractiveness bars and
// the sale value, and its "selecteditem" picture while it is the selected row.
#include "game/objectwindows/GuiParkListEntry.h"

class GuiAnimalListEntry : public GuiParkListEntry
{
public:
    explicit GuiAnimalListEntry(GuiObjectList* list);

    bool BuildEntryControls() override;

    gui::LifeBar* m_pSatisfactionBar = nullptr;
    gui::LifeBar* m_pAttractivenessBar = nullptr;
    gui::Text* m_pSatisfactionText = nullptr;
    gui::Picture* m_pAttractivenessBack = nullptr;
    gui::Text* m_pSalePriceValue = nullptr;

protected:
    void FillObjectValues(const GameObjectPtr& object) override;
};
