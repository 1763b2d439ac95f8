#pragma once
// The entries that fill one shader program's constant registers before a draw. Each
// entry's value comes from its kind: its own data, an engine-computed value, an extra
// data record of the geometry, a global constant or two other entries combined. Slots
// keep their index for the map's life; a removed entry leaves a hole the next add fills.
// Values pass through process-wide scratch blocks. Entries whose registers follow each
// other go up in one write per run, packed by the first evaluation after an edit. What a
// geometry's draws need of its extra data is found once per geometry and map, and the
// camera and object matrices are computed again only when what they are made of changed
// (NiD3DGeometryConstants); only the first draw of a geometry after an edit allocates.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/shaders/NiD3DConstantBlocks.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DGeometryConstants.h"

class NiBoundSphere;
class NiDX9Renderer;
class NiDX9StateCache;
class NiDynamicEffectState;
class NiExtraData;
class NiGeometry;
class NiPlacement;
class NiPropertySet;
class NiSCMExtraData;
class NiSkinInstance;
class NiD3DProgram;
struct IDirect3DDevice9;

class NiD3DShaderConstantMap : public NiRefObject
{
public:
    enum ConstantMapResult : std::uint32_t
    {
        Ok = 0,
        UnknownError = 1,
        UnknownEntry = 0x80000010,
        EntryExists = 0x80000020,
        InsertFailed = 0x80000030,
        InvalidMapping = 0x80000040,
        SetFailed = 0x80000050,
    };
    using Entry = NiD3DConstantMapEntry;
    using Partition = NiSkinPartition::Partition;

    // What one draw hands every entry.
    struct DrawState
    {
        NiGeometry* m_pkGeometry = nullptr;
        NiSkinInstance* m_pkSkin = nullptr;
        Partition* m_pkPartition = nullptr;
        void* m_pvBufferData = nullptr;
        NiPropertySet* m_pkProperties = nullptr;
        NiDynamicEffectState* m_pkEffects = nullptr;
        const NiPlacement* m_pkWorld = nullptr;
        const NiBoundSphere* m_pkBound = nullptr;
        std::uint32_t m_uiPass = 0;
        bool m_bShaderWide = false;
    };

    // The record that keeps a geometry's time for the time-dependent values.
    static constexpr const char* kUpdateTimeName = "ZQN_UpdateTime";

    ~NiD3DShaderConstantMap() override;
    NiD3DShaderConstantMap(const NiD3DShaderConstantMap&) = delete;
    NiD3DShaderConstantMap& operator=(const NiD3DShaderConstantMap&) = delete;

    void SetRenderer(NiDX9Renderer* renderer);
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    std::uint32_t GetLastResult() const { return m_uiLastResult; }

