#pragma once
// The build mode's undo. Until its records come, a destroyed object is not kept, and there
// is nothing to undo or redo.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"

class UndoSystem : public Singleton<UndoSystem>
{
public:
    // Keeps the object for undo when the removal is tracked (the build system's own).
    void RecordDestroyedObject(GameObjectPtr object, bool tracked);
    // Empties both record lists and the current record.
    void Clear();
    bool CanUndo() const { return false; }
    bool CanRedo() const { return false; }
    // The last record undone, the last undone one done again; nothing without records.
    void Undo() {}
    void Redo() {}
};

UndoSystem* UNDOSYSTEM();
