#pragma once
// The members of one radio group, in order. Neither owns the other: a destroyed member
// leaves the group, and a destroyed group leaves its members without one.
#include "base/utils/Types.h"

namespace gui
{
class Radiobutton;

class RadiobuttonGroup
{
public:
    RadiobuttonGroup() = default;
    ~RadiobuttonGroup();
    RadiobuttonGroup(const RadiobuttonGroup&) = delete;
    RadiobuttonGroup& operator=(const RadiobuttonGroup&) = delete;

    // Every member off, keeping its disabled kind; posts nothing.
    void UncheckAll();
    const STDvector<Radiobutton*>& GetMembers() const { return m_members; }

private:
    friend class Radiobutton;

    STDvector<Radiobutton*> m_members;
};
} // namespace gui
