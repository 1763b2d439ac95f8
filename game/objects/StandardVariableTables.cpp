/*
 * Lays down in constant tables which standard variables an object starts with and at what value. A
 * row names one variable, its type and its start value, and may add a condition or a source for
 * the value. A step joins a group of rows, or one special computation, to a condition on the
 * object's kinds and data. The step table puts the steps in order, and three smaller tables serve
 * needs and products. Nothing here touches an object: code that walks the tables reaches them
 * through the pointers and counts at the end.
 */
#include "game/objects/StandardVariableTables.h"

#include <iterator>

#include "base/gameobject/HashKeyVocabulary.h"

namespace standardvariables
{
// Picks the key out of each flag and key pair of the kind list and drops the flag. It is undefined
// again right after its single use.
#define SKYROUTE_STANDARD_KIND_KEY(flag, key) key,
// The keys stand in the order of the kind list, so a position here matches the position of the
// flag in that list. Both come from one macro, so a kind added there appears here without an edit;
// more keys than kFlagCount would not compile.
const HashKey kFlagKeys[kFlagCount] = {SKYROUTE_STANDARD_KIND_FLAGS(SKYROUTE_STANDARD_KIND_KEY)};
#undef SKYROUTE_STANDARD_KIND_KEY

namespace
{
// One row per line, in declaration order.
// clang-format off

// Every object: place, pose and animation.
const Row kEveryObjectRows[] = {
    Bool("active", false),
    Cell("position"),
    Point("translation"),
    Point("rotation"),
    Float("scale", 1),
    Float("timescale", 1),
    Point("offset"),
    Point("heading"),
    Point("dimension"),
    Float("fineposx", 0),
    Float("fineposy", 0),
    Int("cell", -1),
    Anim("animation", 110), // "stand"
    Float("animweight", 1),
    Float("time", -1),
    Bool("started", false),
    Bool("groundfixed", false),
    Text("cast"),
    ULong("parentid", 0),
    ULong("userid", 0),
    Bool("invisible", false),
    WText("objectmarker"),
    Bool("questhighlight", false),
    ULong("ownerid", 0),
    Int64("globaluserobjectid", 0),
    WText("indicationlayergeomvisualisation"),
    WText("indicationobjectvisualisation"),
};

// The three zoom values start equal at 2. The margin row names DEFAULTMARGIN twice, as the source
// of the value and as the condition for having the variable at all, so a camera without that float
// gets no margin.
const Row kCameraRows[] = {
    Bool("rotatemode", false),
    Point("rotatecenter"),
    Long("rotateposx", 0),
    Float("rotatestart", 0),
    Float("pitch", 0),
    Long("lastmousex", 0),
    Float("minheight", 0),
    Float("maxheight", 0),
    Float("liftheight", 0),
    Float("twistangle", 0),
    Bool("lockzoom", false),
    Bool("locktakeoff", false),
    Bool("locktouchdown", false),
    Bool("lockmove", false),
    Bool("lockdirection", false),
    Bool("chasemode", false),
    Bool("lookatmode", false),
    Bool("directmode", false),
    Float("zoom", 2),
    Float("zoomegoview", 2),
    Float("zoomgodview", 2),
    Float("margin", 0).FromParam(DEFAULTMARGIN).If(Has(VAR_FLOAT, DEFAULTMARGIN)),
};

// The four user delays are separate variables, not a list, so a fifth would need its own row.
const Row kPortRows[] = {
    Long("portdeparturedelayuser1", 0),
    Long("portdeparturedelayuser2", 0),
    Long("portdeparturedelayuser3", 0),
    Long("portdeparturedelayuser4", 0),
    List("porteventlist", VAR_STRING_VECTOR),
    List("porteventendtimelist", VAR_INT64_VECTOR),
};

// Decay starts at 1, but at 0 for a waste container. The step that uses this table also asks for a
// float DECAYSPEED, so objects without one have no decay variable from here.
const Row kDecayRows[] = {
    Float("decay", 1).WhenFlag(kWasteContainer, 0),
};

// Two steps share this table, one for fences and doors and one for flight paths, so a row added
// here reaches all three kinds.
const Row kEndsRows[] = {
    Point("fronttranslation"),
    Point("backtranslation"),
};

// Repeats the two end points because no step gives kEndsRows to an object for being a rail
// vehicle. Both interactors start at id 0 while their orientation flags start true, so a true flag
// alone does not show that something is coupled there.
const Row kRailVehicleRows[] = {
    Point("fronttranslation"),
    Point("backtranslation"),
    ULong("frontinteractor", 0),
    ULong("backinteractor", 0),
    Bool("frontinteractorfrontoriented", true),
    Bool("backinteractorfrontoriented", true),
};

// Applied without a condition, so these lists exist, empty, on plain objects too. Bone names and
// bone scales are two separate lists, and nothing in these rows keeps their lengths equal.
const Row kLinksRows[] = {
    List("childidlist", VAR_ULONG_VECTOR),
    List("limbidlist", VAR_ULONG_VECTOR),
    List("linkedobjects", VAR_ULONG_VECTOR),
    List("bonenamelist", VAR_STRING_VECTOR),
    List("bonescalelist", VAR_FLOAT_VECTOR),
    Float("glossiness", 1),
    Bool("bonescalechanged", false),
};

// Colour set 0 goes to every object, while sets 1 to 3 are in kLayersRows and need a layer count
// above zero or an actor. Code that reads the higher sets must expect them to be absent.
const Row kBaseColorRows[] = {
    Color("colorfortexset0"),
};

// For an object with NUMLAYER 0 that is no actor, the step skips this table; with NUMLAYER 2, or
// for an actor whatever its count, all four rows apply.
const Row kLayersRows[] = {
    List("layeridlist", VAR_ULONG_VECTOR),
    Color("colorfortexset1"),
    Color("colorfortexset2"),
    Color("colorfortexset3"),
};

// The five application state and location rows near the end are repeated for avatars and cabins
// under the condition that they are no actors, so an actor gets them from here alone. walkanim and
// walkanimation both start at 114 and should be changed together. The waypoint indices start at
// 65535, the largest unsigned 16 bit value: adding one and storing it back in 16 bits gives 0.
const Row kActorMotionRows[] = {
    Color("colorfur"),
    Float("furlength", 0.2).FromParamNamed("defaultfurlength"),
    Float("furbrightness", 0).FromParamNamed("defaultfurbrightness"),
    Point("lastmovetranslation"),
    Point("lastmoverotation"),
    Point("movetranslation"),
    Point("moverotation"),
    Point("targetmoverotation"),
    Point("targetmovetranslation"),
    Float("movetime", 0),
    Float("blendtime", 0),
    Short("moveinterpolation", 0),
    Point("basetranslation"),
    Point("baserotation"),
    Point("pivotrotation"),
    Bool("indoor", false),
    Bool("colliding", false),
    Int("objectscancenter", -1),
    Int("colliderscancenter", -1),
    Anim("walkanim", 114), // "walk"
    ULong("walkanimation", 114),
    Bool("flymode", false),
    Bool("avoidmode", false),
    UShort("smoothmode", 0),
    Bool("slidemode", false),
    Bool("waymode", false),
    Bool("watermode", false),
    Bool("gravitymode", false),
    Bool("divemode", false),
    Cell("targetpos"),
    Point("targetrotation"),
    Point("targettranslation"),
    Float("targetdir", -1),
    Anim("targetanim", 0),
    Text("interactornodename"),
    Float("curveradius", 0),
    Float("animtime", 0),
    ULong("interactorid", 0),
    Cell("interactorpos"),
    Float("interactordir", 0),
    Long("interactordiff", -1),
    Anim("onactionanim", 0),
    Bool("setanimdirect", false),
    Bool("forceanimupdate", false),
    ULong("lookatid", 0),
    Text("lookatnode"),
    List("colliderlist", VAR_ULONG_VECTOR),
    Long("aistate", 1),
    Bool("aistatechange", false),
    Long("aistatetarget", 1),
    ULong("wayid", 0),
    UShort("waycurrentwaypoint", 65535),
    UShort("waylastwaypoint", 65535),
    ULong("lastwaypointactionid", 0),
    Long("lastwaypointactionkey", 0),
    UShort("lastwaypointactionkeyreset", 0),
    WText("applastlocation"),
    Text("applaststate"),
    WText("applocation"),
    Bool("applocationchange", false),
    Text("appstate"),
    Float("navigationdelay", 0),
};

// The row has a source but no condition, so an actor without DEFAULTIDLEANIMLIST is still meant to
// have the list declared.
const Row kIdleAnimationsRows[] = {
    List("idleanimlist", VAR_STRING_VECTOR).FromParam(DEFAULTIDLEANIMLIST),
};

// Reaches visitors and passengers through kPeople, not actors in general.
const Row kLayerAnimationsRows[] = {
    List("layeranimtypelist", VAR_ULONG_VECTOR),
    List("layeranimweightlist", VAR_FLOAT_VECTOR),
};

// Doors and roofings follow a pattern used throughout these tables: a list of candidates, a float
// list of their values and a position that starts at 0. The three belong together, so a new group
// needs all of them. Reserve asks for room and not for entries: newinteractorlist starts empty
// with room for 128.
const Row kInteractionListsRows[] = {
    List("newinteractorlist", VAR_ULONG_VECTOR).Reserve(128),
    List("newcelllist", VAR_INT_VECTOR).Reserve(121),
    List("listdoor", VAR_ULONG_VECTOR),
    List("listdoorvalue", VAR_FLOAT_VECTOR),
    ULong("listdoorpos", 0),
    List("listroofing", VAR_ULONG_VECTOR),
    List("listroofingvalue", VAR_FLOAT_VECTOR),
    ULong("listroofingpos", 0),
    Float("climbheight", 0),
};

// Kept apart from kNeedTailRows because the step table puts the special Needs computation between
// the two. Merging them would move the rows of one group to the other side of that step.
const Row kNeedHeadRows[] = {
    List("needlist", VAR_NEEDCODE_VECTOR),
    ULong("needlistpos", 0),
};

// Two rows share the name satisfaction under different conditions: an animal starts at 0.5 and a
// visitor at 1. The other kinds in kNeedKinds, such as staff or vehicles, match neither row and
// get no satisfaction from this table.
const Row kNeedTailRows[] = {
    List("listescape", VAR_ULONG_VECTOR),
    List("listescapevalue", VAR_FLOAT_VECTOR),
    ULong("listescapepos", 0),
    Text("disease"),
    Bool("animallist", false),
    Float("satisfaction", 0.5).If(AllOf(Bit(kAnimal))),
    Float("satisfaction", 1).If(AllOf(Bit(kVisitor))),
};

// Conditions leave out values that do not apply: an environment animal has no satplants or
// satcleanness, and a water navigator has no ground or hillyness values. So a reader must test for
// these before use. sex starts at 1 and is 0 with the male flag. The saleprice row applies only
// where no long SALEPRICE exists, so a price that came with the data is kept.
const Row kAnimalRows[] = {
    Text("morphstate", "default"),
    Float("morphscale", 1),
    Float("morphtimescale", 1),
    Int64("lifecount", 0),
    Short("sex", 1).WhenFlag(kMale, 0),
    Int64("gestationcount", -1),
    Bool("sterile", false),
    List("listherd", VAR_ULONG_VECTOR),
    List("listherdvalue", VAR_FLOAT_VECTOR),
    ULong("listherdpos", 0),
    List("listfence", VAR_ULONG_VECTOR),
    List("listfencevalue", VAR_FLOAT_VECTOR),
    ULong("listfencepos", 0),
    Float("satherdsize", 1),
    Bool("lowherdsize", false),
    Float("heat", 0),
    Float("satplants", 1).If(NoneOf(Bit(kEnvironmentAnimal))),
    Float("satfreespace", 1).If(Has(VAR_FLOAT, MINFREESPACE)),
    Float("satcleanness", 1).If(NoneOf(Bit(kEnvironmentAnimal))),
    Float("satground", 1).If(NoneOf(Bit(kWaterNavigator))),
    Bool("softground", false).If(NoneOf(Bit(kWaterNavigator))),
    Float("sathillyness", 1).If(NoneOf(Bit(kWaterNavigator))),
    Bool("lowhillyness", false).If(NoneOf(Bit(kWaterNavigator))),
    Float("sattemperature", 1),
    Bool("lowtemperature", false),
    Float("trainlevel", 0),
    Long("saleoffer", -1),
    Long("saleprice", 0).If(Lacks(VAR_LONG, SALEPRICE)),
};

// The step applies these rows to passengers as well as visitors. Three groups hang on a need: ride
// on 39, feed forage on 44 and watch on 40. Each group repeats its condition on list, values and
// position, and all three rows must agree, or an object would have a list without its values. The
// fence group works the same way for rioters, while animals get theirs without a condition.
const Row kVisitorRows[] = {
    Text("morphstate", "default"),
    Short("sex", 1).WhenFlag(kMale, 0),
    List("listwayside", VAR_INT_VECTOR).Reserve(8),
    List("listwaysidevalue", VAR_FLOAT_VECTOR).Reserve(8),
    ULong("listwaysidepos", 0),
    List("listrideactor", VAR_ULONG_VECTOR).If(HasNeed(39)),
    List("listrideactorvalue", VAR_FLOAT_VECTOR).If(HasNeed(39)),
    ULong("listrideactorpos", 0).If(HasNeed(39)),
    List("listfeedforageactor", VAR_ULONG_VECTOR).If(HasNeed(44)),
    List("listfeedforageactorvalue", VAR_FLOAT_VECTOR).If(HasNeed(44)),
    ULong("listfeedforageactorpos", 0).If(HasNeed(44)),
    List("listwatchactor", VAR_ULONG_VECTOR).If(HasNeed(40)),
    List("listwatchactorvalue", VAR_FLOAT_VECTOR).If(HasNeed(40)),
    ULong("listwatchactorpos", 0).If(HasNeed(40)),
    List("watchedspecieslist", VAR_STRING_VECTOR),
    Float("animalworld", 1),
    Float("satanimaldiversity", 1),
    Float("satdecoration", 1),
    Float("satplants", 1),
    Float("satcleanness", 1),
    Long("money", 0),
    Int64("visittime", 0),
    Float("preferreddirection", -1),
    Int("lastwaycell", -1),
    Float("lastwaycelldirection", -1),
    List("lastwaycelllist", VAR_INT_VECTOR),
    Float("sattemperature", 1),
    Bool("lowtemperature", false),
    List("listsatisfaction", VAR_FLOAT_VECTOR),
    List("listfence", VAR_ULONG_VECTOR).If(AllOf(Bit(kRioter))),
    List("listfencevalue", VAR_FLOAT_VECTOR).If(AllOf(Bit(kRioter))),
    ULong("listfencepos", 0).If(AllOf(Bit(kRioter))),
};

// basesalary runs from DEFAULTBASESALARY and is left out when that long is missing. A later step,
// kFromDataRows, takes salary and defaultsalary from BASESALARY, so the staff step must stay ahead
// of it for this value to be there.
const Row kStaffRows[] = {
    List("listworkactor", VAR_ULONG_VECTOR),
    List("listworkactorvalue", VAR_FLOAT_VECTOR),
    ULong("listworkactorpos", 0),
    List("listworkcell", VAR_INT_VECTOR),
    List("listworkcellvalue", VAR_FLOAT_VECTOR),
    ULong("listworkcellpos", 0),
    Float("satcleanness", 1),
    Float("quality", 0),
    Float("motivation", 0),
    Float("stresslevel", 0),
    Long("basesalary", 0).FromParam(DEFAULTBASESALARY).If(Has(VAR_LONG, DEFAULTBASESALARY)),
    WText("carrier"), // the employing airline's, copied when hired
};

// Plants are not among kNeedKinds, so being a plant does not bring the need tables, and
// satisfaction is declared here, at 0.5. satdung depends on need 29 and may be absent.
const Row kPlantRows[] = {
    Int64("lifecount", 0),
    Float("morphscale", 1),
    Text("morphstate", "default"),
    Float("satisfaction", 0.5),
    Float("satground", 1),
    Bool("softground", false),
    Float("sattemperature", 1),
    Bool("lowtemperature", false),
    Float("satwaterdepth", 1),
    Bool("lowwaterdepth", false),
    Float("satirrigation", 1),
    Float("dehydration", 0),
    Text("disease"),
    Float("satdung", 0).If(HasNeed(29)),
};

// Serves fruits and blossoms alike. gestationcount starts at 0 here but at -1 for animals, so code
// that handles both must not treat the two start values as the same.
const Row kFruitRows[] = {
    Float("dehydration", 0),
    Int64("gestationcount", 0),
    Bool("syncwithparent", false),
};

// The step has no condition; each row carries its own. Some conditions also supply the value and
// some only admit the row: MAXAMOUNT 40 gives an amount of 40, so the object starts full, while
// MAXINTERACTORCOUNT 3 gives an interactorcount of 0.
const Row kFromDataRows[] = {
    ULong("amount", 0).FromParam(MAXAMOUNT).If(Has(VAR_ULONG, MAXAMOUNT)),
    Float("irrigation", 0).If(AllOf(Bit(kGround))),
    Long("lockcount", 0).If(AllOf(Bit(kGround))),
    Float("entranceheight", 0).If(AnyOf(Bit(kBuilding) | Bit(kBridge) | Bit(kCatwalk))),
    Long("interactorcount", 0).If(Has(VAR_LONG, MAXINTERACTORCOUNT)),
    Long("defaultsalary", 0).FromParam(BASESALARY).If(Has(VAR_LONG, BASESALARY)),
    Long("salary", 0).FromParam(BASESALARY).If(Has(VAR_LONG, BASESALARY)),
};

// Meant for kVehicle alone; airplanes and rail vehicles have steps with their own flags and get
// these rows only if they carry the vehicle flag too.
const Row kVehicleRows[] = {
    Long("movestate", 0),
    Long("nextmovestate", 0),
    Float("covereddistance", 0),
    Float("arclength", 0),
    Point("rotatecenter"),
};

// The start values differ within groups that look alike: the three sat modifiers start at 1 but
// travelspeedmodifier at 0, and playernumber at -1 but carriernumber at 0. The 0 of
// constructionyear is a placeholder for the current year. maintenancespeed names a source without
// a condition, so it is declared even where DEFAULTMAINTENANCESPEED is missing.
const Row kAirplaneRows[] = {
    Text("morphstate", "default"),
    Float("morphscale", 1),
    Float("morphtimescale", 1),
    Long("maxnumbookedseat", 0),
    Long("playernumber", -1),
    WText("carrier"),
    Long("carriernumber", 0),
    Long("schedulestate", 0),
    Long("schedulestatecountdown", 0),
    Text("lastportname"),
    Text("targetportname"),
    Float("targetportdistance", 0),
    Bool("suspended", false),
    Text("portname1"),
    Text("portname2"),
    UShort("periodicschedule", 0),
    List("flightentrylist", VAR_ULONG_VECTOR),
    Long("worth", 0),
    Long("weight", 0),
    Long("airdrag", 0),
    Long("thrust", 0),
    Long("consumption", 0),
    Long("maxfuel", 0),
    Float("maintenancedecayspeed", 0),
    Long("maintenancecosts", 0),
    UShort("constructionyear", 0).CurrentYear(),
    Float("maintenancespeed", 0).FromParam(DEFAULTMAINTENANCESPEED),
    Float("fuel", 0),
    Float("range", 0),
    Float("travelspeed", 0),
    Float("travelspeedmodifier", 0),
    Float("maintenancecondition", 1),
    Long("catering", 0),
    Float("satequipment", 0),
    Float("satfood", 0),
    Float("overallseatload", 0),
    List("pilotidlist", VAR_ULONG_VECTOR),
    List("stewardidlist", VAR_ULONG_VECTOR),
    List("securityidlist", VAR_ULONG_VECTOR),
    Float("stewardmaxquality", 0),
    Float("stewardmaxmotivation", 0),
    Float("stewardmaxstresslevel", 0),
    Float("pilotmaxquality", 0),
    Float("pilotmaxmotivation", 0),
    Float("pilotmaxstresslevel", 0),
    Float("satpilotmodifier", 1),
    Float("satstewardmodifier", 1),
    Float("satequipmentmodifier", 1),
    Bool("newplane", false),
    UShort("sabotaged", 0),
    List("sabotageeventlist", VAR_STRING_VECTOR),
    List("sabotageplayerlist", VAR_LONG_VECTOR),
    Long("flightstartdelay", 0),
};

// Both lists get one entry for each entry of the maximum list, so three target ports with a
// maximum give two lists of three longs, and one index serves all three lists. The source type
// named here has to match the one in the step's condition.
const Row kRoutePassengersRows[] = {
    List("targetportnumroutepassengerlist", VAR_LONG_VECTOR)
        .PerEntryOf(TARGETPORTMAXNUMROUTEPASSENGERLIST, VAR_LONG_VECTOR),
    List("targetportnumroutepassengerlistnextday", VAR_LONG_VECTOR)
        .PerEntryOf(TARGETPORTMAXNUMROUTEPASSENGERLIST, VAR_LONG_VECTOR),
};

// Gives staff and visitors one variable each that passengers get from kPassengerRows. The step
// runs for every object, and the kind test sits on the row.
const Row kStaffAndVisitorsRows[] = {
    Long("playernumber", -1).If(AllOf(Bit(kStaff))),
    Text("lastportname").If(AllOf(Bit(kVisitor))),
};

// representationcount starts at 1, so a new passenger already counts for one. Passengers also
// receive kVisitorRows, and a row added here should not repeat a name from there.
const Row kPassengerRows[] = {
    Long("schedulestate", 0),
    Long("schedulestatecountdown", 0),
    Text("lastportname"),
    Text("targetportname"),
    Long("portagestate", 0),
    Long("playernumber", -1),
    Long("carriernumber", 0),
    Long("delaytime", 0),
    Long("ticketprice", 0),
    Long("representationcount", 1),
};

// deposit starts with one entry and account with none, though both ask for room for 512: the first
// deposit can be read at once, while account must be filled first. sabotagefailurecountlist starts
// with four entries, so indices 0 to 3 are valid. The four addiction values name a default as
// their source, without a condition. The insolvent and bankrupt flags start false with their times
// at -1, since 0 could be a real time.
const Row kAvatarRows[] = {
    Text("homeportname"),
    Long("playernumber", -1),
    WText("carrier"),
    Long("lastcarriernumber", 0),
    Bool("npc", false),
    Bool("insolvent", false),
    Int64("insolventtime", -1),
    Bool("bankrupt", false),
    Int64("bankrupttime", -1),
    Int64("creditlimit", 0),
    Int64("credit", 0),
    Text("lasteventname", "default"),
    Int64("lasteventtime", 0),
    Float("addictionaggression", 0).FromParam(DEFAULTADDICTIONAGGRESSION),
    Float("addictioninvestment", 0).FromParam(DEFAULTADDICTIONINVESTMENT),
    Float("addictionquality", 0).FromParam(DEFAULTADDICTIONQUALITY),
    Float("addictionredemption", 0).FromParam(DEFAULTADDICTIONREDEMPTION),
    List("deposit", VAR_INT64_VECTOR).Elements(1).Reserve(512),
    List("account", VAR_INT64_VECTOR).Reserve(512),
    List("history", VAR_STRING_VECTOR),
    List("image", VAR_FLOAT_VECTOR),
    List("bookedcountermeasures", VAR_STRING_VECTOR),
    Float("salaryscale", 1),
    List("sabotagefailurecountlist", VAR_ULONG_VECTOR).Elements(4),
    Float("satsabotage", 0),
    Bool("norandomevents", false),
    Bool("noorders", false),
    Bool("noordergeneration", false),
    Bool("nosabotage", false),
    Bool("nomarketing", false),
    Bool("nolocationjump", false),
    UShort("difficultylevel", 1),
};

// A table of its own because it follows the special Influence step. An object without
// MAXINFLUENCEANGLE gets no influenceangle; one with 90 starts at 90.
const Row kInfluenceAngleRows[] = {
    Float("influenceangle", 0).FromParam(MAXINFLUENCEANGLE).If(Has(VAR_FLOAT, MAXINFLUENCEANGLE)),
};

// Follows the special DisplayName step and applies to every object.
const Row kDisplayNameRows[] = {
    Bool("objectnameuserdefined", false),
    ULong("objecticon", 0),
};

// The step asks for both a float GENE and the building flag. Research starts stopped: researchstop
// is true while researchactivate is false.
const Row kResearchRows[] = {
    Text("researchname"),
    Text("researchfolder"),
    Float("researchprogress", 0),
    Bool("researchactivate", false),
    Bool("researchstop", true),
    Bool("researchmale", false),
};

// Collects rows whose conditions have little in common, so each row decides for itself. The
// inventorylist row matters most: Inventory::AddItemToInventory refuses an owner without that
// list, so without this row, or the one for markets, an object cannot hold items. The two skill
// lists take their length from SKILLLIST: five skills give five progress values and five active
// flags, matched by index.
const Row kAssortedRows[] = {
    Float("waterdepth", 0).If(AllOf(Bit(kCellWater))),
    Float("frontrotation", 0).If(AnyOf(Bit(kJamblessRail) | Bit(kBridgeWay))),
    Float("backrotation", 0).If(AnyOf(Bit(kJamblessRail) | Bit(kBridgeWay))),
    Bool("dodooranimforlinkedobject", false).If(Has(VAR_STRING_VECTOR, OPENFOR)),
    Bool("dodooranimforobject", false).If(Has(VAR_STRING_VECTOR, OPENFOR)),
    Bool("dodooropenanim", false).If(Has(VAR_STRING_VECTOR, OPENFOR)),
    List("inventorylist", VAR_ULONG_VECTOR).If(Has(VAR_BOOL, INVENTORY)),
    Int64("lifecount", 0).If(Has(VAR_ULONG, MARKETINGRANGE)),
    List("useractorlist", VAR_ULONG_VECTOR).If(AllOf(Bit(kActorOwner))),
    Text("parentnodenamevariation").If(Has(VAR_STRING, PARENTNODENAME)),
    List("skillprogresslist", VAR_FLOAT_VECTOR)
        .PerEntryOf(SKILLLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, SKILLLIST)),
    List("skillactivelist", VAR_BOOL_VECTOR)
        .PerEntryOf(SKILLLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, SKILLLIST)),
    List("waypointlist", VAR_ULONG_VECTOR).If(AllOf(Bit(kWay))),
    Bool("wayloop", false).If(AllOf(Bit(kWay))),
    Int("waytype", 0).If(AllOf(Bit(kWay))),
};

