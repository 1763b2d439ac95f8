#pragma once
// Which of a list of data folders holds a file of a given bare name. Each folder is
// scanned once by Build; lookups then ignore case and never touch the disk. Later
// folders of the list are fall-backs for earlier ones.
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/utils/Types.h"

class FileIndex
{
public:
    // Relative folders are scanned below the executable's folder.
    FileIndex();
    // Relative folders are scanned below baseFolder.
    explicit FileIndex(const WString& baseFolder);

    void SetFolders(const WStringList& folders) { m_folders = folders; }
    void AddFolder(const WString& folder) { m_folders.push_back(folder); }
    const WStringList& GetFolders() const { return m_folders; }

    // Forgets the previous scan and scans every listed folder (plain files only).
    void Build();
    // The first listed folder holding name; the last folder when none does.
    WString FindFolder(const WString& name) const;
    // Every listed folder holding name, in list order.
    WStringList FindAllFolders(const WString& name) const;

private:
    struct Hash
    {
        std::size_t operator()(const WString& s) const { return std::hash<std::u16string_view>()(s); }
    };
    using NameSet = std::unordered_set<WString, Hash>;

    bool Holds(const WString& folder, const WString& foldedName) const;

    WStringList m_folders;
    std::unordered_map<WString, NameSet, Hash> m_index;
    WString m_sBaseFolder;
};
