/*
 * Writes the entries of a shader constant map into the registers of a D3D program, once per draw.
 * Adding or removing an entry marks the blocks stale, and the next SetShaderConstants then plans
 * the operators and rebuilds the runs before it sets anything. A run is gathered into one image
 * and uploaded in one call; an entry outside a run, or in a run that failed, is set alone and
 * reports its own error. Results that depend on the geometry are kept in a record per geometry and
 * map. Converted values pass through file-wide scratch and static operand slots, so each must be
 * used before the next conversion.
 */
#include "engine/shaders/NiD3DShaderConstantMap.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <utility>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSCMExtraData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DMatrix.h"
#include "engine/shaders/NiD3DProgram.h"
#include "engine/shaders/NiD3DShaderFactory.h"

using Entry = NiD3DConstantMapEntry;
using Map = NiD3DShaderConstantMap;

// Slots 0 and 1 hold the two operands and slot 2 the result. They are shared by the maps and keep
// their contents between operators, so the order in which operators are evaluated matters.
NiD3DShaderConstantMap::OperandSlots NiD3DShaderConstantMap::ms_akOperands[3];

namespace
{
// Conversion scratch shared by every map; a block lives until the next conversion.
std::uint32_t g_uiBool;
// Unsigned integers go in bit for bit; the conversions that fill this block never turn them into
// floats. Only FetchOperand does that, for arithmetic.
std::uint32_t g_auiVector[4];
float g_afVector[4];
float g_afMatrix[16];

// The index counts four-byte words, not bytes. Copying through memcpy allows any alignment and any
// stored type behind the pointer.
std::uint32_t Word(const void* data, std::uint32_t index)
{
    std::uint32_t word;
    std::memcpy(&word, static_cast<const char*>(data) + index * 4, 4);
    return word;
}

float Float(const void* data, std::uint32_t index)
{
    float value;
    std::memcpy(&value, static_cast<const char*>(data) + index * 4, 4);
    return value;
}

// The arguments arrive by value, so the source is read in full before the scratch is overwritten.
const void* Vector(float x, float y, float z, float w)
{
    g_afVector[0] = x;
    g_afVector[1] = y;
    g_afVector[2] = z;
    g_afVector[3] = w;
    return g_afVector;
}

// The 3x3 in the first three rows of the scratch matrix; the fourth row is zero.
const void* Matrix3(const void* words)
{
    // Clearing first supplies the fourth column and the fourth row. The source must not lie in
    // this scratch, since it is read only afterwards.
    std::memset(g_afMatrix, 0, sizeof g_afMatrix);
    // Packed rows of three become rows of four: word 5 is row 1, column 2 and lands in element 6.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g_afMatrix[r * 4 + c] = Float(words, static_cast<std::uint32_t>(r * 3 + c));
    return g_afMatrix;
}

// A typed value held as words (a global's storage or an extra data's floats); null
// when the type has no register form or the words are too few.
// Words a typed value needs, 0 for types without a register form.
std::uint32_t WordsNeeded(std::uint32_t type)
{
    // Indexed by the numeric value of the type, so the order must follow the enumeration; a new
    // type needs its place here as well.
    static constexpr std::uint32_t kNeeded[Entry::TYPE_COUNT] = {0, 1, 0, 1, 1, 2, 3, 4, 9, 16, 4, 0, 0, 0};
    return type < Entry::TYPE_COUNT ? kNeeded[type] : 0;
}

// The result is either scratch or the caller's own words, so it lasts no longer than the
// shorter-lived of the two. Callers may pass a local only for types that are spread into scratch.
const void* ExpandWords(std::uint32_t type, const void* words, std::uint32_t available)
{
    // The length is checked before any read; available counts words, so a three-component point
    // needs 3, not 12.
    if (!words || !WordsNeeded(type) || available < WordsNeeded(type))
        return nullptr;
    switch (type)
    {
    case Entry::TYPE_UNSIGNED_INT:
        g_auiVector[0] = g_auiVector[1] = g_auiVector[2] = g_auiVector[3] = Word(words, 0);
        return g_auiVector;
    case Entry::TYPE_FLOAT:
        // A scalar fills the whole register, so a shader finds it in whichever component it reads.
        return Vector(Float(words, 0), Float(words, 0), Float(words, 0), Float(words, 0));
    case Entry::TYPE_POINT2:
        // Two components are repeated as x, y, x, y rather than padded with zero.
        return Vector(Float(words, 0), Float(words, 1), Float(words, 0), Float(words, 1));
    case Entry::TYPE_POINT3:
        // The missing w becomes 1, as for a position in homogeneous coordinates.
        return Vector(Float(words, 0), Float(words, 1), Float(words, 2), 1.0f);
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR:
        // Already one register: no copy.
        return words;
    case Entry::TYPE_MATRIX3:
        return Matrix3(words);
    case Entry::TYPE_MATRIX4:
        return words;
    default:
        return nullptr;
    }
}

// Registers a value of the type occupies in its scratch block.
std::uint32_t BlockRegisters(std::uint32_t type)
{
    // A 3x3 counts four as well, because Matrix3 expands it to four rows. This is the upper bound
    // for an upload from the block; the caller may ask for fewer.
    return type == Entry::TYPE_MATRIX3 || type == Entry::TYPE_MATRIX4 ? 4 : 1;
}

bool IsScalar(std::uint32_t type)
{
    return type == Entry::TYPE_UNSIGNED_INT || type == Entry::TYPE_FLOAT;
}

bool IsVector(std::uint32_t type)
{
    // Two- and three-component points are left out on purpose of the operators: OperandKind gives
    // them 0, and FormOf then finds no form.
    return type == Entry::TYPE_POINT4 || type == Entry::TYPE_COLOR;
}

// The arithmetic of an operator, from its code and its operands' kinds.
enum OperatorForm : std::uint8_t
{
    FORM_NONE,
    FORM_VECTOR_SCALED,    // v * s
    FORM_VECTOR_PRODUCT,   // v * v, per component
    FORM_VECTOR_TRANSFORM, // v * m
    FORM_MATRIX_TRANSFORM, // m * v: v as a row through m
    FORM_MATRIX_PRODUCT,   // m * m
    FORM_MATRIX_SCALED,    // m * s
    FORM_MATRIX_DIVIDED,   // m * (1 / s)
    FORM_VECTOR_DIVIDED,   // v * (1 / s)
    FORM_VECTOR_QUOTIENT,  // v / v, per component
    FORM_SUM,              // a + b, a scalar spread over a vector
    FORM_DIFFERENCE,       // a - b, likewise
};

char OperandKind(std::uint32_t type)
{
    return IsScalar(type) ? 's' : IsVector(type) ? 'v' : type == Entry::TYPE_MATRIX4 ? 'm' : 0;
}

// The codes are 1 for product, 2 for quotient, 3 for sum and 4 for difference. A scalar on the
// left of a product has no form here, so PlanOperator swaps the operands before asking. Two
// scalars can be added or subtracted, but neither multiplied nor divided.
OperatorForm FormOf(std::uint32_t op, char a, char b)
{
    if (op == 1 && a == 'v')
        return b == 's'   ? FORM_VECTOR_SCALED
               : b == 'v' ? FORM_VECTOR_PRODUCT
               : b == 'm' ? FORM_VECTOR_TRANSFORM
                          : FORM_NONE;
    if (op == 1 && a == 'm')
        return b == 'v'   ? FORM_MATRIX_TRANSFORM
               : b == 'm' ? FORM_MATRIX_PRODUCT
               : b == 's' ? FORM_MATRIX_SCALED
                          : FORM_NONE;
    if (op == 2 && a == 'm' && b == 's')
        return FORM_MATRIX_DIVIDED;
    if (op == 2 && a == 'v')
        return b == 's' ? FORM_VECTOR_DIVIDED : b == 'v' ? FORM_VECTOR_QUOTIENT : FORM_NONE;
    // Kind 0 and matrices drop out, which leaves scalars and vectors in either order.
    if ((op == 3 || op == 4) && a && a != 'm' && b && b != 'm')
        return op == 3 ? FORM_SUM : FORM_DIFFERENCE;
    return FORM_NONE;
}

bool IsMatrixForm(std::uint8_t form)
{
    // These forms write the matrix part of the result slot, the others its vector part. The list
    // must match the cases of EvaluateOperator, which picks the pointer to return by it.
    return form == FORM_MATRIX_PRODUCT || form == FORM_MATRIX_SCALED || form == FORM_MATRIX_DIVIDED;
}
} // namespace