// The circle values start at -1, the centre in all three components, unlike the other points here,
// which name no start value. A new circle value should start at -1 too, so that an unset circle
// looks the same throughout.
const Row kWaypointRows[] = {
    Anim("waypointtargetanimation", 0),
    ULong("waypointtargetobjectid", 0),
    WText("waypointtargetmusic"),
    Float("waypointtargetduration", 0),
    Long("waypointtargetkey", 0),
    Point("waypointtargetmousegesture"),
    ULong("wayparentid", 0),
    WText("indicationkeyvisualisation"),
    Bool("waypointplayerautonavigation", false),
    Bool("waypointplayerautoaction", false),
    Int("waypointcircleangle", -1),
    Float("waypointcircleradius", -1),
    Point("waypointcirclecenter", -1, -1, -1),
    Int("waypointcirclepathsectionlength", -1),
    Float("waypointcirclepathturnratio", -1),
};

// A portal gets a single target, wide text for the location and narrow text for the state; a multi
// target portal gets lists of the same types. The kinds are tested separately, so an object with
// both flags has both forms.
const Row kGuidesAndPortalsRows[] = {
    List("pathindicationobjectlist", VAR_ULONG_VECTOR).If(AllOf(Bit(kWayGuide))),
    ULong("pathindicationcurrentwaypoint", 0).If(AllOf(Bit(kWayGuide))),
    Int64("wayguidewaittime", 0).If(AllOf(Bit(kWayGuide))),
    Bool("pathindicationdirtyflag", false).If(AllOf(Bit(kPathIndicator))),
    WText("targetlocation").If(AllOf(Bit(kPortal))),
    Text("targetstate").If(AllOf(Bit(kPortal))),
    List("targetstatelist", VAR_STRING_VECTOR).If(AllOf(Bit(kMultiTargetPortal))),
    List("targetlocationlist", VAR_WSTRING_VECTOR).If(AllOf(Bit(kMultiTargetPortal))),
    List("locationentrancefor", VAR_WSTRING_VECTOR).If(AllOf(Bit(kLocationEntrance))),
    List("objectsetidlist", VAR_ULONG_VECTOR).If(AllOf(Bit(kObjectSet))),
};

