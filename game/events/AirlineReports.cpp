/*
 * Sends airline messages to the news and looks up texts in a given language folder, putting the
 * previously selected folder back after the lookup.
 */
#include "game/events/AirlineReports.h"

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/events/EventObjectValues.h"
#include "game/events/MessageSystem.h"

void ReportAirline(const WString& reporter, const WString& label, const GameObject& airline, WStringList parameters)
{
    // The list is a copy, so the caller's stays as it was. The name takes one of the three values
    // a message can show.
    parameters.insert(parameters.begin(), EventValue<WString>(airline, OBJECTNAME, WString()));
    MESSAGESYSTEM()->AddMessage(reporter, label, parameters, airline.GetId(), false);
}

WString GetLanguageText(const char16_t* folder, const String& label)
{
    if (!LanguageImpl::Exists())
        return ToWide(label);
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(folder);
    const WString name = ToWide(label);
    WString text = language->HasEntry(name) ? language->GetEntry(name).textual : name;
    language->SetFolder(previous);
    return text;
}

WString GetPortText(const String& port)
{
    return GetLanguageText(u"port", port);
}
