/*
 * Finds the data folders and their ini files, reads the files on demand and turns their text into
 * typed values and prototype objects. Init loads the declared types, scans the paths into
 * m_folders and builds m_entries from that. Text then passes through three caches:
 * GetParameterFile keeps a file as read, SelectParameters keeps the set that ResolveParameters
 * merged from a file and its imports, and ConversionsOf keeps the typed values FillVariables gives
 * to a sink. Conversions are keyed by a set's address and point into it, so code that changes or
 * erases a set, or changes a declared type, calls ForgetConversions.
 */
#include "base/utils/DataImpl.h"

#include <ctime>

#include "base/utils/DataConversion.h"
#include "base/utils/DataVariableSink.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/ParameterFile.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UtilsHost.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/Win32.h"

namespace
{
ErrorLog* At(int32 line)
{
    return ErrorAt(u"Data", line);
}

WString Join(const WString& a, const WString& b)
{
    WString path = a;
    path += u'\\';
    path += b;
    return path;
}

WString Lower(const WString& text)
{
    return ToLowerAZ(std::u16string_view(text));
}

String Lower(const String& text)
{
    return ToLowerAZ(std::string_view(text));
}
} // namespace

DataImpl* DATA()
{
    return DataImpl::Instance();
}

DataImpl::DataImpl() : m_sRootFolder(ToWString16(win32::GetCurrentFolder()))
{
    // A new service starts without declared types, so answers derived from an earlier one must
    // stop counting as current.
    ++s_uTypeChanges;
}

// One parameter of a cached set after conversion. The list that holds it is handed out as const,
// hence the mutable slot that a sink may still write.
struct DataImpl::Conversion
{
    // Points at the key inside the cached set, so it is good only while that set keeps the
    // parameter.
    const String* parameter;
    String type;
    DataConversionResult result;
    DataValue value;
    // The sink's own number for the parameter (DataVariableSink::Fill).
    mutable uint32 sinkSlot = 0;
};

// The conversions of one cached set, in the set's order. Parameters without a declared type are
// left out; those declared with an unknown type are in it, so that each fill can report them.
struct DataImpl::ConversionList
{
    STDvector<Conversion> items;
    // A parameter without a known type is reported for every object filled: no copy then.
    bool unknownType = false;
    // The sink's copy of a whole fill of the entry, made by the first fill.
    mutable std::unique_ptr<DataFillCopy> kept;
};

// The conversions go first because they point into the parameter sets. The entries are cleared by
// hand so that their prototypes are released while the caches still exist; by member order the
// caches would be destroyed before them.
DataImpl::~DataImpl()
{
    ++s_uTypeChanges;
    ForgetConversions();
    m_pCurrentSet = nullptr;
    m_entries.clear();
}

void DataImpl::SetRootFolder(const WString& folder)
{
    m_sRootFolder = folder;
    // Join adds its own backslash, so "C:\game\" is kept as "C:\game". Nothing scanned or cached
    // under the former root is dropped here.
    while (!m_sRootFolder.empty() && m_sRootFolder.back() == u'\\')
        m_sRootFolder.pop_back();
}

// --- folders, entries and declared types ------------------------------------------------

bool DataImpl::Init()
{
    if (m_scanPaths.empty())
        At(154)->Error(u"Kein Pfad angegeben");
    if (m_typePaths.empty())
        At(155)->Error(u"Kein Pfad angegeben");

    // A failure returns before the folders are touched, so an earlier scan stays as it was; types
    // read up to that point remain declared.
    for (const WString& path : m_typePaths)
        if (!LoadDataTypes(path))
            return false;

    // The remembered entry may be gone after this scan, and SelectEntry would still answer true
    // for it.
    m_bFound = false;
    // Only the names are cleared. A folder that has vanished from disk stays known, with no
    // entries.
    for (auto& [folder, names] : m_folders)
        names.clear();
    for (const WString& path : m_scanPaths)
        ScanDataPath(path);

    // Destroys the old entries and with them their hold on the prototypes; a DataEntry pointer
    // from before is dead after this. The new lists follow the order of the name sets, which is
    // what makes an index into them an index in name order.
    m_entries.clear();
    for (const auto& [folder, names] : m_folders)
    {
        EntryList& list = m_entries[folder];
        list.reserve(names.size());
        for (const WString& name : names)
            list.emplace_back(name, folder);
    }
    return true;
}

