// ListBuilder: instruction lists made by hand for the dump and close tests,
// without the recorders: nodes from nodeArena and payloads from
// payloadArena (or the array allocator for metafile bytes and raster
// copies), laid out and filled as the recorders fill them. Payloads are
// written with memcpy, since the arena aligns nothing.
#pragma once

#include <stdint.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "job/device_functions.h"
#include "job/plot_context.h"
#include "record/arena.h"
#include "record/doc_info_copy.h"
#include "record/instruction.h"
#include "record/metafile_params.h"
#include "record/text_copy.h"
#include "vepdriver.h"

class ListBuilder {
 public:
  explicit ListBuilder(PlotContext* context) : m_context(context) {}

  // A node of `kind` behind the tail, its fields (those its node bytes
  // hold) cleared. Kinds that no recorder makes get a node of 36 bytes.
  PlotInstruction* Add(InstructionKind kind) {
    DWORD bytes = DescribeKind(kind).nodeBytes;
    PlotInstruction* node = NewInstruction(kind);
    if (!node) {
      bytes = 36;
      node = static_cast<PlotInstruction*>(nodeArena.Allocate(bytes));
      SetKind(node, kind);
    }
    node->next = nullptr;
    if (bytes >= 12) node->param = nullptr;
    if (bytes >= 16) node->data = nullptr;
    if (bytes >= 20) node->size = 0;
    AppendInstruction(m_context, node);
    return node;
  }

  void* Take(size_t bytes) { return payloadArena.Allocate(static_cast<DWORD>(bytes)); }
  void* Copy(const void* bytes, size_t count) {
    void* copy = Take(count);
    memcpy(copy, bytes, count);
    return copy;
  }

  // Two bytes taken from payloadArena, so that the payloads after them lie
  // at addresses that are not multiples of 4.
  void Misalign() { Take(2); }

  PlotInstruction* Points(InstructionKind kind, std::initializer_list<POINT> points) {
    PlotInstruction* node = Add(kind);
    std::vector<POINT> copy(points);
    node->param = copy.empty() ? Take(0) : Copy(copy.data(), copy.size() * sizeof(POINT));
    node->size = static_cast<int>(copy.size());
    return node;
  }

  PlotInstruction* Value(InstructionKind kind, int value) {
    PlotInstruction* node = Add(kind);
    if (kind == S_SetROP2)
      node->size = value;
    else
      node->data = reinterpret_cast<void*>(static_cast<intptr_t>(value));
    return node;
  }

  // The DocInfoCopy a StartDoc recorder makes of a DOCINFOW with these
  // fields (null names give empty strings in the copy).
  PlotInstruction* StartDoc(int cbSize, const WCHAR* docName, const WCHAR* output, const WCHAR* dataType,
                            DWORD fwType) {
    PlotInstruction* node = Add(S_StartDoc);
    const int n = docName ? Units(docName) + 1 : 0;
    const int m = output ? Units(output) + 1 : 0;
    DWORD bytes = 0;
    DocInfoCopyBytes(n, m, &bytes);
    BYTE* copy = static_cast<BYTE*>(Take(bytes));
    memset(copy, 0, bytes);
    DOCINFOW info = {cbSize, reinterpret_cast<LPCWSTR>(copy + 20), reinterpret_cast<LPCWSTR>(copy + 22 + 2 * n),
                     dataType, fwType};
    memcpy(copy, &info, sizeof(info));
    if (n) memcpy(copy + 20, docName, 2 * n);
    if (m) memcpy(copy + 22 + 2 * n, output, 2 * m);
    node->data = copy;
    return node;
  }

  PlotInstruction* Record(InstructionKind kind, const void* record, size_t bytes) {
    PlotInstruction* node = Add(kind);
    node->data = Copy(record, bytes);
    return node;
  }

  PlotInstruction* SetPixel(POINT point) {
    PlotInstruction* node = Add(S_SetPixel);
    node->param = Copy(&point, sizeof(point));
    return node;
  }

  // A TextCopy of `text`; spacing values when `spacing` is given, else the
  // flag 0 and the value bytes left as 0xEE (unwritten).
  PlotInstruction* Text(POINT position, const LOGFONTW& font, const std::u16string& text,
                        const std::vector<int>* spacing) {
    PlotInstruction* node = Add(S_TextOutW);
    const int k = static_cast<int>(text.size());
    DWORD bytes = 0;
    TextCopyBytes(k, &bytes);
    BYTE* copy = static_cast<BYTE*>(Take(bytes));
    memset(copy, 0xEE, bytes);
    memcpy(copy, &font, sizeof(font));
    if (k) memcpy(copy + 92, text.data(), 2 * k);
    const int flag = spacing ? 1 : 0;
    memcpy(copy + TextCopySpacingFlagOffset(k), &flag, 4);
    if (spacing) memcpy(copy + TextCopySpacingOffset(k), spacing->data(), 4 * k);
    node->param = Copy(&position, sizeof(position));
    node->data = copy;
    node->size = k;
    return node;
  }

  // The metafile bytes come from the array allocator, as the recorder's do.
  PlotInstruction* Metafile(const MetafileParams& params, const std::vector<uint8_t>& bits) {
    PlotInstruction* node = Add(S_PlayEnhMetaFile);
    node->param = Copy(&params, sizeof(params));
    BYTE* block = new BYTE[bits.size()];
    if (!bits.empty()) memcpy(block, bits.data(), bits.size());
    node->data = block;
    node->size = static_cast<int>(bits.size());
    return node;
  }

  // A clip chain copy laid out as CopyClipChain lays it out: each element,
  // then its points. Null for no elements.
  PlotInstruction* ClipChain(const std::vector<std::pair<int, std::vector<POINT>>>& elements) {
    PlotInstruction* node = Add(S_SetClipRgn);
    BYTE* previous = nullptr;
    for (const auto& [mode, points] : elements) {
      BYTE* element = static_cast<BYTE*>(Take(sizeof(QM_ClipRgn)));
      void* copied = points.empty() ? Take(0) : Copy(points.data(), points.size() * sizeof(POINT));
      QM_ClipRgn fields = {mode, nullptr, static_cast<int>(points.size()), static_cast<POINT*>(copied)};
      memcpy(element, &fields, sizeof(fields));
      if (previous)
        memcpy(previous + 4, &element, sizeof(element));
      else
        node->data = element;
      previous = element;
    }
    return node;
  }

 private:
  static int Units(const WCHAR* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
  }

  PlotContext* m_context;
};

// Ends the job as Close does, without writing a dump (a test's own dump
// option would otherwise write one into the current directory) or playing
// the list: a list built here may hold payloads the recorders would have
// aligned (see Misalign), which the player reads through typed pointers.
// What the instructions hold is released all the same.
inline void CloseWithoutDump(PlotDevice* device) {
  if (device->context) {
    device->context->dump = 0;
    device->context->bridge = 1;
  }
  plot::Close(device);
}
