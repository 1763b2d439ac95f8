#pragma once
// A component that holds others: one ordered child list whose front is the topmost
// child. It forwards input front to back, draws back to front, passes layout, colours and
// updates down, finds children by name and type, runs the open/close life cycle (with a
// nested message loop when modal) and lays children out on a simple grid.
#include "base/gui/Component.h"

namespace gui
{
class RadiobuttonGroup;

class Container : public Component
{
public:
    static const int32 TYPE;

    Container(Container* parent, int32 typeId);
    ~Container() override;

    void SetEnabled(bool enabled) override;
    Component* Find(const WString& name, int32 typeId, bool create, bool report) override;
    Component* HitTest(int32 x, int32 y) override;
    void CollectByType(ComponentList& list, int32 typeId) override;
    void CollectScreenCorrection(int32& dx, int32& dy) override;
    void KeepOnScreen(bool update) override;
    void OnLayoutChanged() override;
    bool Intersects(int32 x0, int32 y0, int32 x1, int32 y1) override;
    void UpdateColors() override;
    void SetTextColors(const GuiColor& colour, const GuiColor& shadow) override;
    void SetHoverTextColor(const GuiColor& colour) override;
    void SetPressedTextColor(const GuiColor& colour) override;
    void SetFont(const WString& fontName, int32 size) override;
    void SetTextAlignment(const WString& horizontal, const WString& vertical, const WString& clip) override;
    void StopModalLoop() override;
    bool OnMouseMove(int32 x, int32 y, bool handled) override;
    bool OnLeftDown(int32 x, int32 y, bool handled) override;
    bool OnLeftUp(int32 x, int32 y, bool handled) override;
    bool OnLeftDoubleClick(int32 x, int32 y, bool handled) override;
    bool OnRightDown(int32 x, int32 y, bool handled) override;
    bool OnRightUp(int32 x, int32 y, bool handled) override;
    bool OnRightDoubleClick(int32 x, int32 y, bool handled) override;
    bool OnMouseWheel(int32 delta, bool handled) override;
    bool OnKeyChar(int32 character, bool handled) override;
    bool OnKeyDown(int32 key, bool handled) override;
    bool OnKeyRepeat(int32 key, bool handled) override;
    bool OnKeyUp(int32 key, bool handled) override;
    void DropFocus() override;
    void Update() override;
    void Draw() override;

    virtual void Clear();
    virtual void OnContentChanged();
    virtual void GetContentExtent(int32 base, int32& width, int32& height) const;
    virtual void Open();
    virtual void OnOpened();
    virtual void Close();
    virtual void OnClosed();

    // reparent: leave the old parent, take this one and keep the screen rectangle.
    void AddChild(Component* child, bool reparent, bool atFront);
    void BringToFront(Component* child);
    void SendToBack(Component* child);
    // Reparents the child and places it just in front of neighbour, so that whatever lies
    // behind neighbour draws under it; at the back when neighbour is not a child.
    void AddChildInFrontOf(Component* child, const Component* neighbour);
    // Detaches every child and deletes those owned by this container.
    void DeleteChildren();
    // Takes the child out of the list only (its parent stays).
    void RemoveChild(Component* child);
    const ComponentList& GetChildren() const { return m_children; }
    bool HasChild(const Component* child) const;
    // Radio groups that no window keeps (those of a layout's radio rows); deleted after
    // the children.
    void OwnRadiobuttonGroup(RadiobuttonGroup* group);

    bool IsOpening() const { return m_bOpening; }
    bool IsOpen() const { return m_bOpen; }
    bool IsClosing() const { return m_bClosing; }
    bool IsClosed() const { return m_bClosed; }
    bool IsModalLoopRunning() const { return m_bModalLoopRunning; }
    void RunModalLoop();

    // Grid layout in relative coordinates of this container.
    void SetColumns(int32 count);
    // A column's relative width; a column out of range is ignored.
    void SetColumnWidth(int32 column, float width);
    float GetGridWidth() const;
    void ResetGrid();
    void AddToGrid(Component* child, bool atFront, bool positionOnly);
    void SkipGridCell();
    int32 GetColumnCount() const { return m_iColumnCount; }
    float GetColumnWidth(int32 column) const { return m_pColumnWidths[column]; }
    float GetGridCursorX() const { return m_fGridCursorX; }
    float GetGridCursorY() const { return m_fGridCursorY; }

    GuiColor m_kBlinkColor;
    int32 m_iBlinkInterval = 0;
    bool m_bInitialised = false;
    bool m_bModal = false;
    bool m_bAttachOnOpen = true;
    float m_fGridOriginX = 0.0f;
    float m_fGridOriginY = 0.0f;
    float m_fColumnGap = 0.0f;
    float m_fRowHeight = 0.1f;
    float m_fRowGap = 0.0f;

protected:
    // Calls op on every child front to back, over a copy of the list; a child that
    // leaves the list on the way is skipped.
    template <class Op>
    void ForEachChild(Op op);
    bool ForwardToChildren(bool (Component::*op)(int32, bool), int32 value, bool handled);
    // Plain allocator: the stack outlives the GUI's memory pool at exit.
    static std::vector<Component*>& WalkStack();
    void SetLifeCycle(bool opening, bool open, bool closing, bool closed);
    void StepGridCursor();

    ComponentList m_children;
    // Advances whenever the child list changes, so walks notice changes on the way.
    uint32 m_uChildrenVersion = 0;
    bool m_bOpening = false;
    bool m_bOpen = false;
    bool m_bClosing = false;
    bool m_bClosed = true;
    bool m_bModalLoopRunning = false;
    int32 m_iColumnCount = 0;
    float* m_pColumnWidths = nullptr;
    float m_fGridCursorX = 0.0f;
    float m_fGridCursorY = 0.0f;
    int32 m_iGridColumn = 0;
    bool m_bMissingReported = false;
    STDvector<RadiobuttonGroup*> m_ownedGroups;
};

template <class Op>
void Container::ForEachChild(Op op)
{
    if (m_children.empty())
        return;
    // The copy goes on a stack that every walk shares (nested walks above it), so that a
    // walk allocates nothing once the stack has grown; by index, since a nested walk may
    // move it.
    std::vector<Component*>& stack = WalkStack();
    const size_t base = stack.size();
    stack.insert(stack.end(), m_children.begin(), m_children.end());
    const size_t end = stack.size();
    const uint32 version = m_uChildrenVersion;
    for (size_t i = base; i < end; ++i)
    {
        Component* child = stack[i];
        if (m_uChildrenVersion != version && !HasChild(child))
            continue;
        op(child);
    }
    stack.resize(base);
}
} // namespace gui
