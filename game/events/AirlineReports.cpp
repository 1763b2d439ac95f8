#include "game/events/AirlineReports.h"

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/events/EventObjectValues.h"
#include "game/events/MessageSystem.h"

void ReportAirline(const WString& reporter, const WString& label, const GameObject& airline, WStringList parameters)
{
    parameters.insert(parameters.begin(), EventValue<WString>(airline, OBJECTNAME, WString()));
    MESSAGESYSTEM()->AddMessage(reporter, label, parameters, airline.GetId(), false);
}

WString GetPortText(const String& port)
{
    if (!LanguageImpl::Exists())
        return ToWide(port);
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(u"port");
    const WString label = ToWide(port);
    WString text = language->HasEntry(label) ? language->GetEntry(label).textual : label;
    language->SetFolder(previous);
    return text;
}
