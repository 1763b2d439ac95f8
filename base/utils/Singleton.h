#pragma once
// The accessor pattern of every system singleton: created with malloc on first use,
// registered with the SingletonRegistry together with its Destroy member, and
// unregistered by its own destructor so that a later use creates it afresh.
#include <cstdlib>
#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/SingletonRegistry.h"

template <class T>
class Singleton
{
public:
    // The lookup is inline, the creation is not: hot paths ask for their system per call.
    static T* Instance()
    {
        if (s_pInstance) [[likely]]
            return s_pInstance;
        return Create();
    }

    static bool Exists() { return s_pInstance != nullptr; }

    // The destroy member: runs the virtual destructor and frees the block.
    void Destroy()
    {
        T* self = static_cast<T*>(this);
        self->~T();
        std::free(self);
    }

protected:
    Singleton() = default;
    virtual ~Singleton()
    {
        SingletonRegistry::Unregister(s_pInstance);
        s_pInstance = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    // The first use comes here, so the exit handler is installed on it.
    [[gnu::noinline]] static T* Create()
    {
        static const bool s_exitHandler = (std::atexit(&Singleton::ForgetAtExit), true);
        (void)s_exitHandler;
        void* memory = std::malloc(sizeof(T));
        if (!memory)
            ThrowBadAllocation();
        try
        {
            s_pInstance = new (memory) T();
        }
        catch (...)
        {
            std::free(memory);
            throw;
        }
        T* instance = s_pInstance;
        auto* destroy = NewCallback<MethodCallback<Singleton>>(static_cast<Singleton*>(instance),
                                                               &Singleton::Destroy);
        if (!SingletonRegistry::Register(instance, destroy))
            FreeCallback(destroy);
        return instance;
    }

    // At process end the registry only forgets the object; it is not destroyed, and stays
    // reachable to the end (for the leak check, which runs after the exit handlers).
    static void ForgetAtExit()
    {
        SingletonRegistry::Unregister(s_pInstance);
        s_pForgotten = s_pInstance;
        s_pInstance = nullptr;
    }

    static inline T* s_pInstance = nullptr;
    static inline T* s_pForgotten = nullptr;
};
