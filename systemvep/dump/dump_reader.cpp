#include "dump/dump_reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "dump/binary_record_layout.h"
#include "dump/instruction_text.h"
#include "dump/lz_block.h"
#include "dump/lz_decoder.h"
#include "dump/plot_file_header.h"

namespace {

__attribute__((format(printf, 3, 4))) void SetFault(DumpReadFault* fault, uint64_t offset, const char* format, ...) {
  fault->offset = offset;
  fault->inDecodedForm = false;
  va_list args;
  va_start(args, format);
  vsnprintf(fault->what, sizeof(fault->what), format, args);
  va_end(args);
}

int32_t Int32At(const uint8_t* at) { return static_cast<int32_t>(LzGet32(at)); }

// ---- Records ---------------------------------------------------------------

struct RecordRead {
  uint64_t length;
  InstructionView view;
};

// The bytes of one record at `at` of bytes[0, size), read with or without
// a clip chain for S_SetClipRgn. On a fault fills what[] and returns false.
class RecordReader {
 public:
  RecordReader(const uint8_t* bytes, uint64_t size) : m_bytes(bytes), m_size(size) {}

  bool Read(uint64_t at, bool withChain, RecordRead* read, DumpReadFault* fault) const {
    const uint8_t code = m_bytes[at];
    const char* name = code < kKindCodes ? DescribeKind(code).name : nullptr;
    if (!name) {
      SetFault(fault, at, "unknown instruction kind %u", code);
      return false;
    }
    *read = RecordRead{};
    read->view.kind = code;
    uint64_t p = at + 1;
    switch (BinaryPayloadOf(code)) {
      case BinaryPayload::kNone:
        break;
      case BinaryPayload::kDocInfo:
        if (!Fixed(at, name, &p, kDocInfoRecordBytes, &read->view.record, fault)) return false;
        break;
      case BinaryPayload::kPoint:
        if (!Fixed(at, name, &p, kPointBytes, &read->view.record, fault)) return false;
        break;
      case BinaryPayload::kPoints:
        if (!Count(at, name, "point", &p, &read->view.count, fault)) return false;
        if (!Counted(at, name, "point", &p, read->view.count, 8, &read->view.points, fault)) return false;
        break;
      case BinaryPayload::kValue: {
        const uint8_t* value = nullptr;
        if (!Fixed(at, name, &p, 4, &value, fault)) return false;
        read->view.value = Int32At(value);
        break;
      }
      case BinaryPayload::kPen:
        if (!Fixed(at, name, &p, kPenRecordBytes, &read->view.record, fault)) return false;
        break;
      case BinaryPayload::kBrush:
        if (!Fixed(at, name, &p, kBrushRecordBytes, &read->view.record, fault)) return false;
        break;
      case BinaryPayload::kMetafile: {
        int32_t bytes = 0;
        const uint8_t* bits = nullptr;
        if (!Count(at, name, "metafile byte", &p, &bytes, fault)) return false;
        if (!Fixed(at, name, &p, kMetafileParamsBytes, &read->view.record, fault)) return false;
        if (!Counted(at, name, "metafile byte", &p, bytes, 1, &bits, fault)) return false;
        break;
      }
      case BinaryPayload::kClipChain:
        if (withChain && !Chain(at, name, &p, fault)) return false;
        break;
      case BinaryPayload::kText: {
        const uint8_t* flag = nullptr;
        if (!Fixed(at, name, &p, 8, &read->view.record, fault)) return false;
        if (!Count(at, name, "character", &p, &read->view.count, fault)) return false;
        if (!Fixed(at, name, &p, kFontRecordBytes, &read->view.font, fault)) return false;
        if (!Counted(at, name, "character", &p, read->view.count, 2, &read->view.chars, fault)) return false;
        if (!Fixed(at, name, &p, 4, &flag, fault)) return false;
        if (Int32At(flag) != 0 &&
            !Counted(at, name, "spacing value", &p, read->view.count, 4, &read->view.spacing, fault))
          return false;
        break;
      }
    }
    read->length = p - at;
    return true;
  }

 private:
  bool Fixed(uint64_t at, const char* name, uint64_t* p, uint64_t bytes, const uint8_t** field,
             DumpReadFault* fault) const {
    if (bytes > m_size - *p) {
      SetFault(fault, at, "%s: record truncated (%llu bytes of payload needed at offset %llu, %llu left)", name,
               static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(*p),
               static_cast<unsigned long long>(m_size - *p));
      return false;
    }
    *field = m_bytes + *p;
    *p += bytes;
    return true;
  }

  // A signed 32-bit count that must not be negative.
  bool Count(uint64_t at, const char* name, const char* unit, uint64_t* p, int32_t* count, DumpReadFault* fault) const {
    const uint8_t* field = nullptr;
    if (!Fixed(at, name, p, 4, &field, fault)) return false;
    *count = Int32At(field);
    if (*count < 0) {
      SetFault(fault, at, "%s: negative %s count %d", name, unit, *count);
      return false;
    }
    return true;
  }

