#include "dump/metafile_files.h"

MetafileFiles::MetafileFiles(LPCWSTR dumpPath) : m_stem(dumpPath) {
  const int length = m_stem.GetLength();
  if (length >= 3 && m_stem.Mid(length - 3) == TEXT(".pv")) m_stem = m_stem.Left(length - 3);
}

CString MetafileFiles::PathFor(const PlotInstruction* node) const {
  CString path;
  path.Format(TEXT("%s_%x.emf"), static_cast<LPCWSTR>(m_stem),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(node)));
  return path;
}

LPCWSTR MetafileFiles::Save(const PlotInstruction* node) {
  if (!node->data || node->size <= 0) return nullptr;
  m_saved = PathFor(node);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(node->size), static_cast<const BYTE*>(node->data));
  if (!metafile) return nullptr;
  // CopyEnhMetaFileW writes the file whole or leaves none.
  HENHMETAFILE saved = CopyEnhMetaFileW(metafile, m_saved);
  DeleteEnhMetaFile(metafile);
  if (!saved) return nullptr;
  DeleteEnhMetaFile(saved);
  return m_saved;
}

void MetafileFiles::RemoveAll(const PlotInstruction* head) const {
  for (const PlotInstruction* node = head; node; node = node->next)
    if (KindOf(node) == S_PlayEnhMetaFile) DeleteFileW(PathFor(node));
}
