/*
 * Scans sound folders into a two-level map, relative folder first and then file name, and answers
 * look-ups from it. Build runs ScanFolder for each pairing of folder and type, and ScanFolder
 * passes every hit to Add. GetFolder and Find read the same process-wide map, which keeps its
 * entries until Clear.
 */
#include "base/application/audio/SoundFileIndex.h"

#include "base/application/audio/AudioSound.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"

namespace
{
const char16_t* ExtensionOf(int32 type)
{
    switch (type)
    {
    case SoundTypeWav:
        return u"wav";
    case SoundTypeOgg:
        return u"ogg";
    case SoundTypeMp3:
        return u"mp3";
    default:
        return nullptr;
    }
}
} // namespace

std::map<WString, SoundFileMap>& SoundFileIndex::Index()
{
    static std::map<WString, SoundFileMap> s_index;
    return s_index;
}

void SoundFileIndex::Build(const std::set<WString>& folders, const STDvector<int32>& types)
{
    for (const WString& folder : folders)
        for (int32 type : types)
            if (const char16_t* extension = ExtensionOf(type))
                ScanFolder(folder, extension);
}

void SoundFileIndex::ScanFolder(const WString& folder, const WString& extension)
{
    if (folder.empty())
        return;
    const WString base = folder + u"\\";
    const WString filter = u"." + extension;
    WStringList paths;
    if (FindFiles(base, filter, true, paths, true) == 0)
        return;
    for (const WString& path : paths)
    {
        const WString name = GetFileName(path, true);
        WString relative;
        GetRelativeFolder(base, path, relative);
        Add(extension, path, name, relative);
    }
}

bool SoundFileIndex::Add(const WString& extension, const WString& path, const WString& name,
                         const WString& relativeFolder)
{
    SoundFileMap& names = Index()[NormalizeSeparators(relativeFolder)];
    // emplace leaves an existing entry untouched and reports that through second.
    return names.emplace(name, SoundFileEntry{extension, path}).second;
}

bool SoundFileIndex::GetFolder(const WString& relativeFolder, SoundFileMap& out)
{
    const auto it = Index().find(ToLowerAZ(relativeFolder));
    if (it == Index().end())
        return false;
    // Copies the folder's whole map, so the caller's result outlives a later Clear.
    out = it->second;
    return true;
}

bool SoundFileIndex::Find(const WString& relativeFolder, const WString& name, SoundFileEntry& out)
{
    const auto folder = Index().find(ToLowerAZ(relativeFolder));
    if (folder == Index().end() || folder->second.empty())
        return false;
    // find, unlike operator[], adds no empty entry when the name is unknown.
    const auto entry = folder->second.find(ToLowerAZ(name));
    if (entry == folder->second.end())
        return false;
    out = entry->second;
    return true;
}

void SoundFileIndex::Clear()
{
    Index().clear();
}

WString NormalizeSeparators(const WString& text)
{
    WString out = text;
    ToBackslashes(out);
    return out;
}
