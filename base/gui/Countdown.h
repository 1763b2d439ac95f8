#pragma once
// Texts shown one after another in one place, each fading in, holding, fading out and
// pausing; fires evtCountdownFinished and closes after the last one unless it loops.
#include "base/gui/Container.h"

namespace gui
{
class Countdown : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory and its owners.
    Countdown();
    ~Countdown() override;

    void Update() override;
    void Draw() override;

    // Durations in seconds, kept in update ticks; one rectangle per text.
    virtual void Start(const WStringList& texts, float fadeIn, float hold, float fadeOut, float pause,
                       const STDvector<GuiRect>& rects, const GuiColor& colour, int32 font, bool modal);
    // Every text in the one rectangle.
    virtual void StartSimple(const WStringList& texts, float fadeIn, float hold, float fadeOut, float pause,
                             const GuiRect& rect, const GuiColor& colour, int32 font, bool modal);
    virtual bool InitFade();

    // The alpha of the current text at this tick count.
    float GetAlpha() const;
    int32 GetTextIndex() const { return m_iIndex; }
    int32 GetTickCounter() const { return m_iTicks; }
    int32 GetTicksPerText() const { return m_iTicksPerText; }

    bool m_bLoop = false;
    bool m_bStopped = false;

private:
    WStringList m_texts;
    STDvector<GuiRect> m_rects;
    GuiRect m_kDefaultRect;
    GuiColor m_kColor;
    int32 m_iFont = 0;
    int32 m_iFadeIn = 0;
    int32 m_iHold = 0;
    int32 m_iFadeOut = 0;
    int32 m_iPause = 0;
    int32 m_iTicksPerText = 0;
    int32 m_iTextCount = 0;
    int32 m_iTicks = 0;
    int32 m_iIndex = 0;
};
} // namespace gui
