/*
 * Parses ini text into key maps that remember their order, answers lookups and walks, and writes
 * the content back. Load cuts the text into lines, and ParseLine cleans each one and stores it
 * under the section named last. Lookups, walks and edits share one state: the current key map, the
 * current item list and the two cursors. So a section is selected first, then a key, then its
 * items. Save moves that state too, so a caller selects again afterwards.
 */
#include "base/utils/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/utils/Compression.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace
{
const String s_emptyItem;
} // namespace

// The text a//b c is written as "a/""/b c". The empty pair flips the reader's quote state twice,
// so it works inside and outside quotes alike.
void AppendIniText(const String& text, String& out)
{
    const bool quoted = text.find(' ') != String::npos;
    if (quoted)
        out += '"';
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/')
            out += "\"\"";
    }
    if (quoted)
        out += '"';
}

// With a comma, "a,,b" gives "a", "" and "b", while "," gives a single empty item. Items are
// appended, so what the list held before stays.
void SplitItems(char separator, std::string_view text, STDvector<String>& items)
{
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            // start is still 0 only when no separator was found, and then even an empty text
            // counts as an item.
            if (start == 0 || start < text.size())
                items.emplace_back(text.substr(start));
            return;
        }
        items.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

IniFile::IniFile(bool sections) : m_bSections(sections ? 1 : 0) {}

IniFile::~IniFile() = default;

void IniFile::Clear()
{
    m_globalKeys = KeyMap();
    m_sections.clear();
    m_sectionOrder.clear();
    // Both pointers aim into the maps emptied above and would dangle if they were kept.
    m_pCurrentKeys = nullptr;
    m_pCurrentItems = nullptr;
    m_uSectionCursor = 0;
    m_uKeyCursor = 0;
    m_sImport.clear();
}

bool IniFile::Open(const WString& path, bool wideStorage, bool sections, bool compressedOnly)
{
    // A repeated Open keeps changes made in memory and ignores its flags. After a failed load
    // m_bLoaded is 0, so the same path is tried again.
    if (m_bLoaded && m_sPath == path)
        return true;
    m_bWideStorage = wideStorage ? 1 : 0;
    m_bSections = sections ? 1 : 0;
    m_bLoaded = Load(path, compressedOnly) ? 1 : 0;
    return m_bLoaded != 0;
}

bool IniFile::Load(const WString& path, bool compressedOnly)
{
    // A load starts from empty content, so an object reused for a second file holds
    // that file and nothing of the first.
    Clear();
    m_sPath = path;

    String content;
    if (!Compression::ReadText(path, content, compressedOnly))
        return false;
    const char* text = content.data();
    const std::size_t length = content.size();

    if (!m_bSections)
        m_pCurrentKeys = &m_globalKeys;

    std::size_t start = 0;
    String line;
    while (start < length)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        const std::size_t end = lineEnd ? static_cast<std::size_t>(lineEnd - text) : length;
        line.assign(text + start, end - start);
        start = end + 1;
        ParseLine(line);
    }
    m_uSectionCursor = 0;
    m_uKeyCursor = 0;
    return true;
}

// The line key = "a b" , c // x comes out as key=a b,c. The quote state starts anew on each line,
// and tabs are dropped even within quotes.
void IniFile::CleanLine(String& line)
{
    // The comment is cut before quotes are looked at, so "//" ends the line inside quotes too;
    // AppendIniText splits the pair for that reason.
    const std::size_t comment = line.find("//");
    if (comment != String::npos)
        line.erase(comment);
    const std::size_t feed = line.find('\n');
    if (feed != String::npos)
        line.erase(feed, 1);
    // Every carriage return, not only the line end's: one inside the line cannot be written
    // back, and the next load would find it elsewhere.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());

    bool quoted = false;
    std::size_t out = 0;
    for (const char c : line)
    {
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            continue;
        else if (c != '\t')
            line[out++] = c;
    }
    line.resize(out);
}

// Keys ahead of the first header go to a section with an empty name, which is saved as "[]" and
// reads back under the same name.
IniFile::KeyMap& IniFile::SectionOrEmpty()
{
    if (!m_pCurrentKeys)
    {
        AddSection(String());
        if (!m_pCurrentKeys) // sections off: keys are global
            m_pCurrentKeys = &m_globalKeys;
    }
    return *m_pCurrentKeys;
}

