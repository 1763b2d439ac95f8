/*
 * Makes one button at a time pulse by pairing a colour controller on the button with a size
 * controller on its first state picture. The entry points choose colour, interval and size pulse,
 * StartHighlight builds both controllers and StopHighlight deletes them. The two lookups by name
 * stop the running highlight first, so a name that is not found still ends the old one.
 */
#include "base/gui/ButtonBase.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/ControllerSirenPosSize.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"

namespace gui
{
namespace
{
constexpr int32 kPulseHalfCycle = 25;
constexpr GuiColor kPulseWhite{1.0f, 1.0f, 1.0f, 1.0f};

// -1 takes the style defaults' blink component.
float BlinkComponent(float given, float fallback)
{
    // Each channel falls back on its own: (1, -1, -1, -1) keeps red at 1 and takes the other three
    // from the style.
    return given == -1.0f ? fallback : given;
}
} // namespace

void Manager::StopHighlight()
{
    // The controllers belong to the manager, not to their targets' lists.
    delete m_pHighlightColor;
    delete m_pHighlightSize;
    // Cleared so that a second stop deletes null, which does nothing.
    m_pHighlightColor = m_pHighlightSize = nullptr;
    m_pHighlighted = nullptr;
}

// On false nothing is highlighted any more: the old highlight is gone before the new component is
// checked.
bool Manager::StartHighlight(Component* component, const GuiColor& colour, int32 interval, float pulse)
{
    StopHighlight();
    auto* button = dynamic_cast<ButtonBase*>(component);
    // A null component fails here too, since the cast of null gives null.
    Component* picture = button && button->GetStateCount() > 0 ? button->GetStatePicture(0) : nullptr;
    if (!picture)
        return false;
    m_pHighlighted = button;
    auto* tint = new ControllerSirenColor(nullptr);
    tint->SetTarget(button);
    tint->m_iDuration = interval;
    tint->m_kA[0] = kPulseWhite;
    tint->m_kB[0] = colour;
    tint->AddQuery(Condition::AllTrue, static_cast<const Component*>(button), &Component::IsEnabled);
    tint->AddQuery(Condition::NoneTrue, static_cast<const Component*>(button), &Component::IsPressed);
    m_pHighlightColor = tint;
    auto* size = new ControllerSirenPosSize();
    size->SetTarget(picture);
    size->m_iDuration = interval;
    size->SetPulse(pulse);
    // The size controller moves the picture but asks the button, because the button is what gets
    // pressed.
    size->AddQuery(Condition::NoneTrue, static_cast<const Component*>(button), &Component::IsPressed);
    m_pHighlightSize = size;
    return true;
}

void Manager::HighlightComponent(Component* button)
{
    StartHighlight(button, kPulseWhite, kPulseHalfCycle, STDVALUES()->m_fComponentResizeOver);
}

void Manager::HighlightButtonWithColour(Component* button, float r, float g, float b, float a, int32 interval)
{
    const StdValues& style = *STDVALUES();
    const GuiColor colour{BlinkComponent(r, style.m_kBlinkColor.r), BlinkComponent(g, style.m_kBlinkColor.g),
                          BlinkComponent(b, style.m_kBlinkColor.b), BlinkComponent(a, style.m_kBlinkColor.a)};
    StartHighlight(button, colour, interval == 0 ? static_cast<int32>(style.m_uBlinkInterval) : interval, 1.0f);
}

void Manager::HighlightButton(const String& buttonName, const String& ownerName)
{
    StopHighlight();
    if (ButtonBase* button = FindButton(ownerName, buttonName))
        HighlightComponent(button);
}

void Manager::HighlightButtonInParentColour(const String& buttonName, const String& ownerName)
{
    StopHighlight();
    ButtonBase* button = FindButton(ownerName, buttonName);
    if (!button)
        return;
    if (const Container* parent = button->GetParent())
    {
        const GuiColor& blink = parent->m_kBlinkColor;
        // The parent's values pass through the same fallback, so a channel of -1 or an interval of
        // 0 there ends in the style's value.
        HighlightButtonWithColour(button, blink.r, blink.g, blink.b, blink.a, parent->m_iBlinkInterval);
    }
    else
        HighlightButtonWithColour(button, -1.0f, -1.0f, -1.0f, -1.0f, 0);
}
} // namespace gui
