#pragma once
// How a character gets from one KFM sequence to another.
#include <cstdint>
#include <string>
#include <vector>

class NiKfmTransition
{
public:
    enum Type : std::uint32_t
    {
        // Cross-fade with held poses, optionally at text keys.
        BLEND = 0,
        // Both sequences run in step through their "morph:" keys.
        MORPH = 1,
        // Both keep running; the destination starts over.
        CROSSFADE = 2,
        // Through intermediate sequences.
        CHAIN = 3,
        // Stored in files for the document's two shared transitions.
        DEFAULT_SYNC = 4,
        DEFAULT_NONSYNC = 5,
    };
    // Whose the transition is: the document's shared ones are never freed through a
    // sequence description.
    enum Marker : std::uint32_t
    {
        MARKER_DEFAULT_SYNC = 4,
        MARKER_DEFAULT_NONSYNC = 5,
        MARKER_OWN = 6,
    };

    // Empty text = no key.
    struct TextKeyPair
    {
        std::string m_kSourceKey;
        std::string m_kDestKey;
    };
    struct ChainEntry
    {
        std::int32_t m_iCode;
        // -1: wait for the intermediate's "end" key.
        float m_fDuration;
    };

    NiKfmTransition(std::uint32_t type, float duration, std::uint32_t marker)
        : m_uiType(type), m_fDuration(duration), m_uiMarker(marker)
    {
    }

    std::uint32_t m_uiType;
    float m_fDuration;
    std::vector<TextKeyPair> m_kTextKeyPairs;
    std::vector<ChainEntry> m_kChain;
    std::uint32_t m_uiMarker;
};
