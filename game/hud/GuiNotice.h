#pragma once
// The notice window: one notice shown at a time, the others queued. A notice shows only
// when the notice system has settings for its key; they give how long it stays. Until the
// window's layout comes, the queue and the current key are kept and showing is only recorded.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/hud/NoticeData.h"

class GuiNotice : public Singleton<GuiNotice>
{
public:
    // Queues the notice unless one of the same key and text waits; shows it when nothing is
    // shown and its key has settings.
    void QueueNotice(const NoticeData& notice);
    // Words the notice as the "message" entry of its key with its first "<value>" filled by
    // the parameter, then queues it.
    void AddNoticeWithParameter(NoticeData notice, const WString& parameter);
    // Empties the queue, clears the current key and hides the window.
    void ClearNotices();
    void Close();

    STDvector<NoticeData> m_queue;
    WString m_sCurrentKey;
    bool m_bShown = false;
    // Timer ticks (50 a second) the shown notice stays; 0 while shown until closed.
    uint32 m_uHideAfterTicks = 0;
};

GuiNotice* GUINOTICE();
