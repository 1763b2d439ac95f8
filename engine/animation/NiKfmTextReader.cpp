/*
 * Parses the text form of a KFM file. Read takes the first field of a line as its kind and hands
 * the line to the matching method, which takes the other tokens in order and defines the result in
 * the document. Line is the shared cursor, holding one line and the place of its next token. Some
 * state carries over between lines: default paths go in front of later file names, and an
 * ANIMATION line sets the source for the transitions after it. Malformed lines stop the reading,
 * while definitions refused by the document do not.
 */
#include "engine/animation/NiKfmTextReader.h"

#include <charconv>
#include <cstring>

#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiBinaryStream.h"

namespace
{
constexpr std::uint32_t kVersion20 = 0x02000000u;
constexpr std::uint32_t kVersion21 = 0x02010000u;

// Numbers in the C locale, the whole token.
template <class T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both tests are needed: from_chars reports success for "12x" and merely stops at the x.
    // Overflow, leading spaces and a minus sign for an unsigned type fail as well.
    return result.ec == std::errc() && result.ptr == end;
}

// "NULL" stands for no text.
const char* NullOrText(const std::string& text)
{
    // The pointer leads into the argument, so the string must outlive its use.
    return text == "NULL" ? nullptr : text.c_str();
}
} // namespace

// The tokens of one line.
class NiKfmTextReader::Line
{
public:
    char m_acText[256];
    // Points into this object's own buffer; a copied Line would still point into the source, so
    // lines are passed by reference.
    const char* m_pcNext = m_acText;

    // A field runs to '#'; a keyword to a space. Leading separators are skipped and the
    // closing one consumed; false at the end of the line.
    bool Token(char separator, std::string& token)
    {
        // Runs of separators count as one, so a field cannot be empty: "A##B" gives A and B. A
        // missing text has to be written as NULL.
        while (*m_pcNext == separator)
            ++m_pcNext;
        if (*m_pcNext == '\0')
            return false;
        const char* start = m_pcNext;
        while (*m_pcNext != '\0' && *m_pcNext != separator)
            ++m_pcNext;
        token.assign(start, m_pcNext);
        if (*m_pcNext == separator)
            ++m_pcNext;
        return true;
    }
    bool Field(std::string& token) { return Token('#', token); }
    bool Keyword(const char* expected)
    {
        // The token is consumed even when it does not match, so an optional keyword cannot be
        // tested this way.
        std::string token;
        return Token(' ', token) && token == expected;
    }
    template <class T> bool Number(T& value)
    {
        std::string token;
        return Field(token) && ParseNumber(token, value);
    }
};

NiKfmTextReader::NiKfmTextReader(NiBinaryStream& stream, NiKfmDocument& document, bool firstHeader,
                                 std::uint32_t version)
    : m_kStream(stream), m_kDocument(document), m_bFirstHeader(firstHeader), m_uiVersion(version)
{
}

bool NiKfmTextReader::HasNewTransitionFields() const
{
    return m_bFirstHeader || m_uiVersion >= kVersion20;
}

bool NiKfmTextReader::ReadLine(Line& line)
{
    // The cursor has to go back to the start, since one Line is reused for successive lines.
    line.m_pcNext = line.m_acText;
    return m_kStream.ReadLine(line.m_acText, sizeof(line.m_acText)) != 0;
}

std::int32_t NiKfmTextReader::Read()
{
    Line line;
    while (ReadLine(line))
    {
        std::string first;
        // Lines without a field and comment lines are skipped. Field never yields an empty token,
        // so first[0] is a real character.
        if (!line.Field(first) || first[0] == ';')
            continue;
        if (first == "END_KFM_FILE")
            break;
        bool good;
        if (first == "DEFAULTPATHS")
            good = ReadDefaultPaths(line);
        else if (first == "MODEL")
            good = ReadModel(line);
        else if (first == "ANIMATION")
            good = ReadAnimation(line);
        else if (first == "\tTRANSITION")
            good = ReadTransition(line);
        else if (first == "LAYERGROUP")
            good = ReadLayerGroup(line);
        else
            good = false;
        if (!good)
            return NiKfmDocument::BAD_FORMAT;
    }
    // Waits for the last line because a chain may use transitions defined further down. For the
    // same reason chains are checked again: AddChainEntry sees only what was defined before it,
    // and a later line can close a loop. After a malformed line neither step runs.
    m_kDocument.ResolveChainDurations();
    return m_kDocument.AllChainsValid() ? NiKfmDocument::SUCCESS : NiKfmDocument::BAD_CHAIN;
}

bool NiKfmTextReader::ReadDefaultPaths(Line& line)
{
    int flag;
    if (!line.Number(flag))
        return false;
    // The two path lines follow only when the flag is 1 and the version has them; otherwise the
    // next line is an ordinary one.
    if (flag != 1 || !(m_bFirstHeader || m_uiVersion >= kVersion21))
        return true;
    std::string token;
    std::string path;
    if (!ReadLine(line) || !line.Field(token) || token != "DEFAULTNIFPATH" || !line.Field(path))
        return false;
    m_kDefaultNifPath = NullOrText(path) ? path : std::string();
    if (!ReadLine(line) || std::strncmp(line.m_acText, "DEFAULTKFPATH#", 14) != 0)
        return false;
    // 14 is the length of "DEFAULTKFPATH#", which was just compared; ReadLine has put the cursor
    // at the start.
    line.m_pcNext += 14;
    if (!line.Field(path))
        return false;
    m_kDefaultKfPath = NullOrText(path) ? path : std::string();
    return true;
}

