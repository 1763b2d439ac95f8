/*
 * Reads typed settings through a handle on one data entry. Load fetches the entry's shared
 * prototype from the data service, and the reads then work on that object. HasValue and FindValue
 * leave the entry as it is, while GetValue creates a missing parameter with the caller's default.
 * The template bodies live here, so the instantiations at the end decide which types other files
 * can link against.
 */
#include "base/gameobject/Config.h"

#include "base/gameobject/DataParameter.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"

namespace
{
// Puts value into the entry's cached parameter set, declaring the parameter with T's
// type name when it is new. Memory only: the file changes when the entry is saved
// (DataImpl::SaveParameters). False, and nothing changed, when the parameter is declared
// with another type.
template <ConfigValue T>
bool StoreConfigParameter(DataImpl& data, const T& value, const String& parameter, const WString& name,
                          const WString& folder)
{
    return data.SetParameter<T>(value, parameter, name, folder);
}
} // namespace

Config::Config(const WString& name, const WString& folder) : m_sName(name), m_sFolder(folder)
{
    // The result can be dropped, because an empty handle still answers reads with false, null or
    // the default.
    Load();
}

bool Config::Load()
{
    // Released before the lookup, so a failed load cannot leave the previous entry's object behind
    // the new name.
    m_pObject.Release();
    // Copies: the data service may be handed the handle's own strings.
    const WString name = m_sName;
    const WString folder = m_sFolder;
    return DATA()->GetEntryParameters(m_pObject, DataEntryName(name), DataFolderName(folder));
}

bool Config::Set(const WString& name, const WString& folder)
{
    // GetName and GetFolder return references to these members, so a caller may pass them back in;
    // they are then not copied onto themselves.
    if (&name != &m_sName)
        m_sName = name;
    if (&folder != &m_sFolder)
        m_sFolder = folder;
    // Runs even when both names are unchanged, so Set also serves as a reload.
    return Load();
}

bool Config::Exists(const WString& name, const WString& folder)
{
    return DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name));
}

void Config::ReportNotStored(bool stored) const
{
    // GetValue calls this after every attempt to store, successful or not, and the flag is handed
    // on instead of being tested here.
    ErrorAt(u"Config", 163)->DebugFormatQ(stored, u"Failed to create config file \"#\"!", m_sName);
}

template <ConfigTestValue T>
bool Config::HasValue(const char* name) const
{
    return m_pObject && m_pObject->HasVariable<T>(name);
}

template <ConfigTestValue T>
const T* Config::FindValue(const char* name) const
{
    if (!m_pObject || !m_pObject->HasVariable<T>(name))
        return nullptr;
    bool exists = false;
    const T& value = m_pObject->GetVariable<T>(name, &exists);
    // Points at the value GetVariable returned, not at a copy. Do not keep it across Load or Set,
    // which give up this handle's hold on the object.
    return exists ? &value : nullptr;
}

template <ConfigValue T>
T Config::GetValue(const char* name, bool* found, T defaultValue)
{
    bool exists = false;
    if (!m_pObject)
    {
        if (found)
            *found = false;
        return defaultValue;
    }
    const T& value = m_pObject->GetVariable<T>(name, &exists);
    if (exists)
    {
        if (found)
            *found = true;
        return value;
    }
    // The default goes to two places: the entry's cached parameter set here and the prototype
    // below. A failure here is reported but does not stop the second step.
    const bool stored = StoreConfigParameter<T>(*DATA(), defaultValue, String(name), m_sName, m_sFolder);
    ReportNotStored(stored);
    bool added = false;
    T& created = m_pObject->AddVariable<T>(name, &added);
    // Written only when the variable is new, so a value that is already there is not overwritten.
    if (added)
        created = defaultValue;
    // True here means that the parameter was just created, not that the entry had it. If a first
    // call with 0.75 creates it, a later call with 0.5 takes the branch above and returns 0.75.
    if (found)
        *found = added;
    return defaultValue;
}

// A type that another file uses needs its own line here, or the program will not link.
template bool Config::HasValue<bool>(const char*) const;
template bool Config::HasValue<int32>(const char*) const;
template bool Config::HasValue<uint16>(const char*) const;
template bool Config::HasValue<uint32>(const char*) const;
template bool Config::HasValue<float>(const char*) const;
template bool Config::HasValue<String>(const char*) const;
template bool Config::HasValue<NiPoint3>(const char*) const;
template bool Config::HasValue<NiColorA>(const char*) const;
template bool Config::HasValue<STDvector<String>>(const char*) const;
template bool Config::HasValue<STDvector<float>>(const char*) const;
template bool Config::HasValue<STDvector<int32>>(const char*) const;
template const bool* Config::FindValue<bool>(const char*) const;
template const int32* Config::FindValue<int32>(const char*) const;
template const NiPoint3* Config::FindValue<NiPoint3>(const char*) const;
template const float* Config::FindValue<float>(const char*) const;
template const String* Config::FindValue<String>(const char*) const;
template const STDvector<String>* Config::FindValue<STDvector<String>>(const char*) const;
template const STDvector<float>* Config::FindValue<STDvector<float>>(const char*) const;
template const STDvector<int32>* Config::FindValue<STDvector<int32>>(const char*) const;
template const uint32* Config::FindValue<uint32>(const char*) const;

// One line for each type ConfigValue admits; extend the two together.
template bool Config::GetValue<bool>(const char*, bool*, bool);
template int16 Config::GetValue<int16>(const char*, bool*, int16);
template int32 Config::GetValue<int32>(const char*, bool*, int32);
template uint8 Config::GetValue<uint8>(const char*, bool*, uint8);
template uint16 Config::GetValue<uint16>(const char*, bool*, uint16);
template uint32 Config::GetValue<uint32>(const char*, bool*, uint32);
template float Config::GetValue<float>(const char*, bool*, float);
template String Config::GetValue<String>(const char*, bool*, String);
template NiPoint3 Config::GetValue<NiPoint3>(const char*, bool*, NiPoint3);
template NiColor Config::GetValue<NiColor>(const char*, bool*, NiColor);
template NiColorA Config::GetValue<NiColorA>(const char*, bool*, NiColorA);
