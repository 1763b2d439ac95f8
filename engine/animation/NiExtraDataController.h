#pragma once
// Single-interpolator controller of a named extra-data entry of its target: the entry
// is looked up by name whenever the target changes.
#include "engine/animation/NiSingleInterpController.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiRefPtr.h"

class NiExtraDataController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiExtraDataController();
    ~NiExtraDataController() override;
    NiExtraDataController(const NiExtraDataController&) = delete;
    NiExtraDataController& operator=(const NiExtraDataController&) = delete;

    const char* GetDataName() const { return m_pcDataName; }
    // Stores a copy (null clears the name).
    void SetDataName(const char* name);
    // The entry found under the name on the current target (null when none).
    NiExtraData* GetDataEntry() const { return m_spDataEntry; }

    void SetTarget(NiObjectNET* target) override;
    const char* ControllerName() const override { return m_pcDataName; }
    // A named object carrying an entry of exactly this controller's name.
    bool AcceptsInterpTarget(NiObjectNET* object) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiExtraDataController* clone, NiCloneContext& context);

private:
    void FindDataEntry();

    char* m_pcDataName = nullptr;
    NiRefPtr<NiExtraData> m_spDataEntry;
};
