#include "base/gui/LoadBar.h"

namespace gui
{
LoadBar::~LoadBar()
{
    if (m_pUpdate)
        FreeCallback(m_pUpdate);
    if (m_pRender)
        FreeCallback(m_pRender);
}

void LoadBar::Begin(int32 steps)
{
    m_iSteps = steps;
    m_iCurrent = 0;
    m_bOpen = true;
}

void LoadBar::Step(const WString& text)
{
    ++m_iCurrent;
    m_sText = text;
    if (m_pUpdate)
        m_pUpdate->Invoke();
    if (m_pRender)
        m_pRender->Invoke();
}

void LoadBar::Close()
{
    m_bOpen = false;
}

void LoadBar::SetUpdateCallback(Callback<void>* callback)
{
    if (m_pUpdate)
        FreeCallback(m_pUpdate);
    m_pUpdate = callback;
}

void LoadBar::SetRenderCallback(Callback<bool>* callback)
{
    if (m_pRender)
        FreeCallback(m_pRender);
    m_pRender = callback;
}
} // namespace gui