bool NiKfmTextReader::ReadModel(Line& line)
{
    std::string file;
    std::string root;
    if (!line.Field(file) || !line.Field(root))
        return false;
    // The default path is joined without adding a separator, so it must bring its own. NULL gives
    // no path at all rather than the bare default folder.
    m_kDocument.SetModel(NullOrText(file) ? m_kDefaultNifPath + file : std::string(),
                         NullOrText(root) ? root : std::string());
    return true;
}

bool NiKfmTextReader::ReadAnimation(Line& line)
{
    std::int32_t code;
    std::string name;
    std::string file;
    std::uint32_t index;
    // In "ANIMATION#EVENTCODE 5#Idle#idle.kf#INDEX 0#" keywords end at a space and values at '#',
    // giving code 5, name Idle, file idle.kf and index 0.
    if (!line.Keyword("EVENTCODE") || !line.Number(code) || !line.Field(name) || !line.Field(file) ||
        !line.Keyword("INDEX") || !line.Number(index))
        return false;
    const std::string path = NullOrText(file) ? m_kDefaultKfPath + file : std::string();
    m_kDocument.DefineSequence(code, NullOrText(name), path.empty() ? nullptr : path.c_str(), index);
    m_iSourceCode = code;
    return true;
}

bool NiKfmTextReader::ReadTransition(Line& line)
{
    std::int32_t dest;
    std::string type;
    float duration;
    if (!line.Keyword("EVENTCODE") || !line.Number(dest) || !line.Keyword("TYPE") || !line.Field(type) ||
        !line.Keyword("DURATION") || !line.Number(duration))
        return false;
    std::uint32_t typeCode;
    if (type == "BLEND")
        typeCode = NiKfmTransition::BLEND;
    else if (type == "MORPH")
        typeCode = NiKfmTransition::MORPH;
    else
        return false;
    // Refusals of the document (no source yet, ...) do not stop the reader.
    m_kDocument.DefineTransition(m_iSourceCode, dest, typeCode, duration);

    // Files without the newer fields carry exactly one key pair and no count for it.
    std::int32_t pairCount = 1;
    if (HasNewTransitionFields())
    {
        std::int32_t codeCount;
        if (!line.Keyword("INTERMEDIATEANIMS") || !line.Number(codeCount) || codeCount < 0)
            return false;
        NiKfmTransition* transition = m_kDocument.FindTransition(m_iSourceCode, dest);
        // The text form has no type name for chains; intermediates make one. The type must change
        // before the loop, as AddChainEntry refuses other types. The object is this transition's
        // own, because BLEND and MORPH never store a shared default.
        if (codeCount > 0 && transition)
            transition->m_uiType = NiKfmTransition::CHAIN;
        for (std::int32_t i = 0; i < codeCount; ++i)
        {
            std::int32_t code;
            if (!line.Number(code))
                return false;
            // The text gives no stay times, so each entry starts at -1, which
            // ResolveChainDurations may turn into 0. Without a source sequence the call is
            // refused, but the fields are still read and checked.
            m_kDocument.AddChainEntry(m_iSourceCode, dest, code, -1.0f);
        }
        if (!line.Keyword("TEXTKEYPAIRS") || !line.Number(pairCount) || pairCount < 0)
            return false;
    }
    for (std::int32_t i = 0; i < pairCount; ++i)
    {
        std::string sourceKey;
        std::string destKey;
        if (!line.Field(sourceKey) || !line.Field(destKey))
            return false;
        // A NULL#NULL pair only fills its place in the line. Pairs on a morph or chain are read
        // but refused by the document.
        if (NullOrText(sourceKey) || NullOrText(destKey))
            m_kDocument.AddTextKeyPair(m_iSourceCode, dest, NullOrText(sourceKey), NullOrText(destKey));
    }
    return true;
}

bool NiKfmTextReader::ReadLayerGroup(Line& line)
{
    std::int32_t id;
    std::string name;
    std::int32_t count;
    if (!line.Keyword("GROUPID") || !line.Number(id) || !line.Field(name) || !line.Keyword("LAYERS") ||
        !line.Number(count) || count < 0)
        return false;
    // Must come before AddLayer, which looks the group up by id. If a later number is malformed,
    // the group stays with the layers read so far.
    m_kDocument.DefineLayerGroup(id, NullOrText(name));
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::int32_t code;
        std::uint32_t priority;
        if (!line.Number(code) || !line.Number(priority))
            return false;
        // A text layer holds just a code and a priority, so "LAYERS 2#10#0#11#5#" gives code 10
        // with priority 0 and code 11 with priority 5. The rest is fixed: full weight, no easing
        // and no sync code.
        m_kDocument.AddLayer(id, code, priority, 1.0f, 0.0f, 0.0f, NiKfmDocument::kNoCode);
    }
    return true;
}