// An avatar that is an actor gets the first seven rows, since kActorMotionRows already declares
// the other five; an avatar that is no actor gets all twelve. Dropping the actor test would
// declare those five twice.
const Row kAvatarQuestsRows[] = {
    List("questidlist", VAR_ULONG_VECTOR),
    ULong("questlevel", 0),
    List("unlockshoplist", VAR_WSTRING_VECTOR),
    List("missionlist", VAR_STRING_VECTOR),
    List("maplist", VAR_STRING_VECTOR),
    List("missiondata", VAR_ULONG_VECTOR),
    List("mapdata", VAR_ULONG_VECTOR),
    WText("applocation").If(NoneOf(Bit(kActor))),
    Text("appstate").If(NoneOf(Bit(kActor))),
    WText("applastlocation").If(NoneOf(Bit(kActor))),
    Text("applaststate").If(NoneOf(Bit(kActor))),
    Bool("applocationchange", false).If(NoneOf(Bit(kActor))),
};

// Uses the same actor test as the avatar rows: a cabin that is an actor takes only numseat from
// here, any other cabin all six rows.
const Row kCabinRows[] = {
    WText("applocation").If(NoneOf(Bit(kActor))),
    Text("appstate").If(NoneOf(Bit(kActor))),
    WText("applastlocation").If(NoneOf(Bit(kActor))),
    Text("applaststate").If(NoneOf(Bit(kActor))),
    Bool("applocationchange", false).If(NoneOf(Bit(kActor))),
    Long("numseat", 0),
};

