#include "game/objectwindows/GuiCommandCustomize.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/hud/GuiInventory.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/HudWindows.h"
#include "game/hud/NoticeData.h"
#include "game/objectwindows/GuiQV2CommandModifyAttachments.h"
#include "game/objectwindows/ObjectWindowsHost.h"

namespace
{
// Living things and mess are not customized, unless the level editor is at work.
const HashKey kNotCustomizedKinds[] = {ANIMAL, PLANT, VISITOR, SHIT, WASTE, FEEDER};

// While the inventory window sets colours, a building or vehicle in front of the player shows
// the hint that the command customizes it; the hint goes with the colour mode.
void MaintainCustomizeHint()
{
    const bool colouring = GuiInventory::Exists() && IsHudWindowUp(GUIINVENTORY()) &&
                           GUIINVENTORY()->GetCategory() == kItemCategoryColourSetting;
    const bool shown = GuiNotice::Exists() && GUINOTICE()->IsShowing("customize");
    if (colouring && !shown)
    {
        GUINOTICE()->ClearNotices();
        GUINOTICE()->AddNotice(NoticeData("customize"));
    }
    else if (!colouring && shown)
        GUINOTICE()->ClearNotices();
}
} // namespace

bool GuiCommandCustomize::IsApplicable(GameObjectPtr target)
{
    if (!target || !CFocusSystemImpl::Exists() || target->GetId() != FOCUSSYSTEM()->m_uiFocusId)
        return false;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    const bool editing = host->IsEditorDialogOpen();
    if (!editing && target->GetBoolVariable(NOTCUSTOMIZEABLE))
        return false;
    if (target->GetBoolVariable(BUILDING) || target->GetBoolVariable(VEHICLE))
        MaintainCustomizeHint();
    else if (!editing)
        for (HashKey kind : kNotCustomizedKinds)
            if (target->GetBoolVariable(kind))
                return false;
    return AreAttachmentsChangeableIn(host->GetCurrentStateName());
}

void GuiCommandCustomize::Execute()
{
    GameObjectPtr target;
    GetTarget(target);
    if (!target || !IsApplicable(target))
        return;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    if (host->IsCustomizeOpen())
    {
        host->CloseCustomize(false);
        host->CloseAttachment();
    }
    else
        host->OpenCustomizeForSelection();
}
