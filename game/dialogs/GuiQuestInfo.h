#pragma once
// The quest info window: the longer text of a quest with its speech. So far what the quests
// ask of it: the text key it holds and whether it is open; nothing is drawn until the window
// comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiQuestInfo : public Singleton<GuiQuestInfo>
{
public:
    // Opens on that key; an empty key only empties the stored text.
    void ShowQuestInfo(const WString& key);
    void Close() { m_bOpen = false; }

    const WString& GetText() const { return m_sText; }
    bool IsOpen() const { return m_bOpen; }

private:
    WString m_sText;
    bool m_bOpen = false;
};

GuiQuestInfo* GUIQUESTINFO();
