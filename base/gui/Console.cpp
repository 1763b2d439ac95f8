#include "base/gui/Console.h"

#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/ToWString.h"

gui::Console* GUICONSOLE()
{
    return gui::Console::Instance();
}

namespace gui
{
const int32 Console::TYPE = NextComponentTypeId();

namespace
{
// Text alignment bits: left, top, fit.
constexpr uint32 kConsoleAlignment = 8 | 32 | 64;
} // namespace

Console::Console() : ScrollableContainer(nullptr, TYPE)
{
    BeginLine();
}

Console::~Console()
{
    if (m_bListening && ErrorImpl::Exists())
        ERROR()->SetConsoleListener(nullptr);
}

void Console::Append(const WString& text)
{
    m_sCurrentLine += text;
}

void Console::CommitLine()
{
    if (m_lines.size() >= kMaxLines)
        m_lines.pop_front();
    m_lines.push_back(m_sCurrentLine);
    ++m_iLineNumber;
    m_bDirty = true;
    if (m_bVisible)
        Refresh();
}

void Console::BeginLine()
{
    m_sCurrentLine = ToWString(static_cast<int>(m_iLineNumber)) + u": ";
}

void Console::AddRecord(const WString& text)
{
    Append(text);
    CommitLine();
    BeginLine();
}

void Console::Listen()
{
    // One listener at a time: one already there (a capture of the records) stays.
    if (ERROR()->HasConsoleListener())
        return;
    ERROR()->SetConsoleListener(NewCallback<MethodCallback1Param<Console, void, const WString&>>(this, &Console::AddRecord));
    m_bListening = true;
}

void Console::BuildText()
{
    m_pText = new Text(this);
    m_pText->SetAlignment(kConsoleAlignment);
    m_pText->SetText(WString(), false);
    m_pText->SetRelPos(0.0f, 0.0f, false);
    m_pText->SetRelSize(1.0f, 1.0f, true);
    m_pText->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    OnContentChanged();
}

void Console::SetBackground(Component* component)
{
    if (!component)
        return;
    AddChild(component, true, false);
    SendToBack(component);
    component->m_bDraggable = false;
    if (auto* picture = dynamic_cast<Picture*>(component))
        picture->m_bExactHitTest = false;
    m_pBackground = component;
}

void Console::Refresh()
{
    if (!m_pText)
        return;
    WString joined;
    for (const WString& line : m_lines)
    {
        if (!joined.empty())
            joined += u"\n";
        joined += line;
    }
    m_pText->SetText(joined, false);
    m_pText->SetRelPos(0.0f, 0.0f, false);
    m_pText->SetRelSize(1.0f, 1.0f, true);
    m_pText->FitToText();
    m_pText->SetRelWidth(1.0f, true);
    OnContentChanged();
    SetScrollPosition(1.0f);
}

void Console::Open()
{
    if (m_bDirty)
    {
        m_bDirty = false;
        Refresh();
    }
    Container::Open();
}
} // namespace gui
