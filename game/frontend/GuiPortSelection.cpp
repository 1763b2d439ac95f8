/*
 * Reuses the map selection window to choose a home port, with one list entry for each port object
 * of the running game in place of level files. Show creates the ports and then hides the base
 * controls that have no use here. Selecting an entry stores its name in m_sHomePortName, and
 * starting stores it again before the free play quest is created.
 */
#include "game/frontend/GuiPortSelection.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/users/UserManager.h"

GuiPortSelection* GUIPORTSELECTION()
{
    return GuiPortSelection::Instance();
}

void GuiPortSelection::FillEntries()
{
    // The list is rebuilt from nothing, so a repeated call adds no duplicates.
    m_entries.clear();
    STDvector<GameObjectPtr> ports;
    GameObjectManager::GetInstance()->GetFlaggedObjects(ports, PORT);
    for (const GameObjectPtr& port : ports)
    {
        if (!port)
            continue;
        MapListEntry entry;
        // The name passes through its narrow form, the same form in which m_sHomePortName later
        // keeps it.
        entry.name = ToWide(ToNarrow(port->GetName()));
        entry.extension = u"prt";
        entry.unlocked = true;
        m_entries.push_back(entry);
    }
    // A port has no level file: its header values stay as they are.
    for (size_t i = 0; i < m_entries.size(); ++i)
        ReadLevelHeader(static_cast<int32>(i));
}

void GuiPortSelection::Show()
{
    if (!m_bInitialised)
        return;
    // Makes the data's missing airports and reports one-sided route capacities.
    PortController::CreatePorts();
    // Runs after the ports are created, so the window opens on the complete set, and before the
    // hiding below, which thus has the last word on these controls.
    GuiBaseMapSelection::Show();
    for (gui::Component* hidden : {static_cast<gui::Component*>(m_pRestart), static_cast<gui::Component*>(m_pSolved),
                                   static_cast<gui::Component*>(m_pLocked), static_cast<gui::Component*>(m_pUnlocked),
                                   static_cast<gui::Component*>(m_pPrototypeBar),
                                   static_cast<gui::Component*>(m_pDecreaseCredits),
                                   static_cast<gui::Component*>(m_pIncreaseCredits),
                                   static_cast<gui::Component*>(m_pLevelBar)})
        hidden->SetVisible(false);
    for (gui::Button* button : m_enable)
        button->SetVisible(false);
}

void GuiPortSelection::ShowSelectedDetails()
{
    if (!m_bInitialised || !HasSelection())
        return;
    // HasSelection has ruled out an index without an entry, so the cast and the access are valid
    // here.
    m_sHomePortName = ToNarrow(m_entries[static_cast<size_t>(m_iSelected)].name);
    ShowDetails(false);
    m_pRestart->SetEnabled(true);
}

void GuiPortSelection::StartSelected()
{
    if (!m_bInitialised || !HasSelection())
        return;
    // Stored before the quest is created, so that whatever reads the home port during creation
    // finds the selected one.
    m_sHomePortName = ToNarrow(m_entries[static_cast<size_t>(m_iSelected)].name);
    // The free game's quest is the folder's own "freeplay": an empty name finds no quest.
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"freeplay"), DataEntryName(u"freeplay"));
    Close();
}
