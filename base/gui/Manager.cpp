#include "base/gui/Manager.h"

#include "base/utils/ErrorImpl.h"

gui::Manager* GUIMANAGER()
{
    return gui::Manager::Instance();
}

namespace gui
{
Manager::Manager() = default;

Manager::~Manager()
{
    if (m_pFrame)
        FreeCallback(m_pFrame);
    if (m_pMessage)
        FreeCallback(m_pMessage);
}

bool Manager::Initialize(void*, int32, int32, const WString&)
{
    if (!m_pLoadBar)
        m_pLoadBar = std::make_unique<LoadBar>();
    return true;
}

int32 Manager::ShowMessageBox(const WString& title, const WString& text, int32 button1, int32, int32)
{
    ErrorAt(u"Manager", __LINE__)->ConsoleFormat(u"#: #", title, text);
    return button1;
}

void Manager::Clear()
{
    m_pLoadBar.reset();
}

void Manager::SetFrameCallback(Callback<void>* callback)
{
    if (m_pFrame)
        FreeCallback(m_pFrame);
    m_pFrame = callback;
}

void Manager::SetMessageCallback(Callback<bool>* callback)
{
    if (m_pMessage)
        FreeCallback(m_pMessage);
    m_pMessage = callback;
}
} // namespace gui
