#pragma once
// One row of the plant list: icon and name, the satisfaction and attractiveness bars and the
// sale value.
#include "game/objectwindows/GuiParkListEntry.h"

class GuiPlantListEntry : public GuiParkListEntry
{
public:
    explicit GuiPlantListEntry(GuiObjectList* list);

    bool BuildEntryControls() override;

    gui::LifeBar* m_pSatisfactionBar = nullptr;
    gui::Text* m_pSatisfactionText = nullptr;
    gui::Text* m_pSalePriceText = nullptr;
    gui::Text* m_pSalePriceValue = nullptr;
    gui::LifeBar* m_pAttractivenessBar = nullptr;
    gui::Picture* m_pAttractivenessBack = nullptr;

protected:
    void FillObjectValues(const GameObjectPtr& object) override;
};
