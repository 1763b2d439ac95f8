#pragma once
// An editing tool as the terrain sees it: kind, strengths, centre, extents, rotation and
// shape, with the price and reach from the tool's data object. The terrain keeps one
// active brush; temporary selections push and pop it so the caller's brush survives.
// Applying a tool to the selected vertices is the terraform system's business.
#include "base/utils/Types.h"

class TerrainBrush
{
public:
    // Tool kinds. 10 is left free: no tool name selects it.
    enum Kind : int32
    {
        kRaise = 0,
        kLower = 1,
        kRelax = 2,
        kPlateau = 3,
        kPlateauStepUpPlane = 4,
        kPlateauStepDownPlane = 5,
        kPlateauStepUp = 6,
        kPlateauStepDown = 7,
        kRandom = 8,
        kSurface = 9,
        kSetExtArea = 11,
        kSetIntArea = 12,
        kBulldozer = 13,
        kWaterTool = 14,
        // No terrain tool: the build tools ended.
        kNoTool = 15,
    };

    TerrainBrush();
    TerrainBrush(const TerrainBrush&);
    TerrainBrush& operator=(const TerrainBrush&);
    ~TerrainBrush();

    // Chooses the tool by its exact name; any unknown name paints the surface of that
    // name. False when the tool's data object does not exist (the bulldozer has none).
    bool SetTool(const WString& name);
    // Clamped into the surface list, and never one of the four rock surfaces.
    void SetSurfaceTool(int32 surface);

    void SetCentre(float x, float y)
    {
        m_fCentreX = x;
        m_fCentreY = y;
    }
    void SetKind(int32 kind) { m_iKind = kind; }

    static void Push(const TerrainBrush& brush);
    // Nothing when the stack is empty.
    static void Pop(TerrainBrush& brush);
    static void ClearStack();
    static std::size_t GetStackSize();

    uint32 m_uSurface = 0;
    int32 m_iKind = kRaise;
    float m_fStrength = 10.0f;
    float m_fRelaxStrength = 3.0f;
    float m_fSpare = 0.0f;
    float m_fCentreX = 1.0f;
    float m_fCentreY = 1.0f;
    float m_fExtentX = 50.0f;
    float m_fExtentY = 50.0f;
    float m_fMaxRadiusX = 1000.0f;
    float m_fMaxRadiusY = 1000.0f;
    float m_fAngle = 0.0f;
    float m_fMinExtent = 100.0f;
    WString m_sDataName;
    WString m_sToolName;
    int32 m_iPrice = 0;
    bool m_bRectangle = false;
    // The weight the weight painter paints.
    float m_fTargetWeight = 0.0f;
    // The marker the build system shows at the brush, from the tool's "cursor".
    WString m_sCursor;
    // The tool works on the build grid's steps.
    bool m_bGrid = false;
};