  // count x unit bytes.
  bool Counted(uint64_t at, const char* name, const char* what, uint64_t* p, int32_t count, uint64_t unit,
               const uint8_t** field, DumpReadFault* fault) const {
    const uint64_t bytes = static_cast<uint64_t>(count) * unit;
    if (bytes > m_size - *p) {
      SetFault(fault, at, "%s: %s count %d runs past the end (%llu bytes needed at offset %llu, %llu left)", name, what,
               count, static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(*p),
               static_cast<unsigned long long>(m_size - *p));
      return false;
    }
    *field = m_bytes + *p;
    *p += bytes;
    return true;
  }

  bool Chain(uint64_t at, const char* name, uint64_t* p, DumpReadFault* fault) const {
    for (;;) {
      const uint8_t* element = nullptr;
      const uint8_t* points = nullptr;
      if (!Fixed(at, name, p, kClipElementBytes, &element, fault)) return false;
      const int32_t count = Int32At(element + kClipElementCountOffset);
      if (count < 0 || LzGet32(element + kClipElementPointsOffset) == 0) {
        SetFault(fault, at, "%s: the bytes at offset %llu are no clip chain element", name,
                 static_cast<unsigned long long>(*p - kClipElementBytes));
        return false;
      }
      if (!Counted(at, name, "clip point", p, count, 8, &points, fault)) return false;
      if (LzGet32(element + kClipElementNextOffset) == 0) return true;
    }
  }

  const uint8_t* m_bytes;
  uint64_t m_size;
};

// One record on a reading of the file.
struct Step {
  uint64_t at;
  uint64_t length;
  bool withChain;
};

// The readings of the record at `at`: an S_SetClipRgn with a chain, then
// without one; every other kind has one reading.
int Readings(uint8_t code) { return BinaryPayloadOf(code) == BinaryPayload::kClipChain ? 2 : 1; }
bool ReadingHasChain(uint8_t code, int reading) { return Readings(code) == 2 && reading == 0; }

// Finds a reading of the records from `start` that ends exactly at
// `target`, depth first, never exploring an offset twice. Returns true with
// *path its records. Otherwise false; *farthest then holds the fault of
// the farthest record at which every reading failed.
bool FindReading(const RecordReader& reader, const uint8_t* bytes, uint64_t start, uint64_t target,
                 std::vector<Step>* path, DumpReadFault* farthest) {
  path->clear();
  std::unordered_set<uint64_t> deadEnds;
  bool haveFault = false;
  SetFault(farthest, start, "no reading of the records");
  uint64_t at = start;
  int reading = 0;
  for (;;) {
    if (at == target) return true;
    bool advanced = false;
    if (at < target && deadEnds.count(at) == 0) {
      DumpReadFault fault{};
      bool failed = false;
      for (; reading < Readings(bytes[at]); ++reading) {
        RecordRead read;
        if (reader.Read(at, ReadingHasChain(bytes[at], reading), &read, &fault)) {
          path->push_back(Step{at, read.length, ReadingHasChain(bytes[at], reading)});
          at += read.length;
          reading = 0;
          advanced = true;
          break;
        }
        failed = true;
      }
      if (failed && !advanced && (!haveFault || fault.offset > farthest->offset)) {
        *farthest = fault;
        haveFault = true;
      }
    }
    if (advanced) continue;
    deadEnds.insert(at);
    if (path->empty()) return false;
    const Step last = path->back();
    path->pop_back();
    at = last.at;
    reading = last.withChain ? 1 : Readings(bytes[at]);
  }
}

// Writes the text of the records on `path`.
void PutRecords(const RecordReader& reader, const std::vector<Step>& path, DumpBuffer* text) {
  for (const Step& step : path) {
    RecordRead read;
    DumpReadFault unused;
    if (reader.Read(step.at, step.withChain, &read, &unused)) PutInstructionText(read.view, text);
  }
}

// Reads the records of a plain form bytes[0, size) whose header has been
// checked.
int ReadRecords(const uint8_t* bytes, uint64_t size, DumpBuffer* text, DumpReadFault* fault) {
  const RecordReader reader(bytes, size);
  std::vector<Step> path;
  if (FindReading(reader, bytes, kPlotFileHeaderBytes, size, &path, fault)) {
    PutRecords(reader, path, text);
    return 1;
  }
  // The records that every reading before the fault agrees on are not
  // known; one reading that reaches the fault is printed.
  DumpReadFault unused;
  if (FindReading(reader, bytes, kPlotFileHeaderBytes, fault->offset, &path, &unused)) PutRecords(reader, path, text);
  return 0;
}

// ---- Header ----------------------------------------------------------------

bool CheckHeader(const uint8_t* bytes, size_t size, uint16_t* format, DumpReadFault* fault) {
  if (size < kPlotFileHeaderBytes) {
    SetFault(fault, size, "header truncated: %zu of %zu bytes", size, kPlotFileHeaderBytes);
    return false;
  }
  *format = static_cast<uint16_t>(bytes[kHeaderFormatOffset] | bytes[kHeaderFormatOffset + 1] << 8);
  if (*format != kPlainDumpFormat && *format != kCompressedDumpFormat) {
    SetFault(fault, kHeaderFormatOffset, "unknown format word %u (1 plain, 2 compressed)", *format);
    return false;
  }
  for (size_t i = kHeaderFormatOffset + 2; i < kPlotFileHeaderBytes; ++i) {
    const bool inTable = i >= kHeaderKindTableOffset && i < kHeaderKindTableOffset + kHeaderKindTableBytes;
    const uint8_t expected = inTable ? kHeaderKindTable[i - kHeaderKindTableOffset] : 0;
    if (bytes[i] != expected) {
      SetFault(fault, i, "header byte is %u, expected %u%s", bytes[i], expected, inTable ? " (kind table)" : "");
      return false;
    }
  }
  return true;
}

// A text dump's first line is the name of a text-dumped kind.
bool LooksLikeTextDump(const uint8_t* bytes, size_t size) {
  for (int code = 0; code < kKindCodes; ++code) {
    const InstructionKindInfo& kind = DescribeKind(static_cast<uint8_t>(code));
    if (!(kind.readers & VEP_TEXT_DUMPED)) continue;
    const size_t length = strlen(kind.name);
    if (size >= length + 2 && memcmp(bytes, kind.name, length) == 0 && bytes[length] == '\r' &&
        bytes[length + 1] == '\n')
      return true;
  }
  return false;
}

// The most bytes a block of `blockSize` bytes can produce, by the token
// rule of lz_block.h: before 2048 bytes are produced one match may give up
// to 32767 bytes; from then on the length field has 4 bits, so every 2-byte
// token gives at most 15 bytes and a literal byte 1. A claimed size above
// this is refused before any memory is taken for it.
uint64_t MostBytesFromBlock(uint64_t blockSize) { return 2048 + 32767 + 8 * blockSize; }

int ReadCompressed(const uint8_t* bytes, size_t size, DumpBuffer* text, DumpReadFault* fault) {
  const uint8_t* block = bytes + kPlotFileHeaderBytes;
  const size_t available = size - kPlotFileHeaderBytes;
  LzBlockInfo info;
  int result = LzReadBlockInfo(block, available, kMaxDecodedDumpBytes, &info);
  if (result != LZ_DECODE_OK) {
    SetFault(fault, kPlotFileHeaderBytes, "compressed block: %s", LzDecodeResultText(result));
    return 0;
  }
  if (info.blockSize != available) {
    SetFault(fault, kPlotFileHeaderBytes + info.blockSize, "%zu bytes after the compressed block",
             available - info.blockSize);
    return 0;
  }
  if (info.uncompressedSize > MostBytesFromBlock(info.blockSize)) {
    SetFault(fault, kPlotFileHeaderBytes, "compressed block: uncompressed size %u cannot come from a block of %u bytes",
             info.uncompressedSize, info.blockSize);
    return 0;
  }
  const size_t plainSize = kPlotFileHeaderBytes + info.uncompressedSize;
  uint8_t* plain = static_cast<uint8_t*>(malloc(plainSize));
  if (!plain) {
    SetFault(fault, kPlotFileHeaderBytes, "no memory for the %u decoded bytes", info.uncompressedSize);
    return 0;
  }
  MakePlotFileHeader(kPlainDumpFormat, plain);
  uint32_t produced = 0;
  result = LzDecodeBlock(block, available, kMaxDecodedDumpBytes, plain + kPlotFileHeaderBytes, info.uncompressedSize,
                         &produced);
  int read = 0;
  if (result != LZ_DECODE_OK) {
    SetFault(fault, kPlotFileHeaderBytes, "compressed block: %s (after %u decoded bytes)", LzDecodeResultText(result),
             produced);
  } else {
    read = ReadRecords(plain, plainSize, text, fault);
    fault->inDecodedForm = !read;
  }
  free(plain);
  return read;
}

}  // namespace

