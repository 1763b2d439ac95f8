#pragma once
// An inner node of a box tree: its box and up to two children it owns. The tests
// descend while the boxes of the two trees can meet over the motion interval; a level
// says how many more levels a side may descend (0 stops there, negative never does).
#include <cstdint>

#include "engine/collision/NiBoxTreeBox.h"

class NiAVObject;
class NiCollisionReport;
class NiPicker;

class NiBoxTreeNode
{
public:
    // What stays the same through one test of two trees.
    struct Pair
    {
        NiAVObject* m_pkObjectA = nullptr;
        NiAVObject* m_pkObjectB = nullptr;
        // Their placements move the boxes.
        NiAVObject* m_pkOwnerA = nullptr;
        NiAVObject* m_pkOwnerB = nullptr;
        std::uint32_t m_uiStampA = 0;
        std::uint32_t m_uiStampB = 0;
        bool* m_pbCollided = nullptr;
    };
    struct PickRequest
    {
        NiPoint3 m_kOrigin;
        NiPoint3 m_kDirection;
        NiPicker* m_pkPicker = nullptr;
        // Set by any hit and never cleared during a pick.
        bool m_bHit = false;
        NiAVObject* m_pkObject = nullptr;
        std::uint32_t m_uiStamp = 0;
    };

    NiBoxTreeNode() = default;
    NiBoxTreeNode(const NiBoxTreeNode&) = delete;
    NiBoxTreeNode& operator=(const NiBoxTreeNode&) = delete;
    virtual ~NiBoxTreeNode();

    virtual bool IsLeaf() const { return false; }
    virtual bool TestCollision(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB);
    // 0 nothing reported, 1 a contact reported, 2 reported and the callbacks asked to stop.
    virtual int FindCollisions(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB);
    // Collects leaf hits in the picker; always 0 from a leaf, so every hit is seen.
    virtual int PickRay(PickRequest& request);

    NiBoxTreeBox m_kBox;
    NiBoxTreeNode* m_apkChild[2] = {};
    std::uint32_t m_uiStamp = 0;

protected:
    // Moves the world box once per stamp.
    void UpdateWorld(std::uint32_t stamp, const NiAVObject* owner);
    // Both world boxes current and able to meet over the interval.
    bool Approach(NiBoxTreeNode& other, const Pair& pair);
    int ReportBoxContact(const NiBoxTreeNode& other, const Pair& pair) const;
    static int RunCallbacks(NiCollisionReport& report);
};
