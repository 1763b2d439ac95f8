/*
 * Plays a D3DX effect from tables in memory, without a device. A handle is the address of the name
 * string inside its table entry, so the getters hand out c_str() pointers and the Find methods
 * compare addresses, not text. This holds because the tables are not resized after construction;
 * only the value vectors grow. Typed setters all pass through Store, which logs the call and keeps
 * the numbers as floats, and the numeric getters read them back through GetVector or GetMatrix.
 * SetTechnique picks the technique that Begin and BeginPass work on, and BeginPass sends its
 * textures to the state manager.
 */
#include "FakeEffect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace shadertest
{
namespace
{
// Nine significant digits are enough to tell any two floats apart, and whole numbers stay short:
// 1.0f gives "1", 0.1f gives "0.100000001".
std::string Format(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* NameOf(D3DXHANDLE handle)
{
    return handle ? handle : "(null)";
}
} // namespace

FakeEffect::FakeEffect(std::vector<Parameter> parameters, std::vector<Technique> techniques)
    : m_kParameters(std::move(parameters)), m_kTechniques(std::move(techniques))
{
    // Pads each value with zeros to at least 16 floats, so GetMatrix can copy a full 4x4 from it.
    // A parameter given {5} holds 5 and fifteen zeros; longer values keep their length.
    for (Parameter& parameter : m_kParameters)
        parameter.m_kValue.resize(std::max<std::size_t>(parameter.m_kValue.size(), 16), 0.0f);
}

FakeEffect::~FakeEffect()
{
    // Gives back the reference taken in SetStateManager.
    if (m_pkStateManager)
        m_pkStateManager->Release();
}

std::vector<std::string> FakeEffect::TakeCalls()
{
    std::vector<std::string> calls;
    // The swap leaves the log empty, so the next call returns just what was recorded since this
    // one.
    calls.swap(m_kCalls);
    return calls;
}

std::vector<float> FakeEffect::ValueOf(const char* name) const
{
    // Looks up by text, so a test can pass a literal. The result of a known name has 16 floats or
    // more because of the padding, even for a scalar.
    for (const Parameter& parameter : m_kParameters)
        if (parameter.m_kName == name)
            return parameter.m_kValue;
    return {};
}

HRESULT FakeEffect::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return D3DERR_INVALIDCALL;
    if (riid == IID_IUnknown || riid == IID_ID3DXEffect)
    {
        *object = this;
        // The pointer handed out carries its own reference, which the caller releases.
        AddRef();
        return D3D_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t FakeEffect::AddRef()
{
    return ++m_uiRefCount;
}

std::uint32_t FakeEffect::Release()
{
    // The count is copied first because the member is gone once the object deletes itself.
    const std::uint32_t left = --m_uiRefCount;
    if (!left)
        delete this;
    return left;
}

FakeEffect::Parameter* FakeEffect::FindParameter(D3DXHANDLE handle)
{
    // Compares addresses: an equal name held in another string is not found, and null matches
    // nothing. Callers get their handle from GetParameter or GetParameterByName.
    for (Parameter& parameter : m_kParameters)
        if (handle == parameter.m_kName.c_str())
            return &parameter;
    return nullptr;
}

const FakeEffect::Annotation* FakeEffect::FindAnnotation(D3DXHANDLE handle) const
{
    auto search = [handle](const std::vector<Annotation>& list) -> const Annotation* {
        for (const Annotation& annotation : list)
            if (handle == annotation.m_kName.c_str())
                return &annotation;
        return nullptr;
    };
    // Annotation handles carry no owner, so the lists of all parameters and then of all techniques
    // are searched. Two owners may use the same annotation name, since each string has its own
    // address.
    for (const Parameter& parameter : m_kParameters)
        if (const Annotation* found = search(parameter.m_kAnnotations))
            return found;
    for (const Technique& technique : m_kTechniques)
        if (const Annotation* found = search(technique.m_kAnnotations))
            return found;
    return nullptr;
}

FakeEffect::Technique* FakeEffect::FindTechnique(D3DXHANDLE handle)
{
    for (Technique& technique : m_kTechniques)
        if (handle == technique.m_kName.c_str())
            return &technique;
    return nullptr;
}

const std::vector<FakeEffect::Annotation>* FakeEffect::AnnotationsOf(D3DXHANDLE handle)
{
    // A handle is the address of one string, so it can match a parameter or a technique but not
    // both.
    if (const Parameter* parameter = FindParameter(handle))
        return &parameter->m_kAnnotations;
    if (const Technique* technique = FindTechnique(handle))
        return &technique->m_kAnnotations;
    return nullptr;
}

HRESULT FakeEffect::GetDesc(D3DXEFFECT_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Creator = "FakeEffect";
    desc->Parameters = static_cast<std::uint32_t>(m_kParameters.size());
    desc->Techniques = static_cast<std::uint32_t>(m_kTechniques.size());
    desc->Functions = 0;
    return D3D_OK;
}

HRESULT FakeEffect::GetParameterDesc(D3DXHANDLE handle, D3DXPARAMETER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DXPARAMETER_DESC();
    // The names given out point into the table and stay valid as long as the effect lives. An
    // empty semantic is reported as null.
    if (const Parameter* parameter = FindParameter(handle))
    {
        desc->Name = parameter->m_kName.c_str();
        desc->Semantic = parameter->m_kSemantic.empty() ? nullptr : parameter->m_kSemantic.c_str();
        desc->Class = parameter->m_eClass;
        desc->Type = parameter->m_eType;
        desc->Rows = parameter->m_uiRows;
        desc->Columns = parameter->m_uiColumns;
        desc->Elements = parameter->m_uiElements;
        desc->Annotations = static_cast<std::uint32_t>(parameter->m_kAnnotations.size());
        return D3D_OK;
    }
    // The same call describes annotations. Semantic, elements and annotation count keep the values
    // of the fresh descriptor.
    if (const Annotation* annotation = FindAnnotation(handle))
    {
        desc->Name = annotation->m_kName.c_str();
        desc->Type = annotation->m_eType;
        const std::size_t count = annotation->m_kValues.size();
        // The shape follows from the number of values: three give a 1x3 vector, one gives a 1x1
        // scalar. A string annotation has no values and also counts as a scalar.
        desc->Class = count > 1 ? D3DXPC_VECTOR : D3DXPC_SCALAR;
        desc->Rows = 1;
        desc->Columns = count > 1 ? static_cast<std::uint32_t>(count) : 1;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT FakeEffect::GetTechniqueDesc(D3DXHANDLE handle, D3DXTECHNIQUE_DESC* desc)
{
    const Technique* technique = FindTechnique(handle);
    // Unlike GetParameterDesc, a failed call leaves the descriptor untouched.
    if (!desc || !technique)
        return D3DERR_INVALIDCALL;
    desc->Name = technique->m_kName.c_str();
    desc->Passes = static_cast<std::uint32_t>(technique->m_kPasses.size());
    desc->Annotations = static_cast<std::uint32_t>(technique->m_kAnnotations.size());
    return D3D_OK;
}

HRESULT FakeEffect::GetPassDesc(D3DXHANDLE handle, D3DXPASS_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    // A pass handle does not tell its technique, so all of them are searched; passes with equal
    // names stay distinct by address.
    for (const Technique& technique : m_kTechniques)
        for (const Pass& pass : technique.m_kPasses)
            if (handle == pass.m_kName.c_str())
            {
                desc->Name = pass.m_kName.c_str();
                desc->Annotations = 0;
                // Points at the stored token itself, so one 32-bit word can be read there and no
                // shader code follows. A token of 0 becomes a null function.
                desc->pVertexShaderFunction = pass.m_uiVertexShader ? &pass.m_uiVertexShader : nullptr;
                desc->pPixelShaderFunction = pass.m_uiPixelShader ? &pass.m_uiPixelShader : nullptr;
                return D3D_OK;
            }
    return D3DERR_INVALIDCALL;
}

D3DXHANDLE FakeEffect::GetParameter(D3DXHANDLE parent, std::uint32_t index)
{
    // Only top-level parameters exist here: any parent gives null, as does an index past the end,
    // which is how a caller can stop counting.
    return !parent && index < m_kParameters.size() ? m_kParameters[index].m_kName.c_str() : nullptr;
}

D3DXHANDLE FakeEffect::GetParameterByName(D3DXHANDLE parent, const char* name)
{
    if (parent || !name)
        return nullptr;
    for (const Parameter& parameter : m_kParameters)
        if (parameter.m_kName == name)
            return parameter.m_kName.c_str();
    return nullptr;
}

D3DXHANDLE FakeEffect::GetTechnique(std::uint32_t index)
{
    return index < m_kTechniques.size() ? m_kTechniques[index].m_kName.c_str() : nullptr;
}

D3DXHANDLE FakeEffect::GetTechniqueByName(const char* name)
{
    for (const Technique& technique : m_kTechniques)
        if (name && technique.m_kName == name)
            return technique.m_kName.c_str();
    return nullptr;
}

D3DXHANDLE FakeEffect::GetPass(D3DXHANDLE handle, std::uint32_t index)
{
    const Technique* technique = FindTechnique(handle);
    return technique && index < technique->m_kPasses.size() ? technique->m_kPasses[index].m_kName.c_str() : nullptr;
}

D3DXHANDLE FakeEffect::GetAnnotation(D3DXHANDLE object, std::uint32_t index)
{
    // A handle that is neither a parameter nor a technique, such as a pass, has no list and gives
    // null.
    const std::vector<Annotation>* list = AnnotationsOf(object);
    return list && index < list->size() ? (*list)[index].m_kName.c_str() : nullptr;
}

HRESULT FakeEffect::GetBool(D3DXHANDLE handle, bool* value)
{
    float number = 0.0f;
    const HRESULT result = GetFloat(handle, &number);
    // The output is written only on success, so a caller's default survives an unknown handle.
    if (SUCCEEDED(result))
        *value = number != 0.0f;
    return result;
}

HRESULT FakeEffect::GetInt(D3DXHANDLE handle, std::int32_t* value)
{
    float number = 0.0f;
    const HRESULT result = GetFloat(handle, &number);
    // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
    if (SUCCEEDED(result))
        *value = static_cast<std::int32_t>(number);
    return result;
}

HRESULT FakeEffect::GetFloat(D3DXHANDLE handle, float* value)
{
    D3DXVECTOR4 vector;
    const HRESULT result = GetVector(handle, &vector);
    if (SUCCEEDED(result))
        *value = vector.x;
    return result;
}

HRESULT FakeEffect::GetVector(D3DXHANDLE handle, D3DXVECTOR4* value)
{
    const std::vector<float>* values = nullptr;
    // Parameters are tried first, then annotations. String annotations are refused, as they hold
    // text and no numbers.
    if (const Parameter* parameter = FindParameter(handle))
        values = &parameter->m_kValue;
    else if (const Annotation* annotation = FindAnnotation(handle);
             annotation && annotation->m_eType != D3DXPT_STRING)
        values = &annotation->m_kValues;
    if (!value || !values)
        return D3DERR_INVALIDCALL;
    float* out[4] = {&value->x, &value->y, &value->z, &value->w};
    // Short values are filled up with zeros: an Int annotation of 3 reads as (3, 0, 0, 0).
    // GetFloat, GetInt and GetBool rely on this and take x.
    for (std::size_t i = 0; i < 4; ++i)
        *out[i] = i < values->size() ? (*values)[i] : 0.0f;
    return D3D_OK;
}

HRESULT FakeEffect::GetMatrix(D3DXHANDLE handle, D3DXMATRIX* value)
{
    const Parameter* parameter = FindParameter(handle);
    if (!value || !parameter)
        return D3DERR_INVALIDCALL;
    // Copies 16 floats without a size check; the padding in the constructor guarantees they are
    // there, and Store never shrinks a value.
    std::memcpy(value->m, parameter->m_kValue.data(), sizeof value->m);
    return D3D_OK;
}

HRESULT FakeEffect::GetMatrixTranspose(D3DXHANDLE handle, D3DXMATRIX* value)
{
    D3DXMATRIX plain;
    const HRESULT result = GetMatrix(handle, &plain);
    if (SUCCEEDED(result))
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                value->m[r][c] = plain.m[c][r];
    return result;
}

HRESULT FakeEffect::GetString(D3DXHANDLE handle, const char** value)
{
    const Annotation* annotation = FindAnnotation(handle);
    // Parameters are not looked up, so strings come from annotations alone. The text still belongs
    // to the effect.
    if (!value || !annotation || annotation->m_eType != D3DXPT_STRING)
        return D3DERR_INVALIDCALL;
    *value = annotation->m_kText.c_str();
    return D3D_OK;
}

HRESULT FakeEffect::GetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9** value)
{
    // A known parameter succeeds with a null texture, whatever SetTexture was given, because that
    // call is logged but not kept.
    if (!value || !FindParameter(handle))
        return D3DERR_INVALIDCALL;
    *value = nullptr;
    return D3D_OK;
}

HRESULT FakeEffect::Store(const char* call, D3DXHANDLE handle, const float* values, std::uint32_t count)
{
    std::string line = std::string(call) + " " + NameOf(handle);
    for (std::uint32_t i = 0; i < count; ++i)
        line += " " + Format(values[i]);
    // Recorded before the lookup, so a call with an unknown handle still shows in the log although
    // it fails.
    Record(line);
    Parameter* parameter = FindParameter(handle);
    if (!parameter)
        return D3DERR_INVALIDCALL;
    // Arrays can outgrow the padding: two matrices need 32 floats. A shorter write replaces the
    // front and leaves the rest as it was.
    if (parameter->m_kValue.size() < count)
        parameter->m_kValue.resize(count);
    std::copy(values, values + count, parameter->m_kValue.begin());
    return D3D_OK;
}

HRESULT FakeEffect::SetBool(D3DXHANDLE handle, bool value)
{
    const float number = value ? 1.0f : 0.0f;
    return Store("SetBool", handle, &number, 1);
}

HRESULT FakeEffect::SetBoolArray(D3DXHANDLE handle, const std::int32_t* values, std::uint32_t count)
{
    // Each integer is converted rather than reduced to 0 or 1, so a 2 is logged and kept as 2.
    std::vector<float> numbers(values, values + count);
    return Store("SetBoolArray", handle, numbers.data(), count);
}

HRESULT FakeEffect::SetInt(D3DXHANDLE handle, std::int32_t value)
{
    const float number = static_cast<float>(value);
    return Store("SetInt", handle, &number, 1);
}

HRESULT FakeEffect::SetFloat(D3DXHANDLE handle, float value)
{
    return Store("SetFloat", handle, &value, 1);
}

HRESULT FakeEffect::SetFloatArray(D3DXHANDLE handle, const float* values, std::uint32_t count)
{
    return Store("SetFloatArray", handle, values, count);
}

HRESULT FakeEffect::SetVector(D3DXHANDLE handle, const D3DXVECTOR4* value)
{
    return Store("SetVector", handle, &value->x, 4);
}

HRESULT FakeEffect::SetVectorArray(D3DXHANDLE handle, const D3DXVECTOR4* values, std::uint32_t count)
{
    // The count is in vectors, while Store wants floats: 3 vectors are passed as 12.
    return Store("SetVectorArray", handle, &values->x, count * 4);
}

HRESULT FakeEffect::SetMatrix(D3DXHANDLE handle, const D3DXMATRIX* value)
{
    return Store("SetMatrix", handle, &value->m[0][0], 16);
}

HRESULT FakeEffect::SetMatrixArray(D3DXHANDLE handle, const D3DXMATRIX* values, std::uint32_t count)
{
    return Store("SetMatrixArray", handle, &values->m[0][0], count * 16);
}

// The transposing calls record and keep the matrices as handed, so tests read what the
// glue passed together with the call that says how.
HRESULT FakeEffect::SetMatrixTranspose(D3DXHANDLE handle, const D3DXMATRIX* value)
{
    // As nothing is flipped here, GetMatrix returns the matrix as handed and GetMatrixTranspose
    // returns it turned.
    return Store("SetMatrixTranspose", handle, &value->m[0][0], 16);
}

HRESULT FakeEffect::SetMatrixTransposeArray(D3DXHANDLE handle, const D3DXMATRIX* values, std::uint32_t count)
{
    return Store("SetMatrixTransposeArray", handle, &values->m[0][0], count * 16);
}

HRESULT FakeEffect::SetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9* texture)
{
    Record(std::string("SetTexture ") + NameOf(handle) + (texture ? " texture" : " null"));
    return FindParameter(handle) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT FakeEffect::SetTechnique(D3DXHANDLE handle)
{
    Record(std::string("SetTechnique ") + NameOf(handle));
    // An unknown or null handle clears the current technique, so a following Begin fails instead
    // of using the earlier one.
    m_pkCurrent = FindTechnique(handle);
    return m_pkCurrent ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT FakeEffect::ValidateTechnique(D3DXHANDLE handle)
{
    Record(std::string("ValidateTechnique ") + NameOf(handle));
    const Technique* technique = FindTechnique(handle);
    // An unknown technique and one marked invalid fail alike. The current technique is not
    // changed.
    return technique && technique->m_bValid ? D3D_OK : E_FAIL;
}

bool FakeEffect::IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique)
{
    const Parameter* found = FindParameter(parameter);
    // A known parameter with no list counts as used, even when the technique is null; an unknown
    // one does not.
    if (!found || found->m_kUsedBy.empty())
        return found != nullptr;
    // The list holds std::strings, so this search compares text, unlike the handle lookups.
    return technique && std::find(found->m_kUsedBy.begin(), found->m_kUsedBy.end(), technique) !=
                            found->m_kUsedBy.end();
}

HRESULT FakeEffect::Begin(std::uint32_t* passes, std::uint32_t flags)
{
    Record("Begin " + std::to_string(flags));
    if (!m_pkCurrent)
        return D3DERR_INVALIDCALL;
    if (passes)
        *passes = static_cast<std::uint32_t>(m_pkCurrent->m_kPasses.size());
    return D3D_OK;
}

HRESULT FakeEffect::BeginPass(std::uint32_t pass)
{
    Record("BeginPass " + std::to_string(pass));
    if (!m_pkCurrent || pass >= m_pkCurrent->m_kPasses.size())
        return D3DERR_INVALIDCALL;
    const std::vector<IDirect3DBaseTexture9*>& textures = m_pkCurrent->m_kPasses[pass].m_kTextures;
    // Stages follow the order of the list, and null entries are passed on too. Without a state
    // manager nothing is bound, yet the pass still succeeds.
    for (std::uint32_t stage = 0; m_pkStateManager && stage < textures.size(); ++stage)
        m_pkStateManager->SetTexture(stage, textures[stage]);
    return D3D_OK;
}

HRESULT FakeEffect::CommitChanges()
{
    Record("CommitChanges");
    return D3D_OK;
}

HRESULT FakeEffect::EndPass()
{
    Record("EndPass");
    return D3D_OK;
}

HRESULT FakeEffect::End()
{
    Record("End");
    return D3D_OK;
}

HRESULT FakeEffect::SetStateManager(ID3DXEffectStateManager* manager)
{
    Record(manager ? "SetStateManager router" : "SetStateManager null");
    // The new manager is referenced before the old one is released, so setting the same one again
    // cannot drop its last reference in between.
    if (manager)
        manager->AddRef();
    if (m_pkStateManager)
        m_pkStateManager->Release();
    m_pkStateManager = manager;
    return D3D_OK;
}

HRESULT FakeEffect::OnLostDevice()
{
    Record("OnLostDevice");
    return D3D_OK;
}

HRESULT FakeEffect::OnResetDevice()
{
    Record("OnResetDevice");
    return D3D_OK;
}
} // namespace shadertest