bool DataImpl::LoadDataTypes(const WString& dataPath)
{
    const WString path = Join(Join(m_sRootFolder, dataPath), u"datatypes.ini");
    // A data path need not have a type file; only one that exists and cannot be read counts as a
    // failure.
    if (!win32::FileExists(path))
        return true;
    // Values converted so far rest on the types about to change.
    ForgetConversions();
    ParameterFile file;
    if (!file.Load(path))
    {
        At(223)->ErrorFormat(u"Datei \"#\" kann nicht geöffnet werden", path);
        return false;
    }
    for (const ParameterFile::BadLine& bad : file.GetBadLines())
        At(__LINE__)->ConsoleFormat(u"Line # of \"#\" has no parameter name: \"#\"", bad.line, path,
                                    bad.text);
    for (const ParameterFile::Key& key : file.GetKeys())
    {
        if (key.items.empty())
            continue;
        // Only the first item names the type; further items on the line are ignored.
        const String type = Lower(key.items.front());
        if (!IsDataTypeName(type))
            At(__LINE__)->ConsoleFormat(u"Line # of \"#\" declares \"#\" with the unknown data type \"#\"",
                                        key.line, path, key.name, type);
        // An unknown type is stored all the same, after the report, so its parameters later
        // convert to UnknownType rather than count as undeclared. Assignment lets a later
        // declaration of the same name win.
        m_parameterTypes[Lower(key.name)] = type;
        ++s_uTypeChanges;
    }
    return true;
}

void DataImpl::ScanDataPath(const WString& dataPath)
{
    CollectFolders(WString(), dataPath);
    // Both are added by hand because CollectFolders skips them: "." covers the files directly in
    // the data path, ".." those one level above it.
    m_folders.try_emplace(u"..");
    m_folders.try_emplace(u".");

    std::vector<win32::FindData> files;
    for (auto& [folder, names] : m_folders)
    {
        const WString folderPath = Join(Join(m_sRootFolder, dataPath), folder);
        // m_folders also holds folders found under other data paths, which may not exist below
        // this one.
        if (!win32::FindFiles(Join(folderPath, u"*.ini"), files))
            continue;
        for (const win32::FindData& found : files)
        {
            if (found.isFolder)
                continue;
            // Lower-casing before the extension is compared makes "TANK.INI" the entry "tank". A
            // file named just ".ini" has four characters and would leave an empty name, so it is
            // skipped.
            WString name = Lower(ToWString16(found.name));
            // The extension goes, not an ".ini" inside the name ("x.initial.ini" is x.initial).
            if (name.size() <= 4 || name.compare(name.size() - 4, 4, u".ini") != 0)
                continue;
            // The listing's own entry: no second look-up of a name it just read.
            const int64 stamp = FileTimeToStamp(found.writeTime);
            if (stamp != -1 && stamp > m_iNewestFileTime)
                m_iNewestFileTime = stamp;
            name.erase(name.size() - 4);
            // The set merges equal names: a file present under several data paths is one entry,
            // and GetParameterFile reads it from the first of those paths that has it.
            names.insert(std::move(name));
        }
    }
}

// Walks the tree depth first. relative is either empty or begins with a backslash, so it can be
// appended directly to the joined data path.
void DataImpl::CollectFolders(const WString& relative, const WString& dataPath)
{
    std::vector<win32::FindData> found;
    // Only the folders are wanted, which the listing tells without a stat of each entry.
    if (!win32::FindNames(Join(m_sRootFolder, dataPath) + relative + u"\\*.*", found))
        return;
    for (const win32::FindData& entry : found)
    {
        if (!entry.isFolder || entry.name == u"." || entry.name == u"..")
            continue;
        const WString sub = Join(relative, Lower(ToWString16(entry.name)));
        CollectFolders(sub, dataPath);
        m_folders.try_emplace(sub.substr(1));
    }
}

