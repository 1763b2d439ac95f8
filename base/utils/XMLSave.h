#pragma once
// Writes an XML file straight to disk while the caller walks its data, without a tree:
// line for line the text of the tree writer, in the order of the calls, never compressed.
// Output goes through a 2048-byte buffer into a temporary file beside the target, which
// replaces the target (flushed to disk, then renamed) only when every write succeeded and
// every tag was closed, so a failed or abandoned save keeps the previous file.
#include <memory>
#include <string_view>

#include "base/utils/XML.h"

namespace win32
{
class ReplacementFile;
}

class XMLSave
{
public:
    static constexpr int32 kBufferSize = 2048;

    XMLSave();
    virtual ~XMLSave();
    XMLSave(const XMLSave&) = delete;
    XMLSave& operator=(const XMLSave&) = delete;

    // Starts a new file for path; false when it cannot be created.
    bool Open(const WString& path);
    bool IsOpen() const;

    bool Write(std::string_view text);
    bool Flush();
    bool WriteDirect(const char* text, std::size_t length);
    // One blank per open tag.
    bool WriteIndent();
    // Start tag line of a node; completes an open vector value first.
    bool OpenTag(std::string_view name);
    // End tag line of the innermost open node (after completing an open vector value).
    bool CloseTag();
    // Completes an open vector value with its end tag and line feed.
    bool FinishValue();
    // Completes, flushes and closes the file, which then replaces the target. False (and
    // the target untouched) when any write failed or tags are still open.
    bool Close();
    // Drops the file being written; the target stays as it was. Destruction without a
    // Close does the same.
    void Abandon();

    // One complete value line.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    bool WriteTag(const char* name, const T& value);
    // Starts a vector value; its elements follow through WriteValue(element, true).
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ElementOf<T, Tag>
    bool OpenVector(const char* name);
    // One value's text, or with hex its bytes in memory order as hex digits. Strings are
    // always written as their value text.
    template <class T> bool WriteValue(const T& value, bool hex);

    // The tag type of the open vector value; TAG_UNKNOWN when none is open.
    XML::TagType GetPendingType() const { return m_ePendingType; }
    uint16 GetDepth() const { return m_uDepth; }

private:
    std::unique_ptr<win32::ReplacementFile> m_pFile;
    char m_Buffer[kBufferSize];
    int32 m_iBuffered = 0;
    STDvector<String> m_OpenTags;
    uint16 m_uDepth = 0;
    String m_sPendingEnd; // name ".v" suffix ">" of the open vector value
    XML::TagType m_ePendingType = XML::TAG_UNKNOWN;
    bool m_bFailed = false; // some write of this file failed
    WString m_sTarget;
};