// The serial tells the records of different maps apart on one geometry. The atomic add gives maps
// built on several threads different numbers; relaxed order is enough, as nothing else is
// published through the counter.
NiD3DShaderConstantMap::NiD3DShaderConstantMap(NiDX9Renderer* renderer)
    : m_kEntries(0, 1), m_uiSerial(__atomic_add_fetch(&ms_uiSerials, 1u, __ATOMIC_RELAXED))
{
    SetRenderer(renderer);
}

NiD3DShaderConstantMap::~NiD3DShaderConstantMap()
{
    // Global constants are dropped while the entries still exist, because the key passed on is
    // read from the entry. Emptying the table first would leave nothing to drop them by.
    for (std::uint32_t i = 0; i < m_kEntries.GetCapacity(); ++i)
    {
        const Entry* entry = m_kEntries.GetAt(i);
        if (entry && entry->GetKind() == Entry::GLOBAL)
            NiD3DShaderFactory::DropGlobalShaderConstant(entry->GetKey());
    }
    m_kEntries.RemoveAll();
    // Gives back the device reference taken by the last SetRenderer.
    SetRenderer(nullptr);
}

void NiD3DShaderConstantMap::SetRenderer(NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    // The new device is referenced before the old one is released. With the same device passed
    // again, the count therefore cannot touch zero in between.
    if (device)
        device->AddRef();
    if (m_pkDevice)
        m_pkDevice->Release();
    // The three members change together, and a null renderer clears them all; other methods test
    // m_pkRenderer before they read its matrices.
    m_pkDevice = device;
    m_pkRenderer = renderer;
    m_pkRenderState = renderer ? renderer->GetRenderState() : nullptr;
}

std::uint32_t NiD3DShaderConstantMap::AddEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                               std::uint32_t reg, std::uint32_t count, const char* variable,
                                               std::uint32_t size, std::uint32_t stride, const void* data,
                                               bool copy)
{
    m_uiLastResult = Ok;
    std::uint32_t result;
    // Keys are compared without regard to case, so "Time" collides with "time". A null key matches
    // nothing and is never taken for a duplicate.
    if (GetEntry(key))
        result = EntryExists;
    else
    {
        switch (flags & Entry::KIND_MASK)
        {
        case Entry::CONSTANT:
            result = AddConstantEntry(key, flags, extra, reg, count, variable, size, stride, data, copy);
            break;
        case Entry::DEFINED:
            result = AddDefinedEntry(key, extra, reg, variable);
            break;
        case Entry::ATTRIBUTE:
            result = AddAttributeEntry(key, flags, extra, reg, count, variable, size, stride, data, copy);
            break;
        case Entry::GLOBAL:
            result = AddGlobalEntry(key, flags, extra, reg, count, variable, size, stride, data, copy);
            break;
        case Entry::OPERATOR:
            result = AddOperatorEntry(key, flags, extra, reg, count, variable);
            break;
        default:
            result = InvalidMapping;
            break;
        }
    }
    // From the first rejection on, an entry's slot may differ from its place in the order of adds,
    // and operators name that place. The flag makes FindOperand search instead of indexing.
    if (result != Ok)
        m_bRejectedAdd = true;
    // Rejected adds are counted too. Finish has already stored the value before this step as the
    // entry's position, so the increment must come last.
    ++m_uiAddCount;
    m_uiLastResult = result;
    return result;
}

namespace
{
// The returned entry has no owner yet. It must go through Finish, whose reference frees it again
// if it is not inserted.
Entry* NewEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg, std::uint32_t count,
                const char* variable)
{
    Entry* entry = new Entry;
    entry->SetKey(key);
    entry->SetVariableName(variable);
    entry->SetFlags(flags);
    entry->SetExtra(extra);
    entry->SetShaderRegister(reg);
    entry->SetRegisterCount(count);
    return entry;
}
} // namespace

std::uint32_t NiD3DShaderConstantMap::Finish(Entry* entry, std::uint32_t result)
{
    // Holds the entry for the length of this call. If it was rejected or found no slot, this is
    // the last reference and the entry is freed on return.
    const NiRefPtr<Entry> keep(entry);
    if (result == Ok)
    {
        // Positions come from the count of adds, not from the slot: when the add at position 1 is
        // rejected, the next entry still gets position 2.
        entry->SetFilePosition(m_uiAddCount);
        result = InsertEntry(entry);
    }
    m_uiLastResult = result;
    return result;
}

std::uint32_t NiD3DShaderConstantMap::AddConstantEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                                       std::uint32_t reg, std::uint32_t count, const char* variable,
                                                       std::uint32_t size, std::uint32_t stride, const void* data,
                                                       bool copy)
{
    // The top four bits are cleared before the kind is written, so the caller's own kind bits
    // cannot mix with it.
    flags = (flags & 0x0FFFFFFF) | Entry::CONSTANT;
    // The type follows from the size in bytes: 12 gives a three-component point, 36 a 3x3 matrix.
    // Other sizes, such as 4, leave the type as the flags carry it.
    switch (size)
    {
    case 8: flags |= Entry::TYPE_POINT2; break;
    case 12: flags |= Entry::TYPE_POINT3; break;
    case 16: flags |= Entry::TYPE_POINT4; break;
    case 36: flags |= Entry::TYPE_MATRIX3; break;
    // Two and three registers count as a matrix as well. ConvertEntryData pads such data with
    // zeros for upload, but as an operand it gives no value, since FetchOperand asks for the full
    // 16 words.
    case 32:
    case 48:
    case 64: flags |= Entry::TYPE_MATRIX4; break;
    default: break;
    }
    Entry* entry = NewEntry(key, flags, extra, reg, count, variable);
    entry->SetData(size, stride, data, copy);
    return Finish(entry, Ok);
}

std::uint32_t NiD3DShaderConstantMap::AddDefinedEntry(const char* key, std::uint32_t extra, std::uint32_t reg,
                                                      const char* variable)
{
    Entry* entry = NewEntry(key, Entry::DEFINED, extra, reg, 0, variable);
    // The name is resolved before the insertion, so an entry that does not resolve never reaches
    // the table.
    return Finish(entry, ResolveDefinedEntry(entry));
}

std::uint32_t NiD3DShaderConstantMap::AddAttributeEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                                        std::uint32_t reg, std::uint32_t count,
                                                        const char* variable, std::uint32_t size,
                                                        std::uint32_t stride, const void* data, bool copy)
{
    Entry* entry = NewEntry(key, (flags & 0x0FFFFFFF) | Entry::ATTRIBUTE, extra, reg, count, variable);
    // Without data the entry has no default, and a geometry that lacks the named extra data then
    // fails with UnknownEntry.
    if (data)
        entry->SetData(size, stride, data, copy);
    return Finish(entry, Ok);
}

std::uint32_t NiD3DShaderConstantMap::AddGlobalEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                                     std::uint32_t reg, std::uint32_t count, const char* variable,
                                                     std::uint32_t size, std::uint32_t stride, const void* data,
                                                     bool copy)
{
    Entry* entry = NewEntry(key, (flags & 0x0FFFFFFF) | Entry::GLOBAL, extra, reg, count, variable);
    entry->SetData(size, stride, data, copy);
    // The entry reads the constant itself, so a larger value set later cannot leave it
    // pointing at freed storage.
    entry->SetGlobal(NiD3DShaderFactory::FindGlobalShaderConstant(key));
    return Finish(entry, Ok);
}

std::uint32_t NiD3DShaderConstantMap::AddOperatorEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                                       std::uint32_t reg, std::uint32_t count,
                                                       const char* variable)
{
    // The operands are not looked up here, so they may be added after the operator. PlanOperator
    // finds them once the map is used.
    return Finish(NewEntry(key, (flags & 0x0FFFFFFF) | Entry::OPERATOR, extra, reg, count, variable), Ok);
}

