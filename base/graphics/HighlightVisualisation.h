#pragma once
// Outlines around highlighted objects. Until they come it draws nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class HighlightVisualisation : public Singleton<HighlightVisualisation>
{
public:
    bool Initialize() { return true; }
    void Shutdown() {}

    // Highlight type 1: one colour for every outline.
    bool m_bSingleColor = false;
};

HighlightVisualisation* HIGHLIGHTVISUALISATION();
