#pragma once
// One command of a command window: a container owning the clickable control it took from the
// window's layout, placed on the window's slot button. A subclass says whether the command is
// offered for a target (IsApplicable), whether its control may be clicked (IsExecutable) and
// what a click does (Execute, which tests the target again first). Animated items slide up
// into their slot while offered and down out of it when not; others are shown by their window.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Button.h"
#include "base/gui/Container.h"

class GuiCommandItemParent;

class GuiCommandItem : public gui::Container
{
public:
    GuiCommandItem();
    ~GuiCommandItem() override;

    // Enabled := offered; an offered item's control is enabled when executable, an item not
    // offered leaves its control as it was.
    virtual bool Update(GameObjectPtr target);
    virtual bool IsEnabled() const { return m_bEnabled; }
    virtual bool IsApplicable(GameObjectPtr target) = 0;
    virtual bool IsExecutable(GameObjectPtr /*target*/) { return true; }
    virtual void Execute() = 0;
    virtual bool OnInit() { return true; }

    // False without a control or a slot button.
    bool Init(gui::Component* control, gui::Component* slotButton, GuiCommandItemParent* parent, bool animated);
    // The window's target, else the focused object; null without either.
    void GetTarget(GameObjectPtr& out) const;

    gui::Component* GetControl() const { return m_pControl; }
    gui::Component* GetSlotButton() const { return m_pSlotButton; }
    GuiCommandItemParent* GetItemParent() const { return m_pParent; }

private:
    void OnClicked();
    void AddSlideControllers();
    bool IsDisabled() const { return !IsEnabled(); }

    bool m_bEnabled = false;
    gui::Component* m_pControl = nullptr;
    gui::Component* m_pSlotButton = nullptr;
    GuiCommandItemParent* m_pParent = nullptr;
};

// The item, made a child covering the window, on the control and the slot; appended to items.
// False, the item deleted, when its Init fails.
bool PlaceCommandItem(gui::Container* window, GuiCommandItem* item, GuiCommandItemParent* parent,
                      gui::Component* slotButton, gui::Component* control, bool animated,
                      STDvector<GuiCommandItem*>& items);
// The window's control of that name (made and reported when the layout lacks it) as a new item
// of that class.
template <class Item>
bool AddCommandItem(gui::Container* window, GuiCommandItemParent* parent, STDvector<GuiCommandItem*>& items,
                    gui::Component* slotButton, const WString& controlName, bool animated)
{
    gui::Component* control = window->Find(controlName, gui::Button::TYPE, true, true);
    return PlaceCommandItem(window, new Item(), parent, slotButton, control, animated, items);
}
