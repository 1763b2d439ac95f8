#include "game/frontend/GuiDayChange.h"

#include <algorithm>

#include "base/utils/LanguageImpl.h"

GuiDayChange* GUIDAYCHANGE()
{
    return GuiDayChange::Instance();
}

GuiDayChange::GuiDayChange() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"daychange") {}

void GuiDayChange::Open()
{
    // Shown also without its layout: the night's figures are what callers read.
    m_bShown = true;
    GuiAppContainer::Open();
}

void GuiDayChange::Close()
{
    m_bShown = false;
    GuiAppContainer::Close();
}

void GuiDayChange::SetNight(int64 startTick, int64 endTick)
{
    m_iNightStart = startTick;
    m_iNightEnd = endTick;
}

void GuiDayChange::SetProgress(float value)
{
    m_fProgress = std::clamp(value, 0.0f, 1.0f);
}

void GuiDayChange::UpdateProgress(int64 now)
{
    const int64 length = m_iNightEnd - m_iNightStart;
    SetProgress(length <= 0 ? 1.0f : static_cast<float>(double(now - m_iNightStart) / double(length)));
}

void GuiDayChange::SetText(const WString& label, const WString& folder)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    m_sMessage = language->GetEntry(label).textual;
}
