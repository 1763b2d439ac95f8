#pragma once
// The multiple-choice dialog window (the meeting's report among others). So far what the
// meeting room asks of it: going on with the current entry as a click on "continue" does,
// counted until the dialog's entries come, and the labels of the messages the dialog has
// shown. Until its layout is loaded, continuing does nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiMultipleChoiceDialog : public Singleton<GuiMultipleChoiceDialog>
{
public:
    void ContinueCurrentEntry();

    bool m_bLayoutLoaded = false;
    // How often the dialog went on from its current entry.
    uint32 m_uContinueCount = 0;
    STDvector<String> m_ShownLabels;
    // Whether the dialog shows, and the object its current entry is about (0 for none).
    bool m_bVisible = false;
    uint32 m_uShownObjectId = 0;
};

GuiMultipleChoiceDialog* GUIMULTIPLECHOICEDIALOG();
