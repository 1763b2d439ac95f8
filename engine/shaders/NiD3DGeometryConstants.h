#pragma once
// What a geometry's draws keep of each constant map that sets its constants: the extra
// data the map's attribute entries name, found once, the defined matrices last computed
// for the geometry beside the inputs they came from, and the register image they fill. Kept on the geometry, so
// that clones and other geometries keep their own; the map decides when a record is out
// of date (its entries or the geometry's extra data changed) and rebuilds it.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefObject.h"

class NiExtraData;
class NiGeometry;
class NiSCMExtraData;
class NiD3DConstantMapEntry;

class NiD3DGeometryConstants : public NiRefObject
{
public:
    struct Slot
    {
        const NiD3DConstantMapEntry* m_pkEntry; // the map's entry at this slot when resolved
        NiExtraData* m_pkExtra;                 // its record by name, attributes only
        std::int32_t m_iMatrix;                 // its kept matrix, or -1
        const void* m_pvDirect;                 // the record's own register block, when it has one
    };
    struct KeptMatrix
    {
        float m_afValue[16];
        std::uint32_t m_uiInputs; // the input generation it was computed from; 0 never
        std::uint32_t m_uiId;     // the defined id it was computed for
        bool m_bComputed;         // false when the inputs gave no value
    };
    // The values the camera and object matrices are computed from.
    struct Inputs
    {
        const void* m_pvRenderer;
        const void* m_pvSkin;
        bool m_bBones;
        float m_afWorld[16];
        float m_afView[16];
        float m_afProjection[16];
        float m_afSkinToWorld[16];
    };
    struct Record
    {
        std::uint32_t m_uiMap = 0;
        std::uint32_t m_uiMapStamp = 0;
        std::uint32_t m_uiEntryEdits = 0;
        std::uint32_t m_uiExtraStamp = 0;
        NiSCMExtraData* m_pkCache = nullptr; // held by the geometry's extra data
        std::vector<Slot> m_kSlots;
        std::vector<KeptMatrix> m_kMatrices;
        // The map's register image as this geometry's draws fill it, and per run the input
        // generation its kept matrices were last copied at (0 never): a matrix that did not
        // change is not copied again.
        std::vector<std::uint32_t> m_kImage;
        std::vector<std::uint32_t> m_kRunInputs;
        Inputs m_kInputs{};
        std::uint32_t m_uiInputs = 0;     // bumped whenever the inputs change
        bool m_bInputsChecked = false;    // in the current draw
        bool m_bResolved = false;
    };

    // The map's record on the geometry, made unresolved on first use.
    static Record& Find(NiGeometry& geometry, std::uint32_t map);

private:
    std::vector<Record> m_kRecords;
};
