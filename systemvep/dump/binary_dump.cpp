#include "dump/binary_dump.h"

#include <cstring>

#include "dump/binary_record_layout.h"
#include "vepdriver.h"

namespace {

// Stands in for a fixed record whose pointer is null.
constexpr uint8_t kZeros[kFontRecordBytes + 4] = {};

// A payload record of `bytes` bytes, or zeros in its place.
void PutFixed(DumpBuffer* out, const void* record, size_t bytes) { out->Put(record ? record : kZeros, bytes); }

// The number of items a pointer holds: its count, or 0 without a pointer.
uint32_t CountOf(const void* items, int count) { return items && count > 0 ? static_cast<uint32_t>(count) : 0; }

void PutPoints(const PlotInstruction* node, DumpBuffer* out) {
  const uint32_t count = CountOf(node->param, node->size);
  out->Put32(count);
  if (count) out->Put(node->param, size_t(count) * kPointBytes);
}

void PutMetafile(const PlotInstruction* node, DumpBuffer* out) {
  const uint32_t bytes = CountOf(node->data, node->size);
  out->Put32(bytes);
  PutFixed(out, node->param, kMetafileParamsBytes);
  if (bytes) out->Put(node->data, bytes);
}

void PutClipChain(const PlotInstruction* node, DumpBuffer* out) {
  // The copy lies in payloadArena at any alignment: its fields are read
  // through a local copy.
  for (const uint8_t* at = static_cast<const uint8_t*>(node->data); at;) {
    QM_ClipRgn element;
    memcpy(&element, at, sizeof(element));
    element.count = static_cast<int>(CountOf(element.points, element.count));
    out->Put(&element, sizeof(element));
    if (element.count) out->Put(element.points, size_t(element.count) * kPointBytes);
    at = reinterpret_cast<const uint8_t*>(element.next);
  }
}

void PutText(const PlotInstruction* node, DumpBuffer* out) {
  PutFixed(out, node->param, 8);
  const uint8_t* copy = static_cast<const uint8_t*>(node->data);
  const uint32_t count = CountOf(copy, node->size);
  out->Put32(count);
  if (!copy) {
    out->Put(kZeros, kFontRecordBytes + 4);  // font, no characters, spacing flag 0
    return;
  }
  // LOGFONTW, the characters and the spacing flag lie back to back.
  out->Put(copy, kFontRecordBytes + 2 * size_t(count) + 4);
  int32_t flag;
  memcpy(&flag, copy + kFontRecordBytes + 2 * size_t(count), sizeof(flag));
  if (flag != 0) out->Put(copy + kFontRecordBytes + 2 * size_t(count) + 4, 4 * size_t(count));
}

void PutBinaryRecord(const PlotInstruction* node, DumpBuffer* out) {
  const uint8_t kind = KindOf(node);
  out->PutByte(kind);
  switch (BinaryPayloadOf(kind)) {
    case BinaryPayload::kNone:
      break;
    case BinaryPayload::kDocInfo:
      PutFixed(out, node->data, kDocInfoRecordBytes);
      break;
    case BinaryPayload::kPoint:
      PutFixed(out, node->param, kPointBytes);
      break;
    case BinaryPayload::kPoints:
      PutPoints(node, out);
      break;
    case BinaryPayload::kValue:
      // S_SetROP2 holds its code in size, the others their value in data.
      out->Put32((DescribeKind(kind).fields & VEP_FIELD_DATA)
                     ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(node->data))
                     : static_cast<uint32_t>(node->size));
      break;
    case BinaryPayload::kPen:
      PutFixed(out, node->data, kPenRecordBytes);
      break;
    case BinaryPayload::kBrush:
      PutFixed(out, node->data, kBrushRecordBytes);
      break;
    case BinaryPayload::kMetafile:
      PutMetafile(node, out);
      break;
    case BinaryPayload::kClipChain:
      PutClipChain(node, out);
      break;
    case BinaryPayload::kText:
      PutText(node, out);
      break;
  }
}

}  // namespace

void PutBinaryRecords(const PlotInstruction* head, DumpBuffer* out) {
  for (const PlotInstruction* node = head; node; node = node->next) PutBinaryRecord(node, out);
}
