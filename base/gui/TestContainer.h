#pragma once
// A developer's view of any layout table: every button highlights, every text shows its
// own name, and a click anywhere closes it.
#include "base/gui/Container.h"

namespace gui
{
class TestContainer : public Container
{
public:
    static const int32 TYPE;

    explicit TestContainer(Container* parent);
    ~TestContainer() override;

    void Press() override;
    void Prepare();
};
} // namespace gui
