#pragma once
// Writes an XML file straight to disk while the caller walks its data, without a tree:
// line for line the text of the tree writer, in the order of the calls, never compressed.
// Output gathers in a buffer of kBufferSize bytes, handed to a temporary file beside the
// target whenever it fills; the file replaces the target (flushed to disk, then renamed)
// only when every write succeeded and every tag was closed, so a failed or abandoned save
// keeps the previous file.
#include <cstring>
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
    // Large enough that a profile goes down in a handful of writes (each write call costs
    // as much as several kilobytes of text), small enough to stay in the cache as it fills.
    static constexpr int32 kBufferSize = 256 * 1024;

    XMLSave();
    virtual ~XMLSave();
    XMLSave(const XMLSave&) = delete;
    XMLSave& operator=(const XMLSave&) = delete;

    // Starts a new file for path; false when it cannot be created.
    bool Open(const WString& path);
    bool IsOpen() const;

    bool Write(std::string_view text)
    {
        if (m_pBuffer && text.size() <= kBufferSize - m_uUsed)
        {
            std::memcpy(m_pBuffer.get() + m_uUsed, text.data(), text.size());
            m_uUsed += text.size();
            return true;
        }
        return WriteSpilling(text);
    }
    bool Flush();
    bool WriteDirect(const char* text, std::size_t length);
    // One blank per open tag.
    bool WriteIndent();
    // Start tag line of a node; completes an open vector value first.
    bool OpenTag(std::string_view name);
    // End tag line of the innermost open node (after completing an open vector value).
    bool CloseTag();
    // Completes an open vector value with its end tag and line feed.
    bool FinishValue()
    {
        return m_sPendingEnd.empty() || FinishPendingValue();
    }
    // Completes, flushes and closes the file, which then replaces the target. False (and
    // the target untouched) when any write failed or tags are still open.
    bool Close();
    // Drops the file being written; the target stays as it was. Destruction without a
    // Close does the same.
    void Abandon();

    // One complete value line; false for a null name.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    bool WriteTag(const char* name, const T& value)
    {
        return name && WriteTag<T, Tag>(std::string_view(name), value);
    }
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    bool WriteTag(std::string_view name, const T& value);
    // Starts a vector value; its elements follow through WriteValue(element, true) or
    // WriteElements.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ElementOf<T, Tag>
    bool OpenVector(const char* name);
    // One value's text, or with hex its bytes in memory order as hex digits. Strings are
    // always written as their value text.
    template <class T> bool WriteValue(const T& value, bool hex);
    // count elements of the open vector value at once, as WriteValue(element, true) each.
    template <class T> bool WriteElements(const T* values, std::size_t count);

    // The tag type of the open vector value; TAG_UNKNOWN when none is open.
    XML::TagType GetPendingType() const { return m_ePendingType; }
    uint16 GetDepth() const { return m_uDepth; }

private:
    // Room for size more bytes (size at most kBufferSize), flushing what is gathered when
    // it lacks; null when the flush failed. What is written there counts once Commit is
    // given its end.
    char* Room(std::size_t size)
    {
        if (m_pBuffer && size <= kBufferSize - m_uUsed)
            return m_pBuffer.get() + m_uUsed;
        return RoomAfterFlush();
    }
    void Commit(const char* end) { m_uUsed = static_cast<std::size_t>(end - m_pBuffer.get()); }
    char* RoomAfterFlush();
    bool WriteSpilling(std::string_view text);
    bool FinishPendingValue();
    // One "<name>" or "</name>" line at the current depth.
    bool WriteTagLine(std::string_view opening, std::string_view name);
    // A value line too long for the buffer, written piece by piece.
    bool WriteTagPieces(std::string_view name, std::string_view suffix, std::string_view value);
    // Blanks eight at a time: a room for an indent holds kIndentSlack bytes beyond it.
    static constexpr std::size_t kIndentSlack = 8;
    char* PutIndent(char* out) const
    {
        constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        for (uint16 done = 0; done < m_uDepth; done += 8)
            std::memcpy(out + done, kBlanks, 8);
        return out + m_uDepth;
    }

    std::unique_ptr<win32::ReplacementFile> m_pFile;
    std::unique_ptr<char[]> m_pBuffer; // made at the first Open, kept for the next files
    std::size_t m_uUsed = 0;
    String m_sOpenTags;                // the names of the open tags, back to back
    STDvector<uint32> m_OpenTagStarts; // where each name begins in m_sOpenTags
    uint16 m_uDepth = 0;
    String m_sPendingEnd; // name ".v" suffix ">" of the open vector value
    XML::TagType m_ePendingType = XML::TAG_UNKNOWN;
    bool m_bFailed = false; // some write of this file failed
    WString m_sTarget;
};
