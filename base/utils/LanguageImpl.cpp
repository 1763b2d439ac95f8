/*
 * Keeps the texts of one language as a table of folders, each a table of labels, and looks labels
 * up in the selected folder. LoadLanguage empties the tables and runs LoadFile per folder,
 * SetFolder points m_pCurrent at one table, and the lookups search it through Lookup. Folder and
 * label names are lowered both when stored and when asked for, so their case does not count.
 * Lookups find nothing until LoadLanguage has read at least one file.
 */
#include "base/utils/LanguageImpl.h"

#include "base/utils/DatabaseFile.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

// A miss overwrites the fallback entry; FindEntry's empty entry never changes.
static LanguageEntry s_fallback;
static const LanguageEntry s_empty;

LanguageImpl::LanguageImpl() = default;
LanguageImpl::~LanguageImpl() = default;

LanguageImpl* LANGUAGE()
{
    return LanguageImpl::Instance();
}

bool LanguageImpl::LoadLanguage(const WString& language, const WStringList& folders, bool brackets)
{
    m_tables.clear();
    m_pCurrent = nullptr;
    m_bLoaded = false;
    m_bBrackets = brackets;
    m_folders = folders;
    m_sLanguage = language;
    if (folders.empty())
        return false;

    bool any = false;
    // Files read later overwrite entries read earlier: with the folders "mod" and "base", "base"
    // is read first and "mod" wins. An entry is replaced whole, all five texts at once.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    {
        WString path = *folder;
        if (!path.empty() && path.back() != u'\\' && path.back() != u'/')
            path += u'\\';
        path += language;
        path += u".txt";
        if (LoadFile(path))
            any = true;
    }
    m_bLoaded = any;
    return any;
}

// Each search starts behind the line feed just put in. The marker must not be empty, as it would
// match at every position and the loop would not end.
static void ReplaceLineBreaks(WString& text, const WString& marker)
{
    for (std::size_t at = text.find(marker); at != WString::npos; at = text.find(marker, at + 1))
        text.replace(at, marker.size(), 1, u'\n');
}

bool LanguageImpl::LoadFile(const WString& path)
{
    DatabaseFile table(m_sSeparator, path);
    if (!table.IsLoaded())
        return false;

    // The columns from Textual to Description must keep the order of the texts array below, which
    // is filled by Textual + i.
    enum Column
    {
        Folder,
        Label,
        Textual,
        TextualPlural,
        Hint,
        Audio,
        Description,
        Count
    };
    // These names must be in lower case, since only the table's header is lowered for the
    // comparison.
    static const char16_t* const kNames[Count] = {u"folder", u"label", u"textual",    u"textualplural",
                                                  u"hint",   u"audio", u"description"};
    // Header names count without regard to case and in any order. A missing column
    // leaves its field empty rather than filling it from another column.
    constexpr uint32 kMissing = UINT32_MAX;
    uint32 columns[Count];
    for (int i = 0; i < Count; ++i)
    {
        columns[i] = kMissing;
        for (uint32 c = 0; c < table.GetColumnCount(); ++c)
        {
            if (ToLowerAZ(table.GetColumnName(c)) == kNames[i])
            {
                columns[i] = c;
                break;
            }
        }
        if (columns[i] == kMissing)
            ErrorAt(u"LanguageImpl", __LINE__)
                ->ConsoleFormat(u"Language file \"#\" has no column \"#\"", path, kNames[i]);
    }

    const uint32 rows = table.GetRowCount();
    for (uint32 row = 0; row < rows; ++row)
    {
        LabelTable& labels = m_tables[ToLowerAZ(table.GetCell(columns[Folder], row))];
        // The pointer holds while more tables are added. After a load it is the folder of the last
        // row read, so callers select theirs with SetFolder.
        m_pCurrent = &labels;
        LanguageEntry& entry = labels[ToLowerAZ(table.GetCell(columns[Label], row))];
        WString* texts[] = {&entry.textual, &entry.textualplural, &entry.hint, &entry.audio,
                            &entry.description};
        for (int i = 0; i < 5; ++i)
        {
            *texts[i] = table.GetCell(columns[Textual + i], row);
            ReplaceLineBreaks(*texts[i], m_sLineBreak);
        }
    }
    return true;
}

// m_sFolder takes the new name even on a miss, so a later warning names the folder asked for.
bool LanguageImpl::SetFolder(const WString& folder)
{
    m_sFolder = ToLowerAZ(folder);
    auto found = m_tables.find(m_sFolder);
    if (found == m_tables.end())
        return false;
    m_pCurrent = &found->second;
    return true;
}

const LanguageEntry* LanguageImpl::Lookup(const WString& label) const
{
    if (!m_bLoaded || !m_pCurrent)
        return nullptr;
    auto found = m_pCurrent->find(ToLowerAZ(label));
    return found == m_pCurrent->end() ? nullptr : &found->second;
}

const LanguageEntry& LanguageImpl::GetEntry(const WString& label, const WString* context)
{
    if (!m_bLoaded || !m_pCurrent)
        return s_fallback;
    if (const LanguageEntry* entry = Lookup(label))
        return *entry;

    // Built here rather than with "#" fills, so a "#" inside a label or context stays put.
    WString warning = u"Warning: No entry ";
    if (context)
    {
        warning += *context;
        warning += u' ';
    }
    warning += u"available in language file for:\t";
    warning += m_sFolder;
    warning += u'\t';
    warning += ToLowerAZ(label);
    warning += u'\t';
    ErrorAt(u"LanguageImpl", __LINE__)->Console(warning);

    // With brackets on, the label "Ok" gives "[Ok]", in the case it was asked in, while the
    // warning shows it lowered.
    WString text = m_bBrackets ? u"[" + label + u"]" : label;
    s_fallback.textual = text;
    s_fallback.hint = text;
    s_fallback.audio = text;
    s_fallback.description = std::move(text);
    return s_fallback;
}

// Changes no shared entry, so earlier results stay as they are. A reference to a found entry lasts
// until LoadLanguage clears the tables.
const LanguageEntry& LanguageImpl::FindEntry(const WString& label) const
{
    const LanguageEntry* entry = Lookup(label);
    return entry ? *entry : s_empty;
}

bool LanguageImpl::HasEntry(const WString& label) const
{
    return Lookup(label) != nullptr;
}
