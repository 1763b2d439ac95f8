#pragma once
// A fraction shown as the left part of a bar picture, with a second bar behind it.
#include "base/gui/Container.h"

namespace gui
{
class Picture;

class LifeBar : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    LifeBar();
    explicit LifeBar(Container* parent);
    ~LifeBar() override;

    // Null is ignored; the picture becomes a child of the bar.
    void SetFirstBar(Picture* picture);
    void SetSecondBar(Picture* picture);

    Picture* GetFirstBar() const { return m_pFirstBar; }
    Picture* GetSecondBar() const { return m_pSecondBar; }

private:
    void Adopt(Picture* picture);

    Picture* m_pFirstBar = nullptr;
    Picture* m_pSecondBar = nullptr;
};
} // namespace gui
