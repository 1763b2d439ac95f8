#include "base/utils/XMLSave.h"

#include <algorithm>
#include <type_traits>

#include "base/utils/ErrorLog.h"
#include "base/utils/XMLValueText.h"
#include "platform/win32/ReplacementFile.h"
#include "platform/win32/Win32.h"

namespace
{
// The type suffixes with their lengths, taken once from the document's table (constant,
// so ready before any static object could save).
struct SaveSuffixes
{
    std::string_view of[xmltag::kTagTypeCount];
    SaveSuffixes()
    {
        for (int32 tag = 0; tag < xmltag::kTagTypeCount; ++tag)
            of[tag] = XML::GetSuffix(static_cast<XML::TagType>(tag));
    }
};
const SaveSuffixes kSaveSuffixes;

std::string_view SuffixOf(XML::TagType tag)
{
    return kSaveSuffixes.of[tag];
}

// Names and suffixes are a few bytes long: copied in words, without a library call per piece.
char* PutText(char* out, std::string_view text)
{
    const char* from = text.data();
    std::size_t size = text.size();
    for (; size >= 8; size -= 8, from += 8, out += 8)
        std::memcpy(out, from, 8);
    if (size & 4)
    {
        std::memcpy(out, from, 4);
        out += 4;
        from += 4;
    }
    if (size & 2)
    {
        std::memcpy(out, from, 2);
        out += 2;
        from += 2;
    }
    if (size & 1)
        *out++ = *from;
    return out;
}

// "<" name "." suffix ">", and "</" name "." suffix ">\n": a value line without its value.
constexpr std::size_t kValueFrame = 8;

char* PutValueHead(char* out, std::string_view name, std::string_view suffix)
{
    *out++ = '<';
    out = PutText(out, name);
    *out++ = '.';
    out = PutText(out, suffix);
    *out++ = '>';
    return out;
}

char* PutValueTail(char* out, std::string_view name, std::string_view suffix)
{
    *out++ = '<';
    *out++ = '/';
    out = PutText(out, name);
    *out++ = '.';
    out = PutText(out, suffix);
    *out++ = '>';
    *out++ = '\n';
    return out;
}

template <class T> constexpr bool kIsText = std::is_same_v<T, String> || std::is_same_v<T, WString>;

// The most bytes the value text of a string takes.
template <class T> std::size_t MostTextBytes(const T& value)
{
    return value.size() * (std::is_same_v<T, String> ? 3 : 4);
}

template <class T> char* PutText(char* out, const T& value)
{
    if constexpr (std::is_same_v<T, String>)
        return xmltext::FormatString(out, value);
    else
        return xmltext::FormatWide(out, value);
}
} // namespace

XMLSave::XMLSave() = default;

XMLSave::~XMLSave() = default;

bool XMLSave::IsOpen() const
{
    return m_pFile && m_pFile->IsOpen();
}

bool XMLSave::Open(const WString& path)
{
    Abandon();
    m_bFailed = false;
    m_sTarget = path;
    if (!m_pFile)
        m_pFile = std::make_unique<win32::ReplacementFile>();
    if (!m_pBuffer)
        m_pBuffer.reset(new char[kBufferSize]);
    return m_pFile->Open(path);
}

void XMLSave::Abandon()
{
    if (m_pFile)
        m_pFile->Abandon();
    m_uUsed = 0;
    m_sOpenTags.clear();
    m_OpenTagStarts.clear();
    m_uDepth = 0;
    m_sPendingEnd.clear();
    m_ePendingType = XML::TAG_UNKNOWN;
}

bool XMLSave::WriteSpilling(std::string_view text)
{
    if (text.empty())
        return true;
    if (text.size() > kBufferSize)
        return WriteDirect(text.data(), text.size());
    char* out = Room(text.size());
    if (!out)
        return false;
    Commit(PutText(out, text));
    return true;
}

char* XMLSave::RoomAfterFlush()
{
    return Flush() && m_pBuffer ? m_pBuffer.get() : nullptr;
}

bool XMLSave::Flush()
{
    if (m_uUsed == 0)
        return true;
    // Once a write failed the file is lost: nothing more goes to it.
    if (m_bFailed || !IsOpen() || !m_pFile->Write(m_pBuffer.get(), m_uUsed))
    {
        m_bFailed = true;
        m_uUsed = 0;
        return false;
    }
    m_uUsed = 0;
    return true;
}