// Starts empty; Inventory::IsDefaultBaseAttachment looks its keys up in this list. Objects with a
// DEFAULTATTACHMENTLIST get it, and so do avatars, visitors and passengers without one.
const Row kAttachmentsRows[] = {
    List("defaultbaseattachmentlist", VAR_WSTRING_VECTOR),
};

// open is admitted by MAINTENANCE but takes its value from DEFAULTOPEN, so the presence of
// DEFAULTOPEN alone does not declare it.
const Row kShopsRows[] = {
    Bool("kontorflag", true).If(Has(VAR_STRING_VECTOR, KONTOR_KEY)),
    Bool("open", true).FromParam(DEFAULTOPEN).If(Has(VAR_LONG, MAINTENANCE)),
    Int64("maintenancetotal", 0).If(Has(VAR_LONG, MAINTENANCE)),
    Long("maintenancemonth", 0).If(Has(VAR_LONG, MAINTENANCE)),
};

// The four item lists take their length from PROVIDEITEMLIST, so index 2 means the third item in
// each of them. With three items on offer there are three open flags, fees, incomes and totals.
// Another list per item needs the same source and condition to stay aligned. The totals are 64
// bit, unlike the current figures, because they keep adding up.
const Row kVendorRows[] = {
    Long("fee", 0).If(Has(VAR_LONG, MAXFEE)),
    Long("income", 0),
    Int64("incometotal", 0),
    Long("outgo", 0),
    Int64("outgototal", 0),
    List("provideitemopenlist", VAR_BOOL_VECTOR)
        .PerEntryOf(PROVIDEITEMLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, PROVIDEITEMLIST)),
    List("provideitemfeelist", VAR_LONG_VECTOR)
        .PerEntryOf(PROVIDEITEMLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, PROVIDEITEMLIST)),
    List("provideitemincomelist", VAR_LONG_VECTOR)
        .PerEntryOf(PROVIDEITEMLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, PROVIDEITEMLIST)),
    List("provideitemincometotallist", VAR_INT64_VECTOR)
        .PerEntryOf(PROVIDEITEMLIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, PROVIDEITEMLIST)),
};

