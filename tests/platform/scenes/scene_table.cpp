#include "scene.h"

const SceneGroup* const kSceneGroups[] = {
    &kFillScenes,  &kLineScenes,    &kRop2Scenes, &kBrushScenes, &kPenScenes,    &kClipScenes,
    &kStateScenes, &kMappingScenes, &kPathScenes, &kShapeScenes, &kRandomScenes, &kBlitScenes,
};
const int kSceneGroupCount = SCENE_COUNT(kSceneGroups);
