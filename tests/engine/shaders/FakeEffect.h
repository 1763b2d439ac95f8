#pragma once
// An effect double built from a small table: parameters with semantics, classes, sizes,
// values and annotations, techniques with annotations and passes. It answers the effect
// interface from the table and records every call that changes something, one line per
// call, so tests can read what the effect glue did to it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9/D3DX9Effect.h"

namespace shadertest
{
class FakeEffect : public ID3DXEffect
{
public:
    // A string annotation keeps its text; numeric ones their values.
    struct Annotation
    {
        std::string m_kName;
        D3DXPARAMETER_TYPE m_eType = D3DXPT_STRING;
        std::string m_kText;
        std::vector<float> m_kValues;
    };
    struct Parameter
    {
        std::string m_kName;
        std::string m_kSemantic;
        D3DXPARAMETER_CLASS m_eClass = D3DXPC_SCALAR;
        D3DXPARAMETER_TYPE m_eType = D3DXPT_FLOAT;
        std::uint32_t m_uiRows = 1;
        std::uint32_t m_uiColumns = 1;
        std::uint32_t m_uiElements = 0;
        std::vector<Annotation> m_kAnnotations;
        // The value, row by row (16 floats at most are answered).
        std::vector<float> m_kValue;
        // Technique names that read it; empty: every technique does.
        std::vector<std::string> m_kUsedBy;
    };
    struct Pass
    {
        std::string m_kName;
        // Version tokens of the pass's shaders; 0 for none.
        std::uint32_t m_uiVertexShader = 0;
        std::uint32_t m_uiPixelShader = 0;
        // Bound to stages 0, 1, ... through the state manager when the pass begins.
        std::vector<IDirect3DBaseTexture9*> m_kTextures;
    };
    struct Technique
    {
        std::string m_kName;
        std::vector<Annotation> m_kAnnotations;
        std::vector<Pass> m_kPasses;
        bool m_bValid = true;
    };

    // Starts with one reference, held by the caller.
    FakeEffect(std::vector<Parameter> parameters, std::vector<Technique> techniques);

    static Annotation Text(const char* name, const char* text) { return {name, D3DXPT_STRING, text, {}}; }
    static Annotation Int(const char* name, int value)
    {
        return {name, D3DXPT_INT, {}, {static_cast<float>(value)}};
    }
    static Annotation Bool(const char* name, bool value) { return {name, D3DXPT_BOOL, {}, {value ? 1.0f : 0.0f}}; }
    static Annotation Float(const char* name, std::vector<float> values)
    {
        return {name, D3DXPT_FLOAT, {}, std::move(values)};
    }

    // The calls so far, emptied.
    std::vector<std::string> TakeCalls();
    const std::vector<std::string>& GetCalls() const { return m_kCalls; }
    // The current value of a parameter; empty for an unknown name.
    std::vector<float> ValueOf(const char* name) const;
    std::uint32_t GetRefCount() const { return m_uiRefCount; }
    ID3DXEffectStateManager* GetStateManager() const { return m_pkStateManager; }

    HRESULT QueryInterface(REFIID riid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetDesc(D3DXEFFECT_DESC* desc) override;
    HRESULT GetParameterDesc(D3DXHANDLE parameter, D3DXPARAMETER_DESC* desc) override;
    HRESULT GetTechniqueDesc(D3DXHANDLE technique, D3DXTECHNIQUE_DESC* desc) override;
    HRESULT GetPassDesc(D3DXHANDLE pass, D3DXPASS_DESC* desc) override;
    D3DXHANDLE GetParameter(D3DXHANDLE parent, std::uint32_t index) override;
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) override;
    D3DXHANDLE GetTechnique(std::uint32_t index) override;
    D3DXHANDLE GetTechniqueByName(const char* name) override;
    D3DXHANDLE GetPass(D3DXHANDLE technique, std::uint32_t index) override;
    D3DXHANDLE GetAnnotation(D3DXHANDLE object, std::uint32_t index) override;

    HRESULT GetBool(D3DXHANDLE parameter, bool* value) override;
    HRESULT GetInt(D3DXHANDLE parameter, std::int32_t* value) override;
    HRESULT GetFloat(D3DXHANDLE parameter, float* value) override;
    HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* value) override;
    HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* value) override;
    HRESULT GetMatrixTranspose(D3DXHANDLE parameter, D3DXMATRIX* value) override;
    HRESULT GetString(D3DXHANDLE parameter, const char** value) override;
    HRESULT GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** value) override;

    HRESULT SetBool(D3DXHANDLE parameter, bool value) override;
    HRESULT SetBoolArray(D3DXHANDLE parameter, const std::int32_t* values, std::uint32_t count) override;
    HRESULT SetInt(D3DXHANDLE parameter, std::int32_t value) override;
    HRESULT SetFloat(D3DXHANDLE parameter, float value) override;
    HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, std::uint32_t count) override;
    HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* value) override;
    HRESULT SetVectorArray(D3DXHANDLE parameter, const D3DXVECTOR4* values, std::uint32_t count) override;
    HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* value) override;
    HRESULT SetMatrixArray(D3DXHANDLE parameter, const D3DXMATRIX* values, std::uint32_t count) override;
    HRESULT SetMatrixTranspose(D3DXHANDLE parameter, const D3DXMATRIX* value) override;
    HRESULT SetMatrixTransposeArray(D3DXHANDLE parameter, const D3DXMATRIX* values, std::uint32_t count) override;
    HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) override;

    HRESULT SetTechnique(D3DXHANDLE technique) override;
    HRESULT ValidateTechnique(D3DXHANDLE technique) override;
    bool IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) override;
    HRESULT Begin(std::uint32_t* passes, std::uint32_t flags) override;
    HRESULT BeginPass(std::uint32_t pass) override;
    HRESULT CommitChanges() override;
    HRESULT EndPass() override;
    HRESULT End() override;
    HRESULT SetStateManager(ID3DXEffectStateManager* manager) override;
    HRESULT OnLostDevice() override;
    HRESULT OnResetDevice() override;

private:
    ~FakeEffect() override;

    Parameter* FindParameter(D3DXHANDLE handle);
    const Annotation* FindAnnotation(D3DXHANDLE handle) const;
    Technique* FindTechnique(D3DXHANDLE handle);
    const std::vector<Annotation>* AnnotationsOf(D3DXHANDLE handle);
    // Stores the values and records "call name v0 v1 ...".
    HRESULT Store(const char* call, D3DXHANDLE parameter, const float* values, std::uint32_t count);
    void Record(std::string line) { m_kCalls.push_back(std::move(line)); }

    std::vector<Parameter> m_kParameters;
    std::vector<Technique> m_kTechniques;
    std::vector<std::string> m_kCalls;
    std::uint32_t m_uiRefCount = 1;
    ID3DXEffectStateManager* m_pkStateManager = nullptr;
    Technique* m_pkCurrent = nullptr;
};
} // namespace shadertest