// The upgrade flags match UPGRADELIST by index. The five blog lists have no source and start
// empty, so code that adds a blog entry must append to each of them to keep the indices aligned.
const Row kUpgradesAndBlogsRows[] = {
    List("upgradeopenlist", VAR_BOOL_VECTOR)
        .PerEntryOf(UPGRADELIST, VAR_STRING_VECTOR)
        .If(Has(VAR_STRING_VECTOR, UPGRADELIST)),
    List("blogtextlabellist", VAR_STRING_VECTOR).If(AllOf(Bit(kBlog))),
    List("blogtextsubstitutionlist", VAR_WSTRING_VECTOR).If(AllOf(Bit(kBlog))),
    List("blogauthorlist", VAR_WSTRING_VECTOR).If(AllOf(Bit(kBlog))),
    List("blogsatisfactionlist", VAR_FLOAT_VECTOR).If(AllOf(Bit(kBlog))),
    List("bloglevellist", VAR_ULONG_VECTOR).If(AllOf(Bit(kBlog))),
};

// The first three rows apply only where the variable is missing. A market with INVENTORY may
// already have its inventorylist from kAssortedRows, which comes earlier in the step table, and
// must not get a second one.
const Row kMarketRows[] = {
    List("inventorylist", VAR_ULONG_VECTOR).If(Lacks(VAR_ULONG_VECTOR, INVENTORYLIST)),
    List("selllist", VAR_ULONG_VECTOR).If(Lacks(VAR_ULONG_VECTOR, SELLLIST)),
    Bool("marketchanged", false).If(Lacks(VAR_BOOL, MARKETCHANGED)),
    Bool("staffenabled", true),
    Bool("airplanesenabled", true),
};

