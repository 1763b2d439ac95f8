#include "base/gui/Window.h"

#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Window::TYPE = NextComponentTypeId();

Window::Window(Container* parent, int32 typeId) : Container(parent, typeId)
{
    AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::Raise));
}

Window::~Window() = default;

void Window::Open()
{
    if (m_bCenterOnOpen)
        CenterOnScreen();
    Container::Open();
}

void Window::MakeDragHandle(Component* component, bool atFront)
{
    AddChild(component, true, atFront);
    component->AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::BeginDrag));
    component->AddEventCallback(evtReleased, NewCallback<MethodCallback<Component>>(this, &Component::EndDrag));
    component->AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::Raise));
}

void Window::SetBackground(Component* component)
{
    if (!component)
        return;
    m_pBackground = component;
    MakeDragHandle(component, false);
}

void Window::SetTitleBar(Component* component)
{
    if (!component)
        return;
    m_pTitleBar = component;
    MakeDragHandle(component, true);
}

void Window::SetCloseButton(Component* component)
{
    if (!component)
        return;
    m_pCloseButton = component;
    AddChild(component, true, true);
    component->AddEventCallback(evtClicked, NewCallback<MethodCallback<Window>>(this, &Window::OnCloseButton));
    component->AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::Raise));
}

void Window::OnCloseButton()
{
    Close();
}
} // namespace gui
