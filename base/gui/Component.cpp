#include "base/gui/Component.h"

#include <algorithm>
#include <cmath>

#include "base/gui/Container.h"
#include "base/gui/Controller.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/ToolTip.h"

namespace gui
{
namespace
{
// A relative value from a damaged layout (huge, infinite or not a number) gives a pixel
// value far off screen but one that later sums of positions, sizes and offsets cannot
// overflow; the conversion of a float beyond int32 would itself be undefined.
constexpr float kPixelLimit = 1048576.0f;

int32 RoundToPixel(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32>(std::clamp(value + 0.5f, -kPixelLimit, kPixelLimit));
}

GuiColor Clamped(const GuiColor& c)
{
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

GuiColor Times(const GuiColor& a, const GuiColor& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

GuiColor Plus(const GuiColor& a, const GuiColor& b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
} // namespace

Component::Component(Container* parent, int32 typeId) : m_iTypeId(typeId)
{
    GuiHost& application = *GuiHost::Get();
    m_iPixelWidth = application.GetScreenWidth();
    m_iPixelHeight = application.GetScreenHeight();
    if (!parent)
        return;
    m_iPixelX = parent->GetPixelX();
    m_iPixelY = parent->GetPixelY();
    m_iPixelWidth = parent->GetPixelWidth();
    m_iPixelHeight = parent->GetPixelHeight();
    m_pParent = parent;
    parent->AddChild(this, false, true);
}

Component::~Component()
{
    if (m_pDeletedFlag)
        *m_pDeletedFlag = true;
    if (m_pParent)
        m_pParent->RemoveChild(this);
    // The manager must not keep a focus, a modal entry or a queued event of a dead component.
    if (Manager::Exists() && static_cast<Component*>(GUIMANAGER()) != this)
        GUIMANAGER()->ForgetComponent(this);
    DeleteControllers();
    for (CallbackEntry& entry : m_callbacks)
        FreeCallback(entry.callback);
    for (SenderCallbackEntry& entry : m_senderCallbacks)
        FreeCallback(entry.callback);
}

const WString& Component::GetText() const
{
    static const WString s_empty;
    return s_empty;
}

const WString& Component::GetTooltip() const
{
    return m_sTooltip;
}

void Component::SetTooltip(const WString& text)
{
    m_sTooltip = text;
    m_bHasTooltip = !text.empty();
}

void Component::ShowTooltip(int32 x, int32 y)
{
    if (m_bHasTooltip)
        TOOLTIP()->Offer(m_sTooltip, this, x, y);
}

void Component::SetVisible(bool visible)
{
    m_bVisible = visible;
}

void Component::SetEnabled(bool enabled)
{
    m_bEnabled = enabled;
    if (!enabled)
        ClearInputState();
}

void Component::ClearInputState()
{
    m_bInside = m_bEnterPending = m_bLeavePending = false;
    m_bLeftPressed = m_bRightPressed = false;
    m_bActivationPending = m_bDeactivationPending = m_bActive = false;
}

Component* Component::Find(const WString& name, int32 typeId, bool, bool)
{
    return typeId == m_iTypeId && name == m_sName ? this : nullptr;
}

Component* Component::HitTest(int32 x, int32 y)
{
    if (!m_bVisible)
        return nullptr;
    const bool inside = m_iPixelX <= x && x <= m_iPixelX + m_iPixelWidth && m_iPixelY <= y &&
                        y <= m_iPixelY + m_iPixelHeight;
    return inside ? this : nullptr;
}

void Component::CollectByType(ComponentList& list, int32 typeId)
{
    if (typeId == m_iTypeId)
        list.push_back(this);
}

Component::Reference Component::GetReference() const
{
    if (m_pParent)
        return {m_pParent->GetPixelX(), m_pParent->GetPixelY(), m_pParent->GetPixelWidth(),
                m_pParent->GetPixelHeight()};
    if (Manager::Exists())
        return {0, 0, GUIMANAGER()->GetScreenWidth(), GUIMANAGER()->GetScreenHeight()};
    return {0, 0, 1, 1};
}

void Component::SetPixelPos(int32 x, int32 y, bool update)
{
    m_iPixelX = x;
    m_iPixelY = y;
    const Reference ref = GetReference();
    if (ref.width != 0 && ref.height != 0)
    {
        m_fRelX = static_cast<float>(x - ref.x) / static_cast<float>(ref.width);
        m_fRelY = static_cast<float>(y - ref.y) / static_cast<float>(ref.height);
    }
    else if (!m_pParent)
        m_fRelX = m_fRelY = 0.0f;
    if (update)
        OnLayoutChanged();
}

void Component::SetPixelSize(int32 width, int32 height, bool update)
{
    m_iPixelWidth = std::max(width, 0);
    m_iPixelHeight = std::max(height, 0);
    const Reference ref = GetReference();
    if (ref.width != 0 && ref.height != 0)
    {
        m_fRelWidth = static_cast<float>(m_iPixelWidth) / static_cast<float>(ref.width);
        m_fRelHeight = static_cast<float>(m_iPixelHeight) / static_cast<float>(ref.height);
    }
    else if (!m_pParent)
        m_fRelWidth = m_fRelHeight = 0.0f;
    if (update)
        OnLayoutChanged();
}

void Component::SetPixelRect(int32 x, int32 y, int32 width, int32 height, bool update)
{
    SetPixelPos(x, y, false);
    SetPixelSize(width, height, false);
    if (update)
        OnLayoutChanged();
}

void Component::SetRelPos(float x, float y, bool update)
{
    m_fRelX = x;
    m_fRelY = y;
    UpdatePixelPos(update);
}

void Component::SetRelX(float x, bool update)
{
    m_fRelX = x;
    UpdatePixelPos(update);
}

void Component::SetRelY(float y, bool update)
{
    m_fRelY = y;
    UpdatePixelPos(update);
}

void Component::SetRelSize(float width, float height, bool update)
{
    m_fRelWidth = std::max(width, 0.0f);
    m_fRelHeight = std::max(height, 0.0f);
    UpdatePixelSize(update);
}

void Component::SetRelWidth(float width, bool update)
{
    m_fRelWidth = std::max(width, 0.0f);
    UpdatePixelSize(update);
}

void Component::SetRelHeight(float height, bool update)
{
    m_fRelHeight = std::max(height, 0.0f);
    UpdatePixelSize(update);
}

void Component::SetRelRect(float x, float y, float width, float height, bool update)
{
    SetRelPos(x, y, false);
    SetRelSize(width, height, false);
    if (update)
        OnLayoutChanged();
}

void Component::CopyRect(const Component* other, bool update)
{
    if (!other)
        return;
    SetPixelPos(other->m_iPixelX, other->m_iPixelY, false);
    SetPixelSize(other->m_iPixelWidth, other->m_iPixelHeight, false);
    if (update)
        OnLayoutChanged();
}

void Component::CollectScreenCorrection(int32&, int32&) {}

void Component::KeepOnScreen(bool) {}

void Component::UpdatePixelRect(bool update)
{
    UpdatePixelPos(false);
    UpdatePixelSize(update);
}

void Component::UpdatePixelPos(bool update)
{
    const Reference ref = GetReference();
    m_iPixelX = RoundToPixel(static_cast<float>(ref.x) + static_cast<float>(ref.width) * m_fRelX);
    m_iPixelY = RoundToPixel(static_cast<float>(ref.y) + static_cast<float>(ref.height) * m_fRelY);
    if (update)
        OnLayoutChanged();
}

void Component::UpdatePixelSize(bool update)
{
    const Reference ref = GetReference();
    m_iPixelWidth = RoundToPixel(static_cast<float>(ref.width) * m_fRelWidth);
    m_iPixelHeight = RoundToPixel(static_cast<float>(ref.height) * m_fRelHeight);
    if (update)
        OnLayoutChanged();
}

void Component::UpdateRelRect(bool update)
{
    SetPixelPos(m_iPixelX, m_iPixelY, false);
    SetPixelSize(m_iPixelWidth, m_iPixelHeight, update);
}

void Component::OnLayoutChanged()
{
    if (m_bRelativePosRules)
        UpdatePixelPos(false);
    else
        SetPixelPos(m_iPixelX, m_iPixelY, false);
    if (m_bRelativeSizeRules)
        UpdatePixelSize(false);
    else
        SetPixelSize(m_iPixelWidth, m_iPixelHeight, false);
}

bool Component::Intersects(int32 x0, int32 y0, int32 x1, int32 y1)
{
    return m_iPixelX < x1 && m_iPixelY < y1 && x0 < m_iPixelX + m_iPixelWidth && y0 < m_iPixelY + m_iPixelHeight;
}

void Component::UpdateColors()
{
    if (!m_pParent)
    {
        m_kEffectiveTint = m_kTint;
        m_kEffectiveOffset = m_kOffset;
        m_kEffectiveBackground = m_kBackground;
        return;
    }
    m_kEffectiveTint = Times(m_kTint, m_pParent->GetEffectiveColor());
    m_kEffectiveOffset = Plus(m_kOffset, m_pParent->GetEffectiveOffset());
    m_kEffectiveBackground =
        m_bInheritsBackground ? Times(m_kBackground, m_pParent->GetEffectiveSecondColor()) : m_kBackground;
}

void Component::SetTextColors(const GuiColor&, const GuiColor&) {}

void Component::SetHoverTextColor(const GuiColor&) {}

void Component::SetPressedTextColor(const GuiColor&) {}

void Component::SetFont(const WString&, int32) {}

void Component::SetTextAlignment(const WString&, const WString&, const WString&) {}

bool Component::MatchesLink() const
{
    return m_pLinkedObject && m_sName == m_pLinkedObject->GetName();
}

void Component::StopModalLoop() {}

void Component::Update()
{
    UpdateControllers();
}

void Component::Draw() {}

void Component::SetParent(Container* parent, bool leaveOld, bool joinNew, bool recomputeRelative,
                          bool recomputeColours)
{
    if (m_pParent && leaveOld)
        m_pParent->RemoveChild(this);
    m_pParent = parent;
    if (parent && joinNew)
        parent->AddChild(this, false, true);
    if (recomputeRelative)
        UpdateRelRect(true);
    if (recomputeColours)
        UpdateColors();
}

void Component::CenterOnScreen()
{
    const Manager* manager = GUIMANAGER();
    const int32 x = static_cast<int32>(static_cast<float>(manager->GetScreenWidth()) * 0.5f) - m_iPixelWidth / 2;
    const int32 y = static_cast<int32>(static_cast<float>(manager->GetScreenHeight()) * 0.5f) - m_iPixelHeight / 2;
    SetPixelPos(x, y, true);
}

void Component::ScreenToRelative(int32 x, int32 y, float& rx, float& ry) const
{
    if (m_iPixelWidth == 0 || m_iPixelHeight == 0)
        return;
    rx = static_cast<float>(x - m_iPixelX) / static_cast<float>(m_iPixelWidth);
    ry = static_cast<float>(y - m_iPixelY) / static_cast<float>(m_iPixelHeight);
}

float Component::ScreenXToRelative(int32 x) const
{
    if (m_iPixelWidth == 0)
        return 0.0f;
    return static_cast<float>(x - m_iPixelX) / static_cast<float>(m_iPixelWidth);
}

void Component::PixelSizeToRelative(int32 width, int32 height, float& rw, float& rh) const
{
    if (m_iPixelWidth == 0 || m_iPixelHeight == 0)
        return;
    rw = static_cast<float>(width) / static_cast<float>(m_iPixelWidth);
    rh = static_cast<float>(height) / static_cast<float>(m_iPixelHeight);
}

void Component::Raise()
{
    if (!m_bRaiseToFront || !m_bVisible || !m_bEnabled)
        return;
    Manager* manager = GUIMANAGER();
    if (manager->IsModalOpen() && manager->GetModals().front() != this)
        return;
    if (m_pParent)
        m_pParent->BringToFront(this);
    else
        manager->BringToFront(this);
}

void Component::SetColor(float r, float g, float b, float a, bool update)
{
    m_kTint = Clamped({r, g, b, a});
    if (update)
        UpdateColors();
}

void Component::SetSecondColor(float r, float g, float b, float a, bool update)
{
    m_kBackground = Clamped({r, g, b, a});
    if (update)
        UpdateColors();
}

void Component::SetColors(const GuiColor& tint, const GuiColor& offset, const GuiColor& background)
{
    m_kTint = Clamped(tint);
    m_kOffset = Clamped(offset);
    m_kBackground = Clamped(background);
    UpdateColors();
}

void Component::AddController(Controller* controller)
{
    if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
        m_controllers.push_back(controller);
}

void Component::DeleteControllers()
{
    STDvector<Controller*> controllers;
    controllers.swap(m_controllers);
    for (Controller* controller : controllers)
        delete controller;
}

void Component::UpdateControllers()
{
    m_bColorAnimated = false;
    m_bGeometryAnimated = false;
    if (Manager::Exists())
    {
        Manager* manager = GUIMANAGER();
        if (manager->GetHighlighted() == this && manager->GetHighlightColorController())
            manager->GetHighlightColorController()->Update();
        if (Controller* pulse = manager->GetHighlightSizeController(); pulse && pulse->GetTarget() == this)
            pulse->Update();
    }
    // By index: a step may add a controller. A finish callback may delete this component.
    bool deleted = false;
    bool* outerFlag = m_pDeletedFlag;
    m_pDeletedFlag = &deleted;
    for (size_t i = 0; i < m_controllers.size(); ++i)
    {
        m_controllers[i]->Update();
        if (deleted)
        {
            if (outerFlag)
                *outerFlag = true;
            return;
        }
    }
    m_pDeletedFlag = outerFlag;
}

bool Component::GetVectorSize(int32& x, int32& y) const
{
    if (m_iVectorSizeX < 0 || m_iVectorSizeY < 0)
        return false;
    x = m_iVectorSizeX;
    y = m_iVectorSizeY;
    return true;
}
} // namespace gui
