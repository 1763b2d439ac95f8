#pragma once
// The effect interfaces of our Direct3D utility layer: the effect object with its
// parameters, techniques and passes, the description-only effect compiler, and the state
// manager through which an effect can route its state changes. No effect can be made yet
// (D3DXCreateEffectFromFile fails); the shapes are here for the shader libraries.
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9Math.h"

// A parameter, technique, pass or annotation of an effect: a name or an opaque handle.
using D3DXHANDLE = const char*;

enum D3DXPARAMETER_CLASS : std::uint32_t
{
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
};

enum D3DXPARAMETER_TYPE : std::uint32_t
{
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_STRING = 4,
    D3DXPT_TEXTURE = 5,
    D3DXPT_TEXTURE1D = 6,
    D3DXPT_TEXTURE2D = 7,
    D3DXPT_TEXTURE3D = 8,
    D3DXPT_TEXTURECUBE = 9,
    D3DXPT_SAMPLER = 10,
};

// Begin flags: the effect leaves the device's states, shader states and sampler states as
// it found them unless told not to.
enum : std::uint32_t
{
    D3DXFX_DONOTSAVESTATE = 1u << 0,
    D3DXFX_DONOTSAVESHADERSTATE = 1u << 1,
    D3DXFX_DONOTSAVESAMPLERSTATE = 1u << 2,
};

struct D3DXEFFECT_DESC
{
    const char* Creator = nullptr;
    std::uint32_t Parameters = 0;
    std::uint32_t Techniques = 0;
    std::uint32_t Functions = 0;
};

struct D3DXPARAMETER_DESC
{
    const char* Name = nullptr;
    const char* Semantic = nullptr;
    D3DXPARAMETER_CLASS Class = D3DXPC_SCALAR;
    D3DXPARAMETER_TYPE Type = D3DXPT_VOID;
    std::uint32_t Rows = 0;
    std::uint32_t Columns = 0;
    std::uint32_t Elements = 0;
    std::uint32_t Annotations = 0;
    std::uint32_t StructMembers = 0;
    std::uint32_t Flags = 0;
    std::uint32_t Bytes = 0;
};

struct D3DXTECHNIQUE_DESC
{
    const char* Name = nullptr;
    std::uint32_t Passes = 0;
    std::uint32_t Annotations = 0;
};

struct D3DXPASS_DESC
{
    const char* Name = nullptr;
    std::uint32_t Annotations = 0;
    const std::uint32_t* pVertexShaderFunction = nullptr;
    const std::uint32_t* pPixelShaderFunction = nullptr;
};

// {79AAB587-6DBC-4FA7-82DE-37FA1781C5CE}
inline constexpr GUID IID_ID3DXEffectStateManager = {
    0x79AAB587, 0x6DBC, 0x4FA7, {0x82, 0xDE, 0x37, 0xFA, 0x17, 0x81, 0xC5, 0xCE}};
// Our own identifier of the effect interface: nothing stored depends on its value.
inline constexpr GUID IID_ID3DXEffect = {
    0x5B1E6F21, 0x7C3A, 0x4D52, {0x9E, 0x41, 0x2A, 0x60, 0x3D, 0x8C, 0x11, 0x07}};

// Receives the state changes of an effect's passes in place of the device.
class ID3DXEffectStateManager : public IUnknown
{
public:
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(std::uint32_t index, bool enable) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
    virtual HRESULT SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         std::uint32_t value) = 0;
    virtual HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) = 0;
    virtual HRESULT SetNPatchMode(float segments) = 0;
    virtual HRESULT SetFVF(std::uint32_t fvf) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                             std::uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                             std::uint32_t count) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                            std::uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                            std::uint32_t count) = 0;
};

// What an effect says about itself and its values.
class ID3DXBaseEffect : public IUnknown
{
public:
    virtual HRESULT GetDesc(D3DXEFFECT_DESC* desc) = 0;
    virtual HRESULT GetParameterDesc(D3DXHANDLE parameter, D3DXPARAMETER_DESC* desc) = 0;
    virtual HRESULT GetTechniqueDesc(D3DXHANDLE technique, D3DXTECHNIQUE_DESC* desc) = 0;
    virtual HRESULT GetPassDesc(D3DXHANDLE pass, D3DXPASS_DESC* desc) = 0;
    virtual D3DXHANDLE GetParameter(D3DXHANDLE parent, std::uint32_t index) = 0;
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
    virtual D3DXHANDLE GetTechnique(std::uint32_t index) = 0;
    virtual D3DXHANDLE GetTechniqueByName(const char* name) = 0;
    virtual D3DXHANDLE GetPass(D3DXHANDLE technique, std::uint32_t index) = 0;
    virtual D3DXHANDLE GetAnnotation(D3DXHANDLE object, std::uint32_t index) = 0;

    virtual HRESULT GetBool(D3DXHANDLE parameter, bool* value) = 0;
    virtual HRESULT GetInt(D3DXHANDLE parameter, std::int32_t* value) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE parameter, float* value) = 0;
    virtual HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* value) = 0;
    virtual HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* value) = 0;
    virtual HRESULT GetMatrixTranspose(D3DXHANDLE parameter, D3DXMATRIX* value) = 0;
    virtual HRESULT GetString(D3DXHANDLE parameter, const char** value) = 0;
    virtual HRESULT GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** value) = 0;

    virtual HRESULT SetBool(D3DXHANDLE parameter, bool value) = 0;
    virtual HRESULT SetBoolArray(D3DXHANDLE parameter, const std::int32_t* values, std::uint32_t count) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, std::int32_t value) = 0;
    virtual HRESULT SetFloat(D3DXHANDLE parameter, float value) = 0;
    virtual HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, std::uint32_t count) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* value) = 0;
    virtual HRESULT SetVectorArray(D3DXHANDLE parameter, const D3DXVECTOR4* values, std::uint32_t count) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* value) = 0;
    virtual HRESULT SetMatrixArray(D3DXHANDLE parameter, const D3DXMATRIX* values, std::uint32_t count) = 0;
    virtual HRESULT SetMatrixTranspose(D3DXHANDLE parameter, const D3DXMATRIX* value) = 0;
    virtual HRESULT SetMatrixTransposeArray(D3DXHANDLE parameter, const D3DXMATRIX* values,
                                            std::uint32_t count) = 0;
    virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) = 0;
};

// An effect made for a device: it draws technique by technique, pass by pass.
class ID3DXEffect : public ID3DXBaseEffect
{
public:
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual HRESULT ValidateTechnique(D3DXHANDLE technique) = 0;
    // Whether a technique reads the parameter.
    virtual bool IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) = 0;
    virtual HRESULT Begin(std::uint32_t* passes, std::uint32_t flags) = 0;
    virtual HRESULT BeginPass(std::uint32_t pass) = 0;
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT SetStateManager(ID3DXEffectStateManager* manager) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// An effect read without a device: it only describes itself.
class ID3DXEffectCompiler : public ID3DXBaseEffect
{
};

class ID3DXEffectPool;
