#pragma once
// The open water of a location: a flat quad (or the custom water mesh of a game object) at
// the water level, shaded by the water shader with the mirror's reflection texture, two
// scrolling normal maps, a noise texture and the active water parameters. The graphics
// system owns one, draws it once a frame over the area the game describes, reapplies its
// shader after a device reset and hands it the water meshes of objects.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiCamera;
class NiPoint3;
class NiTexture;
class NiTriStrips;

class WaterSurface
{
public:
    // The water parameters: built in, the data over them, then made active.
    WaterSurface();
    ~WaterSurface();

    // The quad, and the noise's place in the engine's random sequence; the noise texture and
    // the normal maps wait for LoadNormalMaps.
    bool Initialize();
    // The noise texture, drawn from the place Initialize kept, and the three normal maps that
    // exist, once after Initialize: when a location's ground is set up, or at the first draw,
    // as the menus show no water.
    void LoadNormalMaps();
    void Release();
    // The shader of the reflection mode again, prepared; false when the preparation fails.
    bool ReapplyShader();
    // "WaterReflection" (true) or "Reflection" (false) for the quad and a custom mesh.
    void SetReflectionMode(bool reflection);
    // An object's water mesh in place of the quad; null: the quad again.
    void SetCustomMesh(NiAVObject* mesh);
    // width x height around centre (the quad; a custom mesh takes only the height), the
    // texture repeated scale times, with the reflection texture.
    void Draw(NiCamera* camera, float width, float height, const NiPoint3& centre, float scale,
              NiTexture* reflection);

    // The normal map of shader slot 1 or 2: the first map, else the base map; the second,
    // else the first, else the base.
    NiTexture* GetNormalMap(uint32 slot) const;
    NiTriStrips* GetQuad() const { return m_spQuad; }
    NiAVObject* GetCurrentGeometry() const { return m_spCurrent; }

    // Set only by the online location data: the water drawn as wireframe.
    static inline bool ms_bWireframe = false;

    NiRefPtr<NiTexture> m_spNoise;
    NiRefPtr<NiTexture> m_spBaseNormal;
    NiRefPtr<NiTexture> m_spNormal1;
    NiRefPtr<NiTexture> m_spNormal2;
    // "matBump": row-major; its upper-left 2 x 2 part turns with time outside reflection mode.
    float m_afBumpMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool m_bReflectionMode = true;
    bool m_bCustomMesh = false;

private:
    bool m_bNormalMapsPending = false;
    // The random state the noise is drawn from.
    uint32 m_uNoiseState = 0;

    void MakeNoise();
    void BuildQuad();
    void ApplyShader(NiAVObject* object) const;
    void SetConstants(NiCamera* camera) const;

    NiRefPtr<NiTriStrips> m_spQuad;
    NiRefPtr<NiAVObject> m_spCurrent;
};
