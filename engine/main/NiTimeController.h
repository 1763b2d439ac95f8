#pragma once
// Base of everything that changes an object over time. A controller animates one
// target (which holds it in its controller chain; the controller does not count the
// target) and turns application time into its own scaled time.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiObjectNET;

class NiTimeController : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    enum Flags : std::uint16_t
    {
        ANIMTYPE_MASK = 0x0001,
        CYCLETYPE_MASK = 0x0006,
        CYCLETYPE_POS = 1,
        ACTIVE_MASK = 0x0008,
        DIRECTION_MASK = 0x0010,
        // Left to subclasses (cleared for files before 10.1.0.109).
        RESERVED_MASK = 0x0020,
    };
    enum AnimType : int
    {
        APP_TIME = 0,
        APP_INIT = 1,
    };
    enum CycleType : int
    {
        LOOP = 0,
        REVERSE = 1,
        CLAMP = 2,
    };

    NiTimeController();
    ~NiTimeController() override;

    virtual void Start(float time);
    virtual void Stop();
    virtual void Update(float time) = 0;
    virtual void SetTarget(NiObjectNET* target);
    virtual bool AnimatesTransform() const { return false; }
    virtual bool AnimatesVertices() const { return false; }
    virtual float ComputeScaledTime(float time);
    virtual void PrepareTargetData() {}
    virtual bool IsStreamable() const { return true; }
    // Whether the current target has a class this controller can animate.
    virtual bool AcceptsTarget() const = 0;

    NiObjectNET* GetTarget() const { return m_pTarget; }
    NiTimeController* GetNext() const { return m_spNext; }
    void SetNext(NiTimeController* next);
    // Controllers from first through the next links (0 for null).
    static std::uint32_t ChainLength(const NiTimeController* first);

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    AnimType GetAnimType() const { return static_cast<AnimType>(m_usFlags & ANIMTYPE_MASK); }
    void SetAnimType(AnimType type);
    // 3 behaves as CLAMP.
    int GetCycleType() const { return (m_usFlags & CYCLETYPE_MASK) >> CYCLETYPE_POS; }
    void SetCycleType(int type);
    bool GetActive() const { return (m_usFlags & ACTIVE_MASK) != 0; }
    void SetActive(bool active);
    bool GetPlayBackwards() const { return (m_usFlags & DIRECTION_MASK) != 0; }
    void SetPlayBackwards(bool backwards);

    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float frequency) { m_fFrequency = frequency; }
    float GetPhase() const { return m_fPhase; }
    void SetPhase(float phase) { m_fPhase = phase; }
    float GetLoKeyTime() const { return m_fLoKeyTime; }
    void SetLoKeyTime(float time) { m_fLoKeyTime = time; }
    float GetHiKeyTime() const { return m_fHiKeyTime; }
    void SetHiKeyTime(float time) { m_fHiKeyTime = time; }
    float GetStartTime() const { return m_fStartTime; }
    float GetLastTime() const { return m_fLastTime; }

    // The first controller of the chain from first that reports itself streamable.
    static NiTimeController* FirstStreamable(NiTimeController* first);

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;
    void AfterResolveLinks(NiSceneStream& stream) override;

    // Forgets a target that is going away (it is not counted).
    void ClearTarget() { m_pTarget = nullptr; }

protected:
    // The member copy every subclass's MakeClone calls.
    void CopyMembers(NiTimeController* clone, NiCloneContext& context);
    // Vertex-animating controllers mark their target geometry's data as changing
    // every frame; geometry supplies that mark.
    void MarkTargetDataMutable();

    NiObjectNET* m_pTarget = nullptr;
    float m_fFrequency = 1.0f;
    float m_fPhase = 0.0f;
    float m_fLoKeyTime;
    float m_fHiKeyTime;
    float m_fStartTime;
    float m_fLastTime;
    float m_fAccumulatedTime = 0.0f;
    // Scaled time of the last update, kept for subclasses.
    float m_fScaledTime;
    bool m_bComputeScaledTime = true;
    bool m_bForceUpdate = false;

private:
    std::uint16_t m_usFlags = ACTIVE_MASK | (CLAMP << CYCLETYPE_POS);
    NiRefPtr<NiTimeController> m_spNext;
};