    virtual std::uint32_t AddEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg,
                                   std::uint32_t count, const char* variable, std::uint32_t size,
                                   std::uint32_t stride, const void* data, bool copy);
    virtual std::uint32_t AddDefinedEntry(const char* key, std::uint32_t extra, std::uint32_t reg,
                                          const char* variable);
    virtual std::uint32_t AddAttributeEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                            std::uint32_t reg, std::uint32_t count, const char* variable,
                                            std::uint32_t size, std::uint32_t stride, const void* data, bool copy);
    virtual std::uint32_t AddConstantEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                           std::uint32_t reg, std::uint32_t count, const char* variable,
                                           std::uint32_t size, std::uint32_t stride, const void* data, bool copy);
    virtual std::uint32_t AddGlobalEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                         std::uint32_t reg, std::uint32_t count, const char* variable,
                                         std::uint32_t size, std::uint32_t stride, const void* data, bool copy);
    virtual std::uint32_t AddOperatorEntry(const char* key, std::uint32_t flags, std::uint32_t extra,
                                           std::uint32_t reg, std::uint32_t count, const char* variable);
    virtual std::uint32_t RemoveEntry(const char* key);
    virtual Entry* GetEntry(const char* key) const;
    virtual Entry* GetEntryAt(std::uint32_t index) const;
    // 0 when every entry was set, 1 when any failed (each failure is traced).
    virtual std::uint32_t SetShaderConstants(NiD3DProgram* program, const DrawState& draw);
    virtual std::int32_t GetEntryIndex(const char* key) const;
    virtual std::uint32_t InsertEntry(Entry* entry);

    virtual std::uint32_t ResolveDefinedEntry(Entry* entry) = 0;
    virtual std::uint32_t SetDefinedValue(NiD3DProgram* program, Entry* entry, const DrawState& draw) = 0;
    virtual std::uint32_t SetConstantValue(NiD3DProgram* program, Entry* entry, std::uint32_t pass);
    virtual std::uint32_t SetAttributeValue(NiD3DProgram* program, Entry* entry, const DrawState& draw,
                                            NiSCMExtraData* cache);
    virtual std::uint32_t SetGlobalValue(NiD3DProgram* program, Entry* entry, std::uint32_t pass);
    virtual std::uint32_t SetOperatorValue(NiD3DProgram* program, Entry* entry, const DrawState& draw);

    std::uint32_t GetEndIndex() const { return m_kEntries.GetEndIndex(); }

    // Register blocks of an entry's own data or of extra data, in scratch storage valid
    // until the next conversion; null when the value has no register form.
    static const void* ConvertEntryData(const Entry* entry);
    static const void* ConvertExtraDataValue(const Entry* entry, const NiExtraData* extra);
    // The block a constant (or global) entry sets now and the registers it fills; null with
    // the entry's result when it sets nothing.
    static const void* StoredValue(const Entry* entry, bool global, std::uint32_t& registers,
                                   std::uint32_t& result);

    // Helpers of the defined values both map kinds share.
    struct DefinedKey
    {
        const char* m_pcKey;
        std::uint32_t m_uiId;
    };
    // The id of a key compared without case, 0 when the table lacks it.
    static std::uint32_t FindDefinedKey(const DefinedKey* table, std::uint32_t count, const char* name);
    enum MaterialValue : std::uint32_t { MAT_DIFFUSE, MAT_AMBIENT, MAT_SPECULAR, MAT_EMISSIVE, MAT_POWER };
    // False without a material property.
    static bool ComputeMaterial(std::uint32_t which, const NiPropertySet* properties, float* out);
    enum TimeValue : std::uint32_t { TIME, TIME_SIN, TIME_COS, TIME_TAN, TIME_SIN_COS_TAN };
    // False without a time record.
    static bool ComputeTime(std::uint32_t which, const NiGeometry* geometry, float* out);
    // The four-term series tables "TaylorSin" and "TaylorCos" point their entries at.
    static const float* GetSeriesTable(bool cosine);

protected:
    explicit NiD3DShaderConstantMap(NiDX9Renderer* renderer);

    // The program call of the map's kind; count 0 is the entry's register count.
    virtual bool Upload(NiD3DProgram* program, const Entry* entry, const void* data, std::uint32_t count) = 0;
    // The program's one-write form of the map's kind for a packed run of registers.
    virtual bool UploadRegisters(NiD3DProgram* program, std::uint32_t type, std::uint32_t start,
                                 const void* data, std::uint32_t count) = 0;
    // Which half of the attribute cache the map reads.
    virtual int CacheList() const = 0;
    // A defined operand's value: a matrix (16 floats) or a vector (4 floats) into the
    // operand's slots; false writes nothing.
    virtual void ComputeDefinedOperand(int operand, const Entry* entry, const DrawState& draw) = 0;
    // The type a defined key resolves to, 0 when it does not.
    virtual std::uint32_t DefinedOperandType(const Entry* entry) const = 0;

    // Whether a defined entry's value is a matrix kept per geometry (see DefinedMatrix),
    // which lets it join runs of registers.
    virtual bool KeepsDefinedMatrix(const Entry*) const { return false; }
    // The kept defined matrix at a slot: computed again only when the inputs changed since
    // its last computation for the geometry; null when the inputs give none.
    virtual const float* DefinedMatrix(const Entry*, const DrawState&, std::uint32_t) { return nullptr; }
    // The kept matrix of the entry at the slot in the current draw's record, null without one.
    NiD3DGeometryConstants::KeptMatrix* FindKeptMatrix(const Entry* entry, std::uint32_t slot) const;
    // The generation of the current draw's inputs (renderer matrices, skin): it changes
    // when any of them changed since the geometry's last draw with this map.
    std::uint32_t InputGeneration(const DrawState& draw);
    // The slot being set by SetShaderConstants, past the end otherwise.
    std::uint32_t CurrentSlot() const { return m_uiSlot; }

    // Uploads a scratch block of blockRegisters registers, never reading past it.
    bool UploadBlock(NiD3DProgram* program, const Entry* entry, const void* block, std::uint32_t blockRegisters,
                     std::uint32_t count);
    // The geometry's time record value; false when it has none.
    static bool FindUpdateTime(const NiGeometry* geometry, float& time);


    // Operand and result slots shared by every map's operators.
    struct OperandSlots
    {
        float m_afMatrix[16];
        float m_afVector[4];
    };
    static OperandSlots ms_akOperands[3];

    NiDX9Renderer* m_pkRenderer = nullptr;

