#include "game/editor/DialogSystem.h"

#include "base/utils/ErrorImpl.h"

DialogSystem* DIALOGSYSTEM()
{
    return DialogSystem::Instance();
}

bool DialogSystem::IsDialogOpen(int32 index) const
{
    return index >= 0 && index < kDialogCount && m_abOpen[index];
}

void DialogSystem::OpenDialog(int32 index)
{
    if (index < 0 || index >= kDialogCount)
        return;
    m_abOpen[index] = true;
    ErrorAt(u"DialogSystem", __LINE__)->DebugFormat(u"Editor dialog # opened", index);
}

void DialogSystem::CloseDialog(int32 index)
{
    if (index >= 0 && index < kDialogCount)
        m_abOpen[index] = false;
}
