#pragma once
// The sun's lens flare: seven additive screen quads on the line from the sun's screen point
// through the screen centre, brighter the nearer the sun is to the centre, hidden when the sun
// is off screen or behind the camera and while the sky or the fair weather is gone. The quads
// hang under the GUI graphic system's screen root, which draws them over the scene; a timer
// tick places them.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

struct EventData;
class NiMaterialProperty;
class NiScreenGeometry;

class CLensFlareImpl : public Singleton<CLensFlareImpl>
{
public:
    static constexpr int32 kFlareCount = 7;
    static const char* const kUpdateHandler;

    CLensFlareImpl();
    ~CLensFlareImpl() override;

    // Registers the tick, builds the flares and hangs them on the GUI's screen; true.
    bool Initialize();
    // Takes the flares off the screen and releases them; nothing unless registered.
    void Shutdown();
    // Nothing when the value equals the initialised flag.
    void SetEnabled(bool on);
    // Places or hides the flares; always false.
    bool Update(const EventData& event);

    NiScreenGeometry* GetFlare(int32 index) const;
    NiMaterialProperty* GetMaterial() const { return m_spMaterial; }
    bool IsInitialized() const { return m_bInitialized; }

    // The flare may show: the graphics system (sky drawn) and the weather system (fair
    // weather) write it; the last writer wins.
    bool m_bVisible = false;

private:
    void HideFlares();

    NiRefPtr<NiScreenGeometry> m_spFlares[kFlareCount];
    NiRefPtr<NiMaterialProperty> m_spMaterial;
    bool m_bInitialized = false;
    bool m_bRegistered = false;
};

CLensFlareImpl* LENSFLARE();
