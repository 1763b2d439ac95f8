#pragma once
// The customize window beside the attachment window: what can hang on the focused object, with
// "customize_big" to descend into the selected attached item (which is then focused) and
// "back" to climb to the focused object's parent. It never lists dirt. Closing it leaves the
// attachment window open.
#include "base/utils/Singleton.h"
#include "game/airplanewindows/GuiAttachmentWindow.h"
#include "game/airplanewindows/GuiCustomizeItem.h"

class GuiCustomize : public GuiAttachmentWindow, public Singleton<GuiCustomize>
{
public:
    GuiCustomize();

    void UpdateButtons() override;
    void OnBack();

    gui::Button* GetBackButton() const { return m_pBack; }
    gui::Button* GetCustomizeButton() const { return m_pCustomizeBig; }

protected:
    bool BuildOwnButtons() override;
    bool SkipsDataEntry(const WString& name) const override;
    void OnAttachedItemSelected(GuiAttachmentItem* item, bool colourApplies) override;
    void OnAttachmentMade(const GameObjectPtr& /*edited*/, const GameObjectPtr& /*made*/) override {}
    GuiAttachmentItem* TakeItem() override { return m_itemPool.Allocate(); }
    const char16_t* GetLogSource() const override { return u"GuiCustomize"; }

private:
    gui::Button* m_pBack = nullptr;
    gui::Button* m_pCustomizeBig = nullptr;
    ComponentPool<GuiCustomizeItem> m_itemPool;
};

GuiCustomize* GUICUSTOMIZE();
