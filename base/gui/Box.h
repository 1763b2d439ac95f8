#pragma once
// A container drawn over its own picture: the picture is the box's first child for hit
// tests, yet always drawn first, beneath the rest.
#include "base/gui/Container.h"

namespace gui
{
class Box : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Box();
    explicit Box(Container* parent);
    ~Box() override;

    void Draw() override;

    // The picture leaves any parent and neither drags, scrolls nor counts for extents.
    void SetPicture(Component* picture);
    Component* GetPicture() const { return m_pPicture; }

private:
    Component* m_pPicture = nullptr;
};
} // namespace gui
