#pragma once
// Base of the render properties: small named objects attached to scene objects that say
// how the geometry below them is drawn. Each property has a type, which is also its slot
// in a property state (NiPropertySet); the nearest property of a type on the way to the
// root wins.
#include <cstdint>

#include "engine/main/NiObjectNET.h"

class NiProperty : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    enum Type : int
    {
        ALPHA = 0,
        DITHER = 1,
        FOG = 2,
        MATERIAL = 3,
        RENDERER_SPECIFIC = 4,
        SHADE = 5,
        SPECULAR = 6,
        STENCIL = 7,
        TEXTURING = 8,
        VERTEX_COLOR = 9,
        WIREFRAME = 10,
        ZBUFFER = 11,
        MAX_TYPES = 12,
    };

    NiProperty();
    ~NiProperty() override;

    virtual int Type() const = 0;
    // Runs the property's controllers, head first.
    virtual void Update(float time);

    // Files up to 10.0.1.1 keep a flags word after the named-object block for every
    // property; it is read here and left in the stream for the class to take from.
    void LoadBinary(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // The flags word of a class that has one: read from the file, or for files up to
    // 10.0.1.1 the old word masked with oldMask.
    static std::uint16_t LoadFlags(NiSceneStream& stream, std::uint16_t oldMask);
    // "label = names[value]", or "label = UNKNOWN" past the table.
    static char* EnumViewerString(const char* label, std::uint32_t value, const char* const* names,
                                  std::uint32_t count);
    // Whether a file of this version carries the old flags word.
    static bool HasOldFlags(const NiSceneStream& stream);
};
