/*
 * Looks up an item's text in a language folder and sends it as the single argument of the
 * "newitem" message. The lookup happens when the command runs, not when it loads, so the text
 * comes from the language data as it stands then.
 */
#include "game/quests/ItemInInventoryMessage.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/events/MessageSystem.h"
#include "game/quests/QuestCommandTags.h"

ItemInInventoryMessage::ItemInInventoryMessage() : Command(kCmdItemInInventoryMessage) {}

bool ItemInInventoryMessage::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("name", &text))
        return QuestCommandFailed(u"ItemInInventoryMessage", __LINE__, u"Could not read item name");
    m_sItemName = ToWide(text);
    if (!reader.Read("folder", &text))
        return QuestCommandFailed(u"ItemInInventoryMessage", __LINE__, u"Could not read language folder");
    m_sLanguageFolder = ToWide(text);
    return true;
}

bool ItemInInventoryMessage::Execute()
{
    LanguageImpl* language = LANGUAGE();
    // GetEntry is given only the item's name, so the folder has to be set on the language object
    // first.
    language->SetFolder(m_sLanguageFolder);
    const WString text = language->GetEntry(m_sItemName).textual;
    MESSAGESYSTEM()->AddMessage(u"reporter", u"newitem", {text});
    return true;
}
