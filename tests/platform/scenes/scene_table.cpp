#include "scene.h"

const SceneGroup* const kSceneGroups[] = {
    &kFillScenes,  &kLineScenes,    &kRop2Scenes, &kBrushScenes, &kPenScenes,    &kClipScenes,
    &kStateScenes, &kMappingScenes, &kPathScenes, &kShapeScenes, &kRandomScenes, &kDepthScenes,
    &kBlitScenes,
};
const int kSceneGroupCount = SCENE_COUNT(kSceneGroups);
