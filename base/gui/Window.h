#pragma once
// A draggable frame: a background and a title bar that drag it, a close button, and
// optional centring on the screen each time it opens. The base of the message boxes,
// the text edit dialog, the load and save window and the developer windows.
#include "base/gui/Container.h"

namespace gui
{
class Window : public Container
{
public:
    static const int32 TYPE;

    Window(Container* parent, int32 typeId);
    ~Window() override;

    void Open() override;

    // Each moves the component into the window: the background to the back, the title bar
    // and the close button to the front.
    void SetBackground(Component* component);
    void SetTitleBar(Component* component);
    void SetCloseButton(Component* component);
    Component* GetBackground() const { return m_pBackground; }
    Component* GetTitleBar() const { return m_pTitleBar; }
    Component* GetCloseButton() const { return m_pCloseButton; }

    bool m_bCenterOnOpen = false;

protected:
    // A close button's click; the message boxes close without a choice through it.
    virtual void OnCloseButton();

private:
    void MakeDragHandle(Component* component, bool atFront);

    Component* m_pBackground = nullptr;
    Component* m_pTitleBar = nullptr;
    Component* m_pCloseButton = nullptr;
};
} // namespace gui
