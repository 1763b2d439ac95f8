#pragma once
// Language texts: a label of a text folder turned into the text of the chosen language.
// The texts come from UTF-16 tables named after the language, one per language folder;
// the first folder of the list wins over the later ones.
#include <string_view>
#include <unordered_map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

struct LanguageEntry
{
    WString textual;
    WString textualplural;
    WString hint;
    WString audio;
    WString description;
};

class LanguageImpl : public Singleton<LanguageImpl>
{
public:
    LanguageImpl();
    ~LanguageImpl() override;

    // Starts from empty tables and reads "<folder>\<language>.txt" of every folder,
    // the last folder first. True when any file was read.
    bool LoadLanguage(const WString& language, const WStringList& folders, bool brackets);
    bool LoadFile(const WString& path);
    // True when the folder has texts; otherwise the previous folder's texts stay in use.
    bool SetFolder(const WString& folder);
    // A missing label logs a warning and gives the shared fallback entry holding the
    // label (or "[label]"); copy the result before the next lookup.
    const LanguageEntry& GetEntry(const WString& label, const WString* context = nullptr);
    // Like GetEntry without the warning; a missing label gives an empty entry.
    const LanguageEntry& FindEntry(const WString& label) const;
    bool HasEntry(const WString& label) const;
    bool IsLoaded() const { return m_bLoaded; }

    const WString& GetLanguage() const { return m_sLanguage; }
    const WString& GetFolderName() const { return m_sFolder; }
    // The language folders in search order, as the last LoadLanguage got them.
    const WStringList& GetFolders() const { return m_folders; }

    // Texts may carry this where code puts in values, first occurrence first.
    static constexpr std::u16string_view kValuePlaceholder = u"<value>";

private:
    struct NameHash
    {
        std::size_t operator()(const WString& name) const { return std::hash<std::u16string_view>{}(name); }
    };
    using LabelTable = std::unordered_map<WString, LanguageEntry, NameHash>;

    const LanguageEntry* Lookup(const WString& label) const;

    std::unordered_map<WString, LabelTable, NameHash> m_tables;
    LabelTable* m_pCurrent = nullptr;
    WString m_sFolder;
    WString m_sLanguage;
    WStringList m_folders;
    WString m_sSeparator = u"\t";
    WString m_sLineBreak = u"<br>";
    bool m_bLoaded = false;
    bool m_bBrackets = false;
};

LanguageImpl* LANGUAGE();