// An empty source list makes no declaration rather than reading past its end.
const Row kCompletedRows[] = {
    Text("morphstate", "default").If(Has(VAR_STRING_VECTOR, GRAPHICARRAY) & Lacks(VAR_STRING, MORPHSTATE)),
    Long("money", 0).If(Has(VAR_LONG, DEFAULTMONEY) & Lacks(VAR_LONG, MONEY)),
    Text("sourcenodename")
        .FirstOf(SOURCENODENAMEARRAY)
        .If(Has(VAR_STRING_VECTOR, SOURCENODENAMEARRAY) & Lacks(VAR_STRING, SOURCENODENAME)),
    Text("normalmap")
        .FirstOf(NORMALMAPARRAY)
        .If(Has(VAR_STRING_VECTOR, NORMALMAPARRAY) & Lacks(VAR_STRING, NORMALMAP)),
};

// clang-format on

constexpr Kinds kNeedKinds = Bit(kAnimal) | Bit(kEnvironmentAnimal) | Bit(kVisitor) | Bit(kStaff) |
                             Bit(kVehicle) | Bit(kPassenger) | Bit(kAvatar);
// Used with AnyOf, so either flag is enough. A kind added here receives the layer animation,
// visitor and attachment rows together.
constexpr Kinds kPeople = Bit(kVisitor) | Bit(kPassenger);

