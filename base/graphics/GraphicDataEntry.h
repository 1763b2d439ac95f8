#pragma once
// One graphic file of the cast: where the scan found it, its kind, and what a counted load
// made of it (an actor, a texture or a scene stream). Also the questions asked of a loaded
// entry: its model root, the rest placement of its "position_node" pair, the placement of a
// named node, and the root-motion paths taken out of its actor's sequences. The registry
// (GraphicData) does the loading and counting.
#include <memory>
#include <string_view>

#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"

class NiAVObject;
class NiCharacterAnimator;
class NiPlacement;
class NiPointerRefMap;
class NiSceneStream;
class NiSourceTexture;
class PathInterpolator;

class GraphicDataEntry : public NiRefObject
{
public:
    // The kind follows the extension under which the scan found the file.
    enum Kind : int32
    {
        KIND_NONE = 0,
        KIND_BMP = 1,
        KIND_PNG = 2,
        KIND_TGA = 3,
        KIND_DDS = 4,
        KIND_NIF = 5,
        KIND_KFM = 6,
        KIND_KF = 7,
        KIND_SPT = 8,
        KIND_COUNT = 9,
    };
    static bool IsTextureKind(int32 kind) { return kind >= KIND_BMP && kind <= KIND_DDS; }
    // The kind of an upper-case extension without its dot; KIND_NONE for any other.
    static int32 KindOfExtension(std::u16string_view extension);

    // Takes the next process-wide serial number as its id (the first entry made has 0).
    GraphicDataEntry(const WString& path, int32 kind, int32 castIndex);
    ~GraphicDataEntry() override;
    GraphicDataEntry(const GraphicDataEntry&) = delete;
    GraphicDataEntry& operator=(const GraphicDataEntry&) = delete;

    // The stream's first top-level object when it is a scene object, else the actor's
    // model root when that is a node; null otherwise.
    NiAVObject* GetRoot() const;
    // The root's downward update at time 0 with its controllers.
    void UpdateRoot();
    // Rotation of "position_node" times that of "position_node NonAccum" (identity for
    // a missing node or no root).
    NiRotMatrix GetPositionRotation() const;
    // Translation of "position_node NonAccum" below "position_node" (zero without both).
    NiPoint3 GetPositionTranslation() const;
    // The world placement of the root's node of that name; false without root or node.
    bool GetNodeWorldTransform(const char* nodeName, NiPlacement& out) const;
    // Takes the root-motion node's transform interpolator out of the sequence and keeps a
    // path made from it. False without an actor, for a sequence that cannot be loaded,
    // that does not start at 0 or has no length, and when a path for the id exists.
    bool BuildRootMotionPath(int32 sequenceId);
    // The path kept for the id (no reference for the caller); null when none.
    PathInterpolator* GetRootMotionPath(int32 sequenceId) const;

    // The answers GetNodeWorldTransform gave while the entry was loaded for the question alone,
    // by node name; they outlive the content, since the file is the same at every load.
    // found takes whether the node was there.
    bool FindKeptPlacement(const char* nodeName, bool& found, NiPlacement& out) const;
    void KeepPlacement(const char* nodeName, bool found, const NiPlacement& placement);

    // The content of the last unload, in this order: actor, texture, stream, paths.
    void DropContent();
    // Empties the stream's top-level list (the entry may outlive its folder).
    void EmptyStream();

    WString m_Path;
    int32 m_Kind;
    int32 m_Id;
    NiRefPtr<NiCharacterAnimator> m_ActorManager;
    NiRefPtr<NiSourceTexture> m_Texture;
    NiSceneStream* m_Stream = nullptr;
    int32 m_LoadCount = 0;
    int32 m_CastIndex;
    NiPointerRefMap* m_RootMotionPaths = nullptr;
    String m_RootMotionNode;

private:
    struct KeptPlacements;
    std::unique_ptr<KeptPlacements> m_KeptPlacements;
};
