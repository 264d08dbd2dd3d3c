// MetafileFiles: the .emf files a text dump saves beside itself, one for
// each S_PlayEnhMetaFile instruction, named after the dump and the
// instruction's address: "<dump path without its .pv>_<address in lower-case
// hex>.emf". Naming them after the dump keeps a later dump from replacing
// an earlier one's metafiles (instruction addresses repeat from job to
// job).
#pragma once

#include "afxwin.h"
#include "record/instruction.h"

class MetafileFiles {
 public:
  explicit MetafileFiles(LPCWSTR dumpPath);

  // The file name for the metafile of `node`.
  CString PathFor(const PlotInstruction* node) const;

  // Saves the metafile bytes of the S_PlayEnhMetaFile `node` to
  // PathFor(node). Returns that path (valid until the next call), or null
  // when the bytes are missing or could not be saved; no file is then left.
  LPCWSTR Save(const PlotInstruction* node);

  // Removes the metafile files of every S_PlayEnhMetaFile from `head` on,
  // for a dump that failed.
  void RemoveAll(const PlotInstruction* head) const;

 private:
  CString m_stem;
  CString m_saved;
};
