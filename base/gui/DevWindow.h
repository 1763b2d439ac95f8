#pragma once
// The frame the developer's object windows share, built in code: a translucent black
// background, a title bar that drags the window, a close button, a resize handle, a
// vertical scroll bar and a list whose rows come from pools. A window asked to change
// what it shows while hidden keeps the request and applies it when it opens; the
// windows themselves decide what that is (BrowserFolder, BrowserObject, EditObject).
#include "base/gui/ComponentPool.h"
#include "base/gui/Window.h"

namespace gui
{
class Button;
class ScrollableContainer;
class Text;

class DevWindow : public Window
{
public:
    ~DevWindow() override;

    // Builds the window once; false only when its list cannot be made.
    virtual bool Initialize() = 0;
    // Re-reads what the window lists; nothing before Initialize.
    virtual void Refresh() = 0;
    // Refresh with the scroll bar put back where it was.
    void RefreshKeepingScroll();

    // While the resize handle is held the window follows the mouse, at least
    // m_iMinWidth x m_iMinHeight pixels; letting go re-lists.
    void PressedMove() override;
    void Release() override;

    bool IsBuilt() const { return m_bBuilt; }
    bool IsResizing() const { return m_bResizing; }
    // Open or opening: requests are applied at once rather than kept.
    bool IsShown() const { return IsOpen() || IsOpening(); }
    ScrollableContainer* GetList() const { return m_pList; }
    Button* GetTitleButton() const { return m_pTitleButton; }
    Button* GetResizeButton() const { return m_pResizeButton; }
    // The row marked red (not owned: it belongs to the row pool).
    Button* GetSelectedRow() const { return m_pSelectedRow; }
    const ComponentPool<Button>& GetRowPool() const { return m_rowPool; }

    // A text's measured size as fractions of the screen.
    static void MeasureFraction(const WString& text, float& width, float& height);
    // The caption in the button's normal, hover and pressed texts.
    static void SetButtonCaption(Button* button, const WString& caption);

    int32 m_iMinWidth = 50;
    int32 m_iMinHeight = 50;

protected:
    DevWindow();

    // The frame's geometry in fractions of the screen from the window's top-left corner.
    struct Frame
    {
        float width;
        float height;
        const char16_t* title;
        float resizeX, resizeY;
        float barTop, barHeight;
        float listTop, listHeight;
        int32 columns;
    };
    // The background, title, close button, resize handle, scroll bar and list.
    bool BuildFrame(const Frame& frame);
    // The library's fade and window colour effects; then the window counts as built.
    void FinishBuild();
    // A button of the windows' one pattern: one centred text per state, normal white, hover
    // green, pressed red, disabled grey.
    Button* AddButton(const WString& caption, float x, float y, float width, float height);
    void Place(Component* component, float x, float y, float width, float height);
    // A white picture of the manager's plain texture behind an entry field, at that alpha.
    static void AddFieldBackground(Container* field, float alpha);

    float GetScroll() const;
    void SetScroll(float position);
    // Empties the list for a refill: row height, no rows, pools rewound, grid at its start.
    void BeginList(ComponentPool<Text>& textPool);
    // Lays the refilled list out and scrolls back to position.
    void EndList(float position);
    // The next pooled row, named name, showing caption in white (hover green, pressed red)
    // left aligned; fresh when it has not yet been bound to the window's handler.
    Button* TakeRow(const WString& name, const WString& caption, bool& fresh);
    // The previous row turns white, row (may be null) red.
    void SelectRow(Button* row);
    static void MarkRow(Button* row, bool selected);

    virtual void OnResizeEnd() { Refresh(); }

    bool m_bBuilt = false;
    bool m_bResizing = false;
    int32 m_iRowHeight = 0;
    ScrollableContainer* m_pList = nullptr;
    Button* m_pTitleButton = nullptr;
    Button* m_pResizeButton = nullptr;
    Button* m_pSelectedRow = nullptr;
    ComponentPool<Button> m_rowPool;
    ComponentPool<Text> m_textPool;

private:
    void StartResize();
    void FollowMouse();
    void StopResize();
};
} // namespace gui
