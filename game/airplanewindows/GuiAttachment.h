#pragma once
// The attachment window: what the avatar can wear, or in object mode what can hang on the
// edited object, put on and taken off. In the airplane and cabin editors the edited object is
// the airplane of the focused part, so attachments go to the airplane itself. Selecting an
// attached item focuses it in the world and shows its own attachments in the customize window
// beside this one; closing this window closes that one too.
#include "base/utils/Singleton.h"
#include "game/airplanewindows/GuiAttachmentWindow.h"
#include "game/airplanewindows/GuiAttachmentItem.h"

class GuiAttachment : public GuiAttachmentWindow, public Singleton<GuiAttachment>
{
public:
    GuiAttachment();

    void Hide() override;
    uint32 GetEditedObjectId() override;

protected:
    void OnAttachedItemSelected(GuiAttachmentItem* item, bool colourApplies) override;
    void OnAttachmentMade(const GameObjectPtr& edited, const GameObjectPtr& made) override;
    void OnAttachmentRemoved() override;
    GuiAttachmentItem* TakeItem() override { return m_itemPool.Allocate(); }
    const char16_t* GetLogSource() const override { return u"GuiAttachment"; }

private:
    // Selecting in the world from here calls back into this window, which ignores that.
    void SelectInWorld(uint32 id);

    ComponentPool<GuiAttachmentItem> m_itemPool;
};

GuiAttachment* GUIATTACHMENT();
