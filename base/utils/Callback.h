/*
 * Callers hold a CallbackBase pointer and invoke or compare it without knowing whether an object's
 * method or a plain function lies behind it. NewCallback constructs one of the three final classes
 * in a malloc block, and FreeCallback returns that block without running a destructor. The bound
 * object is held as a raw pointer, so it must outlive every call made through the callback.
 */
#pragma once
// Bound callbacks: a member or free function bound to an object, used for teardown,
// events and GUI handlers. A callback is a plain heap block made by NewCallback and
// released by FreeCallback; it has no virtual destructor and holds nothing to destroy.
#include <cstdlib>
#include <new>

#include "base/utils/BadAllocation.h"
#include <type_traits>
#include <utility>

template <class R, class... A>
class CallbackBase
{
public:
    virtual bool IsFunctionCallback() const = 0;
    virtual R Invoke(A... args) = 0;
    // Arguments declared by value are moved on to Invoke, and reference parameters stay
    // references.
    R operator()(A... args) { return Invoke(std::forward<A>(args)...); }
    virtual bool Equals(const CallbackBase& other) const = 0;

protected:
    // Protected and not virtual, so deleting through the base does not compile; release goes
    // through FreeCallback.
    ~CallbackBase() = default;
};

template <class R>
using Callback = CallbackBase<R>;
template <class R, class A1>
using Callback1Param = CallbackBase<R, A1>;
template <class R, class A1, class A2>
using Callback2Param = CallbackBase<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using Callback3Param = CallbackBase<R, A1, A2, A3>;

template <class C, class R, class... A>
class MethodCallbackN final : public CallbackBase<R, A...>
{
public:
    using Member = R (C::*)(A...);
    MethodCallbackN(C* object, Member member) : m_pObject(object), m_pMember(member) {}
    bool IsFunctionCallback() const override { return false; }
    R Invoke(A... args) override { return (m_pObject->*m_pMember)(std::forward<A>(args)...); }
    bool Equals(const CallbackBase<R, A...>& other) const override
    {
        // A quick way out for functions. A const-method callback also answers false here, and the
        // cast below turns it down.
        if (other.IsFunctionCallback())
            return false;
        // The cast matches the exact class, C included, so one object bound through two different
        // classes compares unequal.
        auto* o = dynamic_cast<const MethodCallbackN*>(&other);
        return o && o->m_pObject == m_pObject && o->m_pMember == m_pMember;
    }

private:
    C* m_pObject;
    Member m_pMember;
};

// The const twin of MethodCallbackN, needed because a pointer to a const method is a different
// type.
template <class C, class R, class... A>
class MethodCallbackConstN final : public CallbackBase<R, A...>
{
public:
    using Member = R (C::*)(A...) const;
    MethodCallbackConstN(const C* object, Member member) : m_pObject(object), m_pMember(member) {}
    bool IsFunctionCallback() const override { return false; }
    R Invoke(A... args) override { return (m_pObject->*m_pMember)(std::forward<A>(args)...); }
    bool Equals(const CallbackBase<R, A...>& other) const override
    {
        auto* o = dynamic_cast<const MethodCallbackConstN*>(&other);
        return o && o->m_pObject == m_pObject && o->m_pMember == m_pMember;
    }

private:
    const C* m_pObject;
    Member m_pMember;
};

template <class R, class... A>
class FunctionCallbackN final : public CallbackBase<R, A...>
{
public:
    using Function = R (*)(A...);
    explicit FunctionCallbackN(Function f) : m_pFunction(f) {}
    bool IsFunctionCallback() const override { return true; }
    R Invoke(A... args) override { return m_pFunction(std::forward<A>(args)...); }
    bool Equals(const CallbackBase<R, A...>& other) const override
    {
        if (!other.IsFunctionCallback())
            return false;
        // No run-time check is made here: the cast relies on this being the only class with this
        // signature that answers true to IsFunctionCallback. Another such class would break it.
        return static_cast<const FunctionCallbackN&>(other).m_pFunction == m_pFunction;
    }

private:
    Function m_pFunction;
};

template <class C, class R = void>
using MethodCallback = MethodCallbackN<C, R>;
template <class C, class R = void>
using MethodCallbackConst = MethodCallbackConstN<C, R>;
template <class C, class R, class A1>
using MethodCallback1Param = MethodCallbackN<C, R, A1>;
template <class C, class R, class A1, class A2>
using MethodCallback2Param = MethodCallbackN<C, R, A1, A2>;
template <class C, class R, class A1, class A2, class A3>
using MethodCallback3Param = MethodCallbackN<C, R, A1, A2, A3>;
template <class R, class A1>
using FunctionCallback1Param = FunctionCallbackN<R, A1>;
template <class R, class A1, class A2>
using FunctionCallback2Param = FunctionCallbackN<R, A1, A2>;

// Allocates a callback with malloc; throws std::bad_alloc ("bad allocation") on failure.
template <class T, class... Args>
T* NewCallback(Args&&... args)
{
    static_assert(std::is_trivially_destructible_v<T>, "callbacks are released with free");
    void* p = std::malloc(sizeof(T));
    if (!p)
        ThrowBadAllocation();
    return new (p) T(std::forward<Args>(args)...);
}

// Only for callbacks made by NewCallback; null is allowed, as free ignores it. free needs the
// address malloc gave, which holds while CallbackBase is the sole base and so starts the block.
template <class R, class... A>
void FreeCallback(CallbackBase<R, A...>* callback)
{
    std::free(callback);
}
