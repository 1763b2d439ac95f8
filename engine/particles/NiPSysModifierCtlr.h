#pragma once
// Base of the controllers that drive a named modifier of their particle system. The
// modifier is looked up by name whenever the target changes.
#include "engine/animation/NiSingleInterpController.h"

class NiClassInfo;
class NiPSysModifier;

class NiPSysModifierCtlr : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    ~NiPSysModifierCtlr() override;
    NiPSysModifierCtlr(const NiPSysModifierCtlr&) = delete;
    NiPSysModifierCtlr& operator=(const NiPSysModifierCtlr&) = delete;

    const char* GetModifierName() const { return m_pcModifierName; }
    // A copy; the modifier is looked up again on the current target.
    void SetModifierName(const char* name);
    // The modifier found under the name on the target (not counted), or null.
    NiPSysModifier* GetModifier() const { return m_pkModifier; }

    void SetTarget(NiObjectNET* target) override;
    const char* ControllerName() const override { return m_pcModifierName; }
    // A particle system holding a modifier under the name.
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    // The system was reset; nothing to forget here.
    virtual void OnSystemReset();

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    NiPSysModifierCtlr();
    void CopyMembers(NiPSysModifierCtlr* clone, NiCloneContext& context);
    // The modifier of object under this controller's name, or null.
    NiPSysModifier* ModifierOf(NiObjectNET* object) const;
    // The modifier when it is of record's class, else null.
    NiPSysModifier* ModifierOfClass(const NiClassInfo& record) const;

    char* m_pcModifierName = nullptr;
    NiPSysModifier* m_pkModifier = nullptr;
};
