#pragma once
// The park's visitor list: the active visitors with their satisfaction, level and money,
// sorted by name, status or level and filtered by sex or the selected visitor's level. Its
// buttons send the selected visitor home, or every visitor, after a question.
#include "base/utils/Singleton.h"
#include "game/objectwindows/GuiParkList.h"

class GuiVisitorList : public GuiParkList, public Singleton<GuiVisitorList>
{
public:
    enum Filter : int32
    {
        kMales = 0,
        kFemales = 1,
        kSelectedLevel = 2,
        kAllVisitors = 3,
    };

    GuiVisitorList();

    bool BuildListControls() override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    GuiObjectListEntry* CreateEntry() override;

    void OnFilterChanged();
    void OnSendHome();
    // Every visitor of the location, whatever the filter; the rows follow at the next refresh.
    void OnSendHomeAll();

    int32 m_iFilter = kAllVisitors;
    gui::Radiobutton* m_pAlphabeticalToggle = nullptr;
    gui::Radiobutton* m_pStatusToggle = nullptr;
    gui::Radiobutton* m_pLevelToggle = nullptr;
    gui::Radiobutton* m_pFemaleToggle = nullptr;
    gui::Radiobutton* m_pMaleToggle = nullptr;
    gui::Radiobutton* m_pSelectedToggle = nullptr;
    gui::Button* m_pSendHomeButton = nullptr;
    gui::Button* m_pSendHomeAllButton = nullptr;

private:
    STDvector<uint32> m_visitorIds;
};

GuiVisitorList* GUIVISITORLIST();
