#pragma once
// The vertex store behind every drawable scene object, shared by the objects that draw it
// (clones share it too): positions, normals (optionally followed by binormals and
// tangents), colours and up to 63 texture-coordinate sets, the model bound, a small
// process-wide identifier, the change marks that tell the renderer what to upload again,
// the consistency (how often the data changes), and the renderer's cached copy.
//
// Whoever edits an array in place sets its change mark (MarkAsChanged); the renderer
// clears the marks once it has uploaded. Arrays handed to a constructor or to Replace
// must come from new[]; the data owns them from then on.
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiObject.h"

class NiColorA;
class NiFloatPair;

class NiGeometryData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // Change marks (bits 0-11 of the dirty flags) and consistency (bits 12-15).
    enum : std::uint16_t
    {
        VERTEX_MASK = 0x0001,
        NORMAL_MASK = 0x0002,
        COLOR_MASK = 0x0004,
        TEXTURE_MASK = 0x0008,
        TRIANGLE_INDEX_MASK = 0x0010,
        TRIANGLE_COUNT_MASK = 0x0020,
        DIRTY_MASK = 0x0FFF,
        MUTABLE = 0x0000,
        STATIC = 0x4000,
        VOLATILE = 0x8000,
        CONSISTENCY_MASK = 0xF000,
    };
    // Which arrays of STATIC data survive the renderer's upload.
    enum : std::uint8_t
    {
        KEEP_XYZ = 0x01,
        KEEP_NORM = 0x02,
        KEEP_COLOR = 0x04,
        KEEP_UV = 0x08,
        KEEP_INDICES = 0x10,
        KEEP_BONEDATA = 0x20,
    };
    // Vector flags: texture-set count in bits 0-5, the normal-binormal-tangent method in
    // bits 12-15 (any non-zero method makes the normal array three blocks long).
    enum : std::uint16_t
    {
        TEXTURE_SET_MASK = 0x003F,
        KEPT_VECTOR_BITS = 0x0FC0,
        NBT_METHOD_MASK = 0xF000,
    };

    NiGeometryData();
    NiGeometryData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                   NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod);
    ~NiGeometryData() override;
    NiGeometryData(const NiGeometryData&) = delete;
    NiGeometryData& operator=(const NiGeometryData&) = delete;

    // Only dynamic data keeps fewer active vertices than it has.
    virtual void SetActiveVertexCount(std::uint16_t count);
    virtual std::uint16_t GetActiveVertexCount() const;
    // Recomputes the normals from the positions (sets the normal change mark).
    virtual void CalculateNormals() = 0;

    // Every current array that differs from its replacement is released; the bound is
    // fitted again when positions are given. Null arrays drop what is there.
    void Replace(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                 NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod);
    void CreateNormals(bool zero);
    // Opaque black when filled.
    void CreateColors(bool fill);
    void CreateUVSets(bool zero, std::uint16_t sets);
    // Set index's first coordinate; null without coordinates or past the last set.
    NiFloatPair* GetUVSet(std::uint16_t index) const;

    // order lists the vertex indices sorted by CompareVertices, rank is its inverse; both
    // are new[] arrays of vertex-count entries the caller deletes.
    void SortVertices(std::uint16_t*& order, std::uint16_t*& rank, std::uint16_t mask) const;
    // -1, 0 or 1 comparing positions (mask 0x1), normals (0x2), colours (0x4) and texture
    // coordinates (0x8) in that order, component by component.
    int CompareVertices(std::uint16_t a, std::uint16_t b, std::uint16_t mask) const;

    std::uint16_t GetVertexCount() const { return m_usVertices; }
    NiPoint3* GetVertices() const { return m_pkVertex; }
    NiPoint3* GetNormals() const { return m_pkNormal; }
    NiColorA* GetColors() const { return m_pkColor; }
    NiFloatPair* GetTextures() const { return m_pkTexture; }
    std::uint16_t GetTextureSets() const { return m_usVectorFlags & TEXTURE_SET_MASK; }
    std::uint16_t GetNormalBinormalTangentMethod() const { return m_usVectorFlags & NBT_METHOD_MASK; }
    std::uint16_t GetVectorFlags() const { return m_usVectorFlags; }
    // Normals per vertex: 3 with binormals and tangents, else 1.
    std::uint32_t GetNormalBlockCount() const { return GetNormalBinormalTangentMethod() ? 3 : 1; }
    const NiBoundSphere& GetBound() const { return m_kBound; }
    void SetBound(const NiBoundSphere& bound) { m_kBound = bound; }
    // Fits the bound to the first count positions (nothing without positions).
    void FitBound(std::uint16_t count);
    // Drawn at construction from a process-wide counter (wrapping 65535 -> 0).
    std::uint16_t GetID() const { return m_usID; }

    std::uint16_t GetDirtyFlags() const { return m_usDirtyFlags; }
    void MarkAsChanged(std::uint16_t marks) { m_usDirtyFlags |= marks & DIRTY_MASK; }
    void ClearChangeMarks() { m_usDirtyFlags &= CONSISTENCY_MASK; }
    std::uint16_t GetConsistency() const { return m_usDirtyFlags & CONSISTENCY_MASK; }
    void SetConsistency(std::uint16_t consistency)
    {
        m_usDirtyFlags =
            static_cast<std::uint16_t>((m_usDirtyFlags & DIRTY_MASK) | (consistency & CONSISTENCY_MASK));
    }
    std::uint8_t GetKeepFlags() const { return m_ucKeepFlags; }
    void SetKeepFlags(std::uint8_t flags) { m_ucKeepFlags = flags; }
    std::uint8_t GetCompressFlags() const { return m_ucCompressFlags; }
    void SetCompressFlags(std::uint8_t flags) { m_ucCompressFlags = flags; }

    // The renderer's cached form of the data; the renderer owns and drops it.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    // Clones share the data: this answers the object itself.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    std::uint32_t StreamBlockSize() const override;
    NiObjectGroup* GetGroup() const override;
    void SetGroup(NiObjectGroup* group) override;

