#pragma once
// The start-up's steps as one table (Application::Initialize). A row writes its opening
// record, moves the load bar on, runs its action, on failure writes its failure record and
// ends the start-up (or goes on), then writes its closing record. The table and its runner
// are in ApplicationStartupSteps.cpp; the actions that take more than a line in
// ApplicationStartupActions.cpp, where an action also writes what the shape cannot say (a
// measured time, a message box). Only the application's own files include this.
#include "base/application/Application.h"

struct Application::StartupSteps
{
    // A record of a step: the line number the record has always carried in the logs (kept,
    // so that the logs of one version compare with another's) and its text; no text, no
    // record.
    struct Record
    {
        int32 line = 0;
        const char16_t* text = nullptr;
    };
    // What a failed action means for the start-up.
    enum class OnFailure
    {
        kStop,        // an error record, and the start-up ends
        kGoOn,        // an error record, and the start-up goes on
        kGoOnAsDebug, // a debug record, and the start-up goes on
    };
    using Action = bool (*)(Application&);
    struct Row
    {
        Record opening = {};
        const char16_t* loadBarStep = nullptr;
        Action action = nullptr; // none: the step only writes its records
        Record failure = {};     // no text: the action said why itself
        OnFailure onFailure = OnFailure::kStop;
        Record closing = {};
    };
    // The steps in their order.
    static const Row kRows[];

    // False when a step ended the start-up.
    static bool Run(Application& app);
    static bool RunRow(Application& app, const Row& row);
    static void WriteRecord(const Record& record, void (*write)(int32, const WString&));
    static void StepLoadBar(const char16_t* text);

    // The actions that take more than a line, in the order of their rows.
    static bool HoldRecordsAndReadFlags(Application& app);
    static bool StartEngine(Application& app);
    static bool LoadLanguage(Application& app);
    static bool LoadData(Application& app);
    static bool SetNetworkMode(Application& app);
    static bool LoadConfig(Application& app);
    static bool PlayIntro(Application& app);
    static bool BuildGuiLayoutIndex(Application& app);
    static bool RegisterDeviceHandlers(Application& app);
    static bool StartInput(Application& app);
    static bool StartGuiManager(Application& app);
    static bool StartDeveloperWindows(Application& app);
    static bool CheckDataFiles(Application& app);
    static bool ConnectLoadBar(Application& app);
    static bool BeginLoadBar(Application& app);
    static bool StartAudio(Application& app);
    static bool StartShaders(Application& app);
    static bool LoadGraphicData(Application& app);
    static bool StartRenderCursor(Application& app);
    static bool StartTerrain(Application& app);
    static bool SetCollisionLevels(Application& app);
    static bool InitCodeTables(Application& app);
    static bool StartAI(Application& app);
    static bool StartAIWeather(Application& app);
    static bool PreloadGraphicData(Application& app);
    static bool StartGame(Application& app);
    static bool OpenEventFiles(Application& app);
    static bool SetStartState(Application& app);
};
