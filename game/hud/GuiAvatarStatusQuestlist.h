#pragma once
// The avatar status window's page of quests: one row per objective of the current user's
// primary and mission quests at this location, rebuilt whenever a quest is added to the user
// or goes, its rows' texts refreshed whenever an objective stores a new progress text. A row
// clicked shows its quest's text in the quest info window. Layout "objectivelist"; the rows
// sit on a one-column grid measured from the layout's placeholder cells.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiAvatarStatusQuestlistEntry;
namespace gui
{
class Button;
class ScrollableContainer;
} // namespace gui

class GuiAvatarStatusQuestlist : public GuiAppContainer, public Singleton<GuiAvatarStatusQuestlist>
{
public:
    GuiAvatarStatusQuestlist();
    ~GuiAvatarStatusQuestlist() override;

    bool BuildControls() override;
    void OnOpened() override;
    void Show() override;
    void Hide() override;

    // Every row anew from the user's quests; nothing while the layout cannot be loaded.
    void RefreshQuestList();
    // Each row's texts, markers, icon and tooltip anew; no row comes or goes.
    void UpdateEntries();
    void SelectEntry(GuiAvatarStatusQuestlistEntry* entry);
    void ClearSelection();

    const STDvector<GuiAvatarStatusQuestlistEntry*>& GetEntries() const { return m_entries; }
    GuiAvatarStatusQuestlistEntry* GetSelectedEntry() const { return m_pSelectedEntry; }
    gui::ScrollableContainer* GetListContainer() const { return m_pListContainer; }
    int32 GetRowWidth() const { return m_iRowWidth; }
    int32 GetRowHeight() const { return m_iRowHeight; }

private:
    void DeleteEntries();

    gui::ScrollableContainer* m_pListContainer = nullptr;
    GuiAvatarStatusQuestlistEntry* m_pSelectedEntry = nullptr;
    STDvector<GuiAvatarStatusQuestlistEntry*> m_entries;
    gui::Button* m_pExitButton = nullptr;
    int32 m_iRowWidth = 0;
    int32 m_iRowHeight = 0;
    float m_afScrollBarPos[2] = {0.0f, 0.0f};
};

GuiAvatarStatusQuestlist* GUIAVATARSTATUSQUESTLIST();
