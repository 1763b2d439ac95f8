#include "game/hud/GuiNotice.h"

#include "base/utils/ErrorLog.h"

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
    m_sCurrentKey = notice.m_sKey;
    m_bShown = true;
    ErrorAt(u"GuiNotice", __LINE__)->DebugFormat(u"GuiNotice shows #", notice.m_sKey);
}

void GuiNotice::ClearNotices()
{
    m_queue.clear();
    m_sCurrentKey.clear();
    m_bShown = false;
}

void GuiNotice::Close()
{
    m_bShown = false;
}