String DataImpl::GetDataType(const String& parameter) const
{
    // The look-up is exact, and names from "datatypes.ini" are stored in lower case, so callers
    // must lower-case a name to find those.
    const auto found = m_parameterTypes.find(parameter);
    return found == m_parameterTypes.end() ? String() : found->second;
}

bool DataImpl::AddDataType(const String& parameter, const String& type)
{
    if (!m_parameterTypes.try_emplace(parameter, type).second)
    {
        At(872)->DebugFormat(u"parameter \"#\" already exists.", parameter);
        return false;
    }
    ++s_uTypeChanges;
    // Sets converted before this left the parameter out for want of a type and must be converted
    // again.
    ForgetConversions();
    return true;
}

bool DataImpl::SelectEntry(const DataFolderName& folder, const DataEntryName& name) const
{
    return SelectEntry(DataFolderNameView(folder.Get()), DataEntryNameView(name.Get()));
}

bool DataImpl::SelectEntry(const DataFolderNameView& folder, const DataEntryNameView& name) const
{
    // A hit here saves both look-ups. A failed search leaves the remembered entry alone, since
    // that one is still valid.
    if (m_bFound && folder.Get() == m_sFoundFolder && name.Get() == m_sFoundName)
        return true;
    const auto found = m_folders.find(folder.Get());
    if (found == m_folders.end() || found->second.count(name.Get()) == 0)
        return false;
    m_sFoundFolder = folder.Get();
    m_sFoundName = name.Get();
    m_bFound = true;
    return true;
}

void DataImpl::GetFolderNames(DataNameSet& out) const
{
    for (const auto& entry : m_folders)
        out.insert(entry.first);
}

uint32 DataImpl::GetEntryCount(const DataFolderName& folder) const
{
    const auto found = m_folders.find(folder.Get());
    return found == m_folders.end() ? 0 : static_cast<uint32>(found->second.size());
}

WString DataImpl::GetEntryName(const DataFolderName& folder, uint32 index) const
{
    const auto found = m_entries.find(folder.Get());
    if (found == m_entries.end())
    {
        At(989)->DebugFormat(u"Folder \"#\" does not exist.", folder.Get());
        return WString();
    }
    if (index >= found->second.size())
    {
        At(994)->Error(u"Index ist außerhalb des Bereichs!");
        return WString();
    }
    return found->second[index].GetName();
}

// Compares names exactly, one by one, so callers pass lower-case names as the scan stored them.
// The pointer leads into the list and holds until the next Init clears it.
DataEntry* DataImpl::FindEntry(const WString& folder, const WString& name)
{
    const auto list = m_entries.find(folder);
    if (list == m_entries.end())
        return nullptr;
    for (DataEntry& entry : list->second)
        if (entry.GetName() == name)
            return &entry;
    return nullptr;
}

int64 GetFileTimeStamp(const WString& path)
{
    win32::FindData info;
    if (!win32::GetFileInfo(path, info) || info.isFolder)
        return -1;
    return FileTimeToStamp(info.writeTime);
}

int64 FileTimeToStamp(uint64 writeTime)
{
    // 100-ns intervals since 1601 to seconds since 1970.
    const std::time_t seconds = static_cast<std::time_t>(writeTime / 10000000ULL) - 11644473600LL;
    std::tm local{};
    // Callers take -1 as "no time known"; the scan leaves such a file out of its newest time.
    if (!localtime_r(&seconds, &local))
        return -1;
    // 2 January 2000, 01:00:00 local time has tm_year 100, tm_yday 1 and tm_hour 1: 3153600000 +
    // 86400 + 3600 = 3153690000. The year's part alone exceeds 32 bits, so the fields are widened
    // before they are multiplied. The result compares with other stamps, not with seconds since
    // 1970.
    return int64(local.tm_year) * 31536000 + int64(local.tm_yday) * 86400 + int64(local.tm_hour) * 3600 +
           int64(local.tm_min) * 60 + int64(local.tm_sec);
}

