#include "engine/shaders/NiD3DConstantBlocks.h"

#include <algorithm>
#include <cstring>

#include "engine/main/NiRefPtrArray.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"

using Map = NiD3DShaderConstantMap;

namespace
{
// The register file an entry type writes, as a type code.
std::uint32_t FileType(std::uint32_t type)
{
    return type == NiD3DConstantMapEntry::TYPE_BOOL || type == NiD3DConstantMapEntry::TYPE_UNSIGNED_INT
               ? type
               : NiD3DConstantMapEntry::TYPE_FLOAT;
}

// Grows by doubling: a map reserves at each entry it gains, and growing to the exact count
// each time would move the whole store once per entry.
template <typename T>
void ReserveAtLeast(std::vector<T>& store, std::size_t count)
{
    if (count > store.capacity())
        store.reserve(std::max(count, store.capacity() * 2));
}
} // namespace

void NiD3DConstantBlocks::Reserve(std::uint32_t slots)
{
    // An entry adds at most one run, one piece and four registers of four words.
    ReserveAtLeast(m_kRuns, slots);
    ReserveAtLeast(m_kPieces, slots);
    ReserveAtLeast(m_kReplays, slots);
    ReserveAtLeast(m_kImage, std::size_t{slots} * 16);
}

void NiD3DConstantBlocks::Build(const NiRefPtrArray<Entry>& entries, NiD3DShaderConstantMap& map)
{
    m_uiEdits = Entry::GetEditCount();
    m_bStale = false;
    m_kRuns.clear();
    m_kPieces.clear();
    m_kImage.clear();
    m_kReplays.clear();
    Run* open = nullptr;
    OperandReplay replay;
    for (std::uint32_t i = 0; i < entries.GetEndIndex(); ++i)
    {
        const Entry* entry = entries.GetAt(i);
        // Slots the map passes over may sit inside a run.
        if (!entry || (entry->GetShaderRegister() == Entry::kNoRegister && !entry->GetVariableName()))
            continue;
        const std::uint32_t kind = entry->GetKind();
        std::uint32_t registers = 0;
        std::uint32_t result;
        const void* block = nullptr;
        bool joins = false;
        bool fixed = false;
        // Entries bound by name are set alone.
        if (entry->GetShaderRegister() == Entry::kNoRegister)
            ;
        else if (kind == Entry::CONSTANT || kind == Entry::GLOBAL)
        {
            block = Map::StoredValue(entry, kind == Entry::GLOBAL, registers, result);
            joins = block != nullptr;
        }
        else
        {
            registers = map.RunRegisters(entry, i);
            joins = registers != 0;
            fixed = joins && kind == Entry::OPERATOR && map.FixOperator(entry, i, replay);
            if (fixed)
                block = replay.m_akWrites[2].m_afValue;
        }
        if (!joins)
        {
            open = nullptr;
            continue;
        }
        const std::uint32_t type = FileType(entry->GetAttributeType());
        const std::uint32_t words = registers * (type == Entry::TYPE_BOOL ? 1 : 4);
        if (!open || open->m_uiType != type ||
            std::uint64_t{open->m_uiRegister} + open->m_uiRegisters != entry->GetShaderRegister())
        {
            const auto pieces = static_cast<std::uint32_t>(m_kPieces.size());
            const auto image = static_cast<std::uint32_t>(m_kImage.size());
            open = &m_kRuns.emplace_back(
                Run{i, i, pieces, pieces, pieces, type, entry->GetShaderRegister(), 0, image, false, false});
        }
        const auto at = static_cast<std::uint32_t>(m_kImage.size());
        open->m_uiEndSlot = i + 1;
        open->m_uiRegisters += registers;
        open->m_bOperators = open->m_bOperators || (kind == Entry::OPERATOR && !fixed);
        Piece piece{entry, nullptr, nullptr, 0, at, words, i, CONVERTED};
        if (!block)
        {
            m_kImage.resize(m_kImage.size() + words);
            piece.m_eSource = kind == Entry::DEFINED ? KEPT : EVALUATED;
            open->m_bKept = open->m_bKept || kind == Entry::DEFINED;
        }
        else
        {
            const auto* first = static_cast<const std::uint32_t*>(block);
            m_kImage.insert(m_kImage.end(), first, first + words);
            if (fixed)
            {
                piece.m_eSource = FIXED;
                piece.m_uiBytes = static_cast<std::uint32_t>(m_kReplays.size());
                m_kReplays.push_back(replay);
            }
            else if (!entry->GetGlobal() && entry->OwnsData())
                continue; // packed for good
            else if (block == entry->GetData())
            {
                piece.m_eSource = entry->GetGlobal() ? STORAGE : BORROWED;
                piece.m_pvData = block;
                piece.m_pkGlobal = entry->GetGlobal();
                // A global's storage only grows: what held the value now always will.
                piece.m_uiBytes = entry->GetDataSize();
            }
        }
        m_kPieces.push_back(piece);
        open->m_uiEndPiece = static_cast<std::uint32_t>(m_kPieces.size());
    }
    // Kept matrices go last in their run, so that a draw whose matrices are current stops
    // before them; their values touch nothing the other pieces read.
    for (Run& run : m_kRuns)
    {
        // In place (a draw may build the runs; it must not allocate).
        std::uint32_t others = run.m_uiFirstPiece;
        for (std::uint32_t p = run.m_uiFirstPiece; p < run.m_uiEndPiece; ++p)
            if (m_kPieces[p].m_eSource != KEPT)
                std::rotate(m_kPieces.begin() + others++, m_kPieces.begin() + p, m_kPieces.begin() + p + 1);
        run.m_uiKeptPiece = others;
    }
}

