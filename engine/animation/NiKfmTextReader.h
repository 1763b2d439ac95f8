#pragma once
// Reads the text form of a KFM file, line by line, into a document. Lines hold tokens
// separated by '#' (fields) or spaces (keywords).
#include <cstdint>
#include <string>

class NiBinaryStream;
class NiKfmDocument;

class NiKfmTextReader
{
public:
    // firstHeader: the file's header is the first kind (its text version up to 1.1).
    NiKfmTextReader(NiBinaryStream& stream, NiKfmDocument& document, bool firstHeader, std::uint32_t version);

    // Reads after the header line; 0, 14 (what was read stays) or 10 for looping chains.
    std::int32_t Read();

private:
    class Line;

    bool ReadLine(Line& line);
    bool ReadDefaultPaths(Line& line);
    bool ReadModel(Line& line);
    bool ReadAnimation(Line& line);
    bool ReadTransition(Line& line);
    bool ReadLayerGroup(Line& line);

    // Files with the first header or the second from 2.0 on.
    bool HasNewTransitionFields() const;

    NiBinaryStream& m_kStream;
    NiKfmDocument& m_kDocument;
    bool m_bFirstHeader;
    std::uint32_t m_uiVersion;
    std::string m_kDefaultNifPath;
    std::string m_kDefaultKfPath;
    std::int32_t m_iSourceCode = -2;
};
