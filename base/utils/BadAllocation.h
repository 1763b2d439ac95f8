#pragma once
#include <new>

// The standard bad-allocation exception, carrying the system's text "bad allocation".
class BadAllocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

[[noreturn]] inline void ThrowBadAllocation()
{
    throw BadAllocation();
}
