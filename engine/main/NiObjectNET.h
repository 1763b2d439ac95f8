#pragma once
// Base of every engine object with a name, animation controllers and extra data.
// Names compare byte-wise (case-sensitive); the extra data are kept sorted by name,
// no two with the same name, and found by binary search.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiExtraData;
class NiTimeController;

class NiObjectNET : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiObjectNET();
    ~NiObjectNET() override;
    NiObjectNET(const NiObjectNET&) = delete;
    NiObjectNET& operator=(const NiObjectNET&) = delete;

    const char* GetName() const { return m_pcName; }
    // Stores a copy (null clears the name).
    void SetName(const char* name);

    // --- extra data ---
    NiExtraData* FindExtraData(const char* name) const;
    // False for a null name or object, or when the object carries another name; an
    // unnamed one receives the name.
    bool AddExtraData(const char* name, NiExtraData* extraData);
    // An unnamed one is named from its class name up to "ExtraData" followed by the
    // count as "ED%03d".
    bool AddExtraDataAutoNamed(NiExtraData* extraData);
    // Takes a reference and inserts in name order; false (reference dropped) when the
    // name is already present.
    bool InsertExtraData(NiExtraData* extraData);
    bool RemoveExtraData(const char* name);
    bool RemoveExtraDataAt(std::uint32_t index);
    void RemoveAllExtraData();
    // Reallocates the array to capacity entries (never below the count); false for 0.
    bool SetExtraDataSize(std::uint32_t capacity);
    std::uint32_t GetExtraDataSize() const { return m_uiExtraDataSize; }
    std::uint32_t GetExtraDataCapacity() const { return m_uiExtraDataCapacity; }
    NiExtraData* GetExtraDataAt(std::uint32_t index) const;
    // Changes whenever a record is added or removed, so that what was found by name can
    // be kept until then.
    std::uint32_t GetExtraDataStamp() const { return m_uiExtraDataStamp; }

    // --- controllers (a chain through each controller's next link) ---
    NiTimeController* GetControllers() const;
    void SetControllers(NiTimeController* controller);
    void PrependController(NiTimeController* controller);
    void RemoveController(NiTimeController* controller);
    // The first controller of the class of record or a class derived from it.
    NiTimeController* FindController(const NiClassInfo& record) const;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;
    void AfterResolveLinks(NiSceneStream& stream) override;

protected:
    void CopyMembers(NiObjectNET* clone, NiCloneContext& context);

private:
    // Removes the extra data of exactly the obsolete weights class.
    void RemoveVertWeights();
    // Binary search; the index of name or where it would go.
    bool Search(const char* name, std::uint32_t& index) const;

    char* m_pcName = nullptr;
    NiRefPtr<NiTimeController> m_spControllers;
    NiRefPtr<NiExtraData>* m_aspExtraData = nullptr;
    std::uint32_t m_uiExtraDataSize = 0;
    std::uint32_t m_uiExtraDataCapacity = 0;
    std::uint32_t m_uiExtraDataStamp = 0;
    // The name is in a loaded scene's text block (NiTextBlock), not a copy of its own.
    bool m_bNameInBlock = false;
    // The head of an old file's extra-data chain, between link resolution and the
    // conversion that rebuilds the array from it.
    NiExtraData* m_pkOldExtraDataHead = nullptr;
};