protected:
    // Arrays carved from the group are given back to it, never freed one by one. Each
    // array has its bit in m_ucGroupArrays; subclasses use the bits from 0x10 up.
    enum : std::uint8_t
    {
        GROUP_VERTEX = 0x01,
        GROUP_NORMAL = 0x02,
        GROUP_COLOR = 0x04,
        GROUP_TEXTURE = 0x08,
    };
    template <class T> T* NewArray(std::uint32_t count, std::uint8_t bit)
    {
        if (void* carved = CarveFromGroup(sizeof(T) * std::uint64_t{count}, alignof(T)))
        {
            m_ucGroupArrays |= bit;
            return static_cast<T*>(carved);
        }
        return new T[count];
    }
    template <class T> void ReleaseArray(T*& array, std::uint8_t bit)
    {
        if (array)
        {
            if (m_ucGroupArrays & bit)
                ReleaseGroupShare();
            else
                delete[] array;
        }
        m_ucGroupArrays &= static_cast<std::uint8_t>(~bit);
        array = nullptr;
    }
    // Replaces an owned array, releasing the old one when it differs.
    template <class T> void TakeArray(T*& slot, T* array, std::uint8_t bit)
    {
        if (slot != array)
        {
            ReleaseArray(slot, bit);
            slot = array;
        }
    }

    // A "has array" field: a u32 word before 4.1.0.0, a byte from then on.
    static bool ReadPresence(NiSceneStream& stream);
    // Logs that a block's data was dropped because its counts or indices disagree.
    static void LogDropped(const char* className, const char* what);

    std::uint16_t m_usVertices = 0;
    std::uint16_t m_usVectorFlags = 0;
    std::uint16_t m_usDirtyFlags = 0;

private:
    void* CarveFromGroup(std::uint64_t bytes, std::uint32_t alignment);
    void ReleaseGroupShare();
    void TakeArrays(NiPoint3* positions, NiPoint3* normals, NiColorA* colors, NiFloatPair* textures);
    void SortRange(std::uint16_t* order, std::int32_t first, std::int32_t last, std::uint16_t mask) const;

    NiRefPtr<NiObjectGroup> m_spGroup;
    std::uint16_t m_usID;
    std::uint8_t m_ucKeepFlags = 0;
    std::uint8_t m_ucCompressFlags = 0;
    std::uint8_t m_ucGroupArrays = 0;
    NiBoundSphere m_kBound;
    NiPoint3* m_pkVertex = nullptr;
    NiPoint3* m_pkNormal = nullptr;
    NiColorA* m_pkColor = nullptr;
    NiFloatPair* m_pkTexture = nullptr;
    void* m_pvRendererData = nullptr;
};
