/*
 * Carries one command's control, its sliding in and out of a slot, and its click. PlaceCommandItem
 * puts the item into its window and calls Init, which wires up the control. From then on Update
 * sets m_bEnabled from IsApplicable, and the slide controllers watch that state and move the item.
 * A click runs Execute and then has the parent evaluate its items again.
 */
#include "game/objectwindows/GuiCommandItem.h"

#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objectwindows/GuiCommandItemParent.h"

namespace
{
// An animated item waits this many of its window's heights below its slot.
constexpr float kCommandItemHiddenY = 1.25f;

// Id 0 stands for no object; a failed lookup also ends in a null pointer, so callers need only one
// test.
GameObjectPtr CommandItemFind(uint32 id)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

// Hover states follow the controls once they moved.
void RefreshCommandHover()
{
    if (gui::Manager::Exists())
        GUIMANAGER()->RefreshHover();
}
} // namespace

GuiCommandItem::GuiCommandItem() : gui::Container(nullptr, gui::Container::TYPE) {}

GuiCommandItem::~GuiCommandItem() = default;

bool GuiCommandItem::Init(gui::Component* control, gui::Component* slotButton, GuiCommandItemParent* parent,
                          bool animated)
{
    // Tested before anything is changed, so a missing control or slot leaves the item untouched.
    if (!slotButton || !control)
        return false;
    m_pParent = parent;
    m_pControl = control;
    if (!control->IsVisible())
        control->SetVisible(true);
    m_pSlotButton = slotButton;
    control->AddEventCallback(gui::evtClicked,
                              NewCallback<MethodCallback<GuiCommandItem>>(this, &GuiCommandItem::OnClicked));
    // The slot button serves only as the source of the rectangle; clicks go to the control.
    control->CopyRect(slotButton, true);
    if (auto* button = dynamic_cast<gui::ButtonBase*>(control))
        AddStandardButtonHighlight(button);
    AddChild(control, true, true);
    if (animated)
        AddSlideControllers();
    return OnInit();
}

void GuiCommandItem::AddSlideControllers()
{
    // The item starts in the hidden position, so its first appearance is already a slide upwards.
    SetRelPos(0.0f, kCommandItemHiddenY, true);
    const gui::StdValues& style = *STDVALUES();
    struct Slide
    {
        uint16 ticks;
        bool (GuiCommandItem::*state)() const;
        float y;
    };
    // The two slides wait on opposite states and end where the other begins: y = 0 puts the item
    // on its slot, y = 1.25 below it.
    const Slide slides[] = {{style.m_uTimeMovingIn, &GuiCommandItem::IsEnabled, 0.0f},
                            {style.m_uTimeMovingOut, &GuiCommandItem::IsDisabled, kCommandItemHiddenY}};
    for (const Slide& slide : slides)
    {
        auto* controller = new gui::ControllerSetUVPosSize(this);
        controller->m_iDuration = slide.ticks;
        controller->AddQuery(gui::Condition::AllTrue, static_cast<const GuiCommandItem*>(this), slide.state);
        // Only the second value differs between the slides; the size stays at 1.0 by 1.0, so the
        // item moves without being scaled.
        const float end[4] = {0.0f, slide.y, 1.0f, 1.0f};
        for (int i = 0; i < 4; ++i)
            controller->m_fEnd[i] = end[i];
        controller->AddFinishCallback(NewCallback<FunctionCallbackN<void>>(&RefreshCommandHover));
    }
}

bool GuiCommandItem::Update(GameObjectPtr target)
{
    // Applicable and executable are separate: the first decides whether the item slides in, the
    // second whether its control can be clicked. An item that no longer applies keeps its
    // control's last state while it slides out.
    m_bEnabled = IsApplicable(target);
    if (m_bEnabled)
        m_pControl->SetEnabled(IsExecutable(target));
    return m_bEnabled;
}

void GuiCommandItem::OnClicked()
{
    // The members are read after Execute, so a command must not delete its own item. The update
    // that follows shows the result at once.
    Execute();
    if (m_pParent)
        m_pParent->UpdateItems();
}

void GuiCommandItem::GetTarget(GameObjectPtr& out) const
{
    // Cleared first, so a caller's old object can't pass for the target. The parent's target comes
    // before the focused object, which is used only when the parent gives none.
    out = GameObjectPtr();
    if (m_pParent)
        m_pParent->GetTargetObject(out);
    if (!out && CFocusSystemImpl::Exists())
        out = CommandItemFind(FOCUSSYSTEM()->m_uiFocusId);
}

// Takes over the item: on success it is appended to items, on failure it is deleted here and the
// caller must not touch it again.
bool PlaceCommandItem(gui::Container* window, GuiCommandItem* item, GuiCommandItemParent* parent,
                      gui::Component* slotButton, gui::Component* control, bool animated,
                      STDvector<GuiCommandItem*>& items)
{
    // The item covers its window before it takes the control, so that the control stays on its
    // slot and an animated item waits below its window, by the window's height.
    item->SetParent(window, true, true, true, true);
    item->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    if (!item->Init(control, slotButton, parent, animated))
    {
        // The window has to let go of the item before it is deleted, or it would keep a dangling
        // child.
        window->RemoveChild(item);
        delete item;
        return false;
    }
    items.push_back(item);
    return true;
}
