#pragma once
// The mouse gesture help window: the gesture the player has to make, shown over the scene.
// Until the window's layout comes it keeps the gesture and whether it is shown.
#include "base/utils/Singleton.h"
#include "engine/main/NiPoint3.h"

class GuiMouseGestures : public Singleton<GuiMouseGestures>
{
public:
    void SetGesture(const NiPoint3& gesture) { m_Gesture = gesture; }
    const NiPoint3& GetGesture() const { return m_Gesture; }
    void Show() { m_bShown = true; }
    void Hide() { m_bShown = false; }
    bool IsShown() const { return m_bShown; }

private:
    NiPoint3 m_Gesture = NiPoint3(0.0f, 0.0f, 0.0f);
    bool m_bShown = false;
};

GuiMouseGestures* GUIMOUSEGESTURES();