// --- parameter sets ----------------------------------------------------------------------

const ParameterFile* DataImpl::GetParameterFile(const WString& folder, const WString& name)
{
    const CacheKey key(folder, name);
    const auto cached = m_fileCache.find(key);
    if (cached != m_fileCache.end())
        return cached->second.get();

    auto file = std::make_unique<ParameterFile>();
    bool loaded = false;
    for (const WString& scanPath : m_scanPaths)
    {
        // The first scan path that has the file wins; files of the same name in later paths are
        // not merged in.
        if (file->Load(Join(Join(Join(m_sRootFolder, scanPath), folder), name) + u".ini"))
        {
            loaded = true;
            break;
        }
    }
    // A null pointer is cached for a missing file, so the disk is not searched again for it until
    // ReloadEntry erases the key.
    if (!loaded)
        file.reset();
    else
        ReportProblems(*file, name);
    return m_fileCache.emplace(key, std::move(file)).first->second.get();
}

// Everything wrong in a file is reported once, when it is first read, by file and line, at
// console level: a damaged file is the player's data, and an error record ends the game.
void DataImpl::ReportProblems(const ParameterFile& file, const WString& entry) const
{
    const WString& path = file.GetPath();
    const WString fileName = entry + u".ini";
    for (const ParameterFile::BadLine& bad : file.GetBadLines())
        At(__LINE__)->ConsoleFormat(u"Line # of \"#\" has no parameter name: \"#\"", bad.line, path,
                                    bad.text);
    STDvector<uint32> badItems;
    DataValue scratch;
    for (const ParameterFile::Key& key : file.GetKeys())
    {
        const String name = Lower(key.name);
        const String type = GetDataType(name);
        if (type.empty())
        {
            At(483)->DebugFormat(u"parameter \"#\" in \"#\" has no defined data type in \"datatypes.ini\".",
                                 name, fileName);
            continue;
        }
        ParameterItems items;
        // The items are lower-cased as ResolveParameters will store them, so the check sees the
        // same text the later conversion does.
        for (const String& item : key.items)
            items.push_back(Lower(item));
        badItems.clear();
        if (ConvertParameterItems(type, items, scratch, &badItems) == DataConversionResult::UnknownType)
        {
            At(__LINE__)->ConsoleFormat(u"Line # of \"#\": parameter \"#\" has the unknown data type \"#\"",
                                        key.line, path, name, type);
            continue;
        }
        for (const uint32 index : badItems)
            if (index < items.size())
                At(__LINE__)->ConsoleFormat(
                    u"Line # of \"#\": item \"#\" of parameter \"#\" is no \"#\" value", key.line, path,
                    items[index], name, type);
    }
}

