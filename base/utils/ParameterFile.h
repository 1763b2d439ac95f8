#pragma once
// One parameter file as it is on disk, before its import is applied: the keys in the
// order they first appear, with their items and the line that first names them, so that
// bad data can be reported by file and line. The text rules are the ini reader's (no
// sections, plain or in the "COMP" container): "//" comments, spaces outside quotes and
// tabs dropped, items split at ",", a line without "=" is one empty item, a key met
// again collects the items of all its lines.
#include <unordered_map>

#include "base/utils/IniFile.h"
#include "base/utils/ParameterSet.h"
#include "base/utils/Types.h"

class ParameterFile
{
public:
    struct Key
    {
        String name; // as spelled in the file
        ParameterItems items;
        uint32 line = 0; // 1-based line that first names it
    };
    struct BadLine
    {
        uint32 line = 0;
        String text; // the cleaned line
    };

    // Reads the file at a system path; false when it is missing or unreadable (a damaged
    // "COMP" container included). A second load replaces the first.
    bool Load(const WString& path);

    const WString& GetPath() const { return m_sPath; }
    const STDvector<Key>& GetKeys() const { return m_keys; }
    // Lines that hold "=" without a name before it; they give no key.
    const STDvector<BadLine>& GetBadLines() const { return m_badLines; }
    // The last non-empty item of a key named exactly "import", and its line.
    const String& GetImport() const { return m_sImport; }
    uint32 GetImportLine() const { return m_uImportLine; }

private:
    void ParseLine(String& line, uint32 number);

    WString m_sPath;
    STDvector<Key> m_keys;
    std::unordered_map<String, std::size_t, IniFileStringType::NameHash>
        m_keyIndex; // name to position in m_keys
    STDvector<BadLine> m_badLines;
    String m_sImport;
    uint32 m_uImportLine = 0;
};
