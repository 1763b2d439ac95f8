#pragma once
// Runs of a constant map's entries whose registers follow each other in one register
// file, packed into one register image so that a draw writes each run with one call
// instead of one per entry. Values no one can change without editing the entry (data the
// entry owns) are packed when the runs are built; globals and borrowed data are gathered
// at every draw, and attribute, defined and operator values are asked of the map at every
// draw. An operator of two owned constants is evaluated when the runs are built: a draw
// writes the operand slots as its evaluation would and leaves the packed value. A run
// that cannot be gathered or written is set entry by entry by the map, which reports the
// failures and leaves the registers as it would.
#include <cstdint>
#include <vector>

#include "engine/shaders/NiD3DConstantMapEntry.h"

template <class T> class NiRefPtrArray;
class NiD3DShaderConstantMap;

class NiD3DConstantBlocks
{
public:
    using Entry = NiD3DConstantMapEntry;

    struct Run
    {
        std::uint32_t m_uiFirstSlot; // the map's slots [first, end)
        std::uint32_t m_uiEndSlot;
        std::uint32_t m_uiFirstPiece; // gathered pieces [first, end)
        std::uint32_t m_uiEndPiece;
        std::uint32_t m_uiKeptPiece; // its kept matrices [kept, end), after the other pieces
        std::uint32_t m_uiType; // TYPE_BOOL, TYPE_UNSIGNED_INT or TYPE_FLOAT: the register file
        std::uint32_t m_uiRegister;
        std::uint32_t m_uiRegisters;
        std::uint32_t m_uiImage; // first word of the run in the image
        bool m_bOperators;       // operators evaluated at the draw are among its entries
        bool m_bKept;            // so are defined matrices kept per geometry
    };

    // True when the map's slots or any entry changed since the last Build.
    bool IsStale() const { return m_bStale || m_uiEdits != Entry::GetEditCount(); }
    void MarkStale() { m_bStale = true; }
    // Room for the runs of that many slots, so that building them at a draw never allocates.
    void Reserve(std::uint32_t slots);
    void Build(const NiRefPtrArray<Entry>& entries, NiD3DShaderConstantMap& map);

    std::uint32_t GetRunCount() const { return static_cast<std::uint32_t>(m_kRuns.size()); }
    const Run& GetRun(std::uint32_t index) const { return m_kRuns[index]; }
    // Fills the run's part of an image (the blocks' own or a copy of it) with the current
    // values of its globals, borrowed data and evaluated entries; kept matrices are left as
    // they are when keptCurrent says the image already holds their present values. False,
    // with the image no use, when one of them has no register form now.
    bool Gather(const Run& run, NiD3DShaderConstantMap& map, std::uint32_t* image, bool keptCurrent);
    std::uint32_t* GetImage() { return m_kImage.data(); }
    // What an operator evaluated at build time leaves in the shared operand slots: each
    // operand's words as it fetched them and the result.
    struct OperandReplay
    {
        // Operand A, operand B and the result, each copied to its place in the slots.
        struct Write
        {
            float* m_pfTo;
            std::uint32_t m_uiWords; // 1, 4 or 16
            float m_afValue[16];
        };
        Write m_akWrites[3];
    };
    const std::vector<std::uint32_t>& GetPackedImage() const { return m_kImage; }

private:
    static void Replay(const OperandReplay& replay);

    enum Source : std::uint8_t
    {
        BORROWED,  // data copied as it is
        STORAGE,   // a global's current storage copied as it is, when it holds enough
        CONVERTED, // the value converted again at each draw
        EVALUATED, // an attribute, defined or operator value the map gives at each draw
        KEPT,      // a defined matrix kept per geometry, copied when it may have changed
        FIXED,     // an operator packed at build time; its operand slots written again
    };
    struct Piece
    {
        const Entry* m_pkEntry;
        const void* m_pvData;                     // BORROWED: the data
        const NiGlobalShaderConstant* m_pkGlobal; // STORAGE: the constant, held by the entry
        std::uint32_t m_uiBytes;                  // STORAGE: the bytes it must hold; FIXED: its replay
        std::uint32_t m_uiImage;
        std::uint32_t m_uiWords;
        std::uint32_t m_uiSlot; // EVALUATED, KEPT: the entry's slot
        Source m_eSource;
    };

    std::vector<Run> m_kRuns;
    std::vector<Piece> m_kPieces;
    std::vector<std::uint32_t> m_kImage;
    std::vector<OperandReplay> m_kReplays;
    std::uint32_t m_uiEdits = 0;
    bool m_bStale = true;
};