// The entry's parameters over those of every entry its import chain reaches. The chain
// is followed from the entry itself, over files cached as read, so the result does not
// depend on which entries were read before; a chain that comes back to an entry stops there.
bool DataImpl::ResolveParameters(const WString& folder, const WString& name, ParameterSet& target)
{
    STDvector<CacheKey> chain;
    STDvector<const ParameterFile*> files;
    CacheKey key(folder, name);
    const ParameterFile* file = GetParameterFile(folder, name);
    if (!file)
        return false;
    for (;;)
    {
        chain.push_back(key);
        files.push_back(file);
        const String& import = file->GetImport();
        const WString parent = ToWide(import);
        // No import, or an entry naming itself, ends the chain without a report.
        if (parent.empty() || parent == key.second)
            break;
        const WString lowered = Lower(parent);
        // A name without a separator stays in the folder of the importing entry: "tank" imported
        // from "units" is ("units", "tank"). Otherwise the last separator splits it, so
        // "units\heavy/tank" is folder "units\heavy", entry "tank".
        const std::size_t separator = lowered.find_last_of(u"\\/");
        CacheKey parentKey = separator == WString::npos
                                 ? CacheKey(key.first, lowered)
                                 : CacheKey(lowered.substr(0, separator), lowered.substr(separator + 1));
        bool repeated = false;
        // If a imports b and b imports a, the chain holds a and b when a turns up again; the walk
        // stops and both files still apply, a over b.
        for (const CacheKey& seen : chain)
            repeated = repeated || seen == parentKey;
        if (repeated)
        {
            At(__LINE__)->ConsoleFormat(
                u"Line # of \"#\": import \"#\" leads back to an entry of its own import chain",
                file->GetImportLine(), file->GetPath(), import);
            break;
        }
        const ParameterFile* parentFile = GetParameterFile(parentKey.first, parentKey.second);
        if (!parentFile)
        {
            // A missing parent only ends the chain. The files gathered up to here are still merged
            // and the call succeeds.
            At(__LINE__)->ConsoleFormat(u"Line # of \"#\": import \"#\" names no entry",
                                        file->GetImportLine(), file->GetPath(), import);
            break;
        }
        key = std::move(parentKey);
        file = parentFile;
    }

    // The farthest ancestor first: each file replaces the lists of the names it holds.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
    {
        for (const ParameterFile::Key& fileKey : (*it)->GetKeys())
        {
            ParameterItems& items = target[Lower(fileKey.name)];
            // Lists are replaced whole, not item by item: an ancestor's "1,2,3" under a child's
            // "7" leaves the single item "7".
            items.clear();
            for (const String& item : fileKey.items)
                items.push_back(Lower(item));
        }
    }
    return true;
}

bool DataImpl::SelectParameters(const DataFolderName& folder, const DataEntryName& name)
{
    return SelectParameters(DataFolderNameView(folder.Get()), DataEntryNameView(name.Get()));
}

bool DataImpl::SelectParameters(const DataFolderNameView& folder, const DataEntryNameView& name)
{
    // Compares the names as they were asked for, which spares lower-casing them and searching the
    // cache. A different spelling of the same entry misses here and is found below.
    if (m_pLastSet && folder.Get() == m_sLastFolder && name.Get() == m_sLastName)
    {
        m_pCurrentSet = m_pLastSet;
        return true;
    }
    const CacheKey key(ToLowerAZ(folder.Get()), ToLowerAZ(name.Get()));
    auto cached = m_parameterCache.find(key);
    if (cached == m_parameterCache.end())
    {
        ParameterSet set;
        const bool read = ResolveParameters(key.first, key.second, set);
        // An entry without a file stays known as empty: later selections succeed with it.
        cached = m_parameterCache.emplace(key, std::move(set)).first;
        // The current set and the remembered selection stay those of the last success.
        if (!read)
            return false;
    }
    // Map nodes do not move when others are added, so this pointer holds until DropParameters
    // erases the set, which clears it first.
    m_pCurrentSet = &cached->second;
    m_sLastFolder = folder.Get();
    m_sLastName = name.Get();
    m_pLastSet = m_pCurrentSet;
    return true;
}

void DataImpl::DropParameters(const DataFolderName& folder, const DataEntryName& name)
{
    const auto found = m_parameterCache.find(CacheKey(folder.Get(), name.Get()));
    if (found == m_parameterCache.end())
        return;
    if (m_pCurrentSet == &found->second)
        m_pCurrentSet = nullptr;
    if (m_pLastSet == &found->second)
        m_pLastSet = nullptr;
    // This must come before the erase: the conversions point at keys inside the set, and a later
    // set placed at the same address would be given the old values.
    ForgetConversions();
    m_parameterCache.erase(found);
}

