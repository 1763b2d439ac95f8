#pragma once
// Reads the binary form of a KFM file into a document. Every read is checked: a file
// that ends early, or a string longer than the bytes left, stops the reader with 14.
#include <cstdint>
#include <string>

class NiBinaryStream;
class NiKfmDocument;

class NiKfmBinaryReader
{
public:
    NiKfmBinaryReader(NiBinaryStream& stream, NiKfmDocument& document, std::uint32_t version);

    // Reads after the header line; 0, 14 (what was read stays) or 10 for looping chains.
    std::int32_t Read();

private:
    bool ReadBytes(void* buffer, std::size_t size);
    bool ReadU8(std::uint8_t& value) { return ReadBytes(&value, 1); }
    bool ReadU32(std::uint32_t& value) { return ReadBytes(&value, 4); }
    bool ReadI32(std::int32_t& value) { return ReadBytes(&value, 4); }
    bool ReadFloat(float& value) { return ReadBytes(&value, 4); }
    // A u32 length and the bytes; a length below 1 is no text (empty).
    bool ReadString(std::string& text);

    bool ReadHeaderFields();
    bool ReadSequence();
    bool ReadTransition(std::int32_t source);
    bool ReadLayerGroup();

    NiBinaryStream& m_kStream;
    NiKfmDocument& m_kDocument;
    std::uint32_t m_uiVersion;
    std::string m_kDefaultNifPath;
    std::string m_kDefaultKfPath;
};
