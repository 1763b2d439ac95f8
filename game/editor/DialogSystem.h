#pragma once
// The level editor's dialog windows by slot (21 of them) and the handheld-export view.
// No dialog has a window here yet: opening only marks its slot open.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DialogSystem : public Singleton<DialogSystem>
{
public:
    static constexpr int32 kDialogCount = 21;

    // False for a slot outside the table.
    bool IsDialogOpen(int32 index) const;
    void OpenDialog(int32 index);
    void CloseDialog(int32 index);

private:
    bool m_abOpen[kDialogCount] = {};
};

DialogSystem* DIALOGSYSTEM();
