/*
 * Reads the body of a binary animation description from a stream into a document: header fields,
 * then sequences with their transitions, then layer groups. Each reader returns false at the first
 * failed read or refused value, and Read turns that into a result code. The fields have no
 * markers, so every version test must consume exactly what that version stores. The header comes
 * first because its default paths are put before the file names read later.
 */
#include "engine/animation/NiKfmBinaryReader.h"

#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiBinaryStream.h"

namespace
{
// The "From" versions are the first to hold a field, or the first to drop the extra chain entry;
// kDefaultPathsBefore is the first version without default paths, so it is tested with "less
// than".
constexpr std::uint32_t kSyncCodesFrom = 0x01020100u;
constexpr std::uint32_t kDefaultsFrom = 0x01020200u;
constexpr std::uint32_t kDefaultPathsBefore = 0x01020300u;
constexpr std::uint32_t kFullChainsFrom = 0x01020400u;

// The pointer belongs to the string passed in and holds only while that string lives unchanged.
const char* NullIfEmpty(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}
} // namespace

NiKfmBinaryReader::NiKfmBinaryReader(NiBinaryStream& stream, NiKfmDocument& document, std::uint32_t version)
    : m_kStream(stream), m_kDocument(document), m_uiVersion(version)
{
}

bool NiKfmBinaryReader::ReadBytes(void* buffer, std::size_t size)
{
    return m_kStream.Read(buffer, size) == size;
}

bool NiKfmBinaryReader::ReadString(std::string& text)
{
    text.clear();
    std::int32_t length;
    if (!ReadI32(length))
        return false;
    // Zero and negative lengths both count as an empty string and succeed.
    if (length < 1)
        return true;
    // Checked before the resize, so a damaged length cannot ask for a huge buffer: a length of 500
    // with 20 bytes left fails here.
    if (static_cast<std::uint64_t>(length) > m_kStream.GetRemaining())
        return false;
    text.resize(static_cast<std::size_t>(length));
    return ReadBytes(text.data(), text.size());
}

std::int32_t NiKfmBinaryReader::Read()
{
    bool good = ReadHeaderFields();
    std::uint32_t count = 0;
    good = good && ReadU32(count);
    // The count is not checked beforehand; a count that is too large ends at the first read past
    // the data. What was read until then stays in the document.
    for (std::uint32_t i = 0; good && i < count; ++i)
        good = ReadSequence();
    good = good && ReadU32(count);
    for (std::uint32_t i = 0; good && i < count; ++i)
        good = ReadLayerGroup();
    if (!good)
        return NiKfmDocument::BAD_FORMAT;
    // Chains are judged only now, when all sequences are known, since an entry may name a code
    // that is defined later in the file.
    return m_kDocument.AllChainsValid() ? NiKfmDocument::SUCCESS : NiKfmDocument::BAD_CHAIN;
}

bool NiKfmBinaryReader::ReadHeaderFields()
{
    if (m_uiVersion < kDefaultPathsBefore)
    {
        std::uint8_t hasDefaultPaths;
        if (!ReadU8(hasDefaultPaths))
            return false;
        // With the flag at 0 both paths keep their value and no strings follow in the file.
        if (hasDefaultPaths && (!ReadString(m_kDefaultNifPath) || !ReadString(m_kDefaultKfPath)))
            return false;
    }
    std::string model;
    std::string root;
    if (!ReadString(model) || !ReadString(root))
        return false;
    // An empty model name stays empty instead of turning into the bare default path.
    m_kDocument.SetModel(model.empty() ? std::string() : m_kDefaultNifPath + model, root);
    if (m_uiVersion >= kDefaultsFrom)
    {
        std::uint32_t syncType;
        std::uint32_t nonSyncType;
        float syncDuration;
        float nonSyncDuration;
        // All four values are read and both types checked before the document changes, so a
        // refused header leaves its default transitions as they were.
        if (!ReadU32(syncType) || !ReadU32(nonSyncType) || !ReadFloat(syncDuration) || !ReadFloat(nonSyncDuration))
            return false;
        // A shared transition standing for another shared one would have no meaning.
        if (syncType > NiKfmTransition::CHAIN || nonSyncType > NiKfmTransition::CHAIN)
            return false;
        m_kDocument.GetDefaultSync().m_uiType = syncType;
        m_kDocument.GetDefaultSync().m_fDuration = syncDuration;
        m_kDocument.GetDefaultNonSync().m_uiType = nonSyncType;
        m_kDocument.GetDefaultNonSync().m_fDuration = nonSyncDuration;
    }
    return true;
}

