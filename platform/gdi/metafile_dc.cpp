// CreateEnhMetaFileW and CloseEnhMetaFile: metafile DCs, which record the
// calls made on them (gdi/metafile_recorder.h) and end as metafile handles
// (gdi/enh_metafile.h).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <string>

#include "gdi/enh_metafile.h"
#include "gdi/entry_point.h"
#include "gdi/metafile_recorder.h"
#include "kernel/path.h"

using namespace gdi;

namespace {

// The description up to and including its second NUL.
std::u16string DescriptionOf(LPCWSTR description) {
  if (!description) return std::u16string();
  size_t length = 0;
  for (int nuls = 0; nuls < 2; ++length)
    if (description[length] == u'\0') ++nuls;
  return std::u16string(description, length);
}

// The absolute Linux path of the file a metafile DC writes when it is
// closed, taken when it is made, so that a change of the current directory
// meanwhile does not move it. ERROR_SUCCESS, or the error for a name that
// cannot be used or names a file in no existing folder.
DWORD FilePath(LPCWSTR file, std::string& path) {
  if (DWORD error = kernel::ToLinuxPath(file, path); error != ERROR_SUCCESS) return error;
  if (path.back() == '/') return ERROR_INVALID_NAME;
  if (path[0] != '/') {
    std::unique_ptr<char, decltype(&free)> current(getcwd(nullptr, 0), &free);
    if (!current) return ERROR_PATH_NOT_FOUND;
    path = std::string(current.get()) + "/" + path;
  }
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_SUCCESS;
}

HDC NewMetafileDC(const DeviceInfo& reference, LPCWSTR file, const RECT* frame, LPCWSTR description) {
  if (frame && (frame->left >= frame->right || frame->top >= frame->bottom)) return InvalidParameter<HDC>(nullptr);
  MetafileSetup setup;
  if (file) {
    if (DWORD error = FilePath(file, setup.file); error != ERROR_SUCCESS) {
      SetLastError(error);
      return nullptr;
    }
  }
  setup.reference = reference;
  setup.hasFrame = frame != nullptr;
  if (frame) setup.frame = *frame;
  setup.description = DescriptionOf(description);
  auto context = std::make_unique<DeviceContext>(ObjectKind::EnhMetaDC);
  context->device = reference;
  context->recorder = std::make_unique<MetafileRecorder>(std::move(setup));
  DeviceContext* added = AddDC(std::move(context));
  return added ? added->handle : nullptr;
}

}  // namespace

extern "C" {

HDC WINAPI CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description) {
  if (!reference)
    return Guarded<HDC>(nullptr, [&] { return NewMetafileDC(DisplayDevice(), file, frame, description); });
  return DcCall(reference, "CreateEnhMetaFileW")
      .Text("file", file, -1)
      .Rect("frame", frame)
      .Text("description", description, -1)
      .Run<HDC>(nullptr, [&](DeviceContext& c) { return NewMetafileDC(c.device, file, frame, description); });
}

HENHMETAFILE WINAPI CloseEnhMetaFile(HDC dc) {
  return DcCall(dc, "CloseEnhMetaFile").Run<HENHMETAFILE>(nullptr, [&](DeviceContext& c) -> HENHMETAFILE {
    if (!c.recorder) return InvalidHandle<HENHMETAFILE>(nullptr);
    std::vector<uint8_t> bytes;
    DWORD error = ERROR_SUCCESS;
    if (!c.recorder->Finish(bytes, error)) {
      SetLastError(error);
      return nullptr;
    }
    const std::string file = c.recorder->Setup().file;
    std::vector<uint8_t> copy;
    if (!file.empty()) copy = bytes;
    HENHMETAFILE metafile = NewEnhMetafile(std::move(bytes));
    if (!metafile) return nullptr;
    if (!file.empty()) {
      if (DWORD written = WriteMetafileFile(file, copy); written != ERROR_SUCCESS) {
        DeleteEnhMetaFile(metafile);
        SetLastError(written);
        return nullptr;
      }
    }
    RemoveObject(dc);
    return metafile;
  });
}

}  // extern "C"
