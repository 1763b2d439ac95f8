/*
 * Resolves the names from a quest file to game objects and carries the parts of loading, saving
 * and text lookup that derived objectives share. Load reads the common data, then the marker or
 * name and the folder, and hands over to LoadParameters; Save mirrors this with SaveParameters.
 * Watched objects are not stored: GetWatchedObjects searches by the three names at each call, so
 * GetTargetObject and GetIcon follow objects that appear or vanish. Failed steps mostly go through
 * Fail, which logs and returns false.
 */
#include "game/objectives/AppObjectObjective.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

AppObjectObjective::AppObjectObjective(int32 type, bool objectRequired)
    : Objective(type), m_bObjectRequired(objectRequired)
{
}

AppObjectObjective::~AppObjectObjective() = default;

uint32 AppObjectObjective::GetTargetObject() const
{
    const STDvector<uint32> ids = GetWatchedObjects();
    return ids.empty() ? 0 : ids.front();
}

bool AppObjectObjective::GetIcon(WString& name, WString& folder) const
{
    // Set before any lookup, so the caller gets the folder even when false is returned.
    folder = m_sObjectFolder;
    if (!m_sObjectName.empty())
    {
        name = m_sObjectName;
        return true;
    }
    // Through the virtual, so a class that watches another object names that one.
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(GetTargetObject(), &object))
        return false;
    name = object->GetName();
    return true;
}

bool AppObjectObjective::Load(XMLFile* reader)
{
    if (!reader)
        return false;
    if (!LoadCommon(reader))
        return Fail(u"AppObjectObjective", __LINE__, u"Could not load basic objective data");
    String value;
    if (reader->Read("objectmarker", &value, true))
        m_sObjectMarker = ToWide(value);
    else if (reader->Read("objectname", &value, true))
        m_sObjectName = ToWide(value);
    else if (m_bObjectRequired)
        return Fail(u"AppObjectObjective", __LINE__, u"Could not load object name");
    // Read as required even for an optional object, so its absence is on record.
    if (reader->Read("objectfolder", &value))
        m_sObjectFolder = ToWide(value);
    else if (m_bObjectRequired)
        return Fail(u"AppObjectObjective", __LINE__, u"Could not load object folder");
    // Runs last, so a class reading its own parameters can rely on the names being there.
    return LoadParameters(*reader);
}

bool AppObjectObjective::Save(XMLFile* writer) const
{
    if (!writer)
        return false;
    if (!SaveCommon(writer))
        return Fail(u"AppObjectObjective", __LINE__, u"Could not save basic objective data");
    // Names are held wide in memory and narrow in the file; ToNarrow here and ToWide in Load
    // belong together.
    if (!m_sObjectMarker.empty() && !XML::Write<String>("objectmarker", *writer, ToNarrow(m_sObjectMarker)))
        return Fail(u"AppObjectObjective", __LINE__, u"Could not save object marker");
    if (!m_sObjectName.empty() && !XML::Write<String>("objectname", *writer, ToNarrow(m_sObjectName)))
        return Fail(u"AppObjectObjective", __LINE__, u"Could not save object name");
    // Written even when empty, since Load reads the tag as required.
    if (!XML::Write<String>("objectfolder", *writer, ToNarrow(m_sObjectFolder)))
        return Fail(u"AppObjectObjective", __LINE__, u"Could not save object layer");
    return SaveParameters(*writer);
}

STDvector<uint32> AppObjectObjective::GetWatchedObjects() const
{
    STDvector<uint32> ids;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // With neither marker nor name the list stays empty; the folder alone selects nothing. The
    // marker wins if both are set.
    if (!m_sObjectMarker.empty())
        manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    else if (!m_sObjectName.empty())
        manager->FindObjectIds(ids, m_sObjectFolder, m_sObjectName);
    return ids;
}

GameObjectPtr AppObjectObjective::FindFirstMarked(const WString& folder, const WString& marker)
{
    STDvector<uint32> ids;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    manager->FindObjectsByMarker(folder, marker, ids);
    GameObjectPtr object;
    // An empty result must not reach front(), which is undefined on an empty vector; the pointer
    // then stays null.
    if (!ids.empty())
        manager->GetObject(ids.front(), &object);
    return object;
}

bool AppObjectObjective::IsEventOfWatched(const AppObjectObjective& event) const
{
    // An objective with the marker "gate" and no name accepts an event marked "gate" whatever name
    // that event carries.
    const bool byMarker = m_sObjectName.empty() && event.m_sObjectMarker == m_sObjectMarker;
    const bool byName = m_sObjectMarker.empty() && event.m_sObjectName == m_sObjectName;
    return (byMarker || byName) && (m_sObjectFolder.empty() || m_sObjectFolder == event.m_sObjectFolder);
}

void AppObjectObjective::LoadInteractor(XMLFile& reader, WString& marker, WString& name, WString& folder)
{
    // Absent tags leave the caller's strings as they were, so defaults set beforehand survive.
    String value;
    if (reader.Read("interactormarker", &value, true))
        marker = ToWide(value);
    if (reader.Read("interactorname", &value, true))
        name = ToWide(value);
    if (reader.Read("interactorfolder", &value, true))
        folder = ToWide(value);
}

bool AppObjectObjective::SaveInteractor(XMLFile& writer, const char16_t* source, const WString& marker,
                                        const WString& name, const WString& folder)
{
    // The first failed write ends the saving, so later tags are not attempted. The log shows the
    // caller's class through source, but the line number is the one in this function.
    if (!marker.empty() && !XML::Write<String>("interactormarker", writer, ToNarrow(marker)))
        return Fail(source, __LINE__, u"Could not save interactor marker");
    if (!name.empty() && !XML::Write<String>("interactorname", writer, ToNarrow(name)))
        return Fail(source, __LINE__, u"Could not save interactor name");
    if (!folder.empty() && !XML::Write<String>("interactorfolder", writer, ToNarrow(folder)))
        return Fail(source, __LINE__, u"Could not save interactor folder");
    return true;
}

WString AppObjectObjective::GetPlainText(const Objective& objective)
{
    LanguageImpl* language = LANGUAGE();
    // GetEntry looks in the folder set last, so the two calls stay together.
    language->SetFolder(objective.m_sTextFolder);
    return language->GetEntry(objective.m_sText).textual;
}

WString AppObjectObjective::GetEntryText(const WString& folder, const WString& name, bool plural)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    const LanguageEntry& entry = language->GetEntry(name);
    return plural ? entry.textualplural : entry.textual;
}

bool AppObjectObjective::Fail(const char16_t* source, int32 line, const char16_t* text)
{
    ErrorAt(source, line)->Console(text);
    return false;
}
