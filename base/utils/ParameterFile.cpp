#include "base/utils/ParameterFile.h"

#include <cstdio>
#include <cstring>

#include "base/utils/Compression.h"
#include "base/utils/FileFunctions.h"
#include "platform/win32/Win32.h"

bool ParameterFile::Load(const WString& path)
{
    m_sPath = path;
    m_keys.clear();
    m_keyIndex.clear();
    m_badLines.clear();
    m_sImport.clear();
    m_uImportLine = 0;

    STDvector<uint8> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::size_t length = bytes.size();
    Compression unpacked;
    if (Compression::HasMagic(bytes.data(), bytes.size()))
    {
        if (!unpacked.Decompress(bytes.data() + Compression::kMagicSize,
                                 static_cast<uint32>(bytes.size() - Compression::kMagicSize)))
            return false;
        text = reinterpret_cast<const char*>(unpacked.GetData());
        length = unpacked.GetUnpackedSize();
    }
    // The text ends at the first NUL, as for every ini file.
    if (const void* nul = length ? std::memchr(text, 0, length) : nullptr)
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - text);

    std::size_t start = 0;
    uint32 number = 0;
    String line;
    while (start < length)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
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
    String rest = line.substr(equals + 1);
    String token;
    for (bool first = true; GetNextToken(',', token, rest, first); first = false)
    {
        if (name == "import" && !token.empty())
        {
            m_sImport = token;
            m_uImportLine = number;
        }
        key->items.push_back(token);
    }
}
