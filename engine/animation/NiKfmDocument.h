#pragma once
// The in-memory form of a KFM file: the model of a character, its sequences (event code
// -> KF file and sequence number), the transitions between them and its layer groups.
// Only reading is supported. Operations report small error codes; nothing throws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/NiCodeMap.h"
#include "engine/animation/NiKfmLayerGroup.h"
#include "engine/animation/NiKfmSequenceDesc.h"
#include "engine/animation/NiKfmTransition.h"
#include "engine/main/NiRefObject.h"

class NiBinaryStream;

class NiKfmDocument : public NiRefObject
{
public:
    enum Error : std::int32_t
    {
        SUCCESS = 0,
        NO_SOURCE = 2,
        NO_TRANSITION = 3,
        WRONG_TYPE = 4,
        NO_KEYS = 6,
        BAD_CHAIN = 10,
        NO_LAYER_GROUP = 11,
        CANNOT_OPEN = 13,
        BAD_FORMAT = 14,
        BAD_HEADER = 15,
    };
    static constexpr std::int32_t kNoCode = -2;
    // A chain expanding to more codes than this leads back into itself.
    static constexpr std::size_t kMaxChainCodes = 1000;
    // The newest version read, 1.2.4.
    static constexpr std::uint32_t kNewestVersion = 0x01020400u;

    NiKfmDocument();
    ~NiKfmDocument() override;
    NiKfmDocument(const NiKfmDocument&) = delete;
    NiKfmDocument& operator=(const NiKfmDocument&) = delete;

    // fileName is system text; its folder becomes the base path.
    std::int32_t LoadFile(const char* fileName);
    // Reads a text or binary KFM from the stream's position (the base path is left).
    std::int32_t Load(NiBinaryStream& stream);

    // --- building ------------------------------------------------------------------------
    // Null texts are none. A definition with an existing code replaces it.
    void DefineSequence(std::int32_t code, const char* name, const char* file, std::uint32_t animIndex);
    // Types 4 and 5 store the shared defaults.
    std::int32_t DefineTransition(std::int32_t source, std::int32_t dest, std::uint32_t type, float duration);
    std::int32_t AddChainEntry(std::int32_t source, std::int32_t dest, std::int32_t code, float duration);
    std::int32_t AddTextKeyPair(std::int32_t source, std::int32_t dest, const char* sourceKey, const char* destKey);
    void DefineLayerGroup(std::int32_t id, const char* name);
    std::int32_t AddLayer(std::int32_t groupID, std::int32_t code, std::uint32_t priority, float weight, float easeIn,
                          float easeOut, std::int32_t syncCode);

    // --- queries -------------------------------------------------------------------------
    const NiKfmSequenceDesc* GetSequence(std::int32_t code) const;
    NiKfmTransition* FindTransition(std::int32_t source, std::int32_t dest) const;
    // 0 with the answer, or NO_SOURCE.
    std::int32_t HasTransition(std::int32_t source, std::int32_t dest, bool& has) const;
    // Every defined code in map order.
    std::vector<std::int32_t> GetSequenceCodes() const;
    const NiCodeMap<std::unique_ptr<NiKfmLayerGroup>>& GetLayerGroups() const { return m_kLayerGroups; }

    // Full paths (empty = none): a stored name with ':' or a leading "\\" is used as it
    // stands, else it is joined to the base path, each leading "..\" going up a folder.
    std::string GetSequenceFilePath(std::int32_t code) const;
    std::string GetModelFilePath() const;

    // The codes a chain transition passes through, the destination last; false when the
    // expansion runs past kMaxChainCodes (or leads back into itself).
    bool ExpandChain(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition,
                     std::vector<std::int32_t>& codes) const;
    bool ChainIsValid(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition) const;
    // Every chain transition of the document is valid.
    bool AllChainsValid() const;
    // A chain stay of -1 becomes 0 where the following step is a blend from "end".
    void ResolveChainDurations();

    // The folder of a file name up to and including its last '\' or '/'; empty when none.
    static std::string FolderOf(const char* fileName);

    const std::string& GetBasePath() const { return m_kBasePath; }
    void SetBasePath(std::string path) { m_kBasePath = std::move(path); }
    // Empty = none.
    const std::string& GetModelPath() const { return m_kModelPath; }
    const std::string& GetModelRoot() const { return m_kModelRoot; }
    void SetModel(std::string path, std::string root)
    {
        m_kModelPath = std::move(path);
        m_kModelRoot = std::move(root);
    }
    NiKfmTransition& GetDefaultSync() { return *m_spDefaultSync; }
    NiKfmTransition& GetDefaultNonSync() { return *m_spDefaultNonSync; }

private:
    NiKfmSequenceDesc* FindSequence(std::int32_t code) const;
    std::string JoinPath(const std::string& name) const;
    bool Expand(std::int32_t source, std::int32_t dest, const NiKfmTransition& transition,
                std::vector<std::int32_t>& codes, std::size_t depth) const;

    std::string m_kBasePath;
    std::string m_kModelPath;
    std::string m_kModelRoot;
    NiCodeMap<std::unique_ptr<NiKfmSequenceDesc>> m_kSequences;
    NiCodeMap<std::unique_ptr<NiKfmLayerGroup>> m_kLayerGroups;
    std::shared_ptr<NiKfmTransition> m_spDefaultSync;
    std::shared_ptr<NiKfmTransition> m_spDefaultNonSync;
};
