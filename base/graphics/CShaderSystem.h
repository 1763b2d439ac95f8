#pragma once
// The catalogue of the scene shaders by number: at start-up each named shader is asked of
// the shader factory once and held, so that drawing code fetches it by number. It also keeps
// the stamp of the newest shader file, by which caches of rendered pictures go stale.
// Which shader an object wants is its own business; this only serves them.
#include <array>
#include <bitset>

#include "base/graphics/EShader.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiShader.h"

class CShaderSystem : public Singleton<CShaderSystem>
{
public:
    // Fills the catalogue from the shader factory and raises the newest-file stamp from the
    // folders' shader files. False, with an error record and the catalogue unchanged, when
    // there is no factory; shaders the factory cannot supply are reported when asked for.
    // At first use: each slot is asked of the factory when it is first asked for (or by
    // RetrieveAll), as the start-up's menus draw with few of them.
    bool Initialize(const WStringList& folders, bool atFirstUse = false);
    // Asks the factory for every slot still waiting for its first use: before a location's
    // first frame, so that no frame of it waits for a shader to be made.
    void RetrieveAll();
    // Empties every slot but 0, which never holds a shader.
    void ReleaseShaders();
    // The slot's shader, or null; an empty named slot is reported to the console once until
    // the catalogue is filled again (drawing code asks every frame). Numbers beyond the
    // catalogue answer null without a record.
    NiShader* GetShader(int32 value) const;
    // The catalogue's shader whose engine name matches without regard to case; the factory
    // is not asked. Linear: for set-up code.
    NiShader* FindShaderByName(const WString& name) const;
    // The factory's name of a shader number; empty for 0, 103 and numbers beyond the table.
    static const char* GetShaderName(int32 value);

    std::array<NiRefPtr<NiShader>, kShaderCount> m_Shaders;
    // Stamp of the newest shader file found; -1 until one was found, never lowered.
    int64 m_NewestShaderFileTime = -1;

private:
    void RaiseNewestFileTime(const WStringList& folders);
    // The slot's shader from the factory, once, when it waits for its first use.
    void RetrieveIfWaiting(int32 value) const;

    mutable std::bitset<kShaderCount> m_ReportedMissing;
    // The slots Initialize left to their first use.
    mutable std::bitset<kShaderCount> m_Waiting;
};

CShaderSystem* SHADERSYSTEM();