bool XMLSave::WriteDirect(const char* text, std::size_t length)
{
    if (!Flush())
        return false;
    if (!IsOpen() || !m_pFile->Write(text, length))
    {
        m_bFailed = true;
        return false;
    }
    return true;
}

bool XMLSave::WriteIndent()
{
    char* out = Room(m_uDepth + kIndentSlack);
    if (!out)
        return false;
    Commit(PutIndent(out));
    return true;
}

bool XMLSave::WriteTagLine(std::string_view opening, std::string_view name)
{
    if (const std::size_t line = m_uDepth + kIndentSlack + opening.size() + name.size() + 2; line <= kBufferSize)
    {
        char* out = Room(line);
        if (!out)
            return false;
        out = PutIndent(out);
        out = PutText(out, opening);
        out = PutText(out, name);
        *out++ = '>';
        *out++ = '\n';
        Commit(out);
        return true;
    }
    bool ok = WriteIndent();
    ok = Write(opening) && ok;
    ok = Write(name) && ok;
    return Write(">\n") && ok;
}

bool XMLSave::OpenTag(std::string_view name)
{
    // A vector value left open would otherwise end up inside the new node.
    bool ok = FinishValue();
    ok = WriteTagLine("<", name) && ok;
    m_OpenTagStarts.push_back(static_cast<uint32>(m_sOpenTags.size()));
    m_sOpenTags.append(name);
    ++m_uDepth;
    return ok;
}

bool XMLSave::CloseTag()
{
    bool ok = FinishValue();
    if (m_OpenTagStarts.empty())
        return ok;
    --m_uDepth;
    const std::size_t start = m_OpenTagStarts.back();
    ok = WriteTagLine("</", std::string_view(m_sOpenTags).substr(start)) && ok;
    m_sOpenTags.resize(start);
    m_OpenTagStarts.pop_back();
    return ok;
}

bool XMLSave::FinishPendingValue()
{
    bool ok = Write("</");
    ok = Write(m_sPendingEnd) && ok;
    ok = Write("\n") && ok;
    m_sPendingEnd.clear();
    m_ePendingType = XML::TAG_UNKNOWN;
    return ok;
}

bool XMLSave::Close()
{
    if (!IsOpen())
        return true;
    bool ok = FinishValue();
    ok = Flush() && ok;
    ok = ok && !m_bFailed;
    if (!m_OpenTagStarts.empty())
    {
        // An abandoned save (an error or exception on the way) must not replace a good file.
        ErrorAt(u"XMLSave", __LINE__)
            ->ErrorFormat(u"XML file \"#\" was closed with # open tags and is not written", m_sTarget,
                          static_cast<uint32>(m_OpenTagStarts.size()));
        ok = false;
    }
    if (ok)
        ok = m_pFile->Commit();
    Abandon();
    return ok;
}

