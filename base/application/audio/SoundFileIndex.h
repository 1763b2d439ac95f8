#pragma once
// Every sound file in or below the sound folders, listed once when audio starts so
// that a sound's folder and name turn into a file path without touching the disk.
// Keys are lower-case: the relative folder below the scanned folder ("." for files
// directly in it, '\' separators), then the file name without extension.
#include <map>
#include <set>

#include "base/utils/Types.h"

struct SoundFileEntry
{
    WString extension; // "wav", "ogg" or "mp3", without the dot
    WString path;      // full system path, lower-case
};

using SoundFileMap = std::map<WString, SoundFileEntry>;

class SoundFileIndex
{
public:
    // Scans every folder of folders (in the set's order) for every type of types in list
    // order (SoundType values: 1 wav, 2 ogg, 3 mp3; others skipped). The first file found
    // under a name keeps it. Folders are given without a trailing separator.
    static void Build(const std::set<WString>& folders, const STDvector<int32>& types);
    static void ScanFolder(const WString& folder, const WString& extension);
    // False when the relative folder already lists name.
    static bool Add(const WString& extension, const WString& path, const WString& name,
                    const WString& relativeFolder);
    // The look-ups lower-case folder and name; "/" is not turned into "\".
    static bool GetFolder(const WString& relativeFolder, SoundFileMap& out);
    static bool Find(const WString& relativeFolder, const WString& name, SoundFileEntry& out);
    static void Clear();

private:
    static std::map<WString, SoundFileMap>& Index();
};

WString NormalizeSeparators(const WString& text);
