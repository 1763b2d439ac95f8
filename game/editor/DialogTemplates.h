#pragma once
// The editor's dialog templates as tables of ours: ids, kinds, texts and styles of the
// controls, places in dialog units. Registered with the dialog layer once.
#include <span>

#include "base/utils/Types.h"
#include "platform/dialogs/Dialogs.h"

enum EditorTemplate : int
{
    kTemplateColor = 102,
    kTemplatePostProcess = 103,
    kTemplateWater = 104,
    kTemplateAnimation = 105,
    kTemplateObjectLoader = 111,
    kTemplateFog = 113,
    kTemplateCustomizer = 114,
    kTemplateKontor = 115,
    kTemplateInventory = 116,
    kTemplateOpener = 117,
    kTemplateAI = 118,
    kTemplateWayEditor = 119,
    kTemplateDS = 121,
    kTemplateCameraEditor = 122,
    kTemplateObjectSetEditor = 123,
    kTemplateDSItemList = 126,
    kTemplateTerrain = 127,
    kTemplateWeather = 128,
    kTemplateLeveleditor = 129,
    kTemplateAudio = 130,
};

std::span<const dialogs::DialogTemplate> EditorDialogTemplates();
// Registers every table; false when one was refused (the layer recorded why).
bool RegisterDialogTemplates();
// The template a dialog index opens; 0 for an index without one.
int TemplateOfDialog(int32 index);
