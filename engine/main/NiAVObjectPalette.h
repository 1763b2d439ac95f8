#pragma once
// Maps names to scene objects, so animation code finds the objects it drives by name
// without walking the scene each time.
#include "engine/main/NiObject.h"

class NiAVObject;

class NiAVObjectPalette : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiAVObjectPalette() = default;
    ~NiAVObjectPalette() override;

    virtual NiAVObject* GetAVObject(const char* name) = 0;
    // Null removes the name.
    virtual void SetAVObject(const char* name, NiAVObject* object) = 0;

    void DescribeFields(NiViewerStringArray& strings) const override;
};
