#pragma once
// One static run-time class record per engine class: its name and its base's record.
// Records are compared by address.
class NiObject;

class NiClassInfo
{
public:
    constexpr NiClassInfo(const char* name, const NiClassInfo* base) : m_pcName(name), m_pkBase(base) {}
    NiClassInfo(const NiClassInfo&) = delete;
    NiClassInfo& operator=(const NiClassInfo&) = delete;

    const char* GetName() const { return m_pcName; }
    const NiClassInfo* GetBase() const { return m_pkBase; }

private:
    const char* m_pcName;
    const NiClassInfo* m_pkBase;
};

// True when object is non-null and of the class of record or a class derived from it.
bool NiIsOfClass(const NiClassInfo& record, const NiObject* object);
// True when object is non-null and of exactly that class.
bool NiIsExactly(const NiClassInfo& record, const NiObject* object);

// object as a T when it is one (or derives from one), else null.
template <class T, class O> T* NiDynamicCast(O* object)
{
    return NiIsOfClass(T::ms_kClassInfo, object) ? static_cast<T*>(object) : nullptr;
}

// Declares the class record of an engine class and its answer to GetTypeRecord.
#define NI_DECLARE_CLASS_INFO                                                                                \
public:                                                                                                      \
    static const NiClassInfo ms_kClassInfo;                                                                  \
    const NiClassInfo* GetTypeRecord() const override                                                        \
    {                                                                                                        \
        return &ms_kClassInfo;                                                                               \
    }

#define NI_IMPLEMENT_CLASS_INFO(ClassName, BaseName)                                                         \
    constinit const NiClassInfo ClassName::ms_kClassInfo(#ClassName, &BaseName::ms_kClassInfo);
