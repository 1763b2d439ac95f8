#include "game/quests/GuiUndoChangesForList.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"

GuiUndoChangesForList::GuiUndoChangesForList() : Command(kCmdGuiUndoChangesForList) {}

bool GuiUndoChangesForList::LoadParameters(XMLFile& reader)
{
    return reader.Read("name", &m_sListName) && reader.Read("undo", &m_bUndo);
}

namespace
{
template <class List> void KeepOrUndo(List* list, bool undo)
{
    if (undo)
        list->UndoChanges();
    else
        list->KeepChanges();
}
} // namespace

bool GuiUndoChangesForList::Execute()
{
    if (m_sListName == "texturelist")
        KeepOrUndo(GUITEXTURELIST(), m_bUndo);
    else if (m_sListName == "cabinepartlist")
        KeepOrUndo(GUICABINPARTLIST(), m_bUndo);
    return true;
}