bool DataImpl::ReloadEntry(const DataEntryName& name, const DataFolderName& folder)
{
    const WString lowerFolder = Lower(folder.Get());
    const WString lowerName = Lower(name.Get());
    // The store functions key a set by the names as given, so both that spelling and the
    // lower-case one are dropped.
    DropParameters(folder, name);
    DropParameters(DataFolderName(lowerFolder), DataEntryName(lowerName));
    // Only this entry's own file is read anew; the files it imports still come from the cache.
    m_fileCache.erase(CacheKey(lowerFolder, lowerName));

    ParameterSet set;
    const bool read = ResolveParameters(lowerFolder, lowerName, set);
    // The set is cached before the prototype is rebuilt, because an object being made asks for the
    // set of its entry. After a failed read an empty set is kept.
    m_parameterCache.emplace(CacheKey(lowerFolder, lowerName), std::move(set));
    if (!read)
        return false;
    DataEntry* entry = FindEntry(lowerFolder, lowerName);
    if (!entry)
        return false;
    // The outcome of the build does not affect the result: true says that the file was read and
    // the entry is known.
    entry->BuildPrototype();
    return true;
}

bool DataImpl::SaveParameters(const DataEntryName& name, const WString& dataPath,
                              const DataFolderName& folder)
{
    const WString path = Join(Join(Join(m_sRootFolder, dataPath), folder.Get()), name.Get()) + u".ini";
    if (!SelectParameters(folder, name))
    {
        At(785)->ErrorFormat(u"Datei \"#\" kann nicht gespeichert werden, da keine Daten existieren", path);
        return false;
    }

    String text;
    // The set is the merged one, so values that came from imported files are written out as the
    // entry's own.
    for (const auto& [parameter, items] : *m_pCurrentSet)
    {
        AppendIniText(parameter, text);
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            // Items "1" and "2" of "size" come out as "size = 1,2"; a parameter without items is
            // written as its name alone.
            text += i == 0 ? " = " : ",";
            AppendIniText(items[i], text);
        }
        // The reader ends a list at a trailing ",", so a last empty item needs one more.
        if (items.size() > 1 && items.back().empty())
            text += ',';
        text += "\r\n";
    }

    // The previous file is copied to the backup name and only replaced once the new text
    // is completely written, so a failed save leaves it where it was.
    if (win32::FileExists(path) && !win32::CopyFileReplace(path, path + u".bak"))
        At(__LINE__)->DebugFormat(u"No backup of \"#\" could be made", path);
    // A backup that could not be made does not hold up the save; only a failure here makes it
    // fail.
    if (!win32::WriteFileReplace(path, text.data(), text.size()))
    {
        At(781)->ErrorFormat(u"Datei \"#\" kann nicht zum Schreiben geöffnet werden", path);
        return false;
    }
    return true;
}

bool DataImpl::StoreParameterText(const String& parameter, const String& typeName, const String& text,
                                  const DataEntryName& name, const DataFolderName& folder)
{
    return StoreParameterTexts(parameter, typeName, ParameterItems(1, text), name, folder);
}

bool DataImpl::StoreParameterTexts(const String& parameter, const String& typeName, const ParameterItems& texts,
                                   const DataEntryName& name, const DataFolderName& folder)
{
    const auto declared = m_parameterTypes.find(parameter);
    // The type is checked before anything is touched, so a refused write leaves the declarations,
    // the set and the current selection unchanged.
    if (declared != m_parameterTypes.end() && declared->second != typeName)
        return false;
    if (declared == m_parameterTypes.end())
        AddDataType(parameter, typeName);
    // Creates an empty set when none is cached. From then on SelectParameters finds it under that
    // key and does not read the entry's file, so a caller that wants the file's other parameters
    // has to select the entry first.
    ParameterSet& set = m_parameterCache[CacheKey(folder.Get(), name.Get())];
    ParameterItems& items = set[parameter];
    items = texts;
    // The list converted from the former text would otherwise go on filling objects with the old
    // value.
    ForgetConversions();
    // Only the current set changes. The remembered selection still pairs its own names with its
    // own set, so a repeat of it stays correct.
    m_pCurrentSet = &set;
    return true;
}

