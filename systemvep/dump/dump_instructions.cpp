#include "dump/dump_instructions.h"

#include <climits>

#include "afxwin.h"
#include "dump/binary_dump.h"
#include "dump/data_processor.h"
#include "dump/dump_buffer.h"
#include "dump/metafile_files.h"
#include "dump/plot_file_header.h"
#include "dump/text_dump.h"
#include "job/plot_context.h"

namespace {

constexpr int kTextDump = 3;
constexpr int kCompressedDump = 2;

// Creates the file at `path`, lets `fill` put its bytes and closes it. A
// file that could not be written in full is removed. True when it was.
template <class Fill>
bool WriteDumpFile(LPCWSTR path, DumpFileWriter* writer, Fill fill) {
  HANDLE file =
      CreateFileW(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = false;
  {
    DumpFileOutput output(file, writer);
    DumpBuffer buffer(&output);
    fill(&buffer);
    written = buffer.Flush();
  }
  written = CloseHandle(file) && written;
  if (!written) DeleteFileW(path);
  return written;
}

void PutHeader(DumpBuffer* out, uint16_t format) {
  uint8_t header[kPlotFileHeaderBytes];
  MakePlotFileHeader(format, header);
  out->Put(header, sizeof(header));
}

bool WritePlainDump(const PlotInstruction* head, LPCWSTR path, DumpFileWriter* writer) {
  return WriteDumpFile(path, writer, [head](DumpBuffer* out) {
    PutHeader(out, kPlainDumpFormat);
    PutBinaryRecords(head, out);
  });
}

// The records are compressed from memory: no plain file is written and read
// back, so a plain file cut short (shorter than its header) is never taken
// for the records, and a block the coder refuses leaves the plain dump.
bool WriteCompressedDump(const PlotInstruction* head, LPCWSTR path, DumpFileWriter* writer) {
  DumpBuffer records(nullptr);
  PutBinaryRecords(head, &records);
  if (records.Failed()) return WritePlainDump(head, path, writer);

  // The coder counts its input in an int; a larger run is kept plain.
  CDataProcessor processor;
  const size_t size = records.Size();
  const LzBlock* block =
      size <= INT_MAX - 8 ? processor.CompressBlock(records.Data(), static_cast<int>(size)) : nullptr;
  if (!block) {
    return WriteDumpFile(path, writer, [&records](DumpBuffer* out) {
      PutHeader(out, kPlainDumpFormat);
      out->Put(records.Data(), records.Size());
    });
  }
  const CString compressedPath = CString(path) + TEXT("lz");
  return WriteDumpFile(compressedPath, writer, [block](DumpBuffer* out) {
    PutHeader(out, kCompressedDumpFormat);
    out->Put(block, block->blockSize);
  });
}

bool WriteTextDump(const PlotInstruction* head, LPCWSTR path, DumpFileWriter* writer) {
  MetafileFiles metafiles(path);
  const bool written =
      WriteDumpFile(path, writer, [head, &metafiles](DumpBuffer* out) { PutTextDump(head, out, &metafiles); });
  if (!written) metafiles.RemoveAll(head);
  return written;
}

}  // namespace

int DumpInstructionsThrough(PlotDevice* device, LPCWSTR path, DumpFileWriter* writer) {
  const PlotContext* context = device ? device->context : nullptr;
  if (!context || !path) return 0;
  const PlotInstruction* head = context->head;
  if (context->dump == kTextDump) return WriteTextDump(head, path, writer);
  if (context->dump == kCompressedDump) return WriteCompressedDump(head, path, writer);
  return WritePlainDump(head, path, writer);
}

int DumpInstructions(PlotDevice* device, LPCWSTR path) {
  DumpFileWriter writer;
  return DumpInstructionsThrough(device, path, &writer);
}
