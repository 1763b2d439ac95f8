/*
 * Recognises a KFM stream by its header line, passes the rest to the text or binary reader and
 * stores the model, sequences, transitions and layer groups. The text reader fills the document
 * through the Define and Add methods, which check that what they build on exists. Transitions live
 * inside the description of their source sequence, so the sequence comes first, then the
 * transition, then its chain entries or key pairs. Chains name other sequences by code and are
 * looked up at each use, so their expansion and validity depend on what is defined at that moment.
 */
#include "engine/animation/NiKfmDocument.h"

#include <cstring>

#include "engine/animation/NiKfmBinaryReader.h"
#include "engine/animation/NiKfmTextReader.h"
#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSystem.h"

namespace
{
constexpr char kFirstHeader[] = ";Dedivivu KFM File Version ";
// sizeof counts the terminating zero; comparing it as well would fail on every line that has a
// version behind the prefix. The prefix is 27 characters long, so the b of "1.2b" sits at index 30
// and that of "1.2.4b" at index 32.
constexpr std::size_t kFirstHeaderLength = sizeof(kFirstHeader) - 1;
constexpr char kSecondHeader[] = ";AnImmerse Version ";
constexpr std::size_t kSecondHeaderLength = sizeof(kSecondHeader) - 1;
// First-header files up to 1.1.x are text.
constexpr std::uint32_t kLastTextVersion = 0x0101FFFFu;
// One byte per version part, as in kNewestVersion: 1.1 up to 5.0, both ends included.
constexpr std::uint32_t kSecondHeaderOldest = 0x01010000u;
constexpr std::uint32_t kSecondHeaderNewest = 0x05000000u;

// A std::string must not be built from a null pointer, so null becomes the empty text that means
// none.
std::string TextOrEmpty(const char* text)
{
    return text ? std::string(text) : std::string();
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Cuts at most count characters out of the line, clamped to its length, so "1.2b" with a count of
// 3 gives "1.2". A line that ends with the prefix gives an empty text.
std::uint32_t ParseVersion(const char* line, std::size_t length, std::size_t from, std::size_t count)
{
    const std::string text = from < length ? std::string(line + from, std::min(count, length - from)) : std::string();
    return NiSceneStream::ParseVersionString(text.c_str());
}
} // namespace

// The two defaults are single objects that the transition maps of many sequences can point to. A
// change made through GetDefaultSync or GetDefaultNonSync therefore shows in each transition that
// was stored with type 4 or 5.
NiKfmDocument::NiKfmDocument()
    : m_spDefaultSync(std::make_shared<NiKfmTransition>(NiKfmTransition::MORPH, 0.25f,
                                                        NiKfmTransition::MARKER_DEFAULT_SYNC)),
      m_spDefaultNonSync(std::make_shared<NiKfmTransition>(NiKfmTransition::CROSSFADE, 0.25f,
                                                           NiKfmTransition::MARKER_DEFAULT_NONSYNC))
{
}

NiKfmDocument::~NiKfmDocument() = default;

std::int32_t NiKfmDocument::LoadFile(const char* fileName)
{
    if (!fileName)
        return CANNOT_OPEN;
    std::unique_ptr<NiBinaryStream> file(NiCreateFileStream(fileName, 0, 0x8000));
    if (!file || !file->IsGood())
        return CANNOT_OPEN;
    // Set only after the file has opened, so a failed open keeps the earlier base path. It stays
    // set when Load then reports an error.
    m_kBasePath = FolderOf(fileName);
    return Load(*file);
}

std::int32_t NiKfmDocument::Load(NiBinaryStream& stream)
{
    char line[256];
    stream.ReadLine(line, sizeof(line));
    const std::size_t length = std::strlen(line);

    if (std::strncmp(line, kFirstHeader, kFirstHeaderLength) == 0)
    {
        // Short lines ("1.0", "1.2b") carry a three-character version; longer ones mark
        // binary files at character 32 ("1.2.4b").
        bool binary;
        std::uint32_t version;
        if (length <= 32)
        {
            // The length test comes first because index 30 exists only in lines of at least 31
            // characters.
            binary = length > 30 && line[30] == 'b';
            version = ParseVersion(line, length, kFirstHeaderLength, 3);
        }
        else
        {
            binary = line[32] == 'b';
            version = ParseVersion(line, length, kFirstHeaderLength, binary ? 5 : 3);
        }
        // Without the test for 0, such a version would pass the next comparison and be read as
        // text.
        if (version == 0 || version > kNewestVersion)
            return BAD_HEADER;
        // Tested before the binary mark, so a version up to 1.1.x goes to the text reader even
        // with a b behind it.
        if (version <= kLastTextVersion)
            return NiKfmTextReader(stream, *this, true, version).Read();
        if (binary)
            return NiKfmBinaryReader(stream, *this, version).Read();
        return BAD_FORMAT;
    }
    if (std::strncmp(line, kSecondHeader, kSecondHeaderLength) == 0)
    {
        const std::uint32_t version = ParseVersion(line, length, kSecondHeaderLength, 3);
        if (version < kSecondHeaderOldest || version > kSecondHeaderNewest)
            return BAD_HEADER;
        return NiKfmTextReader(stream, *this, false, version).Read();
    }
    return BAD_HEADER;
}

void NiKfmDocument::DefineSequence(std::int32_t code, const char* name, const char* file, std::uint32_t animIndex)
{
    // Transitions belong to the description, so defining a code again drops those stored for it
    // before. Pointers from GetSequence to the old description end with it.
    m_kSequences.Set(code, std::make_unique<NiKfmSequenceDesc>(code, TextOrEmpty(name), TextOrEmpty(file), animIndex));
}

std::int32_t NiKfmDocument::DefineTransition(std::int32_t source, std::int32_t dest, std::uint32_t type,
                                             float duration)
{
    NiKfmSequenceDesc* desc = FindSequence(source);
    if (!desc)
        return NO_SOURCE;
    // For the two default types the duration argument is ignored; the shared object keeps its own.
    // Other types up to CHAIN get a new object, and higher numbers store nothing.
    if (type == NiKfmTransition::DEFAULT_SYNC)
        desc->m_kTransitions.Set(dest, m_spDefaultSync);
    else if (type == NiKfmTransition::DEFAULT_NONSYNC)
        desc->m_kTransitions.Set(dest, m_spDefaultNonSync);
    else if (type <= NiKfmTransition::CHAIN)
        desc->m_kTransitions.Set(dest, std::make_shared<NiKfmTransition>(type, duration, NiKfmTransition::MARKER_OWN));
    else
        return WRONG_TYPE;
    return SUCCESS;
}

std::int32_t NiKfmDocument::AddChainEntry(std::int32_t source, std::int32_t dest, std::int32_t code, float duration)
{
    if (!FindSequence(source))
        return NO_SOURCE;
    NiKfmTransition* transition = FindTransition(source, dest);
    if (!transition)
        return NO_TRANSITION;
    if (transition->m_uiType != NiKfmTransition::CHAIN)
        return WRONG_TYPE;
    // The entry goes in before the check because the expansion looks transitions up in the maps
    // and must meet the chain as it would be. Example: entry 2 in the chain 1 -> 2 makes its first
    // step the chain itself, so the depth limit is passed, the entry is removed again and
    // BAD_CHAIN returned.
    transition->m_kChain.push_back({code, duration});
    if (!ChainIsValid(source, dest, *transition))
    {
        transition->m_kChain.pop_back();
        return BAD_CHAIN;
    }
    return SUCCESS;
}

std::int32_t NiKfmDocument::AddTextKeyPair(std::int32_t source, std::int32_t dest, const char* sourceKey,
                                           const char* destKey)
{
    if (!FindSequence(source))
        return NO_SOURCE;
    NiKfmTransition* transition = FindTransition(source, dest);
    if (!transition)
        return NO_TRANSITION;
    // Text keys are kept for BLEND alone; a transition that has been turned into a chain refuses
    // them too.
    if (transition->m_uiType != NiKfmTransition::BLEND)
        return WRONG_TYPE;
    // One missing key is allowed and stored as empty; a pair with neither says nothing and is
    // refused.
    if (!sourceKey && !destKey)
        return NO_KEYS;
    transition->m_kTextKeyPairs.push_back({TextOrEmpty(sourceKey), TextOrEmpty(destKey)});
    return SUCCESS;
}

void NiKfmDocument::DefineLayerGroup(std::int32_t id, const char* name)
{
    m_kLayerGroups.Set(id, std::make_unique<NiKfmLayerGroup>(id, TextOrEmpty(name)));
}

std::int32_t NiKfmDocument::AddLayer(std::int32_t groupID, std::int32_t code, std::uint32_t priority, float weight,
                                     float easeIn, float easeOut, std::int32_t syncCode)
{
    // The group must be defined first; defining its id again later replaces it together with its
    // layers.
    std::unique_ptr<NiKfmLayerGroup>* group = m_kLayerGroups.Find(groupID);
    if (!group)
        return NO_LAYER_GROUP;
    (*group)->m_kLayers.push_back({code, priority, weight, easeIn, easeOut, syncCode});
    return SUCCESS;
}

// Const, yet the description it returns can be changed: the map's constness does not reach through
// the unique_ptr. The building methods rely on this.
NiKfmSequenceDesc* NiKfmDocument::FindSequence(std::int32_t code) const
{
    const std::unique_ptr<NiKfmSequenceDesc>* desc = m_kSequences.Find(code);
    return desc ? desc->get() : nullptr;
}

const NiKfmSequenceDesc* NiKfmDocument::GetSequence(std::int32_t code) const
{
    return FindSequence(code);
}

// The result is borrowed from the source's map, and null means that either the source or the
// transition is missing. It may be one of the shared defaults, so a change through it can affect
// other sequences.
NiKfmTransition* NiKfmDocument::FindTransition(std::int32_t source, std::int32_t dest) const
{
    const NiKfmSequenceDesc* desc = FindSequence(source);
    if (!desc)
        return nullptr;
    const std::shared_ptr<NiKfmTransition>* transition = desc->m_kTransitions.Find(dest);
    return transition ? transition->get() : nullptr;
}

std::int32_t NiKfmDocument::HasTransition(std::int32_t source, std::int32_t dest, bool& has) const
{
    // Cleared first, so the caller gets a defined answer with NO_SOURCE as well.
    has = false;
    const NiKfmSequenceDesc* desc = FindSequence(source);
    if (!desc)
        return NO_SOURCE;
    has = desc->m_kTransitions.Contains(dest);
    return SUCCESS;
}

std::vector<std::int32_t> NiKfmDocument::GetSequenceCodes() const
{
    return m_kSequences.GetCodes();
}

std::string NiKfmDocument::GetSequenceFilePath(std::int32_t code) const
{
    const NiKfmSequenceDesc* desc = FindSequence(code);
    return desc ? JoinPath(desc->m_kFile) : std::string();
}

std::string NiKfmDocument::GetModelFilePath() const
{
    return JoinPath(m_kModelPath);
}

std::string NiKfmDocument::JoinPath(const std::string& name) const
{
    if (name.empty())
        return std::string();
    if (name.find(':') != std::string::npos || name.rfind("\\\\", 0) == 0)
        return name;
    // Without a base a relative name cannot be placed, so the answer is none.
    if (m_kBasePath.empty())
        return std::string();
    std::string base = m_kBasePath;
    std::size_t rest = 0;
    // With base "C:\Game\Data\" and name "..\Kf\a.kf", one round cuts the base to "C:\Game\" and
    // moves rest to 3, giving "C:\Game\Kf\a.kf".
    while (name.compare(rest, 2, "..") == 0 && rest + 2 < name.size() && IsSeparator(name[rest + 2]))
    {
        // The trailing separator has to go first, or the search below would find it again and the
        // base would not get shorter. The size test leaves a root such as "C:\" whole and keeps
        // back() from an empty string.
        if (base.size() > 3 && IsSeparator(base.back()))
            base.pop_back();
        const std::size_t slash = base.find_last_of("\\/");
        base.resize(slash == std::string::npos ? 0 : slash + 1);
        rest += 3;
    }
    return base + name.substr(rest);
}

std::string NiKfmDocument::FolderOf(const char* fileName)
{
    if (!fileName)
        return std::string();
    const std::string name(fileName);
    const std::size_t slash = name.find_last_of("\\/");
    // The separator is kept because JoinPath appends names directly to the base.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool NiKfmDocument::ExpandChain(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition,
                                std::vector<std::int32_t>& codes) const
{
    // Codes are appended to what the vector already holds, and its size counts towards the limit,
    // so callers pass an empty one. After false it may hold part of the expansion.
    return Expand(source, dest, transition, codes, 0);
}

bool NiKfmDocument::Expand(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition,
                           std::vector<std::int32_t>& codes, std::size_t depth) const
{
    // A chain that names itself recurses without adding codes, so depth counts too.
    if (transition.m_uiType != NiKfmTransition::CHAIN || depth > kMaxChainCodes)
        return depth <= kMaxChainCodes;
    // Each entry is reached from the one before it, and a step that is itself a chain is replaced
    // by its own codes. Example: chain 1 -> 4 through 2 and 3, where 2 -> 3 is a chain through 5,
    // gives 2, 5, 3, 4.
    std::int32_t previous = source;
    for (const NiKfmTransition::ChainEntry& entry : transition.m_kChain)
    {
        if (codes.size() > kMaxChainCodes)
            return false;
        const NiKfmTransition* step = FindTransition(previous, entry.m_iCode);
        if (step && step->m_uiType == NiKfmTransition::CHAIN)
        {
            // The nested call appends entry.m_iCode itself as its destination, so it is not pushed
            // here again.
            if (!Expand(previous, entry.m_iCode, *step, codes, depth + 1))
                return false;
        }
        else
        {
            codes.push_back(entry.m_iCode);
        }
        previous = entry.m_iCode;
    }
    // The step from the last entry to dest is not looked up, so a chain there is not expanded. An
    // empty chain gives just dest.
    codes.push_back(dest);
    return codes.size() <= kMaxChainCodes;
}

bool NiKfmDocument::ChainIsValid(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition) const
{
    std::vector<std::int32_t> codes;
    // A transition of another type expands to nothing and counts as valid.
    return ExpandChain(source, dest, transition, codes);
}

bool NiKfmDocument::AllChainsValid() const
{
    bool valid = true;
    m_kSequences.ForEach([&](std::int32_t source, const std::unique_ptr<NiKfmSequenceDesc>& desc) {
        desc->m_kTransitions.ForEach([&](std::int32_t dest, const std::shared_ptr<NiKfmTransition>& transition) {
            // ForEach is not left early; once a chain has failed, the flag skips the remaining
            // checks and keeps the result.
            if (valid && transition->m_uiType == NiKfmTransition::CHAIN)
                valid = ChainIsValid(source, dest, *transition);
        });
    });
    return valid;
}

void NiKfmDocument::ResolveChainDurations()
{
    m_kSequences.ForEach([&](std::int32_t, std::unique_ptr<NiKfmSequenceDesc>& desc) {
        desc->m_kTransitions.ForEach([&](std::int32_t dest, std::shared_ptr<NiKfmTransition>& transition) {
            std::vector<NiKfmTransition::ChainEntry>& chain = transition->m_kChain;
            for (std::size_t i = 0; i < chain.size(); ++i)
            {
                // -1 is a marker that is stored exactly, so the float comparison is reliable.
                // Durations given explicitly stay as they are.
                if (chain[i].m_fDuration != -1.0f)
                    continue;
                // The last intermediate leads to the chain's destination: for 1 -> 3 through 2,
                // the step examined is 2 -> 3.
                const std::int32_t next = i + 1 < chain.size() ? chain[i + 1].m_iCode : dest;
                const NiKfmTransition* step = FindTransition(chain[i].m_iCode, next);
                // Such a blend is itself tied to the "end" key, so the stay need not wait for that
                // key too. With no pair, several pairs or another source key, -1 remains.
                if (step && step->m_uiType == NiKfmTransition::BLEND && step->m_kTextKeyPairs.size() == 1 &&
                    step->m_kTextKeyPairs[0].m_kSourceKey == "end")
                    chain[i].m_fDuration = 0.0f;
            }
        });
    });
}
