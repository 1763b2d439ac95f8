#pragma once
// The quest command "undochangesforlist": the changes made in the texture list
// ("texturelist") or the cabin part list ("cabinepartlist") are kept, or undone with "undo";
// another name does nothing. Nothing is saved, since quests come back from their files.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiUndoChangesForList : public Command
{
public:
    GuiUndoChangesForList();

    bool Execute() override;
    // "name" and "undo" are required; the reader records their absence.
    bool LoadParameters(XMLFile& reader) override;

    String m_sListName;
    bool m_bUndo = false;
};
