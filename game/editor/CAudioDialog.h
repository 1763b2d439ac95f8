#pragma once
// The audio dialog: the open location's music and environment sounds, chosen from what the
// audio system knows and written into the location file by "Save Loc-File". It edits copies;
// the audio system gets them back only at the save.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CAudioDialog final : public CDialogOf<CAudioDialog>
{
public:
    static constexpr int kTemplate = kTemplateAudio;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    // Reloads the location file, puts both lists in and saves it: the file changes only in
    // its audio lists. Refused, with a record, outside a location state. True when saved.
    bool SaveLocationFile();

    WStringList m_LocationMusic;
    WStringList m_LocationSounds;
};
