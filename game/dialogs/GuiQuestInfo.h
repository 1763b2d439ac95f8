#pragma once
// The quest info window: the longer text of a quest with its speech. So far what the quests
// ask of it: the text key it holds; nothing is drawn until the window comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiQuestInfo : public Singleton<GuiQuestInfo>
{
public:
    // An empty key only empties the stored text.
    void ShowText(const WString& key) { m_sText = key; }

    const WString& GetText() const { return m_sText; }

private:
    WString m_sText;
};

GuiQuestInfo* GUIQUESTINFO();