std::uint32_t NiD3DShaderConstantMap::InsertEntry(Entry* entry)
{
    // A negative index from the array means that no slot was found.
    m_uiLastResult = m_kEntries.AddFirstEmpty(entry) < 0 ? InsertFailed : Ok;
    // The stamp makes Prepare discard the geometry records built for the former table, and the
    // stale mark makes the next draw rebuild plans and runs. Both must accompany any change of the
    // table.
    ++m_uiLayoutStamp;
    m_kBlocks.MarkStale();
    // Reserved after the add, as the new entry may have moved the end index.
    m_kBlocks.Reserve(m_kEntries.GetEndIndex());
    return m_uiLastResult;
}

std::uint32_t NiD3DShaderConstantMap::RemoveEntry(const char* key)
{
    const std::int32_t index = GetEntryIndex(key);
    if (index < 0)
        m_uiLastResult = UnknownEntry;
    else
    {
        // The slot is emptied, not closed up. The entries behind it keep their index, by which
        // operators, plans and geometry records refer to them.
        m_kEntries.SetAt(static_cast<std::uint32_t>(index), nullptr);
        ++m_uiLayoutStamp;
        m_kBlocks.MarkStale();
        m_uiLastResult = Ok;
    }
    return m_uiLastResult;
}

std::int32_t NiD3DShaderConstantMap::GetEntryIndex(const char* key) const
{
    // A null key finds nothing, and entries without a key are passed over below, so unnamed
    // entries can be reached by slot or position only.
    if (!key)
        return -1;
    for (std::uint32_t i = 0; i < m_kEntries.GetEndIndex(); ++i)
    {
        const Entry* entry = m_kEntries.GetAt(i);
        if (entry && entry->GetKey() && strcasecmp(entry->GetKey(), key) == 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

Entry* NiD3DShaderConstantMap::GetEntry(const char* key) const
{
    const std::int32_t index = GetEntryIndex(key);
    return index < 0 ? nullptr : m_kEntries.GetAt(static_cast<std::uint32_t>(index));
}

Entry* NiD3DShaderConstantMap::GetEntryAt(std::uint32_t index) const
{
    // Positions taken from an operator's extra word can be as high as 4095, so the bound is
    // checked here. An index within bounds can still give null, for an emptied slot.
    return index < m_kEntries.GetEndIndex() ? m_kEntries.GetAt(index) : nullptr;
}

NiSCMExtraData* NiD3DShaderConstantMap::FindAttributeCache(const NiGeometry* geometry)
{
    NiExtraData* record = geometry ? geometry->FindExtraData(NiSCMExtraData::kName) : nullptr;
    // The record is found by name alone, and extra data of another class could bear that name, so
    // the class is tested before the cast.
    return NiIsOfClass(NiSCMExtraData::ms_kClassInfo, record) ? static_cast<NiSCMExtraData*>(record) : nullptr;
}

std::uint32_t NiD3DShaderConstantMap::SetEntryValue(NiD3DProgram* program, Entry* entry,
                                                    const DrawState& draw, NiSCMExtraData* cache)
{
    switch (entry->GetKind())
    {
    case Entry::DEFINED:
        return SetDefinedValue(program, entry, draw);
    case Entry::CONSTANT:
        return SetConstantValue(program, entry, draw.m_uiPass);
    case Entry::ATTRIBUTE:
        return SetAttributeValue(program, entry, draw, cache);
    case Entry::GLOBAL:
        return SetGlobalValue(program, entry, draw.m_uiPass);
    case Entry::OPERATOR:
        return SetOperatorValue(program, entry, draw);
    default:
        return InvalidMapping;
    }
}

std::uint32_t NiD3DShaderConstantMap::SetShaderConstants(NiD3DProgram* program, const DrawState& draw)
{
    // The order matters: RunRegisters and FixOperator answer from the operator plans, so these are
    // made before the blocks are built, and Prepare below copies the packed image and run count
    // that the build leaves.
    if (m_kBlocks.IsStale())
    {
        PlanOperators();
        m_kBlocks.Build(m_kEntries, *this);
    }
    // Both pointers are set for the length of this call only. RunValue works from them, and
    // NamedExtraData compares the draw's address to know whether the record applies.
    m_pkDraw = &draw;
    m_pkRecord = draw.m_pkGeometry ? &Prepare(*draw.m_pkGeometry) : nullptr;
    NiSCMExtraData* cache = m_pkRecord ? m_pkRecord->m_pkCache : nullptr;
    std::uint32_t failed = 0;
    std::uint32_t nextRun = 0;
    OperandSlots operands[2];
    // Without a program there are no runs, and the entries go through the single path one at a
    // time.
    const std::uint32_t runs = program ? m_kBlocks.GetRunCount() : 0;
    // With the geometry's own image its kept matrices need copying only when they changed.
    const bool kept = m_pkRecord && m_pkRecord->m_kRunInputs.size() == m_kBlocks.GetRunCount() &&
                      m_pkRecord->m_kImage.size() == m_kBlocks.GetPackedImage().size();
    // Either the geometry's own image, in which matrices survive from draw to draw, or the map's
    // image, which other geometries overwrite as well.
    std::uint32_t* const image = kept ? m_pkRecord->m_kImage.data() : m_kBlocks.GetImage();
    for (std::uint32_t i = 0; i < m_kEntries.GetEndIndex(); ++i)
    {
        // Runs are met in ascending order of their first slot, so one index that moves along with
        // i is enough.
        if (nextRun < runs && m_kBlocks.GetRun(nextRun).m_uiFirstSlot == i)
        {
            const NiD3DConstantBlocks::Run& run = m_kBlocks.GetRun(nextRun++);
            // Remembered because gathering may take records from the attribute cache; the single
            // path must start from the same place if the run fails.
            const std::uint32_t cursor = cache ? cache->GetCursor(CacheList()) : 0;
            // An operand that gives no value leaves the last one in its slot (the result
            // slot is never read).
            if (run.m_bOperators)
                std::memcpy(operands, ms_akOperands, sizeof operands);
            std::uint32_t* const runInputs = kept ? &m_pkRecord->m_kRunInputs[nextRun - 1] : nullptr;
            // Generation 0 stands for nothing kept, and InputGeneration never returns it. Such a
            // run is therefore gathered afresh at each draw.
            const std::uint32_t inputs = runInputs && run.m_bKept ? InputGeneration(draw) : 0;
            if (m_kBlocks.Gather(run, *this, image, runInputs && inputs && *runInputs == inputs) &&
                UploadRegisters(program, run.m_uiType, run.m_uiRegister, image + run.m_uiImage, run.m_uiRegisters))
            {
                // Stored only after the image was filled and uploaded. Runs without kept matrices
                // store 0, which the test above never accepts as current.
                if (runInputs)
                    *runInputs = inputs;
                // Steps to the last slot of the run, as the loop adds one: a run over slots 3 to 6
                // ends at 7, so i becomes 6 and the loop goes on with 7.
                i = run.m_uiEndSlot - 1;
                continue;
            }
            // Entry by entry, so that each failure is reported as ever, taking the same
            // attribute records and operand slots again.
            if (cache)
                cache->SetCursor(CacheList(), cursor);
            if (run.m_bOperators)
                std::memcpy(ms_akOperands, operands, sizeof operands);
        }
        // An entry with neither a register nor a variable name has nowhere to go. It stays in the
        // table as an operand for operators and is no error here.
        Entry* entry = m_kEntries.GetAt(i);
        if (!entry || (entry->GetShaderRegister() == Entry::kNoRegister && !entry->GetVariableName()))
            continue;
        // Tells SetAttributeValue which slot of the geometry record belongs to the entry.
        m_uiSlot = i;
        const std::uint32_t result = SetEntryValue(program, entry, draw, cache);
        if (result == Ok)
            continue;
        // A failure does not end the loop; the remaining entries are still set, and the caller
        // learns only that at least one failed.
        failed = 1;
        const char* key = entry->GetKey() ? entry->GetKey() : "";
        if (result == UnknownEntry)
            NiShaderRegistry::ReportError(1, true,
                                          "NiD3DShaderConstantMap::SetShaderConstants - Constant %s has unknown "
                                          "entry 0x%8x\n",
                                          key, entry->GetInternal());
        else if (result == InvalidMapping)
            NiShaderRegistry::ReportError(1, true,
                                          "NiD3DShaderConstantMap::SetShaderConstants - Constant %s has invalid "
                                          "mapping 0x%8x\n",
                                          key, entry->GetFlags() & Entry::KIND_MASK);
        else if (result == SetFailed)
            NiShaderRegistry::ReportError(1, true,
                                          "NiD3DShaderConstantMap::SetShaderConstants - Constant %s failed to be "
                                          "set\n",
                                          key);
        else
            NiShaderRegistry::ReportError(1, true,
                                          "NiD3DShaderConstantMap::SetShaderConstants - Constant %s failed to be "
                                          "set with unknown error\n",
                                          key);
    }
    // The draw belongs to the caller and the record to the geometry, so neither pointer may
    // outlast the call. The slot ~0u fails the bounds tests, which sends later lookups back to a
    // search by name.
    m_pkDraw = nullptr;
    m_pkRecord = nullptr;
    m_uiSlot = ~0u;
    return failed;
}

NiD3DGeometryConstants::Record& NiD3DShaderConstantMap::Prepare(NiGeometry& geometry)
{
    using Kept = NiD3DGeometryConstants;
    Kept::Record& record = Kept::Find(geometry, m_uiSerial);
    // Cleared on every draw, including those that reuse the record, so that InputGeneration
    // compares the matrices once per draw.
    record.m_bInputsChecked = false;
    const std::uint32_t edits = Entry::GetEditCount();
    // The record holds while the table, the entries and the geometry's extra data are unchanged.
    // The edit count is static, so editing an entry of one map also makes the records of other
    // maps resolve again, at the cost of time only.
    if (record.m_bResolved && record.m_uiMapStamp == m_uiLayoutStamp && record.m_uiEntryEdits == edits &&
        record.m_uiExtraStamp == geometry.GetExtraDataStamp())
        return record;
    record.m_bResolved = true;
    record.m_uiMapStamp = m_uiLayoutStamp;
    record.m_uiEntryEdits = edits;
    record.m_uiExtraStamp = geometry.GetExtraDataStamp();
    record.m_pkCache = FindAttributeCache(&geometry);
    // The packed values of the runs; the rest is gathered at the draws.
    record.m_kImage = m_kBlocks.GetPackedImage();
    // Starting from 0 marks the matrices in the fresh copy of the image as not current, whatever
    // the generation is.
    record.m_kRunInputs.assign(m_kBlocks.GetRunCount(), 0);
    record.m_kSlots.assign(m_kEntries.GetEndIndex(), Kept::Slot{nullptr, nullptr, -1, nullptr});
    record.m_kMatrices.clear();
    for (std::uint32_t i = 0; i < m_kEntries.GetEndIndex(); ++i)
    {
        const Entry* entry = m_kEntries.GetAt(i);
        Kept::Slot& slot = record.m_kSlots[i];
        // Readers compare this pointer with the entry they ask for, so a slot number that does not
        // belong to it is noticed.
        slot.m_pkEntry = entry;
        if (!entry)
            continue;
        if (entry->GetKind() == Entry::ATTRIBUTE)
        {
            // A missing record is kept as null too, which spares the search by name on later
            // draws. A change of the geometry's extra data moves its stamp and brings this loop
            // back.
            slot.m_pkExtra = geometry.FindExtraData(entry->GetKey());
            // A color is one register as it stands: read in place at each draw.
            static_assert(sizeof(NiColorA) == 16);
            // With an attribute cache the value may come from another record for each pass, so a
            // fixed address is taken only without one.
            if (!record.m_pkCache && entry->GetAttributeType() == Entry::TYPE_COLOR &&
                NiIsOfClass(NiColorExtraData::ms_kClassInfo, slot.m_pkExtra))
                slot.m_pvDirect = &static_cast<const NiColorExtraData*>(slot.m_pkExtra)->GetValue();
        }
        else if (entry->GetKind() == Entry::DEFINED && KeepsDefinedMatrix(entry))
        {
            // An index is stored rather than a pointer, because the vector may move its elements
            // while this loop still adds to it.
            slot.m_iMatrix = static_cast<std::int32_t>(record.m_kMatrices.size());
            // Id 0 and inputs 0 say that nothing was computed; no generation equals 0, so the
            // first use has to compute.
            record.m_kMatrices.push_back(Kept::KeptMatrix{{}, 0, 0, false});
        }
    }
    return record;
}

NiExtraData* NiD3DShaderConstantMap::NamedExtraData(const Entry* entry, std::uint32_t slot,
                                                    const DrawState& draw) const
{
    // The record answers only for the draw it was prepared for. FixOperator evaluates with an
    // empty draw state, and calls from outside SetShaderConstants have no record; both take the
    // search below.
    if (m_pkRecord && m_pkDraw == &draw && slot < m_pkRecord->m_kSlots.size() &&
        m_pkRecord->m_kSlots[slot].m_pkEntry == entry)
        return m_pkRecord->m_kSlots[slot].m_pkExtra;
    return draw.m_pkGeometry ? draw.m_pkGeometry->FindExtraData(entry->GetKey()) : nullptr;
}

std::uint32_t NiD3DShaderConstantMap::SlotOf(const Entry* entry) const
{
    const std::uint32_t end = m_kEntries.GetEndIndex();
    for (std::uint32_t i = 0; i < end; ++i)
        if (m_kEntries.GetAt(i) == entry)
            return i;
    // An entry not found gives the end index, which lies outside a record's slots, so the lookup
    // falls back to the name.
    return end;
}

NiD3DGeometryConstants::KeptMatrix* NiD3DShaderConstantMap::FindKeptMatrix(const Entry* entry,
                                                                           std::uint32_t slot) const
{
    if (!m_pkRecord || slot >= m_pkRecord->m_kSlots.size())
        return nullptr;
    const NiD3DGeometryConstants::Slot& kept = m_pkRecord->m_kSlots[slot];
    // The pointer leads into a vector that Prepare may rebuild, so it must not be kept beyond the
    // draw.
    return kept.m_pkEntry == entry && kept.m_iMatrix >= 0 ? &m_pkRecord->m_kMatrices[kept.m_iMatrix] : nullptr;
}

std::uint32_t NiD3DShaderConstantMap::InputGeneration(const DrawState& draw)
{
    NiD3DGeometryConstants::Record& record = *m_pkRecord;
    // Several runs and entries may ask during one draw; the first call compares and the others
    // take its answer.
    if (record.m_bInputsChecked)
        return record.m_uiInputs;
    record.m_bInputsChecked = true;
    NiD3DGeometryConstants::Inputs& inputs = record.m_kInputs;
    const NiSkinInstance::BoneMatrixCache* bones = draw.m_pkSkin ? &draw.m_pkSkin->GetBoneMatrixCache() : nullptr;
    // A skin without bone matrices counts as none, and zeros are compared in their place.
    const bool hasBones = bones && bones->m_pvMatrices;
    static const float kNone[16] = {};
    const float* world = m_pkRenderer ? &m_pkRenderer->GetWorldMatrix().m[0][0] : kNone;
    const float* view = m_pkRenderer ? &m_pkRenderer->GetViewMatrix().m[0][0] : kNone;
    const float* projection = m_pkRenderer ? &m_pkRenderer->GetProjectionMatrix().m[0][0] : kNone;
    const float* skinToWorld = hasBones ? &bones->m_afSkinToWorld[0][0] : kNone;
    // Compared bit for bit: a value that did not change gives the same product.
    constexpr std::size_t kBytes = 16 * sizeof(float);
    // A generation of 0 means that no inputs were stored yet, so the first call stores them.
    // Renderer, skin and bone flag are compared as well, since a real matrix of zeros would
    // otherwise look like a missing one.
    if (record.m_uiInputs && inputs.m_pvRenderer == m_pkRenderer && inputs.m_pvSkin == draw.m_pkSkin &&
        inputs.m_bBones == hasBones && std::memcmp(inputs.m_afWorld, world, kBytes) == 0 &&
        std::memcmp(inputs.m_afView, view, kBytes) == 0 &&
        std::memcmp(inputs.m_afProjection, projection, kBytes) == 0 &&
        std::memcmp(inputs.m_afSkinToWorld, skinToWorld, kBytes) == 0)
        return record.m_uiInputs;
    inputs.m_pvRenderer = m_pkRenderer;
    inputs.m_pvSkin = draw.m_pkSkin;
    inputs.m_bBones = hasBones;
    std::memcpy(inputs.m_afWorld, world, kBytes);
    std::memcpy(inputs.m_afView, view, kBytes);
    std::memcpy(inputs.m_afProjection, projection, kBytes);
    std::memcpy(inputs.m_afSkinToWorld, skinToWorld, kBytes);
    // After 4294967295 the counter wraps to 0 and is moved on to 1.
    if (++record.m_uiInputs == 0)
        record.m_uiInputs = 1; // 0 marks a matrix never computed
    return record.m_uiInputs;
}

// Tells how many registers an entry fills inside a run; 0 keeps it out of RunValue's care. The
// counts must agree with those of the single path, or a run would write other registers than its
// entries set alone.
std::uint32_t NiD3DShaderConstantMap::RunRegisters(const Entry* entry, std::uint32_t slot) const
{
    if (entry->GetKind() == Entry::OPERATOR)
    {
        // Operators that fail or report are set alone, where their records are made.
        if (slot >= m_kOperators.size() || m_kOperators[slot].m_uiForm == FORM_NONE)
            return 0;
        // A count of 0 is read as 1, as in UploadBlock.
        const std::uint32_t count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
        // Only matrix results can fill several registers: with a count of 6 a matrix gives 4 and a
        // vector 1.
        return IsMatrixForm(m_kOperators[slot].m_uiForm) ? (count < 4 ? count : 4) : 1;
    }
    if (entry->GetKind() == Entry::DEFINED)
    {
        // Defined values other than kept matrices have no path in RunValue and are set alone.
        if (!KeepsDefinedMatrix(entry))
            return 0;
        const std::uint32_t count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
        return count < 4 ? count : 4;
    }
    if (entry->GetKind() != Entry::ATTRIBUTE)
        return 0;
    // A 3x3 takes three registers here although its block has four rows; the zero row is not part
    // of the value. SetAttributeValue uses the same counts.
    switch (entry->GetAttributeType())
    {
    case Entry::TYPE_MATRIX4: return 4;
    case Entry::TYPE_MATRIX3: return 3;
    case Entry::TYPE_BOOL:
    case Entry::TYPE_UNSIGNED_INT:
    case Entry::TYPE_FLOAT:
    case Entry::TYPE_POINT2:
    case Entry::TYPE_POINT3:
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR: return 1;
    default: return 0;
    }
}

namespace
{
// An operand whose words the map owns and holds in full.
bool IsOwnedOperand(const Entry* operand, std::uint32_t type)
{
    // Words that belong to a global or to a caller can change without the map noticing, and a
    // result worked out in advance would then be out of date.
    return operand->GetKind() == Entry::CONSTANT && !operand->GetGlobal() && operand->OwnsData() &&
           operand->GetData() && WordsNeeded(type) && operand->GetDataSize() / 4 >= WordsNeeded(type);
}
} // namespace

// Works out an operator whose operands are constants once, so that draws can replay its writes.
// The replay covers the operand slots too, because a later operator whose operand gives no value
// reads what was left there.
bool NiD3DShaderConstantMap::FixOperator(const Entry* entry, std::uint32_t slot,
                                         NiD3DConstantBlocks::OperandReplay& replay)
{
    if (slot >= m_kOperators.size())
        return false;
    const OperatorPlan& plan = m_kOperators[slot];
    // Two scalars read words their fetch does not write: their value is not the operands' alone.
    if (plan.m_uiForm == FORM_NONE || !IsOwnedOperand(plan.m_pkA, plan.m_uiTypeA) ||
        !IsOwnedOperand(plan.m_pkB, plan.m_uiTypeB) || (IsScalar(plan.m_uiTypeA) && IsScalar(plan.m_uiTypeB)))
        return false;
    // Evaluation writes to the shared slots, but here it runs outside the order of the draws, so
    // all three are put back afterwards.
    OperandSlots saved[3];
    std::memcpy(saved, ms_akOperands, sizeof saved);
    bool matrix = false;
    // An empty state is enough: constant operands are read from the entry and take nothing from
    // the draw.
    const DrawState none;
    const float* value = EvaluateOperator(entry, plan, none, matrix);
    if (value)
    {
        // Where evaluating writes: the operands' words in their slots, the result in the last.
        using Write = NiD3DConstantBlocks::OperandReplay::Write;
        const auto take = [](OperandSlots& slots, std::uint32_t type, Write& write)
        {
            const bool isMatrix = type == Entry::TYPE_MATRIX4;
            write.m_pfTo = isMatrix ? slots.m_afMatrix : slots.m_afVector;
            // The word counts repeat what FetchOperand writes. A scalar sets only component 0, so
            // replaying four words would alter three that the fetch leaves alone.
            write.m_uiWords = isMatrix ? 16 : IsScalar(type) ? 1 : 4;
            std::memcpy(write.m_afValue, write.m_pfTo, write.m_uiWords * sizeof(float));
        };
        take(ms_akOperands[0], plan.m_uiTypeA, replay.m_akWrites[0]);
        take(ms_akOperands[1], plan.m_uiTypeB, replay.m_akWrites[1]);
        take(ms_akOperands[2], matrix ? Entry::TYPE_MATRIX4 : Entry::TYPE_POINT4, replay.m_akWrites[2]);
    }
    std::memcpy(ms_akOperands, saved, sizeof saved);
    return value != nullptr;
}

const void* NiD3DShaderConstantMap::RunValue(const Entry* entry, std::uint32_t slot)
{
    // Without a geometry there is no record, so the run fails and its entries are set one at a
    // time.
    if (!m_pkRecord)
        return nullptr;
    if (entry->GetKind() == Entry::DEFINED)
    {
        // A matrix whose inputs did not change is taken as it was kept.
        const NiD3DGeometryConstants::KeptMatrix* kept = FindKeptMatrix(entry, slot);
        // The id is compared besides the inputs, as the entry may have come to name another
        // defined value. A matrix that could not be computed is remembered as well, and gives null
        // without another attempt until its inputs change.
        if (kept && kept->m_uiId == entry->GetInternal() && kept->m_uiInputs == InputGeneration(*m_pkDraw))
            return kept->m_bComputed ? kept->m_afValue : nullptr;
        return DefinedMatrix(entry, *m_pkDraw, slot);
    }
    if (entry->GetKind() == Entry::OPERATOR)
    {
        // The flag goes unread, since RunRegisters already took the register count from the same
        // plan.
        bool matrix;
        return EvaluateOperator(entry, m_kOperators[slot], *m_pkDraw, matrix);
    }
    // The reason for a null block is dropped here: the run then fails, and SetAttributeValue finds
    // and reports it for the entry.
    std::uint32_t result;
    return AttributeBlock(entry, slot, *m_pkDraw, m_pkRecord->m_pkCache, result);
}

bool NiD3DShaderConstantMap::UploadBlock(NiD3DProgram* program, const Entry* entry, const void* block,
                                         std::uint32_t blockRegisters, std::uint32_t count)
{
    // A count of 0 means the entry's own count, itself 1 when unset. The smaller of count and
    // block is uploaded, so a matrix entry that asks for 6 registers sends 4 and the read never
    // passes the end of the block.
    if (!count)
        count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
    return Upload(program, entry, block, count < blockRegisters ? count : blockRegisters);
}

// Result is what the caller returns when the block is null, so each branch sets it whether or not
// the conversion succeeds.
const void* NiD3DShaderConstantMap::StoredValue(const Entry* entry, bool global, std::uint32_t& registers,
                                                std::uint32_t& result)
{
    const void* block;
    std::uint32_t blockRegisters;
    const std::uint32_t type = entry->GetAttributeType();
    // A constant takes its shape from the number of words it holds, whereas a global is expanded
    // by its declared type.
    if (!global)
    {
        std::uint32_t words;
        block = ConvertEntryData(entry, words);
        result = UnknownError;
        // Forms above four words, which are 8, 9, 12 and 16, come back as a full four-register
        // block, padded where needed.
        blockRegisters = words > 4 ? 4 : 1;
    }
    else if (type == Entry::TYPE_BOOL)
    {
        const void* data = entry->GetData();
        block = nullptr;
        // Only the first byte is read, and it is widened to a whole word for the register.
        if (data && entry->GetDataSize())
        {
            g_uiBool = *static_cast<const std::uint8_t*>(data);
            block = &g_uiBool;
        }
        result = SetFailed;
        blockRegisters = 1;
    }
    else
    {
        const void* data = entry->GetData();
        block = ExpandWords(type, data, data ? entry->GetDataSize() / 4 : 0);
        result = WordsNeeded(type) ? SetFailed : Ok; // too short, or no register form
        blockRegisters = BlockRegisters(type);
    }
    const std::uint32_t count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
    registers = count < blockRegisters ? count : blockRegisters;
    return block;
}

std::uint32_t NiD3DShaderConstantMap::SetStoredValue(NiD3DProgram* program, const Entry* entry, bool global)
{
    std::uint32_t registers, result;
    const void* block = StoredValue(entry, global, registers, result);
    // For a global whose type has no register form the result is Ok, so the entry is passed over
    // without an error.
    if (!block)
        return result;
    return Upload(program, entry, block, registers) ? Ok : SetFailed;
}

std::uint32_t NiD3DShaderConstantMap::SetConstantValue(NiD3DProgram* program, Entry* entry, std::uint32_t)
{
    return SetStoredValue(program, entry, false);
}

std::uint32_t NiD3DShaderConstantMap::SetGlobalValue(NiD3DProgram* program, Entry* entry, std::uint32_t)
{
    return SetStoredValue(program, entry, true);
}

// The value comes from the first source that has one: the cache record for this pass and register,
// then the geometry's extra data of the entry's name, then the entry's default data. Result names
// the error for a null block.
const void* NiD3DShaderConstantMap::AttributeBlock(const Entry* entry, std::uint32_t slot, const DrawState& draw,
                                                   NiSCMExtraData* cache, std::uint32_t& result) const
{
    NiExtraData* extra = nullptr;
    // TakeNext moves the cursor of the list, so entries must ask in the same order at each draw.
    // SetShaderConstants puts the cursor back before it repeats a run.
    if (cache)
        extra = cache->TakeNext(CacheList(), NiSCMExtraData::MakeKey(draw.m_uiPass, entry->GetShaderRegister(),
                                                                     draw.m_bShaderWide));
    if (!extra)
        extra = NamedExtraData(entry, slot, draw);
    if (extra)
    {
        result = InvalidMapping;
        return ConvertExtraDataValue(entry, extra);
    }
    result = UnknownEntry;
    return ConvertEntryData(entry);
}

std::uint32_t NiD3DShaderConstantMap::SetAttributeValue(NiD3DProgram* program, Entry* entry, const DrawState& draw,
                                                        NiSCMExtraData* cache)
{
    // Attributes belong to a geometry; without one the default data is not used either.
    if (!draw.m_pkGeometry)
        return UnknownError;
    std::uint32_t result;
    const void* block = AttributeBlock(entry, m_uiSlot, draw, cache, result);
    if (!block)
        return result;
    const std::uint32_t type = entry->GetAttributeType();
    // 0 leaves the count to the entry, which UploadBlock limits to the single register of these
    // blocks. A 3x3 is fixed at three so that its zero fourth row does not overwrite the next
    // register.
    std::uint32_t count;
    switch (type)
    {
    case Entry::TYPE_MATRIX4: count = 4; break;
    case Entry::TYPE_MATRIX3: count = 3; break;
    case Entry::TYPE_BOOL:
    case Entry::TYPE_UNSIGNED_INT:
    case Entry::TYPE_FLOAT:
    case Entry::TYPE_POINT2:
    case Entry::TYPE_POINT3:
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR: count = 0; break;
    default: return Ok;
    }
    return UploadBlock(program, entry, block, BlockRegisters(type), count) ? Ok : SetFailed;
}

const void* NiD3DShaderConstantMap::ConvertEntryData(const Entry* entry)
{
    std::uint32_t n;
    return ConvertEntryData(entry, n);
}

// Returns n, the number of elements of one stride, and uses it to choose the form. The caller
// needs n as well, to know how many registers the block has.
const void* NiD3DShaderConstantMap::ConvertEntryData(const Entry* entry, std::uint32_t& n)
{
    const void* data = entry->GetData();
    const std::uint32_t stride = entry->GetDataStride();
    n = 0;
    // A stride of 0 is turned away before the division below.
    if (!data || !stride)
        return nullptr;
    const std::uint32_t size = entry->GetDataSize();
    // Word strides are the common case; spare the division on every draw.
    n = stride == 4 ? size >> 2 : size / stride;
    const std::uint32_t type = entry->GetAttributeType();
    // A single bool may be one byte long, so it is handled before the test that demands whole
    // words.
    if (n == 1 && type == Entry::TYPE_BOOL)
    {
        g_uiBool = *static_cast<const std::uint8_t*>(data);
        return &g_uiBool;
    }
    // Every other form reads n whole words.
    if (size < n * 4)
        return nullptr;
    if (type == Entry::TYPE_UNSIGNED_INT && n < 4)
    {
        // Each row lists which word goes to which component: two integers a, b become a, b, a, b.
        static constexpr std::uint32_t kPick[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 0}};
        if (!n)
            return nullptr;
        for (int i = 0; i < 4; ++i)
            g_auiVector[i] = Word(data, kPick[n][i]);
        // Three integers get an integer 1 as the fourth component, the counterpart of the 1.0 that
        // three floats get.
        if (n == 3)
            g_auiVector[3] = 1;
        return g_auiVector;
    }
    // Reached by floats of any count and by integers from four words up, whose bits pass through
    // unchanged.
    switch (n)
    {
    case 1: return Vector(Float(data, 0), Float(data, 0), Float(data, 0), Float(data, 0));
    case 2: return Vector(Float(data, 0), Float(data, 1), Float(data, 0), Float(data, 1));
    case 3: return Vector(Float(data, 0), Float(data, 1), Float(data, 2), 1.0f);
    case 4:
    case 16:
        // Already whole registers: the data itself, no copy.
        return data;
    case 9: return Matrix3(data);
    // Two or three registers are padded to four with zeros, because StoredValue treats anything
    // above four words as a four-register block; 12 words leave the last row zero.
    case 8:
    case 12:
        std::memset(g_afMatrix, 0, sizeof g_afMatrix);
        std::memcpy(g_afMatrix, data, n * 4);
        return g_afMatrix;
    // Counts such as 5 or 7 match no register form.
    default: return nullptr;
    }
}

// The entry's declared type decides which class of extra data is accepted. For a type handled
// below, a record of another class is ignored in favour of the entry's default data.
const void* NiD3DShaderConstantMap::ConvertExtraDataValue(const Entry* entry, const NiExtraData* extra)
{
    const std::uint32_t type = entry->GetAttributeType();
    switch (type)
    {
    case Entry::TYPE_BOOL:
        if (!NiIsOfClass(NiBooleanExtraData::ms_kClassInfo, extra))
            return ConvertEntryData(entry);
        g_uiBool = static_cast<const NiBooleanExtraData*>(extra)->GetValue() ? 1 : 0;
        return &g_uiBool;
    case Entry::TYPE_UNSIGNED_INT:
    {
        if (!NiIsOfClass(NiIntegerExtraData::ms_kClassInfo, extra))
            return ConvertEntryData(entry);
        const std::int32_t value = static_cast<const NiIntegerExtraData*>(extra)->GetValue();
        // The address of a local may be passed because this type is spread into scratch, never
        // returned in place.
        return ExpandWords(type, &value, 1);
    }
    case Entry::TYPE_FLOAT:
    {
        if (!NiIsOfClass(NiFloatExtraData::ms_kClassInfo, extra))
            return ConvertEntryData(entry);
        const float value = static_cast<const NiFloatExtraData*>(extra)->GetValue();
        return ExpandWords(type, &value, 1);
    }
    case Entry::TYPE_POINT2:
    case Entry::TYPE_POINT3:
    case Entry::TYPE_POINT4:
    case Entry::TYPE_MATRIX3:
    case Entry::TYPE_MATRIX4:
    {
        if (!NiIsOfClass(NiFloatsExtraData::ms_kClassInfo, extra))
            return ConvertEntryData(entry);
        // The array's size is handed on as the number of words, so a 3x3 needs at least 9 floats
        // and further ones are ignored.
        const auto* floats = static_cast<const NiFloatsExtraData*>(extra);
        // Too few floats fall back to the entry's default.
        const void* block = ExpandWords(type, floats->GetArray(), floats->GetSize());
        return block ? block : ConvertEntryData(entry);
    }
    case Entry::TYPE_COLOR:
    {
        if (!NiIsOfClass(NiColorExtraData::ms_kClassInfo, extra))
            return ConvertEntryData(entry);
        const NiColorA& c = static_cast<const NiColorExtraData*>(extra)->GetValue();
        return Vector(c.r, c.g, c.b, c.a);
    }
    default:
        return nullptr;
    }
}

bool NiD3DShaderConstantMap::FindUpdateTime(const NiGeometry* geometry, float& time)
{
    const NiExtraData* record = geometry ? geometry->FindExtraData(kUpdateTimeName) : nullptr;
    // On failure the caller's time is left untouched, so it must not be read unless true is
    // returned.
    if (!NiIsOfClass(NiFloatExtraData::ms_kClassInfo, record))
        return false;
    time = static_cast<const NiFloatExtraData*>(record)->GetValue();
    return true;
}

const Entry* NiD3DShaderConstantMap::FindOperand(std::uint32_t position) const
{
    // While no add was rejected, position and slot are taken as equal. After a rejection at
    // position 1, position 2 may sit in slot 1, and indexing would give the wrong entry.
    if (!m_bRejectedAdd)
        return GetEntryAt(position);
    // A rejected add would shift slots: operands name the entry's place in the file.
    for (std::uint32_t i = 0; i < m_kEntries.GetEndIndex(); ++i)
    {
        const Entry* entry = m_kEntries.GetAt(i);
        if (entry && entry->GetFilePosition() == position)
            return entry;
    }
    return nullptr;
}

// Writes only the components the type has, and nothing when there is no value: a float sets
// component 0 and the other three keep their contents. Replay and the restoring of slots elsewhere
// depend on this.
void NiD3DShaderConstantMap::FetchOperand(int operand, const Entry* entry, std::uint32_t type,
                                          std::uint32_t slot, const DrawState& draw)
{
    OperandSlots& slots = ms_akOperands[operand];
    const void* words = nullptr;
    std::uint32_t available = 0;
    switch (entry->GetKind())
    {
    case Entry::CONSTANT:
    case Entry::GLOBAL:
        words = entry->GetData();
        available = words ? entry->GetDataSize() / 4 : 0;
        break;
    case Entry::ATTRIBUTE:
    {
        const NiExtraData* extra = NamedExtraData(entry, slot, draw);
        // An operand without extra data on the geometry gives no value; unlike AttributeBlock,
        // this path does not turn to the entry's default.
        if (!extra)
            return;
        const void* block = ConvertExtraDataValue(entry, extra);
        if (!block)
            return;
        // Operators work on floats, so the integer is converted by value: 3 becomes 3.0, whereas
        // an upload would send the bits of 3.
        if (type == Entry::TYPE_UNSIGNED_INT)
            slots.m_afVector[0] = static_cast<float>(Word(block, 0));
        else if (type == Entry::TYPE_MATRIX4)
            std::memcpy(slots.m_afMatrix, block, sizeof slots.m_afMatrix);
        else
        {
            // Limited to the four components of the slot; a 3x3 would otherwise ask for 9.
            const std::uint32_t n = WordsNeeded(type) < 4 ? WordsNeeded(type) : 4;
            for (std::uint32_t k = 0; k < n; ++k)
                slots.m_afVector[k] = Float(block, k);
        }
        return;
    }
    case Entry::DEFINED:
        ComputeDefinedOperand(operand, entry, draw);
        return;
    // An operator is not evaluated as the operand of another one; the slot keeps what it held.
    default:
        return;
    }
    const std::uint32_t needed = WordsNeeded(type);
    if (!words || !needed || available < needed)
        return;
    if (type == Entry::TYPE_UNSIGNED_INT)
        slots.m_afVector[0] = static_cast<float>(Word(words, 0));
    else if (type == Entry::TYPE_MATRIX4)
        std::memcpy(slots.m_afMatrix, words, sizeof slots.m_afMatrix);
    else if (type != Entry::TYPE_MATRIX3 && type != Entry::TYPE_BOOL)
        // At most a register: word by word, not a call per operand.
        for (std::uint32_t k = 0; k < needed; ++k)
            slots.m_afVector[k] = Float(words, k);
}

// Unpacks the extra word: bits 0 to 11 name the first operand, 12 to 23 the second, and the top
// four bits hold the operator. For example, 0x10002001 is entry 1 times entry 2. Bits 24 and 25
// are left for EvaluateOperator.
Map::OperatorPlan NiD3DShaderConstantMap::PlanOperator(const Entry* entry) const
{
    OperatorPlan plan;
    const std::uint32_t extra = entry->GetExtra();
    plan.m_pkA = FindOperand(extra & 0xFFF);
    plan.m_pkB = FindOperand((extra >> 12) & 0xFFF);
    if (!plan.m_pkA || !plan.m_pkB)
        return plan;
    const auto typeOf = [this](const Entry* operand) {
        return operand->GetKind() == Entry::DEFINED ? DefinedOperandType(operand)
                                                    : operand->GetAttributeType();
    };
    // Only attribute operands use their slot, to reach the geometry record, so the search through
    // the table is spared for the others.
    const auto slotOf = [this](const Entry* operand)
    { return operand->GetKind() == Entry::ATTRIBUTE ? SlotOf(operand) : 0; };
    plan.m_uiTypeA = typeOf(plan.m_pkA);
    plan.m_uiTypeB = typeOf(plan.m_pkB);
    plan.m_uiSlotA = slotOf(plan.m_pkA);
    plan.m_uiSlotB = slotOf(plan.m_pkB);
    const std::uint32_t op = extra >> 28;
    std::uint32_t typeA = plan.m_uiTypeA;
    std::uint32_t typeB = plan.m_uiTypeB;
    // Stored files may hold a scalar times a vector or matrix: evaluate it with the scalar second.
    plan.m_bSwap = op == 1 && IsScalar(typeA) && (IsVector(typeB) || typeB == Entry::TYPE_MATRIX4);
    // Only the local types are exchanged. Operands stay in their stored order in the plan, and
    // m_bSwap tells EvaluateOperator to read the slots crosswise; a float times a four-component
    // vector thus becomes FORM_VECTOR_SCALED.
    if (plan.m_bSwap)
        std::swap(typeA, typeB);
    plan.m_uiForm = typeA && typeB ? FormOf(op, OperandKind(typeA), OperandKind(typeB)) : FORM_NONE;
    return plan;
}

void NiD3DShaderConstantMap::PlanOperators()
{
    // Plans are stored by slot, with default ones for entries that are not operators. They point
    // at entries, so they have to be made anew after each change of the table.
    m_kOperators.assign(m_kEntries.GetEndIndex(), OperatorPlan{});
    for (std::uint32_t i = 0; i < m_kEntries.GetEndIndex(); ++i)
    {
        const Entry* entry = m_kEntries.GetAt(i);
        if (entry && entry->GetKind() == Entry::OPERATOR)
            m_kOperators[i] = PlanOperator(entry);
    }
}

const float* NiD3DShaderConstantMap::EvaluateOperator(const Entry* entry, const OperatorPlan& plan,
                                                      const DrawState& draw, bool& matrix)
{
    // Both operands are fetched before the form is examined, so the shared slots change even when
    // the operator turns out to have no form.
    FetchOperand(0, plan.m_pkA, plan.m_uiTypeA, plan.m_uiSlotA, draw);
    FetchOperand(1, plan.m_pkB, plan.m_uiTypeB, plan.m_uiSlotB, draw);
    // The arithmetic below sees the operands in the order of the form, whichever slot they were
    // fetched into.
    const OperandSlots* sa = &ms_akOperands[plan.m_bSwap ? 1 : 0];
    const OperandSlots* sb = &ms_akOperands[plan.m_bSwap ? 0 : 1];
    const std::uint32_t typeA = plan.m_bSwap ? plan.m_uiTypeB : plan.m_uiTypeA;
    const std::uint32_t typeB = plan.m_bSwap ? plan.m_uiTypeA : plan.m_uiTypeB;
    OperandSlots& r = ms_akOperands[2];
    const float* va = sa->m_afVector;
    const float* vb = sb->m_afVector;
    matrix = IsMatrixForm(plan.m_uiForm);
    switch (plan.m_uiForm)
    {
    case FORM_VECTOR_SCALED:
        for (int i = 0; i < 4; ++i)
            r.m_afVector[i] = va[i] * vb[0];
        break;
    case FORM_VECTOR_PRODUCT:
        for (int i = 0; i < 4; ++i)
            r.m_afVector[i] = va[i] * vb[i];
        break;
    case FORM_VECTOR_TRANSFORM:
        NiD3DMatrix::RowTimes(r.m_afVector, va, sb->m_afMatrix);
        break;
    case FORM_MATRIX_TRANSFORM:
        NiD3DMatrix::RowTimes(r.m_afVector, vb, sa->m_afMatrix);
        break;
    case FORM_MATRIX_PRODUCT:
        NiD3DMatrix::Multiply(r.m_afMatrix, sa->m_afMatrix, sb->m_afMatrix);
        break;
    case FORM_MATRIX_SCALED:
    case FORM_MATRIX_DIVIDED:
    {
        // One division serves all 16 elements: dividing by 4 multiplies each by 0.25.
        const float k = plan.m_uiForm == FORM_MATRIX_SCALED ? vb[0] : 1.0f / vb[0];
        for (int i = 0; i < 16; ++i)
            r.m_afMatrix[i] = sa->m_afMatrix[i] * k;
        break;
    }
    case FORM_VECTOR_DIVIDED:
    {
        const float k = 1.0f / vb[0];
        for (int i = 0; i < 4; ++i)
            r.m_afVector[i] = va[i] * k;
        break;
    }
    case FORM_VECTOR_QUOTIENT:
        for (int i = 0; i < 4; ++i)
            r.m_afVector[i] = va[i] / vb[i];
        break;
    case FORM_SUM:
    case FORM_DIFFERENCE:
    {
        // A scalar beside a vector contributes its first component to every one.
        const bool spreadA = IsScalar(typeA) && IsVector(typeB);
        // For a scalar s beside a vector v the sum is (v0 + s, v1 + s, v2 + s, v3 + s); the
        // difference keeps the order of its operands, as PlanOperator swaps only products.
        const bool spreadB = IsVector(typeA) && IsScalar(typeB);
        for (int i = 0; i < 4; ++i)
        {
            const float x = spreadA ? va[0] : va[i];
            const float y = spreadB ? vb[0] : vb[i];
            r.m_afVector[i] = plan.m_uiForm == FORM_SUM ? x + y : x - y;
        }
        break;
    }
    default:
        return nullptr;
    }
    // The two flags below apply to matrix results only; vector results leave here.
    if (!matrix)
        return r.m_afVector;
    // With both bits set the result is the inverse transpose, the matrix used for normals.
    if (entry->GetExtra() & (1u << 24))
        NiD3DMatrix::Invert(r.m_afMatrix);
    if (entry->GetExtra() & (1u << 25))
        NiD3DMatrix::Transpose(r.m_afMatrix);
    return r.m_afMatrix;
}

std::uint32_t NiD3DShaderConstantMap::SetOperatorValue(NiD3DProgram* program, Entry* entry,
                                                       const DrawState& draw)
{
    // Planned again here instead of read from m_kOperators, so this path needs no stored plan.
    // Operators without a form also end up here, as RunRegisters keeps them out of the runs.
    const OperatorPlan plan = PlanOperator(entry);
    if (!plan.m_pkA || !plan.m_pkB)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid entries in OperatorConstant\n");
        return UnknownError;
    }
    bool matrix = false;
    const float* value = EvaluateOperator(entry, plan, draw, matrix);
    // A type of 0 means that an operand has no usable type; it is reported apart from a pair of
    // valid types that the operator cannot combine, which returns the error without this message.
    if (!plan.m_uiTypeA || !plan.m_uiTypeB)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid operands in OperatorConstant\n");
        return UnknownError;
    }
    if (!value)
        return UnknownError;
    return UploadBlock(program, entry, value, matrix ? 4 : 1, 0) ? Ok : SetFailed;
}

