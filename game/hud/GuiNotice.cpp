#include "game/hud/GuiNotice.h"

#include <cmath>

#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "game/events/NoticeSystem.h"

namespace
{
constexpr float kNoticeTimerInterval = 0.02f; // seconds per tick of the event system's timer
}

GuiNotice* GUINOTICE()
{
    return GuiNotice::Instance();
}

void GuiNotice::QueueNotice(const NoticeData& notice)
{
    for (const NoticeData& queued : m_queue)
        if (queued.m_sKey == notice.m_sKey && queued.m_sText == notice.m_sText)
            return;
    m_queue.push_back(notice);
    if (m_bShown)
        return;
    const NoticeSettings* settings = NOTICESYSTEM()->GetSettings(ToNarrow(notice.m_sKey));
    if (!settings)
    {
        ErrorAt(u"GuiNotice", __LINE__)->DebugFormat(u"GuiNotice has no settings for #", notice.m_sKey);
        return;
    }
    m_sCurrentKey = notice.m_sKey;
    m_bShown = true;
    m_uHideAfterTicks = settings->m_fAutoFadeOut > 0.0f
                            ? static_cast<uint32>(std::lround(settings->m_fAutoFadeOut / kNoticeTimerInterval))
                            : 0;
    ErrorAt(u"GuiNotice", __LINE__)->DebugFormat(u"GuiNotice shows #", notice.m_sKey);
}

void GuiNotice::AddNoticeWithParameter(NoticeData notice, const WString& parameter)
{
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(u"message");
    notice.m_sText = GetTextWithParameter(language, notice.m_sKey, parameter);
    language->SetFolder(previous);
    QueueNotice(notice);
}

void GuiNotice::ClearNotices()
{
    m_queue.clear();
    m_sCurrentKey.clear();
    m_bShown = false;
    m_uHideAfterTicks = 0;
}

void GuiNotice::Close()
{
    m_bShown = false;
}
