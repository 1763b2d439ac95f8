#pragma once
// A fraction from 0 to 1 shown as the left part of a bar picture, cropped and not scaled,
// with a percentage tooltip. A second bar (drawn the same way from a second value) may
// stand behind the first.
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

    virtual LifeBar* Clone() const;

    // Null is ignored; the picture becomes a child of the bar.
    void SetFirstBar(Picture* picture);
    // Its pixel and texture rectangles at this moment are the full bar.
    void SetSecondBar(Picture* picture);
    void ShowSecondBar(bool show);
    // Clamped into [0, 1].
    void SetValue(float value);
    void UpdateBars();
    void UpdateTooltip();

    float GetValue() const { return m_fValue; }
    Picture* GetFirstBar() const { return m_pFirstBar; }
    Picture* GetSecondBar() const { return m_pSecondBar; }

    float m_fSecondValue = 1.0f;

private:
    void Adopt(Picture* picture);

    float m_fValue = 1.0f;
    Picture* m_pFirstBar = nullptr;
    Picture* m_pSecondBar = nullptr;
    bool m_bSecondShown = false;
    int32 m_iFullX = 0;
    int32 m_iFullY = 0;
    int32 m_iFullWidth = 0;
    int32 m_iFullHeight = 0;
    GuiRect m_kFullTextureRect;
    int32 m_iFullTextureWidth = 0;
};
} // namespace gui
