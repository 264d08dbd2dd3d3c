#include "dump/text_dump.h"

#include <cstring>

#include "dump/binary_record_layout.h"
#include "dump/instruction_text.h"

namespace {

// Stands in for a fixed record whose pointer is null (which no recorder
// leaves).
constexpr uint8_t kZeros[kFontRecordBytes] = {};

const uint8_t* Bytes(const void* record) { return record ? static_cast<const uint8_t*>(record) : kZeros; }

int32_t CountOf(const void* items, int count) { return items && count > 0 ? count : 0; }

// The view of a node; `strings` receives the strings it names.
InstructionView ViewOf(const PlotInstruction* node, ListStrings* strings, MetafileFiles* metafiles) {
  InstructionView view{};
  view.kind = KindOf(node);
  view.strings = strings;
  *strings = ListStrings{};
  switch (BinaryPayloadOf(view.kind)) {
    case BinaryPayload::kDocInfo:
      view.record = Bytes(node->data);
      if (node->data) {
        DOCINFOW info;
        memcpy(&info, node->data, sizeof(info));
        *strings = ListStrings{info.lpszDatatype, info.lpszDocName, info.lpszOutput, nullptr};
      }
      break;
    case BinaryPayload::kPoint:
      view.record = Bytes(node->param);
      break;
    case BinaryPayload::kPoints:
      view.count = CountOf(node->param, node->size);
      view.points = static_cast<const uint8_t*>(node->param);
      break;
    case BinaryPayload::kValue:
      view.value = (DescribeKind(view.kind).fields & VEP_FIELD_DATA)
                       ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(node->data))
                       : node->size;
      break;
    case BinaryPayload::kPen:
    case BinaryPayload::kBrush:
      view.record = Bytes(node->data);
      break;
    case BinaryPayload::kMetafile:
      view.record = Bytes(node->param);
      strings->metafilePath = metafiles->Save(node);
      break;
    case BinaryPayload::kText: {
      view.record = Bytes(node->param);
      const uint8_t* copy = static_cast<const uint8_t*>(node->data);
      view.count = CountOf(copy, node->size);
      view.font = Bytes(copy);
      if (!copy) break;
      view.chars = copy + kFontRecordBytes;
      int32_t flag;
      memcpy(&flag, view.chars + 2 * size_t(view.count), sizeof(flag));
      if (flag != 0) view.spacing = view.chars + 2 * size_t(view.count) + 4;
      break;
    }
    case BinaryPayload::kNone:
    case BinaryPayload::kClipChain:
      break;
  }
  return view;
}

}  // namespace

void PutTextDump(const PlotInstruction* head, DumpBuffer* out, MetafileFiles* metafiles) {
  for (const PlotInstruction* node = head; node; node = node->next) {
    if (!(DescribeKind(KindOf(node)).readers & VEP_TEXT_DUMPED)) continue;
    ListStrings strings;
    PutInstructionText(ViewOf(node, &strings, metafiles), out);
  }
}
