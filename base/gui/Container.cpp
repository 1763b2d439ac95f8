#include "base/gui/Container.h"

#include <algorithm>

#include "base/gui/GuiFactory.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/StdValues.h"
#include "base/gui/ToolTip.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

namespace gui
{
const int32 Container::TYPE = NextComponentTypeId();

namespace
{
// While a modal loop runs, timer and repeat work below this level stands still.
constexpr uint16 kModalDispatchLevel = 3;

// A move taken by a component in front: none behind it offers a tooltip.
void CloseTooltipOffers()
{
    if (ToolTip::Exists())
        TOOLTIP()->CloseOffers();
}
} // namespace

Container::Container(Container* parent, int32 typeId) : Component(parent, typeId)
{
    const StdValues* values = STDVALUES();
    m_kBlinkColor = values->m_kBlinkColor;
    m_iBlinkInterval = static_cast<int32>(values->m_uBlinkInterval);
}

Container::~Container()
{
    DeleteChildren();
    for (RadiobuttonGroup* group : m_ownedGroups)
        delete group;
    delete[] m_pColumnWidths;
}

void Container::OwnRadiobuttonGroup(RadiobuttonGroup* group)
{
    if (group)
        m_ownedGroups.push_back(group);
}

std::vector<Component*>& Container::WalkStack()
{
    static std::vector<Component*> s_stack;
    return s_stack;
}

bool Container::HasChild(const Component* child) const
{
    return std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

void Container::RemoveChild(Component* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    ++m_uChildrenVersion;
}

void Container::AddChild(Component* child, bool reparent, bool atFront)
{
    if (!child)
        return;
    if (reparent)
    {
        if (Container* old = child->GetParent())
            old->RemoveChild(child);
        child->SetParent(this, false, false, true, true);
    }
    if (HasChild(child))
        return;
    if (atFront)
        m_children.insert(m_children.begin(), child);
    else
        m_children.push_back(child);
    ++m_uChildrenVersion;
}

void Container::BringToFront(Component* child)
{
    if (!child)
        return;
    if (HasChild(child))
    {
        RemoveChild(child);
        m_children.insert(m_children.begin(), child);
        ++m_uChildrenVersion;
        return;
    }
    AddChild(child, true, true);
}

void Container::SendToBack(Component* child)
{
    if (!HasChild(child))
        return;
    RemoveChild(child);
    m_children.push_back(child);
    ++m_uChildrenVersion;
}

void Container::AddChildInFrontOf(Component* child, const Component* neighbour)
{
    if (!child)
        return;
    AddChild(child, true, false);
    if (child == neighbour || !HasChild(neighbour))
        return;
    RemoveChild(child);
    m_children.insert(std::find(m_children.begin(), m_children.end(), neighbour), child);
    ++m_uChildrenVersion;
}

void Container::DeleteChildren()
{
    ComponentList children;
    children.swap(m_children);
    ++m_uChildrenVersion;
    for (Component* child : children)
        child->SetParent(nullptr, false, false, false, false);
    for (Component* child : children)
        if (child->m_bOwnedByParent)
            delete child;
    // The list keeps its storage, so that refilling it allocates nothing.
    if (m_children.empty())
    {
        children.clear();
        m_children.swap(children);
    }
}

void Container::Clear()
{
    DeleteChildren();
    m_bInitialised = false;
}

void Container::OnContentChanged()
{
    if (m_pParent)
        m_pParent->OnContentChanged();
}

void Container::GetContentExtent(int32 base, int32& width, int32& height) const
{
    int32 right = 0;
    int32 bottom = 0;
    for (const Component* child : m_children)
    {
        right = std::max(right, child->GetPixelX() + child->GetPixelWidth());
        bottom = std::max(bottom, child->GetPixelY() + child->GetPixelHeight());
    }
    width = base + right - m_iPixelX;
    height = base + bottom - m_iPixelY;
}

void Container::SetEnabled(bool enabled)
{
    Component::SetEnabled(enabled);
    ForEachChild([enabled](Component* child) { child->SetEnabled(enabled); });
}

Component* Container::Find(const WString& name, int32 typeId, bool create, bool report)
{
    if (typeId == m_iTypeId && name == m_sName)
        return this;
    for (Component* child : m_children)
        if (Component* found = child->Find(name, typeId, false, true))
            return found;
    if (!create)
        return nullptr;
    if (report)
    {
        if (!m_bMissingReported)
            ErrorAt(u"Source\\Container", 1017)
                ->DebugFormat(u"Gui problem in Container [#]. Could not get [#].\nFurther missing components can "
                              u"be found in the console.log",
                              m_sName, name);
        ErrorAt(u"Source\\Container", 1020)->ConsoleFormat(u"Gui problem in Container [#]. Could not get [#]", m_sName, name);
        m_bMissingReported = true;
    }
    Component* made = GuiFactory::Create(typeId);
    if (made)
        AddChild(made, true, true);
    return made;
}

Component* Container::HitTest(int32 x, int32 y)
{
    for (Component* child : m_children)
        if (child->HitTest(x, y))
            return child;
    return nullptr;
}

void Container::CollectByType(ComponentList& list, int32 typeId)
{
    Component::CollectByType(list, typeId);
    for (Component* child : m_children)
        child->CollectByType(list, typeId);
}

void Container::CollectScreenCorrection(int32& dx, int32& dy)
{
    for (Component* child : m_children)
        child->CollectScreenCorrection(dx, dy);
}

void Container::KeepOnScreen(bool update)
{
    int32 dx = 0;
    int32 dy = 0;
    CollectScreenCorrection(dx, dy);
    SetPixelPos(m_iPixelX + dx, m_iPixelY + dy, update);
}

void Container::OnLayoutChanged()
{
    Component::OnLayoutChanged();
    for (Component* child : m_children)
        child->OnLayoutChanged();
}

bool Container::Intersects(int32 x0, int32 y0, int32 x1, int32 y1)
{
    for (Component* child : m_children)
        if (child->Intersects(x0, y0, x1, y1))
            return true;
    return false;
}

void Container::UpdateColors()
{
    Component::UpdateColors();
    for (Component* child : m_children)
        if (child->m_bFollowsParentColors)
            child->UpdateColors();
}

void Container::SetTextColors(const GuiColor& colour, const GuiColor& shadow)
{
    for (Component* child : m_children)
        child->SetTextColors(colour, shadow);
}

void Container::SetHoverTextColor(const GuiColor& colour)
{
    for (Component* child : m_children)
        child->SetHoverTextColor(colour);
}

void Container::SetPressedTextColor(const GuiColor& colour)
{
    for (Component* child : m_children)
        child->SetPressedTextColor(colour);
}

void Container::SetFont(const WString& fontName, int32 size)
{
    for (Component* child : m_children)
        child->SetFont(fontName, size);
}

void Container::SetTextAlignment(const WString& horizontal, const WString& vertical, const WString& clip)
{
    for (Component* child : m_children)
        child->SetTextAlignment(horizontal, vertical, clip);
}

void Container::StopModalLoop()
{
    m_bModalLoopRunning = false;
    for (Component* child : m_children)
        child->StopModalLoop();
}

bool Container::OnMouseMove(int32 x, int32 y, bool handled)
{
    if (!m_bVisible)
        return false;
    // The container is hit where a child is; when it does not take the move its children
    // only lose their hover. The same holds for presses below.
    bool took = Component::OnMouseMove(x, y, handled);
    bool childHandled = !m_bEnabled || !took;
    ForEachChild([&](Component* child) {
        if (child->OnMouseMove(x, y, childHandled))
        {
            took = true;
            childHandled = true;
            CloseTooltipOffers();
        }
    });
    return took;
}

bool Container::OnLeftDown(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    bool took = Component::OnLeftDown(x, y, handled);
    bool childHandled = !took;
    ForEachChild([&](Component* child) {
        if (child->OnLeftDown(x, y, childHandled))
            took = childHandled = true;
    });
    return took;
}

bool Container::OnLeftUp(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    Component::OnLeftUp(x, y, handled);
    ForEachChild([&](Component* child) { child->OnLeftUp(x, y, handled); });
    return false;
}

bool Container::OnLeftDoubleClick(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    bool took = Component::OnLeftDoubleClick(x, y, handled);
    bool childHandled = !took;
    ForEachChild([&](Component* child) {
        if (child->OnLeftDoubleClick(x, y, childHandled))
            took = childHandled = true;
    });
    return took;
}

bool Container::OnRightDown(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    bool took = Component::OnRightDown(x, y, handled);
    bool childHandled = !took;
    ForEachChild([&](Component* child) {
        if (child->OnRightDown(x, y, childHandled))
            took = childHandled = true;
    });
    return took;
}

bool Container::OnRightUp(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    Component::OnRightUp(x, y, handled);
    ForEachChild([&](Component* child) { child->OnRightUp(x, y, handled); });
    return false;
}

bool Container::OnRightDoubleClick(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled || !m_bAcceptsClicks)
        return false;
    bool took = Component::OnRightDoubleClick(x, y, handled);
    bool childHandled = !took;
    ForEachChild([&](Component* child) {
        if (child->OnRightDoubleClick(x, y, childHandled))
            took = childHandled = true;
    });
    return took;
}

bool Container::ForwardToChildren(bool (Component::*op)(int32, bool), int32 value, bool handled)
{
    if (!m_bVisible || !m_bEnabled || handled)
        return false;
    bool took = false;
    ForEachChild([&](Component* child) {
        if ((child->*op)(value, took))
            took = true;
    });
    return took;
}

bool Container::OnMouseWheel(int32 delta, bool handled)
{
    return ForwardToChildren(&Component::OnMouseWheel, delta, handled);
}

bool Container::OnKeyChar(int32 character, bool handled)
{
    return ForwardToChildren(&Component::OnKeyChar, character, handled);
}

bool Container::OnKeyRepeat(int32 key, bool handled)
{
    return ForwardToChildren(&Component::OnKeyRepeat, key, handled);
}

bool Container::OnKeyDown(int32 key, bool handled)
{
    if (!m_bVisible || !m_bEnabled || handled)
        return false;
    bool took = Component::OnKeyDown(key, false);
    ForEachChild([&](Component* child) {
        if (child->OnKeyDown(key, took))
            took = true;
    });
    return took;
}

bool Container::OnKeyUp(int32 key, bool handled)
{
    if (!m_bVisible || !m_bEnabled || handled)
        return false;
    bool took = Component::OnKeyUp(key, false);
    ForEachChild([&](Component* child) {
        if (child->OnKeyUp(key, took))
            took = true;
    });
    return took;
}

void Container::DropFocus()
{
    Component::DropFocus();
    for (Component* child : m_children)
        child->DropFocus();
}

void Container::Update()
{
    if (!m_bVisible)
        return;
    ForEachChild([](Component* child) { child->Update(); });
    UpdateControllers();
}

void Container::Draw()
{
    if (!m_bVisible)
        return;
    if (m_bDrawsBackground)
        GUIMANAGER()->DrawRect(m_iPixelHeight, m_kEffectiveBackground, m_iPixelX, m_iPixelY, m_iPixelWidth);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->Draw();
}

void Container::SetLifeCycle(bool opening, bool open, bool closing, bool closed)
{
    m_bOpening = opening;
    m_bOpen = open;
    m_bClosing = closing;
    m_bClosed = closed;
}

void Container::Open()
{
    if (m_bOpening || m_bOpen)
        return;
    Manager* manager = GUIMANAGER();
    Post(evtOpen);
    SetLifeCycle(true, false, false, false);
    m_bVisible = true;
    DropFocus();
    if (m_bAttachOnOpen)
    {
        if (!m_pParent)
            manager->AddChild(this, true, true);
        else if (m_bRaiseToFront)
            m_pParent->BringToFront(this);
    }
    if (m_bModal)
        manager->PushModal(this);
    Update();
    if (m_bModal)
        RunModalLoop();
    manager->NotifyOpen(this);
}

void Container::OnOpened()
{
    SetLifeCycle(false, true, false, false);
    m_bVisible = true;
    Post(evtOpened);
    GUIMANAGER()->RefreshHover();
}

void Container::Close()
{
    Manager* manager = GUIMANAGER();
    Post(evtClose);
    SetLifeCycle(false, false, true, false);
    manager->SetFocus(nullptr);
    manager->SetPendingFocus(nullptr);
    if (manager->RemoveModal(this))
        StopModalLoop();
    manager->NotifyClose(this);
}

void Container::OnClosed()
{
    m_bVisible = false;
    SetLifeCycle(false, false, false, true);
    Post(evtClosed);
    GUIMANAGER()->RefreshHover();
}

void Container::RunModalLoop()
{
    if (m_bModalLoopRunning)
        return;
    m_bModalLoopRunning = true;
    GuiHost& host = *GuiHost::Get();
    const uint16 savedLevel = host.GetDispatchLevel();
    host.SetDispatchLevel(kModalDispatchLevel);
    Manager* manager = GUIMANAGER();
    while (m_bModalLoopRunning)
    {
        Callback<bool>* pump = manager->GetMessageCallback();
        if (pump && pump->Invoke())
            continue;
        if (Callback<void>* frame = manager->GetFrameCallback())
            frame->Invoke();
        else if (!pump)
            break; // nothing could ever close the container
    }
    host.SetDispatchLevel(savedLevel);
}

void Container::SetColumns(int32 count)
{
    count = std::max(count, 0);
    float* widths = new float[static_cast<size_t>(count)];
    for (int32 i = 0; i < count; ++i)
        widths[i] = i < m_iColumnCount ? m_pColumnWidths[i] : 1.0f / static_cast<float>(count);
    delete[] m_pColumnWidths;
    m_pColumnWidths = widths;
    m_iColumnCount = count;
}

void Container::SetColumnWidth(int32 column, float width)
{
    if (column >= 0 && column < m_iColumnCount)
        m_pColumnWidths[column] = width;
}

float Container::GetGridWidth() const
{
    float width = 0.0f;
    for (int32 i = 0; i < m_iColumnCount; ++i)
        width += m_pColumnWidths[i];
    return width + static_cast<float>(m_iColumnCount - 1) * m_fColumnGap;
}

void Container::ResetGrid()
{
    m_iGridColumn = 0;
    m_fGridCursorX = m_fGridOriginX;
    m_fGridCursorY = m_fGridOriginY;
}

void Container::StepGridCursor()
{
    if (m_iGridColumn >= m_iColumnCount)
    {
        m_iGridColumn = 0;
        m_fGridCursorY += m_fRowGap + m_fRowHeight;
    }
    m_fGridCursorX = m_fGridOriginX;
    for (int32 i = 0; i < m_iGridColumn; ++i)
        m_fGridCursorX += m_pColumnWidths[i] + m_fColumnGap;
}

void Container::AddToGrid(Component* child, bool atFront, bool positionOnly)
{
    if (!child)
        return;
    AddChild(child, true, atFront);
    if (!m_pColumnWidths)
        return;
    StepGridCursor();
    if (positionOnly)
        child->SetRelPos(m_fGridCursorX, m_fGridCursorY, true);
    else
        child->SetRelRect(m_fGridCursorX, m_fGridCursorY, m_pColumnWidths[m_iGridColumn], m_fRowHeight, true);
    ++m_iGridColumn;
}

void Container::SkipGridCell()
{
    if (!m_pColumnWidths)
        return;
    StepGridCursor();
    ++m_iGridColumn;
}
} // namespace gui
