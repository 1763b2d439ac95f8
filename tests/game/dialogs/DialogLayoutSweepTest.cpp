// The dialog windows' sample layouts truncated and byte-changed: both windows are built from
// the damaged copy, or stay unbuilt, and a dialog opens, shows its text and rows, goes on,
// takes a row and closes without harm either way.
#include <gtest/gtest.h>

#include "tests/game/dialogs/DialogFixture.h"

namespace
{
using namespace dialogtest;

class DialogLayoutSweepTest : public DialogFixture
{
protected:
    // Builds both windows anew on the layouts as they stand and runs a dialog through them;
    // whether both were built.
    bool UseDialog()
    {
        GUIMULTIPLECHOICEDIALOG()->Destroy();
        GUIDIALOGTEXT()->Destroy();
        dialog = GUIMULTIPLECHOICEDIALOG();
        text = GUIDIALOGTEXT();
        dialog->LoadGuiLayer(true);
        text->LoadGuiLayer(true);
        // Both load their layouts when the dialog first shows.
        Open({Entry(0, u"hello", u"", {1, 2}), Entry(1, u"news", u"more"), Entry(2, u"quiet", u"bye")});
        Tick(5);
        const bool built = dialog->m_bInitialised && text->m_bInitialised;
        text->OnContinuePressed();
        dialog->ChooseThisOneRow();
        Tick(5);
        text->OnClosePressed();
        dialog->Hide();
        Tick(30);
        return built;
    }
};

TEST_F(DialogLayoutSweepTest, DamagedLayoutsBuildTheWindowsOrLeaveThemUnbuilt)
{
    // A damaged row layout leaves the dialog built, its rows perhaps not.
    for (const char* layout : {"dialog", "dialogentry", "dialogtext"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1390, [&] { return UseDialog(); });
        SampleLayout(layout);
    }
}
} // namespace