// 0 means not found, also for a null name, so no entry of a table may use 0 as its id. The first
// match wins and case is ignored.
std::uint32_t NiD3DShaderConstantMap::FindDefinedKey(const DefinedKey* table, std::uint32_t count, const char* name)
{
    for (std::uint32_t i = 0; name && i < count; ++i)
        if (strcasecmp(table[i].m_pcKey, name) == 0)
            return table[i].m_uiId;
    return 0;
}

bool NiD3DShaderConstantMap::ComputeMaterial(std::uint32_t which, const NiPropertySet* properties, float* out)
{
    const NiMaterialProperty* material = properties ? properties->GetMaterial() : nullptr;
    if (!material)
        return false;
    if (which == MAT_POWER)
    {
        // The single number fills all four components, like other scalars.
        out[0] = out[1] = out[2] = out[3] = material->GetShineness();
        return true;
    }
    // Whatever is not diffuse, ambient or specular is answered with the emittance, so the caller
    // must pass only material ids.
    const NiColor& color = which == MAT_DIFFUSE    ? material->GetDiffuseColor()
                           : which == MAT_AMBIENT  ? material->GetAmbientColor()
                           : which == MAT_SPECULAR ? material->GetSpecularColor()
                                                   : material->GetEmittance();
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    // The colours have three components; the fourth is the material's alpha for each of them.
    out[3] = material->GetAlpha();
    return true;
}

