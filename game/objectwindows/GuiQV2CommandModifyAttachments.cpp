/*
 * Toggles the attachment window for the focused object. The object and the host's current state
 * must both allow it, and Execute tests this again before it asks the host to open or close.
 */
#include "game/objectwindows/GuiQV2CommandModifyAttachments.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/objectwindows/ObjectWindowsHost.h"

namespace
{
// The states in which an object's attachments are not changed.
const char* const kNoAttachmentStates[] = {"medicroom", "stabling", "training"};
} // namespace

bool GuiQV2CommandModifyAttachments::IsApplicable(GameObjectPtr target)
{
    // The window is opened for the selection, not for a target passed along, so the two must be
    // the same object.
    if (!target || !CFocusSystemImpl::Exists() || target->GetId() != FOCUSSYSTEM()->m_uiFocusId)
        return false;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    // The object's own ban counts only while the editor dialog is closed; with it open,
    // NOTCUSTOMIZEABLE is ignored.
    if (!host->IsEditorDialogOpen() && target->GetBoolVariable(NOTCUSTOMIZEABLE))
        return false;
    return AreAttachmentsChangeableIn(host->GetCurrentStateName());
}

bool AreAttachmentsChangeableIn(const String& state)
{
    if (!ObjectWindowsHost::Get()->IsGameState(state))
        return false;
    for (const char* excluded : kNoAttachmentStates)
        if (state == excluded)
            return false;
    return true;
}

void GuiQV2CommandModifyAttachments::Execute()
{
    GameObjectPtr target;
    GetTarget(target);
    if (!target || !IsApplicable(target))
        return;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    if (host->IsAttachmentOpen())
        host->CloseAttachment();
    else
        host->OpenAttachmentForSelection();
}
