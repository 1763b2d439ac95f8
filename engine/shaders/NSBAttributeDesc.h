#pragma once
// One tunable value of a shader: name, description, type, default, an optional range
// and whether artists see it. Shader files store it; attribute entries take defaults
// from it.
#include <cstdint>

#include "engine/shaders/NiNamedDescription.h"

class NSBAttributeDesc : public NiNamedDescription
{
public:
    enum Flags : std::uint32_t
    {
        RANGED = 1,
        HIDDEN = 2,
    };

    NSBAttributeDesc() = default;
    ~NSBAttributeDesc() override;

    bool SaveBinary(NiBinaryStream& stream) const override;
    bool LoadBinary(NiBinaryStream& stream) override;
    // LoadBinary for a description just made, read straight into it without a copy: a short
    // stream leaves it partly read, for the caller to drop.
    bool LoadFresh(NiBinaryStream& stream);
    virtual void CopyFrom(const NSBAttributeDesc& other);

    std::uint32_t GetType() const { return m_uiType; }
    void SetType(std::uint32_t type) { m_uiType = type; }
    std::uint32_t GetFlags() const { return m_uiFlags; }
    bool IsRanged() const { return (m_uiFlags & RANGED) != 0; }
    bool IsHidden() const { return (m_uiFlags & HIDDEN) != 0; }
    void SetRanged(bool on) { m_uiFlags = on ? m_uiFlags | RANGED : m_uiFlags & ~RANGED; }
    void SetHidden(bool on) { m_uiFlags = on ? m_uiFlags | HIDDEN : m_uiFlags & ~HIDDEN; }

    void SetBoolValue(bool value);
    void SetStringValue(const char* text);
    void SetUnsignedIntValue(std::uint32_t value);
    void SetFloatValue(float value);
    void SetPoint2Value(float x, float y);
    void SetPoint3Value(float x, float y, float z);
    void SetPoint4Value(float x, float y, float z, float w);
    void SetMatrix3Value(const float* rowByRow);
    void SetMatrix4Value(const float* values);
    void SetColorValue(float r, float g, float b, float a = 1.0f);
    void SetTextureValue(std::uint32_t slot, const char* fileName);

    // False, with nothing changed, unless the type matches.
    bool SetUnsignedIntRange(std::uint32_t low, std::uint32_t high);
    bool SetFloatRange(float low, float high);
    bool SetPoint2Range(const float* low, const float* high);
    bool SetPoint3Range(const float* low, const float* high);
    bool SetPoint4Range(const float* low, const float* high);
    bool SetColorRange(const float* low, const float* high, bool withAlpha = true);

    bool GetBoolValue(bool& value) const;
    bool GetStringValue(const char*& text) const;
    bool GetUnsignedIntValue(std::uint32_t& value) const;
    bool GetFloatValue(float& value) const;
    bool GetPoint2Value(float* out) const;
    bool GetPoint3Value(float* out) const;
    bool GetPoint4Value(float* out) const;
    bool GetMatrix3Value(float* rowByRow) const;
    bool GetMatrix4Value(float* out) const;
    bool GetColorValue(float* out) const;
    bool GetTextureValue(std::uint32_t& slot, const char*& fileName) const;
    // The bounds as stored, in the value's layout.
    const float* GetLow() const { return m_afLow; }
    const float* GetHigh() const { return m_afHigh; }

private:
    bool SetRange(std::uint32_t type, const float* low, const float* high, std::uint32_t count);
    bool GetFloats(std::uint32_t type, float* out, std::uint32_t count) const;
    void SetFloats(std::uint32_t type, const float* values, std::uint32_t count);

    std::uint32_t m_uiType = 0;
    std::uint32_t m_uiFlags = 0;
    float m_afValue[16] = {};
    float m_afLow[16] = {};
    float m_afHigh[16] = {};
    char* m_pcString = nullptr;
    char* m_pcTextureFile = nullptr;
};
