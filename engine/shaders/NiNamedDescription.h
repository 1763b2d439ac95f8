#pragma once
// A name and a description, both owned texts, written as two stream strings.
#include "engine/main/NiRefObject.h"

class NiBinaryStream;

class NiNamedDescription : public NiRefObject
{
public:
    NiNamedDescription() = default;
    ~NiNamedDescription() override;
    NiNamedDescription(const NiNamedDescription&) = delete;
    NiNamedDescription& operator=(const NiNamedDescription&) = delete;

    virtual const char* GetName() const { return m_pcName; }
    virtual const char* GetDescription() const { return m_pcDescription; }
    // Null or empty text leaves no text.
    virtual void SetName(const char* name);
    virtual void SetDescription(const char* description);
    // False at the first value the stream does not take or give whole.
    virtual bool SaveBinary(NiBinaryStream& stream) const;
    virtual bool LoadBinary(NiBinaryStream& stream);

private:
    char* m_pcName = nullptr;
    char* m_pcDescription = nullptr;
};
