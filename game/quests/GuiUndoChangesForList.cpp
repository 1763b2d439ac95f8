/*
 * Chooses by the list's name and the undo flag between storing a list's present state and going
 * back on its changes.
 */
#include "game/quests/GuiUndoChangesForList.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"

GuiUndoChangesForList::GuiUndoChangesForList() : Command(kCmdGuiUndoChangesForList) {}

bool GuiUndoChangesForList::LoadParameters(XMLFile& reader)
{
    // The && stops at the first failure: without "name" the "undo" key is not read and m_bUndo
    // keeps its value.
    return reader.Read("name", &m_sListName) && reader.Read("undo", &m_bUndo);
}

bool GuiUndoChangesForList::Execute()
{
    if (m_sListName == "texturelist")
    {
        if (m_bUndo)
            GUITEXTURELIST()->UndoChanges();
        else
            GUITEXTURELIST()->StoreUndoState();
    }
    else if (m_sListName == "cabinepartlist")
    {
        if (m_bUndo)
            GUICABINPARTLIST()->RevertCabinChanges();
        else
            GUICABINPARTLIST()->StoreCabinState();
    }
    return true;
}
