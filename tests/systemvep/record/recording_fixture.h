// A plot job to record into, for the recorder tests: both arenas start
// empty, the free rest of their chunks is filled with a pattern so that a
// test sees which bytes a recorder wrote, and the bytes each call takes
// are measured from a mark.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "record/arena.h"
#include "record/instruction.h"

// The byte the free rest of each chunk holds before a recorder runs.
constexpr BYTE kUnwritten = 0xA5;

// Fills the free rest of the arena's current chunk (making one when it
// has none) with kUnwritten and returns its position, moved on to the
// next 4-byte boundary, where the next aligned block starts.
inline BYTE* FillFreeRest(InstructionArena& arena) {
  BYTE* position = static_cast<BYTE*>(arena.AllocateAligned(0));
  const ArenaChunk* chunk = arena.CurrentChunk();
  memset(position, kUnwritten, static_cast<size_t>(chunk->blockEnd - position));
  return position;
}

// The instructions behind S_Head, in list order. Fails the test when the
// list does not end at the context's tail, or holds a node of a kind that
// is not recorded.
inline std::vector<PlotInstruction*> WalkList(const PlotContext* job) {
  std::vector<PlotInstruction*> nodes;
  const PlotInstruction* last = job->head;
  for (PlotInstruction* node = job->head->next; node; node = node->next) {
    const InstructionKindInfo& info = DescribeKind(node->kind);
    EXPECT_NE(info.name, nullptr) << "code " << int(KindOf(node));
    EXPECT_NE(info.nodeBytes, 0u) << "code " << int(KindOf(node));
    nodes.push_back(node);
    last = node;
    if (nodes.size() > 1000000) break;  // a loop
  }
  EXPECT_EQ(last, job->tail);
  return nodes;
}

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nodeArena.FreeAll();
    payloadArena.FreeAll();
    ASSERT_EQ(plot::Open(&m_device), 1);
    job = m_device.context;
    Mark();
  }

  void TearDown() override {
    ReleaseSeparateBlocks();
    ReleasePlotJob(&m_device);
  }

  // Sets the marks the Taken functions measure from at both arenas'
  // current positions, with the free rest filled with kUnwritten.
  void Mark() {
    m_nodeMark = FillFreeRest(nodeArena);
    m_payloadMark = FillFreeRest(payloadArena);
  }
  BYTE* NodeMark() const { return m_nodeMark; }
  BYTE* PayloadMark() const { return m_payloadMark; }
  // Bytes taken since the mark, when no new chunk has been made since.
  long NodeBytesTaken() const { return nodeArena.CurrentChunk()->position - m_nodeMark; }
  long PayloadBytesTaken() const { return payloadArena.CurrentChunk()->position - m_payloadMark; }

  PlotDevice* device() { return &m_device; }
  // The last instruction appended; null when only S_Head is there.
  PlotInstruction* Last() const { return job->tail == job->head ? nullptr : job->tail; }

  // The array blocks of raster and metafile instructions are released by
  // Close and the player; the tests give them back here. Host images are
  // the tests' own objects.
  void ReleaseSeparateBlocks() {
    if (!job || m_device.context != job) return;
    for (PlotInstruction* node : WalkList(job)) {
      switch (KindOf(node)) {
        case S_StretchBlt:
        case S_StretchDIBits:
        case S_DrawDIB:
        case S_PlayEnhMetaFile:
          delete[] static_cast<BYTE*>(node->data);
          node->data = nullptr;
          break;
        default:
          break;
      }
    }
  }

  PlotContext* job = nullptr;

 private:
  PlotDevice m_device{};
  BYTE* m_nodeMark = nullptr;
  BYTE* m_payloadMark = nullptr;
};

// Overwrites the host's data and gives its memory back, as a host may once
// the call has returned.
template <typename T>
void Spoil(std::vector<T>& host) {
  if (!host.empty()) memset(static_cast<void*>(host.data()), 0xEE, host.size() * sizeof(T));
  host.clear();
  host.shrink_to_fit();
}
