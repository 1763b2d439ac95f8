#pragma once
// The notice window: one notice shown at a time, the others queued. Until the window's
// layout comes, the queue and the current key are kept and showing is only recorded.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/hud/NoticeData.h"

class GuiNotice : public Singleton<GuiNotice>
{
public:
    // Queues the notice unless one of the same key and text waits; shows it when nothing is
    // shown.
    void QueueNotice(const NoticeData& notice);
    // Empties the queue, clears the current key and hides the window.
    void ClearNotices();
    void Close();

    STDvector<NoticeData> m_queue;
    WString m_sCurrentKey;
    bool m_bShown = false;
};

GuiNotice* GUINOTICE();
