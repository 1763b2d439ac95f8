#pragma once
// A graphics host whose mouse stands at one window point, installed while it lives: the
// tests of what lies under the mouse.
#include "base/graphics/GraphicsHost.h"

namespace testsupport
{
class MouseAt : public GraphicsHost
{
public:
    MouseAt(int32 x, int32 y) : m_x(x), m_y(y) { GraphicsHost::Install(this); }
    ~MouseAt() override { GraphicsHost::Remove(this); }
    MouseAt(const MouseAt&) = delete;
    MouseAt& operator=(const MouseAt&) = delete;

    bool GetMousePosition(int32& x, int32& y) const override
    {
        x = m_x;
        y = m_y;
        return true;
    }

private:
    int32 m_x;
    int32 m_y;
};
} // namespace testsupport
