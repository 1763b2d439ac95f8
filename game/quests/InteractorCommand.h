#pragma once
// What the object commands that act towards one interactor object share: the interactor's
// folder, marker and name as the quest file gives them, and its lookup.
#include "base/gameobject/GameObjectPtr.h"
#include "game/quests/AppObjectCommand.h"

class InteractorCommand : public AppObjectCommand
{
public:
    explicit InteractorCommand(int32 type);

    WString m_sInteractorName;
    WString m_sInteractorFolder;
    WString m_sInteractorMarker;

protected:
    // The three keys, each optional.
    void LoadInteractor(XMLFile& reader);
    // Each key that is not empty; false with its record when a write fails.
    bool SaveInteractor(XMLFile& writer, const char16_t* source) const;
    // None without a folder, else the folder's first object carrying the marker, else its
    // first of that name; none when both are empty.
    GameObjectPtr FindInteractor() const;
};