// The array is taken by reference so that N is deduced, and a row added to a table is counted
// without another edit. The step keeps a pointer to the rows and no copy, so the array must live
// as long as the step table; a temporary would leave the pointer dangling.
template <std::size_t N> constexpr Step Rows(Condition when, const Row (&rows)[N])
{
    return Step{when, rows, N, Special::None};
}
// Makes a step without rows: a null pointer with count 0, so a loop over its rows does nothing and
// the special value alone says what to compute.
constexpr Step Compute(Condition when, Special special)
{
    return Step{when, nullptr, 0, special};
}

// A condition that asks for nothing. It has to be defined before kStepTable, which copies it:
// objects in one source file are initialised in the order they are defined.
const Condition kAlways{};

// The order carries meaning. The rows for every object come first; the Needs computation stands
// between the head and tail rows of the need lists; the market rows follow kAssortedRows, which
// may already have given an inventorylist. kCompletedRows comes last because its conditions ask
// what is still missing: an animal with a GRAPHICARRAY already has its morphstate from
// kAnimalRows, so the completing row is left out. A step placed after it could declare a variable
// that was just filled in.
const Step kStepTable[] = {
    Rows(kAlways, kEveryObjectRows),
    Rows(AllOf(Bit(kCamera)), kCameraRows),
    Rows(AllOf(Bit(kPort)), kPortRows),
    Rows(Has(VAR_FLOAT, DECAYSPEED), kDecayRows),
    Rows(AnyOf(Bit(kFence) | Bit(kDoor)), kEndsRows),
    Compute(Has(VAR_STRING_VECTOR, FENCEPARTLIST), Special::FenceParts),
    Rows(AllOf(Bit(kRailVehicle)), kRailVehicleRows),
    Rows(AllOf(Bit(kFlightPath)), kEndsRows),
    Rows(kAlways, kLinksRows),
    Compute(kAlways, Special::Textures),
    Rows(kAlways, kBaseColorRows),
    Rows(OrAnyOf(Tested(Test::Positive, VAR_USHORT, NUMLAYER), Bit(kActor)), kLayersRows),
    Rows(AllOf(Bit(kActor)), kActorMotionRows),
    Rows(AllOf(Bit(kActor)), kIdleAnimationsRows),
    Rows(AnyOf(kPeople), kLayerAnimationsRows),
    Rows(AllOf(Bit(kActor)), kInteractionListsRows),
    Rows(AnyOf(kNeedKinds), kNeedHeadRows),
    Compute(AnyOf(kNeedKinds), Special::Needs),
    Rows(AnyOf(kNeedKinds), kNeedTailRows),
    Rows(AllOf(Bit(kAnimal)), kAnimalRows),
    Rows(AnyOf(kPeople), kVisitorRows),
    Rows(AllOf(Bit(kStaff)), kStaffRows),
    Rows(AllOf(Bit(kPlant)), kPlantRows),
    Rows(AnyOf(Bit(kFruit) | Bit(kBlossom)), kFruitRows),
    Rows(kAlways, kFromDataRows),
    Rows(AllOf(Bit(kVehicle)), kVehicleRows),
    Rows(AllOf(Bit(kAirplane)), kAirplaneRows),
    Rows(Has(VAR_LONG_VECTOR, TARGETPORTMAXNUMROUTEPASSENGERLIST), kRoutePassengersRows),
    Rows(kAlways, kStaffAndVisitorsRows),
    Rows(AllOf(Bit(kPassenger)), kPassengerRows),
    Rows(AllOf(Bit(kAvatar)), kAvatarRows),
    Compute(kAlways, Special::Influence),
    Rows(kAlways, kInfluenceAngleRows),
    Compute(kAlways, Special::DisplayName),
    Rows(kAlways, kDisplayNameRows),
    Rows(Has(VAR_FLOAT, GENE) & AllOf(Bit(kBuilding)), kResearchRows),
    Compute(AllOf(Bit(kFoodProduction)), Special::Production),
    Rows(kAlways, kAssortedRows),
    Rows(AllOf(Bit(kWaypoint)), kWaypointRows),
    Rows(kAlways, kGuidesAndPortalsRows),
    Rows(AllOf(Bit(kAvatar)), kAvatarQuestsRows),
    Rows(AllOf(Bit(kCabin)), kCabinRows),
    Rows(OrAnyOf(Has(VAR_STRING_VECTOR, DEFAULTATTACHMENTLIST), Bit(kAvatar) | kPeople), kAttachmentsRows),
    Compute(kAlways, Special::MouseKey),
    Rows(kAlways, kShopsRows),
    Rows(AllOf(Bit(kVendor)), kVendorRows),
    Rows(kAlways, kUpgradesAndBlogsRows),
    Rows(AllOf(Bit(kMarket)), kMarketRows),
    Rows(kAlways, kCompletedRows),
};