bool NiD3DShaderConstantMap::ComputeTime(std::uint32_t which, const NiGeometry* geometry, float* out)
{
    float t;
    if (!FindUpdateTime(geometry, t))
        return false;
    // The order of this array is the meaning of which: 0 the time, 1 its sine, 2 its cosine, 3 its
    // tangent. Apart from TIME_SIN_COS_TAN, which must lie in 0 to 3. At t = 0 the combined form
    // gives 0, 0, 1, 0.
    const float values[4] = {t, std::sin(t), std::cos(t), std::tan(t)};
    if (which == TIME_SIN_COS_TAN)
        std::memcpy(out, values, sizeof values);
    else
        out[0] = out[1] = out[2] = out[3] = values[which];
    return true;
}

const float* NiD3DShaderConstantMap::GetSeriesTable(bool cosine)
{
    // Terms of sin x = x (1 - x^2/6 + x^4/120 - x^6/5040) and cos x = 1 - x^2/2 + x^4/24
    // - x^6/720 + x^8/40320, in the bit patterns shaders were written against.
    static const float kSine[4] = {std::bit_cast<float>(0x3F800000u), std::bit_cast<float>(0xBE2AAAABu),
                                   std::bit_cast<float>(0x3C088865u), std::bit_cast<float>(0xB9500C47u)};
    // The leading 1 of the cosine is not in the table, which starts at -1/2 for x^2, so a shader
    // has to add it. The sine table does include its first factor, 1.
    static const float kCosine[4] = {std::bit_cast<float>(0xBF000000u), std::bit_cast<float>(0x3D2AAAABu),
                                     std::bit_cast<float>(0xBAB60B61u), std::bit_cast<float>(0x37D00D01u)};
    return cosine ? kCosine : kSine;
}