private:
    friend class NiD3DConstantBlocks;

    static NiSCMExtraData* FindAttributeCache(const NiGeometry* geometry);
    // The geometry's record for this map, resolved again when out of date.
    NiD3DGeometryConstants::Record& Prepare(NiGeometry& geometry);
    // The geometry's extra data named by the entry: resolved when the draw has a record.
    NiExtraData* NamedExtraData(const Entry* entry, std::uint32_t slot, const DrawState& draw) const;
    std::uint32_t SlotOf(const Entry* entry) const;
    // An attribute's register block, or null with the entry's result.
    const void* AttributeBlock(const Entry* entry, std::uint32_t slot, const DrawState& draw,
                               NiSCMExtraData* cache, std::uint32_t& result) const;
    // An operator's operands and the form of its arithmetic, which depend on the entries
    // alone: found once per edit, not at every draw.
    struct OperatorPlan
    {
        const Entry* m_pkA = nullptr;
        const Entry* m_pkB = nullptr;
        std::uint32_t m_uiSlotA = 0; // attribute operands read their record by slot
        std::uint32_t m_uiSlotB = 0;
        std::uint32_t m_uiTypeA = 0;
        std::uint32_t m_uiTypeB = 0;
        std::uint8_t m_uiForm = 0; // 0: no value
        bool m_bSwap = false;      // a scalar first: evaluated with the scalar second
    };
    OperatorPlan PlanOperator(const Entry* entry) const;
    // The plans of the map's operators by slot, for runs.
    void PlanOperators();
    // The operator's value in the shared result slot, matrix or vector; null when the plan
    // gives none. Fetches both operands first, as their values may be read either way.
    const float* EvaluateOperator(const Entry* entry, const OperatorPlan& plan, const DrawState& draw,
                                  bool& matrix);
    // Registers an attribute, defined or operator entry fills as part of a run, 0 when it
    // cannot join.
    std::uint32_t RunRegisters(const Entry* entry, std::uint32_t slot) const;
    // Its block in the current draw, null when it must be set alone.
    const void* RunValue(const Entry* entry, std::uint32_t slot);
    // An operator whose operands are constants the map owns: evaluated now into the
    // replay, the shared operand slots left as they were. False for any other operator.
    bool FixOperator(const Entry* entry, std::uint32_t slot, NiD3DConstantBlocks::OperandReplay& replay);
    // As the public form, also giving the element count.
    static const void* ConvertEntryData(const Entry* entry, std::uint32_t& elements);
    std::uint32_t Finish(Entry* entry, std::uint32_t result);
    std::uint32_t SetStoredValue(NiD3DProgram* program, const Entry* entry, bool global);
    std::uint32_t SetEntryValue(NiD3DProgram* program, Entry* entry, const DrawState& draw, NiSCMExtraData* cache);
    const Entry* FindOperand(std::uint32_t position) const;
    void FetchOperand(int operand, const Entry* entry, std::uint32_t type, std::uint32_t slot,
                      const DrawState& draw);

    NiRefPtrArray<Entry> m_kEntries;
    NiD3DConstantBlocks m_kBlocks;
    std::vector<OperatorPlan> m_kOperators; // by slot, made with the runs
    std::uint32_t m_uiLastResult = Ok;
    IDirect3DDevice9* m_pkDevice = nullptr;
    NiDX9StateCache* m_pkRenderState = nullptr;
    // Counts every add, rejected ones included, so operands keep their file positions.
    std::uint32_t m_uiAddCount = 0;
    bool m_bRejectedAdd = false;
    // Names the map in the records geometries keep; never reused.
    std::uint32_t m_uiSerial;
    // Counts adds and removals, so that the records see the slots change.
    std::uint32_t m_uiLayoutStamp = 0;
    // While SetShaderConstants runs: its draw, the geometry's record and the slot being set.
    const DrawState* m_pkDraw = nullptr;
    NiD3DGeometryConstants::Record* m_pkRecord = nullptr;
    std::uint32_t m_uiSlot = ~0u;
    static inline std::uint32_t ms_uiSerials = 0;
};
