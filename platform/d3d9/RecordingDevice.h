#pragma once
// The device that draws nothing: what tests and headless runs use. Its cooperative
// level is whatever it was told, so tests can make it lost, resettable or broken.
#include "platform/d3d9/D3D9.h"

class RecordingDevice : public IDirect3DDevice9
{
public:
    HRESULT TestCooperativeLevel() override { return m_cooperativeLevel; }
    // A lost device cannot be reset until it reports itself resettable.
    HRESULT Reset() override;

    void SetCooperativeLevel(HRESULT level) { m_cooperativeLevel = level; }
    int GetResetCount() const { return m_resetCount; }

private:
    HRESULT m_cooperativeLevel = D3D_OK;
    int m_resetCount = 0;
};
