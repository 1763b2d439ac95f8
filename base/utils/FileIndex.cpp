#include "base/utils/FileIndex.h"

#include <locale.h>
#include <wctype.h>

#include "base/utils/FileFunctions.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/Win32.h"

namespace
{
// Folds every letter that has a lower-case form, not only A to Z, so that names
// written in any case meet. The built-in C locale maps ASCII only.
locale_t FoldLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

WString Fold(std::u16string_view text)
{
    const locale_t locale = FoldLocale();
    WString out(text.begin(), text.end());
    for (char16_t& c : out)
    {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // halves of a surrogate pair stay as they are
        if (locale)
            c = static_cast<char16_t>(towlower_l(static_cast<wint_t>(c), locale));
        else if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}
} // namespace

FileIndex::FileIndex() : m_sBaseFolder(GetApplicationPath()) {}

FileIndex::FileIndex(const WString& baseFolder) : m_sBaseFolder(baseFolder) {}

void FileIndex::Build()
{
    m_index.clear();
    std::vector<win32::FindData> entries;
    for (const WString& folder : m_folders)
    {
        NameSet& names = m_index[folder];
        WString pattern = folder.find(u':') != WString::npos ? folder : m_sBaseFolder + u"\\" + folder;
        pattern += u"\\*.*";
        entries.clear();
        // Names only: a stat of every entry would say nothing the index keeps.
        if (!win32::FindNames(pattern, entries))
            continue;
        for (const win32::FindData& entry : entries)
            if (!entry.isFolder)
                names.insert(Fold(entry.name));
    }
}

bool FileIndex::Holds(const WString& folder, const WString& foldedName) const
{
    const auto it = m_index.find(folder);
    return it != m_index.end() && it->second.count(foldedName) != 0;
}

WString FileIndex::FindFolder(const WString& name) const
{
    const WString folded = Fold(name);
    for (const WString& folder : m_folders)
        if (Holds(folder, folded))
            return folder;
    return m_folders.empty() ? WString() : m_folders.back();
}

WStringList FileIndex::FindAllFolders(const WString& name) const
{
    const WString folded = Fold(name);
    WStringList found;
    for (const WString& folder : m_folders)
        if (Holds(folder, folded))
            found.push_back(folder);
    return found;
}
