#include "game/dialogs/GuiQuestInfo.h"

#include "base/utils/ErrorLog.h"

GuiQuestInfo* GUIQUESTINFO()
{
    return GuiQuestInfo::Instance();
}

void GuiQuestInfo::ShowQuestInfo(const WString& key)
{
    m_sText = key;
    m_bOpen = true;
    // The player opens it by a click: which text it shows is worth a record until it draws.
    if (!key.empty())
        ErrorAt(u"GuiQuestInfo", __LINE__)->ConsoleFormat(u"Quest info: #", key);
}
