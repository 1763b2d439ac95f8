/*
 * Fills the registries of events, prerequisites, countermeasures and actions, and answers lookups
 * by name. Initialize empties them and then loads each group: events and countermeasures come from
 * data folders as parameter objects, while prerequisites and actions are built from files by their
 * create functions. An entry that fails to load is left out and the rest go on. The registries are
 * static and shared by all callers, and Shutdown empties them.
 */
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/events/RandomEventController.h"

namespace
{
const char16_t* const kRegistryLogSource = u"Source\\RandomEventController";

// The entries of a data folder as parameter objects, in the folder's order.
template <class Visit> void ForEachEntryObject(const char16_t* folderName, Visit visit)
{
    // Without the data store nothing is visited, so the registries fed from it stay empty.
    if (!DataImpl::Exists())
        return;
    const DataFolderName folder(folderName);
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folder, i);
        // Declared inside the loop, so each entry starts with an empty pointer and cannot pick up
        // the object of the one before.
        GameObjectPtr object;
        if (name.empty() || !DATA()->GetEntryParameters(object, DataEntryName(name), folder) || !object)
            continue;
        visit(name, object);
    }
}

// The files of a folder and its sub-folders with that extension, each under its file name
// (lower-cased, narrow); a file that fails is logged with its path.
template <class Registry, class Create> void LoadFiles(const char16_t* folder, const char16_t* extension,
                                                       Registry& registry, Create create)
{
    WStringList files;
    FindFiles(folder, extension, true, files, false);
    for (const WString& path : files)
    {
        // Files are keyed by name without their folder, so of two with the same name in different
        // sub-folders the one found later replaces the other.
        if (auto made = create(path))
            registry[ToNarrow(GetFileName(path, true))] = std::move(made);
        else
            ErrorAt(kRegistryLogSource, __LINE__)->ConsoleFormat(u"could not load Prerequisite '#'", path);
    }
}

// Searches front to back and returns the first match, or a null pointer. The comparison is exact,
// including case.
GameObjectPtr FindByName(const RandomEventController::EventList& list, const WString& name)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const GameObjectPtr& event) { return event->GetName() == name; });
    return found == list.end() ? GameObjectPtr() : *found;
}
} // namespace

bool RandomEventController::Initialize()
{
    // Clearing first makes a repeated call safe from duplicates: the event lists are appended to
    // and would otherwise hold each event twice.
    ClearRegistries();
    LoadEvents();
    LoadCountermeasures();
    LoadActions();
    return true;
}

void RandomEventController::Shutdown()
{
    ClearRegistries();
}

// Destroys the prerequisites and actions as well, so raw pointers from FindPrerequisite and
// FindAction must not be kept beyond this call.
void RandomEventController::ClearRegistries()
{
    s_RandomEvents.clear();
    s_PlayerEvents.clear();
    s_MarketingEvents.clear();
    s_Prerequisites.clear();
    s_Countermeasures.clear();
    s_Actions.clear();
    s_LoadedEvents.clear();
}

void RandomEventController::LoadEvents()
{
    ForEachEntryObject(u"events", [](const WString& name, const GameObjectPtr& event) {
        // Holds every loaded event, including those whose flags put them in none of the other
        // registries.
        s_LoadedEvents.push_back(event);
        const String type = event->HasVariable<String>(EVENTTYPE) ? event->GetVariable<String>(EVENTTYPE) : String();
        // An event without a type is logged but still kept; if random, it lands in the group with
        // the empty name.
        if (type.empty())
            ErrorAt(kRegistryLogSource, __LINE__)->ConsoleFormat(u"invalid event '#'!", name);
        // Being random is independent of the flags below, so one event can also be a marketing or
        // player event. The group key keeps the spelling from the data.
        if (event->GetBoolVariable(RANDOMTRIGGERED))
            s_RandomEvents[type][name] = event;
        // Marketing wins: an event with both flags is listed only as a marketing event.
        if (event->GetBoolVariable(MARKETING_KEY))
            s_MarketingEvents.push_back(event);
        else if (event->GetBoolVariable(PLAYERTRIGGERED))
            s_PlayerEvents.push_back(event);
    });
}

void RandomEventController::LoadCountermeasures()
{
    LoadFiles(u"init\\events\\countermeasure", u".ini", s_Prerequisites, &CreatePrerequisite);
    ForEachEntryObject(u"events\\countermeasure", [](const WString& name, const GameObjectPtr& countermeasure) {
        s_Countermeasures[ToNarrow(name)] = countermeasure;
    });
}

void RandomEventController::LoadActions()
{
    LoadFiles(u"init\\events\\action", u".act", s_Actions, &CreateAction);
}

RandomEventController::EventMap& RandomEventController::GetRandomEventsOfType(const String& type)
{
    // Asking for an unknown type creates an empty group, which is why DrawRandomTurn checks the
    // drawn group before picking from it.
    return s_RandomEvents[type];
}

GameObjectPtr RandomEventController::FindRandomEvent(const WString& name)
{
    // Looks through the type groups in turn, since the caller does not know the type; the first
    // group with that name decides.
    for (const auto& [type, events] : s_RandomEvents)
        if (const auto found = events.find(name); found != events.end())
            return found->second;
    return {};
}

GameObjectPtr RandomEventController::FindPlayerEvent(const WString& name)
{
    return FindByName(s_PlayerEvents, name);
}

GameObjectPtr RandomEventController::FindMarketingEvent(const WString& name)
{
    return FindByName(s_MarketingEvents, name);
}

GameObjectPtr RandomEventController::FindCountermeasure(const String& name)
{
    const auto found = s_Countermeasures.find(name);
    return found == s_Countermeasures.end() ? GameObjectPtr() : found->second;
}

RandomEventController::Prerequisite* RandomEventController::FindPrerequisite(const String& name)
{
    const auto found = s_Prerequisites.find(name);
    // The registry keeps ownership; the caller only borrows the pointer and must expect null for
    // an unknown name.
    return found == s_Prerequisites.end() ? nullptr : found->second.get();
}

RandomEventController::Action* RandomEventController::FindAction(const String& name)
{
    const auto found = s_Actions.find(name);
    return found == s_Actions.end() ? nullptr : found->second.get();
}