int ReadDump(const uint8_t* bytes, size_t size, DumpBuffer* text, DumpForm* form, DumpReadFault* fault) {
  DumpForm unusedForm;
  if (!form) form = &unusedForm;
  *form = kDumpFormUnknown;
  *fault = DumpReadFault{};
  if (size == 0) {
    SetFault(fault, 0, "empty file, not a dump");
    return 0;
  }
  if (size < 2 || bytes[0] != 'V' || bytes[1] != 'P') {
    if (LooksLikeTextDump(bytes, size)) {
      *form = kDumpFormText;
      text->Put(bytes, size);
      return 1;
    }
    SetFault(fault, 0, "not a dump: no \"VP\" signature and no text dump's first line");
    return 0;
  }
  uint16_t format = 0;
  if (!CheckHeader(bytes, size, &format, fault)) return 0;
  if (format == kCompressedDumpFormat) {
    *form = kDumpFormCompressed;
    return ReadCompressed(bytes, size, text, fault);
  }
  *form = kDumpFormBinary;
  return ReadRecords(bytes, size, text, fault);
}

void DescribeDumpFault(const DumpReadFault& fault, char* line, size_t room) {
  if (room == 0) return;
  snprintf(line, room, "%soffset %llu: %s", fault.inDecodedForm ? "decoded " : "",
           static_cast<unsigned long long>(fault.offset), fault.what);
}