// A repeated name gives back its existing list, so the lines a=1 and a=2 leave "a" with both
// items. The reference holds while more keys are added, since an unordered_map does not move its
// elements.
IniFile::ItemList& IniFile::FindOrAddKey(KeyMap& map, std::string_view key)
{
    // One hash for the key: nearly every line of a file names a key new to its section.
    const auto [found, added] = map.keys.try_emplace(String(key), KeyEntry{ItemList(), map.order.size()});
    if (added)
        map.order.push_back(found->first);
    return found->second.items;
}

void IniFile::ParseLine(String& line)
{
    CleanLine(line);
    if (m_bSections)
    {
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']');
        // Brackets anywhere in the line make it a header, even behind a "=". In "]a[" no "]"
        // follows the "[", so the section name is empty.
        if (open != String::npos && close != String::npos)
        {
            // The name runs from the first "[" to the next "]" behind it.
            const std::size_t end = line.find(']', open + 1);
            AddSection(end == String::npos ? String() : line.substr(open + 1, end - open - 1));
            m_pCurrentItems = nullptr;
            return;
        }
    }

    const std::size_t equals = line.find('=');
    if (equals == String::npos)
    {
        if (line.empty())
            return;
        ItemList& items = FindOrAddKey(SectionOrEmpty(), line);
        items.emplace_back();
        m_pCurrentItems = &items;
        return;
    }

    const String key = line.substr(0, equals);
    ItemList& items = FindOrAddKey(SectionOrEmpty(), key);
    m_pCurrentItems = &items;
    // The list may hold items from an earlier line, so this line's own begin at first. The last
    // import item that is not empty wins.
    const std::size_t first = items.size();
    SplitItems(',', std::string_view(line).substr(equals + 1), items);
    if (key == "import")
        for (std::size_t i = first; i < items.size(); ++i)
            if (!items[i].empty())
                m_sImport = items[i];
}

// An unknown name leaves no current key map, so SetKey and AddKey then return false. Without
// sections the name is ignored.
void IniFile::SetSection(const String& name)
{
    m_pCurrentItems = nullptr;
    m_uKeyCursor = 0;
    if (!m_bSections)
    {
        m_pCurrentKeys = &m_globalKeys;
        return;
    }
    FindSection(name);
}

// Walking goes on behind the section found: with a, b and c, finding "b" sets the cursor to 2 and
// NextSection gives "c". A miss leaves the section cursor where it was.
bool IniFile::FindSection(const String& name)
{
    if (!m_bSections)
        return false;
    m_pCurrentItems = nullptr;
    m_uKeyCursor = 0;
    auto found = m_sections.find(name);
    if (found == m_sections.end())
    {
        m_pCurrentKeys = nullptr;
        return false;
    }
    m_pCurrentKeys = &found->second;
    // The section keeps its place, so that finding one is not a search of the order: a save
    // finds every section and was quadratic in their number.
    m_uSectionCursor = found->second.index + 1;
    return true;
}

void IniFile::AddSection(const String& name)
{
    if (!m_bSections)
        return;
    const auto [found, added] = m_sections.try_emplace(name);
    if (added)
    {
        found->second.index = m_sectionOrder.size();
        m_sectionOrder.push_back(name);
    }
    m_pCurrentKeys = &found->second;
    m_uKeyCursor = 0;
}

bool IniFile::SetKey(std::string_view key)
{
    if (!m_bSections)
        m_pCurrentKeys = &m_globalKeys;
    // Cleared before the search, so after a miss GetItem gives the empty string and not an item of
    // the previous key.
    m_pCurrentItems = nullptr;
    if (!m_pCurrentKeys)
        return false;
    auto& keys = m_pCurrentKeys->keys;
    auto found = keys.end();
    // Most sections hold a few keys, which are compared in less time than a name is hashed.
    constexpr std::size_t kFewKeys = 8;
    if (keys.size() <= kFewKeys)
        found = std::find_if(keys.begin(), keys.end(), [key](const auto& entry) { return entry.first == key; });
    else
        found = keys.find(key);
    if (found == keys.end())
        return false;
    m_pCurrentItems = &found->second.items;
    // The cursor stands on the key and not behind it, unlike in FindSection, so NextKey returns
    // this key first.
    m_uKeyCursor = found->second.index;
    return true;
}

