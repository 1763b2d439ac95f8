#pragma once
// The settings a location file carries for its location ("locationsettings"): where it was
// made from, the animal and credit rules, hidden build categories and random quests. They
// are globals of the location module; the patch writers change them in a stored file
// without loading it.
#include "base/utils/Types.h"

class XMLFile;

// The seven flags from "creditlineislimited" to "disposalenabled", in that order.
struct LocationFlags
{
    bool creditLineIsLimited = true;
    bool animalsCanDie = true;
    bool animalsCanGetDiseases = true;
    bool plantsCanGetDiseases = true;
    bool globalMarketAnimalsEnabled = false;
    bool globalMarketStaffEnabled = false;
    bool disposalEnabled = true;
};

// What a new game sets in its location file: the first four flags, the start deposit when
// writeDeposit is set and the park level when writeParkLevel is set; each only under its own
// flag, so that a changed deposit never writes an unchanged park level of -1.
struct NewGameSettings
{
    LocationFlags flags;
    bool writeDeposit = false;
    bool writeParkLevel = false;
    int64 deposit = -1;
    int32 parkLevel = -1;
};

class LevelSettings
{
public:
    // Back to the defaults; the source becomes the current location when the users host names one.
    static void Reset();
    static bool Load(XMLFile& file);
    static bool Save(XMLFile& file);
    static bool WriteLocationSource(const WString& source, const WString& path);
    static bool WriteNewGameSettings(const WString& source, const WString& path, const NewGameSettings& settings);
    static void GetFlags(LocationFlags& out);
    // The level the location was loaded from: the source's part after its last "\" or "/"
    // (all of it without either), narrow; empty without a source.
    static String GetLevelName();
    static bool ReadFlags(XMLFile& file, LocationFlags& out);

    static WString s_sLocationSource;
    static float s_fAnimalSellFactor;
    static LocationFlags s_Flags;
    static STDvector<String> s_BuildCategoriesHidden;
    static bool s_bRandomQuestsActive;
    static uint16 s_usRandomQuestsProbability;
    static uint32 s_uRandomQuestsNumber;
};