// Each row gives a need code, a list name, the element type, a number and a key. Need 16 has two
// rows, one for cells and one for actors, so a search must not stop at the first match. The int
// lists carry 16 or 32 with an empty key, the id lists 0 with a key of their own. Needs 39, 40 and
// 44 are absent because kVisitorRows spells out their lists.
const NeedTriple kNeedTripleTable[] = {
    {2, "listrockside", VAR_INT_VECTOR, 16, HashKey()},
    {6, "listswimwater", VAR_INT_VECTOR, 32, HashKey()},
    {8, "listplayactor", VAR_ULONG_VECTOR, 0, LISTPLAYACTOR},
    {14, "listmud", VAR_INT_VECTOR, 32, HashKey()},
    {16, "listwaterside", VAR_INT_VECTOR, 32, HashKey()},
    {16, "listwateractor", VAR_ULONG_VECTOR, 0, LISTWATERACTOR},
    {17, "listlawn", VAR_INT_VECTOR, 32, HashKey()},
    {21, "listfleshactor", VAR_ULONG_VECTOR, 0, LISTFLESHACTOR},
    {22, "listfishactor", VAR_ULONG_VECTOR, 0, LISTFISHACTOR},
    {25, "listinsectactor", VAR_ULONG_VECTOR, 0, LISTINSECTACTOR},
    {33, "listcleanotheractor", VAR_ULONG_VECTOR, 0, LISTCLEANOTHERACTOR},
    {34, "listcopulateactor", VAR_ULONG_VECTOR, 0, LISTCOPULATEACTOR},
    {36, "listeatactor", VAR_ULONG_VECTOR, 0, LISTEATACTOR},
    {41, "liststrokeactor", VAR_ULONG_VECTOR, 0, LISTSTROKEACTOR},
    {54, "listmilkactor", VAR_ULONG_VECTOR, 0, LISTMILKACTOR},
    {403, "listparentactor", VAR_ULONG_VECTOR, 0, LISTPARENTACTOR},
};

// These needs bring one unsigned short that starts at 0, not a group of lists, hence a separate
// table.
const NeedExtra kNeedExtraTable[] = {
    {425, UShort("experiencelevelemergency", 0)},
    {426, UShort("experienceleveltrain", 0)},
    {427, UShort("experiencelevelcare", 0)},
};

// Pairs a product's text name with its variable key. A name and its key must stay in the same
// braces, as nothing checks that they match.
const Product kProductTable[] = {
    {"fish", PRODFISH},           {"forage", PRODFORAGE},
    {"fruit", PRODFRUIT},         {"grain", PRODGRAIN},
    {"vegetable", PRODVEGETABLE}, {"flesh", PRODFLESH},
    {"bamboo", PRODBAMBOO},       {"eucalyptus", PRODEUCALYPTUS},
    {"water", PRODWATER},         {"egg", PRODEGG},
    {"flour", PRODFLOUR},         {"honey", PRODHONEY},
    {"bread", PRODBREAD},         {"butter", PRODBUTTER},
    {"cheese", PRODCHEESE},       {"juice", PRODJUICE},
    {"wine", PRODWINE},
};
} // namespace

// A const at namespace scope is private to its source file unless an earlier declaration says
// extern, so the included header has to declare these names for others to link to them. The
// pointer is set before any dynamic initialisation, but that does not promise the same for the
// table's entries; a static object elsewhere should not read them while it is being constructed.
const Step* const kSteps = kStepTable;
// The count has to be taken here, where the table is still an array; std::size does not accept the
// bare pointer that callers see.
const std::size_t kStepCount = std::size(kStepTable);
const NeedTriple* const kNeedTriples = kNeedTripleTable;
const std::size_t kNeedTripleCount = std::size(kNeedTripleTable);
// With three rows in the table the count is 3, so valid indices run from 0 to 2; there is no
// closing entry to stop a loop that ignores the count.
const NeedExtra* const kNeedExtras = kNeedExtraTable;
const std::size_t kNeedExtraCount = std::size(kNeedExtraTable);
const Product* const kProducts = kProductTable;
const std::size_t kProductCount = std::size(kProductTable);
} // namespace standardvariables
