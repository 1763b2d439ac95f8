#pragma once
// Base of a class with one live instance: the newest instance is recorded and cleared
// again when it is destroyed.
class NiSingletonBase
{
public:
    NiSingletonBase();
    virtual ~NiSingletonBase();
    NiSingletonBase(const NiSingletonBase&) = delete;
    NiSingletonBase& operator=(const NiSingletonBase&) = delete;

    // The default query answers false.
    virtual bool IsSingletonReady() const { return false; }

    static NiSingletonBase* GetInstance();
};
