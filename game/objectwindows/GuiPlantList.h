#pragma once
// The park's plant list: the plants with their satisfaction, attractiveness and sale value,
// sorted by name, status, value or attractiveness and narrowed to the selected plant's kind.
// Its buttons sell the selected plant, or every listed plant of its kind, after a question.
#include "base/utils/Singleton.h"
#include "game/objectwindows/GuiParkList.h"

class GuiPlantList : public GuiParkList, public Singleton<GuiPlantList>
{
public:
    GuiPlantList();

    bool BuildListControls() override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    GuiObjectListEntry* CreateEntry() override;
    void OnSell();
    void OnSellAllSelected();

    gui::Button* m_pSellButton = nullptr;
    gui::Button* m_pSellAllButton = nullptr;
    gui::Radiobutton* m_pAlphabeticalToggle = nullptr;
    gui::Radiobutton* m_pStatusToggle = nullptr;
    gui::Radiobutton* m_pValueToggle = nullptr;
    gui::Radiobutton* m_pAttractivenessToggle = nullptr;
};

GuiPlantList* GUIPLANTLIST();
