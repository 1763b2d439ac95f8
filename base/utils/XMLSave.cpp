#include "base/utils/XMLSave.h"

#include <cstring>
#include <type_traits>

#include "base/utils/ErrorLog.h"
#include "base/utils/XMLValueText.h"
#include "platform/win32/ReplacementFile.h"
#include "platform/win32/Win32.h"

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
    return m_pFile->Open(path);
}

void XMLSave::Abandon()
{
    if (m_pFile)
        m_pFile->Abandon();
    m_iBuffered = 0;
    m_OpenTags.clear();
    m_uDepth = 0;
    m_sPendingEnd.clear();
    m_ePendingType = XML::TAG_UNKNOWN;
}

bool XMLSave::Write(std::string_view text)
{
    if (text.empty())
        return true;
    if (text.size() + static_cast<std::size_t>(m_iBuffered) > kBufferSize && !Flush())
        return false;
    if (text.size() > kBufferSize)
        return WriteDirect(text.data(), text.size());
    std::memcpy(m_Buffer + m_iBuffered, text.data(), text.size());
    m_iBuffered += static_cast<int32>(text.size());
    return true;
}

bool XMLSave::Flush()
{
    if (m_iBuffered == 0)
        return true;
    if (!IsOpen() || !m_pFile->Write(m_Buffer, static_cast<std::size_t>(m_iBuffered)))
    {
        m_bFailed = true;
        return false;
    }
    m_iBuffered = 0;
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
    for (uint16 i = 0; i < m_uDepth; ++i)
    {
        if (m_iBuffered == kBufferSize && !Flush())
            return false;
        m_Buffer[m_iBuffered++] = ' ';
    }
    return true;
}

bool XMLSave::OpenTag(std::string_view name)
{
    // A vector value left open would otherwise end up inside the new node.
    bool ok = FinishValue();
    ok = WriteIndent() && ok;
    ok = Write("<") && ok;
    ok = Write(name) && ok;
    ok = Write(">\n") && ok;
    m_OpenTags.emplace_back(name);
    ++m_uDepth;
    return ok;
}

bool XMLSave::CloseTag()
{
    bool ok = FinishValue();
    if (m_OpenTags.empty())
        return ok;
    --m_uDepth;
    ok = WriteIndent() && ok;
    ok = Write("</") && ok;
    ok = Write(m_OpenTags.back()) && ok;
    ok = Write(">\n") && ok;
    m_OpenTags.pop_back();
    return ok;
}

bool XMLSave::FinishValue()
{
    if (m_sPendingEnd.empty())
        return true;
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
    if (!m_OpenTags.empty())
    {
        // An abandoned save (an error or exception on the way) must not replace a good file.
        ErrorAt(u"XMLSave", __LINE__)
            ->ErrorFormat(u"XML file \"#\" was closed with # open tags and is not written", m_sTarget,
                          static_cast<uint32>(m_OpenTags.size()));
        ok = false;
    }
    if (ok)
        ok = m_pFile->Commit();
    Abandon();
    return ok;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag>
bool XMLSave::WriteTag(const char* name, const T& value)
{
    if (!name)
        return false;
    bool ok = FinishValue();
    ok = WriteIndent() && ok;
    const char* suffix = XML::GetSuffix(Tag);
    ok = Write("<") && ok;
    ok = Write(name) && ok;
    ok = Write(".") && ok;
    ok = Write(suffix) && ok;
    ok = Write(">") && ok;
    ok = WriteValue<T>(value, false) && ok;
    ok = Write("</") && ok;
    ok = Write(name) && ok;
    ok = Write(".") && ok;
    ok = Write(suffix) && ok;
    ok = Write(">\n") && ok;
    return ok;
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
    if constexpr (std::is_same_v<T, String>)
    {
        String text;
        xmltext::AppendString(text, value);
        return Write(text);
    }
    else if constexpr (std::is_same_v<T, WString>)
    {
        String text;
        xmltext::AppendWide(text, value);
        return Write(text);
    }
    else
    {
        char buffer[xmltext::kNumberChars];
        char* end = buffer;
        if (!hex)
            end = xmltext::FormatNumber(buffer, value);
        else if constexpr (std::is_same_v<T, bool>)
        {
            *end++ = '0';
            *end++ = value ? '1' : '0';
        }
        else
            end = xmltext::FormatHex(buffer, &value, sizeof(T));
        return Write(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
}

#define XMLSAVE_VALUE(T, TAG) template bool XMLSave::WriteTag<T, TAG>(const char*, const T&);
#define XMLSAVE_ELEMENT(T, TAG) template bool XMLSave::OpenVector<T, TAG>(const char*);
XML_FOR_EACH_VALUE(XMLSAVE_VALUE)
XML_FOR_EACH_ELEMENT(XMLSAVE_ELEMENT)
#undef XMLSAVE_VALUE
#undef XMLSAVE_ELEMENT
template bool XMLSave::WriteValue<int8>(const int8&, bool);
template bool XMLSave::WriteValue<int16>(const int16&, bool);
template bool XMLSave::WriteValue<int32>(const int32&, bool);
template bool XMLSave::WriteValue<int64>(const int64&, bool);
template bool XMLSave::WriteValue<uint8>(const uint8&, bool);
template bool XMLSave::WriteValue<uint16>(const uint16&, bool);
template bool XMLSave::WriteValue<uint32>(const uint32&, bool);
template bool XMLSave::WriteValue<uint64>(const uint64&, bool);
template bool XMLSave::WriteValue<float>(const float&, bool);
template bool XMLSave::WriteValue<double>(const double&, bool);
template bool XMLSave::WriteValue<bool>(const bool&, bool);
template bool XMLSave::WriteValue<String>(const String&, bool);
template bool XMLSave::WriteValue<WString>(const WString&, bool);
