/*
 * Cuts the text into lines, cleans each and files its items under the key's first entry, noting
 * bad lines and the import on the way. m_keyIndex holds positions, not pointers, because m_keys
 * moves its elements as it grows.
 */
#include "base/utils/ParameterFile.h"

#include <cstdio>
#include <cstring>

#include "base/utils/Compression.h"
#include "platform/win32/Win32.h"

bool ParameterFile::Load(const WString& path)
{
    m_sPath = path;
    // Cleared before the read, so a failed load leaves no keys of an earlier file.
    m_keys.clear();
    m_keyIndex.clear();
    m_badLines.clear();
    m_sImport.clear();
    m_uImportLine = 0;

    // Packed or plain, the text ends at the first NUL, as for every ini file.
    String content;
    if (!Compression::ReadText(path, content))
        return false;
    const char* text = content.data();
    const std::size_t length = content.size();

    std::size_t start = 0;
    uint32 number = 0;
    String line;
    while (start < length)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        // A last line without a newline runs to the end of the text; start then passes length and
        // the loop ends.
        const std::size_t end = lineEnd ? static_cast<std::size_t>(lineEnd - text) : length;
        line.assign(text + start, end - start);
        start = end + 1;
        ParseLine(line, ++number);
    }
    return true;
}

void ParameterFile::ParseLine(String& line, uint32 number)
{
    IniFile::CleanLine(line);
    if (line.empty())
        return;
    const std::size_t equals = line.find('=');
    if (equals == 0)
    {
        m_badLines.push_back(BadLine{number, line});
        return;
    }
    const String name = equals == String::npos ? line : line.substr(0, equals);
    const auto [at, added] = m_keyIndex.try_emplace(name, m_keys.size());
    if (added)
        m_keys.push_back(Key{name, {}, number});
    Key* key = &m_keys[at->second];
    if (equals == String::npos)
    {
        key->items.emplace_back();
        return;
    }
    // Only the items this line adds are looked at, so the import's line number belongs to its
    // item; a line of empty items leaves an earlier import standing.
    const std::size_t first = key->items.size();
    SplitItems(',', std::string_view(line).substr(equals + 1), key->items);
    if (name != "import")
        return;
    for (std::size_t i = first; i < key->items.size(); ++i)
        if (!key->items[i].empty())
        {
            m_sImport = key->items[i];
            m_uImportLine = number;
        }
}