std::size_t IniFile::GetKeyCount() const
{
    const KeyMap* keys = m_bSections ? m_pCurrentKeys : &m_globalKeys;
    return keys ? keys->keys.size() : 0;
}

int IniFile::GetItemCount(std::string_view key)
{
    return SetKey(key) ? static_cast<int>(m_pCurrentItems->size()) : 0;
}

// A new key starts without items, to be filled through GetItems. Saved that way it is a bare name,
// which reads back as one empty item.
bool IniFile::AddKey(std::string_view key)
{
    if (SetKey(key))
        return true;
    if (!m_pCurrentKeys)
        return false;
    m_pCurrentItems = &FindOrAddKey(*m_pCurrentKeys, key);
    m_uKeyCursor = m_pCurrentKeys->order.size() - 1;
    return true;
}

const String& IniFile::GetItem(uint32 index)
{
    if (!m_pCurrentItems || index >= m_pCurrentItems->size())
        return s_emptyItem;
    return (*m_pCurrentItems)[index];
}

IniFile::ItemList& IniFile::GetItems()
{
    if (m_pCurrentItems)
        return *m_pCurrentItems;
    m_scratchItems.clear();
    return m_scratchItems;
}

bool IniFile::NextSection(String& name)
{
    if (!m_bSections)
        return false;
    if (m_uSectionCursor >= m_sectionOrder.size())
    {
        m_uSectionCursor = 0; // the next call starts a new walk
        return false;
    }
    name = m_sectionOrder[m_uSectionCursor++];
    m_pCurrentKeys = &m_sections[name];
    m_pCurrentItems = nullptr;
    m_uKeyCursor = 0;
    return true;
}

// Unlike in NextSection, reaching the end does not restart the walk; selecting a section does.
bool IniFile::NextKey(String& name)
{
    if (!m_pCurrentKeys || m_uKeyCursor >= m_pCurrentKeys->order.size())
        return false;
    name = m_pCurrentKeys->order[m_uKeyCursor++];
    m_pCurrentItems = &m_pCurrentKeys->keys[name].items;
    return true;
}

// The items "a" and "" are written as key=a,, because key=a, would read back as one item.
void IniFile::AppendKeyLine(const String& key, const ItemList& items, String& out)
{
    AppendIniText(key, out);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const String& item = items[i];
        // A lone empty item reads back from the bare key; any other list needs the
        // "=" so that its first item is not taken as part of the key.
        if (i == 0)
        {
            if (item.empty() && items.size() == 1)
                break;
            out += '=';
        }
        else
            out += ',';
        AppendIniText(items[i], out);
    }
    // The reader ends a list at a trailing ",", so a last empty item needs one more.
    if (items.size() > 1 && items.back().empty())
        out += ',';
}

// SetSection puts the key cursor at 0, so every key of the section is written. Sorting compares
// whole finished lines and stays within the section.
void IniFile::WriteSection(const String& name, bool sorted, String& out)
{
    SetSection(name);
    if (!m_pCurrentKeys)
        return;
    const KeyMap& map = *m_pCurrentKeys;
    STDvector<String> lines;
    for (std::size_t i = m_uKeyCursor; i < map.order.size(); ++i)
    {
        String line;
        AppendKeyLine(map.order[i], map.keys.at(map.order[i]).items, line);
        lines.push_back(std::move(line));
    }
    if (sorted)
        std::sort(lines.begin(), lines.end()); // char_traits<char> orders bytes unsigned
    for (const String& line : lines)
    {
        out += line;
        out += "\r\n";
    }
}

bool IniFile::Save(const WString& path, bool sorted)
{
    if (m_bWideStorage)
    {
        ErrorAt(u"IniFile", __LINE__)->Debug(u"Unicode-Ini-Storage not yet supported!");
        return true;
    }
    String text;
    if (m_bSections)
    {
        for (const String& name : m_sectionOrder)
        {
            text += '[';
            AppendIniText(name, text);
            text += "]\r\n";
            WriteSection(name, sorted, text);
        }
    }
    else
        WriteSection(String(), sorted, text);

    if (!win32::WriteFileReplace(path, text.data(), text.size()))
    {
        ErrorAt(u"IniFile", __LINE__)->ConsoleFormat(u"File \"#\" cannot be opened to write", path);
        return false;
    }
    return true;
}
