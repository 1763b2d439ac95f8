#pragma once
// One row of the visitor list: icon and name, the satisfaction and level bars and the money
// the visitor carries.
#include "game/objectwindows/GuiParkListEntry.h"

class GuiVisitorListEntry : public GuiParkListEntry
{
public:
    explicit GuiVisitorListEntry(GuiObjectList* list);

    bool BuildEntryControls() override;

    gui::LifeBar* m_pSatisfactionBar = nullptr;
    gui::LifeBar* m_pLevelBar = nullptr;
    gui::Picture* m_pAttractivenessBack = nullptr;
    gui::Text* m_pSatisfactionText = nullptr;
    gui::Text* m_pCreditsText = nullptr;
    gui::Text* m_pCreditsValue = nullptr;

protected:
    void FillObjectValues(const GameObjectPtr& object) override;
};
