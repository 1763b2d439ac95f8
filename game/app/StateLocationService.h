#pragma once
// Serves a location to the online clients. Entering in the service mode loads the served
// location from the first level folder and starts the service; Escape then asks before
// ending the program. Outside the service mode entering only logs.
#include "base/application/ApplicationState.h"
#include "base/utils/EventData.h"

class StateLocationService : public ApplicationState
{
public:
    StateLocationService() : ApplicationState("locationservice") {}
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& /*next*/) override {}
    int32 GetLeaveSteps() override { return 0; }

    // Asks whether to quit; only yes quits, through the application's quit without asking
    // again. Always takes the key.
    bool OnKeyEscapePressed(const EventData& event);

    // The quit question: caption, text and the three button codes; answers the chosen code.
    // Tests answer in its place; null asks through the GUI's message box.
    using QuitQuestion = int32 (*)(const WString& caption, const WString& text, int32 code1, int32 code2,
                                   int32 code3);
    static void SetQuitQuestion(QuitQuestion question);
};
