#pragma once
// The data service: the data folders and their entries found below the data paths, the
// declared data type of every parameter name ("datatypes.ini"), the cached text of the
// parameter files read so far, and one shared prototype object per entry.
//
// Calling order: DATA(), fill m_scanPaths and m_typePaths, Init(); then any query.
// Main thread only.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "base/utils/DataEntry.h"
#include "base/utils/DataNames.h"
#include "base/utils/ParameterSet.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DataVariableSink;
class GameObjectPtr;
class ParameterFile;

// Ordered by a transparent compare, so that a name can be looked up without a copy of it.
using DataNameSet = std::set<WString, std::less<>, StrAllocator<WString>>;

class DataImpl : public Singleton<DataImpl>
{
public:
    DataImpl();
    ~DataImpl() override;

    // --- folders, entries and declared types -------------------------------------------
    // Data paths relative to the root folder, filled by the application before Init.
    WStringList m_scanPaths; // whose sub-folders and ini files become folders and entries
    WStringList m_typePaths; // whose "datatypes.ini" is read, later paths overriding earlier

    // The folder the data paths are relative to; the working folder at construction.
    const WString& GetRootFolder() const { return m_sRootFolder; }
    void SetRootFolder(const WString& folder);

    // The start-up scan. False only when an existing "datatypes.ini" cannot be read.
    bool Init();

    // The declared type name of a parameter (exactly as given), or empty.
    String GetDataType(const String& parameter) const;
    // Declares a parameter as given; false (and a debug record) when it is declared already.
    bool AddDataType(const String& parameter, const String& type);
    // Moves with every change of the declared types, and with every service made or gone: an
    // answer derived from the types holds while this stays.
    static uint32 GetTypeChanges() { return s_uTypeChanges; }

    // Whether the folder is known and lists the entry; exact comparison, no file access.
    bool SelectEntry(const DataFolderName& folder, const DataEntryName& name) const;
    bool SelectEntry(const DataFolderNameView& folder, const DataEntryNameView& name) const;
    // Adds every known folder name, "." and ".." included.
    void GetFolderNames(DataNameSet& out) const;
    // The number of entries of a folder (exact name); 0 for an unknown folder.
    uint32 GetEntryCount(const DataFolderName& folder) const;
    // The index-th entry name of a folder in name order; empty (and a record) when the
    // folder is unknown or the index is out of range.
    WString GetEntryName(const DataFolderName& folder, uint32 index) const;
    // The newest time stamp of all entry files the scan saw; -1 when none.
    int64 GetNewestFileTime() const { return m_iNewestFileTime; }

    // --- parameter sets -------------------------------------------------------------------
    // Makes the entry's parameter set current, reading its file (and the files it imports)
    // on first use. Names are lower-cased. False the first time for an entry without a
    // file; afterwards such an entry answers true with an empty set.
    bool SelectParameters(const DataFolderName& folder, const DataEntryName& name);
    // The same with borrowed names: an object made asks for its entry's set, whose names it
    // holds, and a selection that hits the last set copies neither.
    bool SelectParameters(const DataFolderNameView& folder, const DataEntryNameView& name);
    // The set the last selection made current; null before the first one.
    const ParameterSet* GetCurrentParameters() const { return m_pCurrentSet; }
    // Forgets the cached set of an entry (names as given).
    void DropParameters(const DataFolderName& folder, const DataEntryName& name);
    // Reads the entry's file again and rebuilds its prototype. Callers pass lower-case names.
    bool ReloadEntry(const DataEntryName& name, const DataFolderName& folder);
    // Writes the entry's parameter set to its file in dataPath, keeping the previous file
    // as the same name followed by ".bak". The old file is only replaced once the new one
    // is completely written.
    bool SaveParameters(const DataEntryName& name, const WString& dataPath, const DataFolderName& folder);
    // The memory side of a typed write: when the parameter is declared with another type,
    // false and nothing changes; otherwise it is declared as typeName when new, and its
    // items in the entry's cached set (created empty when missing, no file read; names as
    // given) become the single item text. The set becomes current.
    bool StoreParameterText(const String& parameter, const String& typeName, const String& text,
                            const DataEntryName& name, const DataFolderName& folder);
    // The same with one item per text, in order (a list's elements).
    bool StoreParameterTexts(const String& parameter, const String& typeName, const ParameterItems& texts,
                             const DataEntryName& name, const DataFolderName& folder);
    // A typed write of value as the parameter of the entry of folder and name, both
    // lower-cased (the key the store loads and saves by), declared as T's type name; kind
    // tells the system's "int" from "long" (-1: T's own). Memory only, as StoreParameterText.
    // A string the entry's file could not give back (holding ",", "//", a quote, a tab or a
    // line break) is refused the same way.
    // Defined with the value types (base/gameobject/DataParameter.h).
    template <class T, int32 Kind = -1>
    bool SetParameter(const T& value, const String& parameter, const WString& name, const WString& folder);

