#pragma once
// Transform records for pictures and tooltips, in blocks of 100, handed out once and never
// returned. The GUI host answers the pool as base/gui's transform pool while it exists.
#include <memory>
#include <vector>

#include "base/gui/IGuiTransformPool.h"
#include "base/utils/Singleton.h"

class GuiTransformPool : public Singleton<GuiTransformPool>, public gui::IGuiTransformPool
{
public:
    static constexpr uint32 kBlockSize = 100;

    GuiTransformPool();
    ~GuiTransformPool() override;

    gui::GuiTransform* Next() override;
    uint32 GetBlockCount() const { return static_cast<uint32>(m_blocks.size()); }

private:
    std::vector<std::unique_ptr<gui::GuiTransform[]>> m_blocks;
    uint32 m_uBlock = 0;
    uint32 m_uUsed = 0;
};

GuiTransformPool* GUITRANSFORMPOOL();
