#pragma once
// The handle of one data entry (a parameter file of a data folder) by name and folder,
// with typed reads of its parameters. All handles of an entry share the entry's
// prototype object, so a parameter that one handle creates with its default is found
// through every other. Tuning values are read this way with the default given in code:
//   Config balance(u".", u"balance");
//   bool found = false;
//   const float factor = balance.GetValue<float>("airplanesalefactor", &found, 0.75f);
#include <concepts>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/VariableTypes.h"
#include "base/utils/Types.h"

// The value types a parameter is read as.
template <class T>
concept ConfigValue =
    std::same_as<T, bool> || std::same_as<T, int16> || std::same_as<T, int32> || std::same_as<T, uint8> ||
    std::same_as<T, uint16> || std::same_as<T, uint32> || std::same_as<T, float> || std::same_as<T, String> ||
    std::same_as<T, NiPoint3> || std::same_as<T, NiColor> || std::same_as<T, NiColorA>;

// The value types a parameter is tested for.
template <class T>
concept ConfigTestValue = std::same_as<T, bool> || std::same_as<T, int32> || std::same_as<T, uint16> ||
    std::same_as<T, uint32> || std::same_as<T, float> || std::same_as<T, String> ||
    std::same_as<T, NiPoint3> || std::same_as<T, NiColorA> || std::same_as<T, STDvector<String>> ||
    std::same_as<T, STDvector<float>> || std::same_as<T, STDvector<int32>>;

class Config
{
public:
    Config() = default;
    // Loads the entry; the handle stays empty when there is none.
    Config(const WString& name, const WString& folder);
    virtual ~Config() = default;

    // Drops the held object and takes the entry's prototype (folder and name compared in
    // lower case); false, and empty, when the entry does not exist.
    bool Load();
    bool Set(const WString& name, const WString& folder);
    // Whether the data service lists that entry in that folder; exact comparison, nothing
    // is loaded or reported.
    static bool Exists(const WString& name, const WString& folder);
    // The entry as named, whether or not it exists.
    const WString& GetName() const { return m_sName; }
    const WString& GetFolder() const { return m_sFolder; }

    // Both reads are defined for each of their value types in Config.cpp, which keeps the
    // game object's header out of every file that reads a setting.
    // Whether the entry has the parameter name as a T; names compare exactly.
    template <ConfigTestValue T> bool HasValue(const char* name) const;
    // The parameter as a T, read only: null when the handle is empty or the entry has no such
    // parameter (nothing is created, as GetValue would).
    template <ConfigTestValue T> const T* FindValue(const char* name) const;

    // The parameter name as a T. A missing one is created with the default, on the
    // prototype and in the entry's cached parameter set, and the default comes back;
    // *found then tells whether the prototype took it. An empty handle answers the
    // default with *found false and changes nothing.
    template <ConfigValue T> T GetValue(const char* name, bool* found, T defaultValue);

private:
    void ReportNotStored(bool stored) const;

    GameObjectPtr m_pObject;
    WString m_sName;
    WString m_sFolder;
};
