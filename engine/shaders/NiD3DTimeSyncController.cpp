/*
 * Writes the update time, unscaled, into a float record that hangs on the target as extra data.
 * AttachTo makes a controller and sets its target, SetTarget finds or adds the record, and Update
 * refreshes it.
 */
#include "engine/shaders/NiD3DTimeSyncController.h"

#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"

NI_IMPLEMENT_CLASS_INFO(NiD3DTimeSyncController, NiD3DController)

NiD3DTimeSyncController::NiD3DTimeSyncController() = default;

NiD3DTimeSyncController::~NiD3DTimeSyncController() = default;

void NiD3DTimeSyncController::AttachTo(NiAVObject* object)
{
    // This reference keeps the controller alive through SetTarget and ends with the function.
    NiRefPtr<NiD3DTimeSyncController> controller = new NiD3DTimeSyncController;
    controller->SetTarget(object);
    for (NiAVObject* node = object; node; node = node->GetParent())
        node->SetFlags(node->GetFlags() | 2);
}

void NiD3DTimeSyncController::SetTarget(NiObjectNET* target)
{
    NiD3DController::SetTarget(target);
    if (!target)
        return;
    NiExtraData* existing = target->FindExtraData(NiD3DShaderConstantMap::kUpdateTimeName);
    // A float record already there is shared and keeps its value; a new one starts at 0.
    if (NiIsOfClass(NiFloatExtraData::ms_kClassInfo, existing))
    {
        m_spTime = static_cast<NiFloatExtraData*>(existing);
        return;
    }
    m_spTime = new NiFloatExtraData;
    m_spTime->SetValue(0.0f);
    target->AddExtraData(NiD3DShaderConstantMap::kUpdateTimeName, m_spTime);
}

void NiD3DTimeSyncController::Update(float time)
{
    // A repeated call with the same time ends here.
    if (!m_pTarget || !m_spTime || !GetActive() || time == GetLastTime())
        return;
    ComputeScaledTime(time); // keeps the last time for the filter
    // Takes the raw time; the scaled result of the call above is dropped.
    m_spTime->SetValue(time);
}

bool NiD3DTimeSyncController::AcceptsTarget() const
{
    return NiIsOfClass(NiGeometry::ms_kClassInfo, m_pTarget);
}

NiObject* NiD3DTimeSyncController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiD3DTimeSyncController;
    CopyMembers(clone, context);
    return clone;
}

bool NiD3DTimeSyncController::RegisterForSave(NiSceneStream& stream)
{
    // This controller does not register itself, but passes the call on so that the rest of the
    // chain is still saved.
    if (NiTimeController* next = GetNext())
        next->RegisterForSave(stream);
    return true;
}

void NiD3DTimeSyncController::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiD3DTimeSyncController"));
}