bool NiKfmBinaryReader::ReadSequence()
{
    std::int32_t code;
    std::string name;
    std::string file;
    std::uint32_t animIndex;
    std::uint32_t transitionCount;
    if (!ReadI32(code) || !ReadString(name) || !ReadString(file) || !ReadU32(animIndex))
        return false;
    if (!file.empty())
        file = m_kDefaultKfPath + file;
    // The sequence is defined before its transitions are read, as these are entered under its
    // code.
    m_kDocument.DefineSequence(code, NullIfEmpty(name), NullIfEmpty(file), animIndex);
    if (!ReadU32(transitionCount))
        return false;
    for (std::uint32_t i = 0; i < transitionCount; ++i)
        if (!ReadTransition(code))
            return false;
    return true;
}

bool NiKfmBinaryReader::ReadTransition(std::int32_t source)
{
    std::int32_t dest;
    std::uint32_t type;
    // Larger types are refused because the type decides which fields follow.
    if (!ReadI32(dest) || !ReadU32(type) || type > NiKfmTransition::DEFAULT_NONSYNC)
        return false;
    // These two types end here in the file, with no duration, pairs or chain; reading on would
    // take the next transition's bytes. The duration is entered as 0.
    if (type == NiKfmTransition::DEFAULT_SYNC || type == NiKfmTransition::DEFAULT_NONSYNC)
    {
        m_kDocument.DefineTransition(source, dest, type, 0.0f);
        return true;
    }
    float duration;
    std::uint32_t pairCount;
    if (!ReadFloat(duration) || !ReadU32(pairCount))
        return false;
    m_kDocument.DefineTransition(source, dest, type, duration);
    // Pairs and chain entries are appended directly to the stored transition; the pointer is used
    // only while no other transition is being defined.
    NiKfmTransition* transition = m_kDocument.FindTransition(source, dest);
    if (!transition)
        return false;
    for (std::uint32_t i = 0; i < pairCount; ++i)
    {
        NiKfmTransition::TextKeyPair pair;
        if (!ReadString(pair.m_kSourceKey) || !ReadString(pair.m_kDestKey))
            return false;
        transition->m_kTextKeyPairs.push_back(std::move(pair));
    }
    std::uint32_t chainCount;
    if (!ReadU32(chainCount))
        return false;
    NiKfmTransition::ChainEntry entry;
    // The first entry is read and dropped: a stored count of 3 leaves 2 chain entries. The test
    // for a count above 0 also keeps the decrement from wrapping round.
    if (m_uiVersion < kFullChainsFrom && chainCount > 0)
    {
        // Older files store one more entry, which is not used.
        if (!ReadI32(entry.m_iCode) || !ReadFloat(entry.m_fDuration))
            return false;
        --chainCount;
    }
    for (std::uint32_t i = 0; i < chainCount; ++i)
    {
        if (!ReadI32(entry.m_iCode) || !ReadFloat(entry.m_fDuration))
            return false;
        transition->m_kChain.push_back(entry);
    }
    return true;
}

bool NiKfmBinaryReader::ReadLayerGroup()
{
    std::int32_t id;
    std::string name;
    std::uint32_t layerCount;
    if (!ReadI32(id) || !ReadString(name) || !ReadU32(layerCount))
        return false;
    m_kDocument.DefineLayerGroup(id, NullIfEmpty(name));
    for (std::uint32_t i = 0; i < layerCount; ++i)
    {
        NiKfmLayer layer;
        // The three floats are read as one block of 12 bytes and passed to AddLayer in file order.
        float values[3];
        if (!ReadI32(layer.m_iCode) || !ReadU32(layer.m_uiPriority) || !ReadBytes(values, sizeof(values)))
            return false;
        // In older files the layer keeps the sync code it was constructed with, and that is what
        // AddLayer receives.
        if (m_uiVersion >= kSyncCodesFrom && !ReadI32(layer.m_iSyncCode))
            return false;
        m_kDocument.AddLayer(id, layer.m_iCode, layer.m_uiPriority, values[0], values[1], values[2],
                             layer.m_iSyncCode);
    }
    return true;
}