    // --- typed parameters -------------------------------------------------------------------
    // Converts every declared parameter of the entry's set into a typed value for target;
    // the result is that of SelectParameters.
    bool FillVariables(const DataEntryName& name, DataVariableSink& target, const DataFolderName& folder);
    bool FillVariables(const DataEntryNameView& name, DataVariableSink& target, const DataFolderNameView& folder);

    // --- prototypes -------------------------------------------------------------------------
    // The entry's shared prototype, built on first use; null when the folder or entry is
    // unknown (folder and name are lower-cased) or no object can be made. Borrowed.
    GameObject* GetEntryPrototype(const DataEntryName& name, const DataFolderName& folder);
    // out takes a counted reference to the entry's prototype (empty on failure), through
    // the object layer's host; false when entries hold no prototypes.
    bool GetEntryParameters(GameObjectPtr& out, const DataEntryName& name, const DataFolderName& folder);

private:
    using CacheKey = std::pair<WString, WString>; // folder, entry: never joined into one text
    using EntryList = STDvector<DataEntry>;

    bool LoadDataTypes(const WString& dataPath);
    void ScanDataPath(const WString& dataPath);
    void CollectFolders(const WString& relative, const WString& dataPath);
    DataEntry* FindEntry(const WString& folder, const WString& name);

    // The file of an entry as read from disk (before imports), cached; null when the
    // entry has no file in any scan path.
    const ParameterFile* GetParameterFile(const WString& folder, const WString& name);
    // The entry's own parameters over those of its import chain.
    bool ResolveParameters(const WString& folder, const WString& name, ParameterSet& target);
    void ReportProblems(const ParameterFile& file, const WString& entry) const;
    // Every object made from an entry fills the same values: they are converted from the
    // set's text once and copied from then on, until a set or a declared type changes.
    struct Conversion;
    struct ConversionList;
    // Shared, so that a fill keeps its list while a sink changes the data.
    std::shared_ptr<const ConversionList> ConversionsOf(const ParameterSet& set);
    void ForgetConversions();

    static inline uint32 s_uTypeChanges = 0;

    WString m_sRootFolder;
    std::map<String, String, std::less<String>, StrAllocator<std::pair<const String, String>>>
        m_parameterTypes;
    std::map<WString, DataNameSet, std::less<>, StrAllocator<std::pair<const WString, DataNameSet>>> m_folders;
    // The last entry SelectEntry found, as it was asked: objects are made in runs of one
    // entry, each of which asks for it. Forgotten when the folders are scanned again.
    mutable WString m_sFoundFolder;
    mutable WString m_sFoundName;
    mutable bool m_bFound = false;
    std::map<WString, EntryList, std::less<WString>, StrAllocator<std::pair<const WString, EntryList>>>
        m_entries;
    std::map<CacheKey, ParameterSet, std::less<CacheKey>,
             StrAllocator<std::pair<const CacheKey, ParameterSet>>>
        m_parameterCache;
    std::map<CacheKey, std::unique_ptr<ParameterFile>, std::less<CacheKey>,
             StrAllocator<std::pair<const CacheKey, std::unique_ptr<ParameterFile>>>>
        m_fileCache;
    std::map<const ParameterSet*, std::shared_ptr<const ConversionList>> m_conversions;
    const ParameterSet* m_pCurrentSet = nullptr;
    // The last selection that succeeded, as it was asked (before lower-casing): objects are
    // made in runs of one entry, each of which asks for it again. Forgotten when its set goes.
    WString m_sLastFolder;
    WString m_sLastName;
    const ParameterSet* m_pLastSet = nullptr;
    int64 m_iNewestFileTime = -1;
};

DataImpl* DATA();

// A file's last-write time in local calendar time as seconds, every year counting 365
// days (years since 1900, day of the year, hour, minute, second); -1 when unknown.
int64 GetFileTimeStamp(const WString& path);
// The same for a write time as listings give it (100-ns intervals since 1601, UTC).
int64 FileTimeToStamp(uint64 writeTime);