// --- typed parameters ---------------------------------------------------------------------

std::shared_ptr<const DataImpl::ConversionList> DataImpl::ConversionsOf(const ParameterSet& set)
{
    // The address of the cached set serves as the key, which works because sets stay in place in
    // m_parameterCache.
    const auto found = m_conversions.find(&set);
    if (found != m_conversions.end())
        return found->second;
    auto list = std::make_shared<ConversionList>();
    for (const auto& [parameter, items] : set)
    {
        String type = GetDataType(parameter);
        if (type.empty())
            continue; // reported when the file was read
        DataValue value;
        const DataConversionResult result = ConvertParameterItems(type, items, value);
        // One unknown type anywhere marks the whole list, which keeps FillVariables from storing a
        // copy that would skip the report.
        list->unknownType = list->unknownType || result == DataConversionResult::UnknownType;
        list->items.push_back({&parameter, std::move(type), result, std::move(value), 0});
    }
    m_conversions.emplace(&set, list);
    return list;
}

void DataImpl::ForgetConversions()
{
    // Lists that a running fill holds live on until it ends; only the next fill converts anew.
    m_conversions.clear();
}

bool DataImpl::FillVariables(const DataEntryName& name, DataVariableSink& target,
                             const DataFolderName& folder)
{
    return FillVariables(DataEntryNameView(name.Get()), target, DataFolderNameView(folder.Get()));
}

bool DataImpl::FillVariables(const DataEntryNameView& name, DataVariableSink& target,
                             const DataFolderNameView& folder)
{
    if (!SelectParameters(folder, name))
        return false;
    const std::shared_ptr<const ConversionList> conversions = ConversionsOf(*m_pCurrentSet);
    // The quick way: the sink takes over an earlier fill in one step. A sink that refuses the copy
    // is filled parameter by parameter below, and its own copy may then replace the kept one.
    if (conversions->kept && target.FillFromCopy(*conversions->kept))
        return true;
    for (const Conversion& conversion : conversions->items)
    {
        const String& parameter = *conversion.parameter;
        switch (conversion.result)
        {
        case DataConversionResult::Made:
            target.Fill(parameter, conversion.value, conversion.sinkSlot);
            break;
        case DataConversionResult::Dropped:
            // The value carries only its kind here, which tells the sink what sort of variable to
            // take away.
            target.Remove(parameter, conversion.value);
            break;
        case DataConversionResult::UnknownType:
            At(751)->DebugFormat(
                u"parameter \"#\" in \"#\" has no defined data type (#) in \"datatypes.ini\".", parameter,
                ToLowerAZ(name.Get()) + u".ini", conversion.type);
            break;
        }
    }
    // KeepFill may return null; nothing is kept then, and the next fill asks again.
    if (!conversions->unknownType)
        if (std::unique_ptr<DataFillCopy> kept = target.KeepFill())
            conversions->kept = std::move(kept);
    return true;
}

// --- prototypes ---------------------------------------------------------------------------

bool DataImpl::GetEntryParameters(GameObjectPtr& out, const DataEntryName& name, const DataFolderName& folder)
{
    UtilsHost* host = UtilsHost::Get();
    // Returns before out is touched, so the caller's handle keeps what it held.
    if (!host->HasPrototypes())
        return false;
    GameObject* prototype = GetEntryPrototype(name, folder);
    // The handle is filled for a null prototype as well, so that out does not go on holding an
    // earlier object after a failure.
    host->FillHandle(out, prototype);
    return prototype != nullptr;
}

GameObject* DataImpl::GetEntryPrototype(const DataEntryName& name, const DataFolderName& folder)
{
    DataEntry* entry = FindEntry(Lower(folder.Get()), Lower(name.Get()));
    if (!entry)
        return nullptr;
    // A failed build is not remembered, so each call tries again. A request made while this same
    // entry is being built gets null, because BuildPrototype refuses to start twice.
    if (!entry->GetPrototype())
        entry->BuildPrototype();
    return entry->GetPrototype();
}
