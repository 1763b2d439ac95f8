/*
 * Wraps the XML reader and writer for quest commands so that a caller's value changes only after a
 * complete read. The string and id list readers share one template, and the list writer produces
 * the layout it expects. Each list function leaves the tags it entered on failure too, so the
 * caller can go on from where it stood.
 */
#include "game/quests/QuestCommandTags.h"

#include <string>

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

bool QuestCommandFailed(const char16_t* source, int32 line, const char16_t* text)
{
    ErrorAt(source, line)->Console(text);
    return false;
}

bool ReadQuestWideText(XMLFile& reader, const char* name, WString& out)
{
    String text;
    if (!reader.Read(name, &text, true))
        return false;
    out = ToWide(text);
    return true;
}

bool WriteQuestWideText(XMLFile& writer, const char* name, const WString& text)
{
    return text.empty() || XML::Write<String>(name, writer, ToNarrow(text));
}

namespace
{
template <class T> bool ReadQuestList(XMLFile& reader, const char* name, STDvector<T>& out, bool optional)
{
    if (!reader.EnterTag(name, optional))
        return false;
    uint32 size = 0;
    bool ok = reader.Read("size", &size);
    STDvector<T> values;
    // An empty list is just "size" 0 without a "vector" tag, the same form the writer below
    // produces.
    if (ok && size > 0)
    {
        ok = reader.EnterTag("vector");
        if (ok)
        {
            const XML::Node* node = reader.GetCurrentNode();
            const std::size_t present = node ? node->size() : 0;
            for (uint32 i = 0; ok && i < size; ++i)
            {
                T value{};
                // The bound is tested before the read: with size 5 and 3 elements, index 3 ends
                // the loop as a failure.
                ok = i < present && reader.Read(std::to_string(i).c_str(), &value);
                values.push_back(std::move(value));
            }
            reader.LeaveTag();
        }
    }
    reader.LeaveTag();
    if (ok)
        out = std::move(values);
    return ok;
}
} // namespace

bool ReadQuestStringList(XMLFile& reader, const char* name, STDvector<String>& out, bool optional)
{
    return ReadQuestList(reader, name, out, optional);
}

bool ReadQuestIdList(XMLFile& reader, const char* name, STDvector<uint32>& out, bool optional)
{
    return ReadQuestList(reader, name, out, optional);
}

bool WriteQuestStringList(XMLFile& writer, const char* name, const STDvector<String>& values)
{
    if (!writer.EnterTag(name))
        return false;
    bool ok = XML::Write<uint32>("size", writer, static_cast<uint32>(values.size()));
    if (ok && !values.empty())
    {
        ok = writer.EnterTag("vector");
        // A failed element stops the loop, but both tags are still left.
        for (std::size_t i = 0; ok && i < values.size(); ++i)
            ok = XML::Write<String>(std::to_string(i).c_str(), writer, values[i]);
        writer.LeaveTag();
    }
    writer.LeaveTag();
    return ok;
}