namespace
{
// A scalar, a register or a matrix: fixed-size copies, cheaper than a general one.
void CopyOperandWords(float* to, const float* from, std::uint32_t words)
{
    if (words == 16)
        std::memcpy(to, from, 64);
    else if (words == 4)
        std::memcpy(to, from, 16);
    else
        std::memcpy(to, from, 4);
}
} // namespace

void NiD3DConstantBlocks::Replay(const OperandReplay& replay)
{
    for (const OperandReplay::Write& write : replay.m_akWrites)
        CopyOperandWords(write.m_pfTo, write.m_afValue, write.m_uiWords);
}

bool NiD3DConstantBlocks::Gather(const Run& run, NiD3DShaderConstantMap& map, std::uint32_t* image,
                                 bool keptCurrent)
{
    const std::uint32_t end = keptCurrent ? run.m_uiKeptPiece : run.m_uiEndPiece;
    for (std::uint32_t p = run.m_uiFirstPiece; p < end; ++p)
    {
        const Piece& piece = m_kPieces[p];
        const void* data = piece.m_pvData;
        if (piece.m_eSource == FIXED)
        {
            Replay(m_kReplays[piece.m_uiBytes]);
            continue;
        }
        if (piece.m_eSource == KEPT)
        {
            data = map.RunValue(piece.m_pkEntry, piece.m_uiSlot);
            if (!data)
                return false;
        }
        else if (piece.m_eSource == STORAGE)
        {
            data = piece.m_pkGlobal->GetData();
            if (!data || piece.m_pkGlobal->GetDataSize() < piece.m_uiBytes)
                return false;
        }
        else if (piece.m_eSource == CONVERTED)
        {
            std::uint32_t registers, result;
            data = Map::StoredValue(piece.m_pkEntry, piece.m_pkEntry->GetKind() == Entry::GLOBAL, registers,
                                    result);
            if (!data)
                return false;
        }
        else if (piece.m_eSource == EVALUATED)
        {
            // A color attribute reads its record in place.
            const NiD3DGeometryConstants::Record* record = map.m_pkRecord;
            if (record && piece.m_uiSlot < record->m_kSlots.size() &&
                record->m_kSlots[piece.m_uiSlot].m_pkEntry == piece.m_pkEntry)
                data = record->m_kSlots[piece.m_uiSlot].m_pvDirect;
            if (!data)
                data = map.RunValue(piece.m_pkEntry, piece.m_uiSlot);
            if (!data)
                return false;
        }
        std::uint32_t* to = image + piece.m_uiImage;
        // One register or one matrix: fixed-size copies.
        if (piece.m_uiWords == 4)
            std::memcpy(to, data, 16);
        else if (piece.m_uiWords == 16)
            std::memcpy(to, data, 64);
        else
            std::memcpy(to, data, piece.m_uiWords * 4);
    }
    return true;
}
