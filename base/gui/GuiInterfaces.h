#pragma once
// The doors of the GUI library: the application installs its host and application
// interfaces, the renderer's library its renderer, texture manager and transform pool.
// The host and the application accessors never give null (a stand-in answers as each
// interface says for "no host"); the renderer's three are null until installed.
namespace gui
{
class IGuiApplication;
class IGuiHost;
class IGuiRenderer;
class IGuiTextureManager;
class IGuiTransformPool;

void SetGuiApplication(IGuiApplication* application);
IGuiApplication& GuiApplication();
bool HasGuiApplication();

void SetGuiHost(IGuiHost* host);
IGuiHost& GuiHost();

void SetGuiRenderer(IGuiRenderer* renderer);
IGuiRenderer* GetGuiRenderer();
void SetGuiTextureManager(IGuiTextureManager* manager);
IGuiTextureManager* GetGuiTextureManager();
void SetGuiTransformPool(IGuiTransformPool* pool);
IGuiTransformPool* GetGuiTransformPool();
} // namespace gui