bool XMLSave::WriteTagPieces(std::string_view name, std::string_view suffix, std::string_view value)
{
    bool ok = WriteIndent();
    ok = Write("<") && ok;
    ok = Write(name) && ok;
    ok = Write(".") && ok;
    ok = Write(suffix) && ok;
    ok = Write(">") && ok;
    ok = Write(value) && ok;
    ok = Write("</") && ok;
    ok = Write(name) && ok;
    ok = Write(".") && ok;
    ok = Write(suffix) && ok;
    ok = Write(">\n") && ok;
    return ok;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag>
bool XMLSave::WriteTag(std::string_view name, const T& value)
{
    const bool finished = FinishValue();
    const std::string_view suffix = SuffixOf(Tag);
    const std::size_t frame = m_uDepth + kIndentSlack + kValueFrame + 2 * (name.size() + suffix.size());
    std::size_t most = frame;
    if constexpr (kIsText<T>)
        most += MostTextBytes(value);
    else
        most += xmltext::kNumberChars;
    if (most > kBufferSize)
    {
        String text;
        if constexpr (std::is_same_v<T, String>)
            xmltext::AppendString(text, value);
        else if constexpr (std::is_same_v<T, WString>)
            xmltext::AppendWide(text, value);
        else
            text.assign(xmltext::kNumberChars, ' ').resize(
                static_cast<std::size_t>(xmltext::FormatNumber(text.data(), value) - text.data()));
        return WriteTagPieces(name, suffix, text) && finished;
    }
    char* out = Room(most);
    if (!out)
        return false;
    out = PutValueHead(PutIndent(out), name, suffix);
    if constexpr (kIsText<T>)
        out = PutText(out, value);
    else
        out = xmltext::FormatNumber(out, value);
    Commit(PutValueTail(out, name, suffix));
    return finished;
}

template <class T, XML::TagType Tag>
requires xmltag::ElementOf<T, Tag>
bool XMLSave::OpenVector(const char* name)
{
    if (!name)
        return false;
    bool ok = FinishValue();
    ok = WriteIndent() && ok;
    m_sPendingEnd = name;
    m_sPendingEnd += ".v";
    m_sPendingEnd += XML::GetSuffix(Tag);
    m_sPendingEnd += '>';
    m_ePendingType = Tag;
    ok = Write("<") && ok;
    ok = Write(m_sPendingEnd) && ok;
    return ok;
}

template <class T> bool XMLSave::WriteValue(const T& value, bool hex)
{
    if constexpr (kIsText<T>)
    {
        if (MostTextBytes(value) > kBufferSize)
        {
            String text;
            if constexpr (std::is_same_v<T, String>)
                xmltext::AppendString(text, value);
            else
                xmltext::AppendWide(text, value);
            return Write(text);
        }
        char* out = Room(MostTextBytes(value));
        if (!out)
            return false;
        Commit(PutText(out, value));
        return true;
    }
    else
    {
        char* out = Room(xmltext::kNumberChars);
        if (!out)
            return false;
        if (!hex)
            out = xmltext::FormatNumber(out, value);
        else if constexpr (std::is_same_v<T, bool>)
        {
            *out++ = '0';
            *out++ = value ? '1' : '0';
        }
        else
            out = xmltext::FormatHex(out, &value, sizeof(T));
        Commit(out);
        return true;
    }
}

template <class T> bool XMLSave::WriteElements(const T* values, std::size_t count)
{
    constexpr std::size_t width = 2 * sizeof(T);
    while (count > 0)
    {
        std::size_t fit = m_pBuffer ? (kBufferSize - m_uUsed) / width : 0;
        if (fit == 0)
        {
            if (!Flush())
                return false;
            continue;
        }
        fit = std::min(fit, count);
        char* out = m_pBuffer.get() + m_uUsed;
        if constexpr (std::is_same_v<T, bool>)
            for (std::size_t i = 0; i < fit; ++i)
            {
                *out++ = '0';
                *out++ = values[i] ? '1' : '0';
            }
        else
            out = xmltext::FormatHex(out, values, fit * sizeof(T));
        Commit(out);
        values += fit;
        count -= fit;
    }
    return true;
}

#define XMLSAVE_VALUE(T, TAG) template bool XMLSave::WriteTag<T, TAG>(std::string_view, const T&);
#define XMLSAVE_ELEMENT(T, TAG) template bool XMLSave::OpenVector<T, TAG>(const char*);
XML_FOR_EACH_VALUE(XMLSAVE_VALUE)
XML_FOR_EACH_ELEMENT(XMLSAVE_ELEMENT)
#undef XMLSAVE_VALUE
#undef XMLSAVE_ELEMENT
#define XMLSAVE_SCALAR(T)                                                                                    \
    template bool XMLSave::WriteValue<T>(const T&, bool);                                                    \
    template bool XMLSave::WriteElements<T>(const T*, std::size_t);
XMLSAVE_SCALAR(int8)
XMLSAVE_SCALAR(int16)
XMLSAVE_SCALAR(int32)
XMLSAVE_SCALAR(int64)
XMLSAVE_SCALAR(uint8)
XMLSAVE_SCALAR(uint16)
XMLSAVE_SCALAR(uint32)
XMLSAVE_SCALAR(uint64)
XMLSAVE_SCALAR(float)
XMLSAVE_SCALAR(double)
XMLSAVE_SCALAR(bool)
#undef XMLSAVE_SCALAR
template bool XMLSave::WriteValue<String>(const String&, bool);
template bool XMLSave::WriteValue<WString>(const WString&, bool);
