#pragma once
// One row of the facility list: icon and name, its profit (income less running cost), its
// attractiveness bar and the icon of a closed facility.
#include "game/objectwindows/GuiParkListEntry.h"

class GuiFacilityListEntry : public GuiParkListEntry
{
public:
    explicit GuiFacilityListEntry(GuiObjectList* list);

    bool BuildEntryControls() override;

    gui::Picture* m_pClosedIcon = nullptr;
    gui::Text* m_pProfitValue = nullptr;
    gui::Text* m_pProfitText = nullptr;
    gui::Text* m_pAttractivenessText = nullptr;
    gui::LifeBar* m_pAttractivenessBar = nullptr;

protected:
    void FillObjectValues(const GameObjectPtr& object) override;
};
