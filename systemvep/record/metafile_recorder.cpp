// PlayEnhMetaFile: an enhanced metafile placed by a transform into a
// rectangle. The metafile's bytes are copied into an array block that the
// player releases once it has played them; the host's handle is neither
// kept nor deleted.
#include <limits.h>
#include <string.h>

#include <new>

#include "record/arena.h"
#include "record/instruction.h"
#include "record/metafile_params.h"
#include "record/recorders.h"
#include "record/recording_job.h"

namespace {

// Bridge mode: the metafile played at once into the host's rectangle, the
// host's transform replacing the DC's world transform for the call (not
// combined with it). The DC's transform, graphics mode and saved state are
// put back afterwards.
void PlayAtOnce(HDC hdc, HENHMETAFILE metafile, const double* transform, const RECT& destination) {
  const int saved = SaveDC(hdc);
  const int previousMode = SetGraphicsMode(hdc, GM_ADVANCED);
  XFORM previous = {1, 0, 0, 1, 0, 0};
  GetWorldTransform(hdc, &previous);
  const XFORM placement = PlacementXform(transform);
  SetWorldTransform(hdc, &placement);
  PlayEnhMetaFile(hdc, metafile, &destination);
  SetWorldTransform(hdc, &previous);
  SetGraphicsMode(hdc, previousMode);
  RestoreDC(hdc, saved);
}

}  // namespace

int plot::PlayEnhMetaFile(PlotDevice* device, HENHMETAFILE metafile, const double* transform, const RECT* destination) {
  PlotContext* job = RecordingJob(device);
  if (!job || !metafile || !transform || !destination) return 1;
  // 0 bytes: the handle is no metafile (deleted, or another object).
  const UINT bytes = GetEnhMetaFileBits(metafile, 0, nullptr);
  if (bytes == 0) return 1;
  if (job->bridge) {
    PlayAtOnce(job->hdc, metafile, transform, *destination);
    return 1;
  }
  if (bytes > static_cast<UINT>(INT_MAX)) return 0;  // beyond what the node's size holds
  PlotInstruction* node = NewInstruction(S_PlayEnhMetaFile);
  MetafileParams* params =
      node ? static_cast<MetafileParams*>(payloadArena.AllocateAligned(sizeof(MetafileParams))) : nullptr;
  BYTE* bits = params ? new (std::nothrow) BYTE[bytes] : nullptr;
  if (!bits) return 0;
  if (GetEnhMetaFileBits(metafile, bytes, bits) != bytes) {
    delete[] bits;
    return 1;
  }
  // The doubles as passed: only playing narrows them to an XFORM.
  memcpy(params->transform, transform, sizeof(params->transform));
  params->destination = *destination;
  node->param = params;
  node->data = bits;
  node->size = static_cast<int>(bytes);
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
