// Recording speed: a Polyline of a million points beside memcpy of the same
// 8 MB, and short calls (a 4-point Polyline, a SetPen, a SetROP2) in calls
// per second beside appending the same bytes to a plain buffer. The arenas
// are reset between batches (outside the timing) so that memory stays
// bounded.
//
// Two ways of resetting, because the first write to memory just obtained
// from the system (a page fault) can cost more than the recording itself:
// - fresh: the job is closed and opened again, so every batch records into
//   new chunks, as a plot job does;
// - warm: the list and the arenas' positions are rewound to where the
//   batch began, so the recorders' own work is measured, in memory the
//   previous batch has touched.
// A request of more than 2 MB always gets a chunk of its own, so the long
// Polyline is measured fresh, beside memcpy into memory just allocated, and
// warm at 200,000 points (1.6 MB, inside one chunk).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "pen_record.h"
#include "record/arena.h"
#include "record/instruction.h"
#include "record/recorders.h"

namespace {

constexpr int kLongPoints = 1000000;
constexpr size_t kLongBytes = kLongPoints * sizeof(POINT);
constexpr int kWarmPoints = 200000;
constexpr size_t kWarmBytes = kWarmPoints * sizeof(POINT);
// Short calls between two resets: the largest batch (SetPen, 32 + 64
// bytes a call) stays inside one 2 MB chunk of each arena.
constexpr int kBatch = 20000;

// A million points of a figure without repeats, as a host sends them.
const std::vector<POINT>& LongFigure() {
  static std::vector<POINT> points = [] {
    std::vector<POINT> p(kLongPoints);
    for (int i = 0; i < kLongPoints; ++i) p[i] = {i, (i * 7) % 1000};
    return p;
  }();
  return points;
}

// A plot job whose recording is thrown away between batches.
class Job {
 public:
  Job() { Open(); }
  ~Job() { ReleasePlotJob(&m_device); }
  // Fresh: closed and opened again, both arenas emptied.
  void Reopen() {
    ReleasePlotJob(&m_device);
    Open();
  }
  // Warm: the list holds S_Head again and both arenas' current chunks are
  // back where they were after Open. False when a batch went beyond those
  // chunks (the memory is then left as it is).
  bool Rewind() {
    PlotContext* job = m_device.context;
    job->head->next = nullptr;
    job->tail = job->head;
    if (nodeArena.CurrentChunk() != m_nodeChunk || payloadArena.CurrentChunk() != m_payloadChunk) return false;
    const_cast<ArenaChunk*>(m_nodeChunk)->position = m_nodeStart;
    const_cast<ArenaChunk*>(m_payloadChunk)->position = m_payloadStart;
    return true;
  }
  PlotDevice* device() { return &m_device; }

 private:
  void Open() {
    plot::Open(&m_device);
    m_payloadStart = static_cast<BYTE*>(payloadArena.AllocateAligned(0));
    m_payloadChunk = payloadArena.CurrentChunk();
    m_nodeChunk = nodeArena.CurrentChunk();
    m_nodeStart = m_nodeChunk->position;
  }

  PlotDevice m_device{};
  const ArenaChunk* m_nodeChunk = nullptr;
  const ArenaChunk* m_payloadChunk = nullptr;
  BYTE* m_nodeStart = nullptr;
  BYTE* m_payloadStart = nullptr;
};

// The reference: memcpy of the points into a buffer that stays.
void MemcpyWarm(benchmark::State& state) {
  const std::vector<POINT>& points = LongFigure();
  const size_t bytes = size_t(state.range(0)) * sizeof(POINT);
  std::vector<BYTE> destination(bytes, 1);
  for (auto _ : state) {
    memcpy(destination.data(), points.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The reference of a copy into memory just obtained, as an arena chunk of
// its own is: malloc, memcpy, free.
void MemcpyFresh(benchmark::State& state) {
  const std::vector<POINT>& points = LongFigure();
  for (auto _ : state) {
    void* destination = malloc(kLongBytes);
    memcpy(destination, points.data(), kLongBytes);
    benchmark::DoNotOptimize(destination);
    free(destination);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLongBytes));
}

// Resets the job between batches the way the benchmark's argument says:
// 1 warm, 0 fresh.
bool Reset(benchmark::State& state, Job& job) {
  if (state.range(0) == 0) {
    job.Reopen();
    return true;
  }
  if (job.Rewind()) return true;
  state.SkipWithError("a batch went beyond one chunk");
  return false;
}

// A Polyline of a million points, into a chunk of its own each time.
void RecordLongPolyline(benchmark::State& state) {
  const std::vector<POINT>& points = LongFigure();
  Job job;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plot::Polyline(job.device(), points.data(), kLongPoints));
    state.PauseTiming();
    job.Reopen();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLongBytes));
}

// A Polyline of 200,000 points into a warm chunk.
void RecordPolylineWarm(benchmark::State& state) {
  const std::vector<POINT>& points = LongFigure();
  Job job;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plot::Polyline(job.device(), points.data(), kWarmPoints));
    state.PauseTiming();
    const bool rewound = job.Rewind();
    state.ResumeTiming();
    if (!rewound) {
      state.SkipWithError("the points went beyond one chunk");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kWarmBytes));
}

// kBatch calls of `call` per iteration, the job reset after each batch.
template <typename Call>
void RecordShortCalls(benchmark::State& state, Call call) {
  Job job;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(call(job.device(), i));
    state.PauseTiming();
    const bool reset = Reset(state, job);
    state.ResumeTiming();
    if (!reset) break;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
  state.SetLabel(state.range(0) ? "warm" : "fresh");
}

void RecordPolyline4(benchmark::State& state) {
  const POINT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  RecordShortCalls(state, [&](PlotDevice* d, int) { return plot::Polyline(d, square, 4); });
}

void RecordSetPen(benchmark::State& state) {
  const PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(255, 0, 0), 0, 0, {}};
  RecordShortCalls(state, [&](PlotDevice* d, int) { return plot::SetPen(d, &pen); });
}

void RecordSetROP2(benchmark::State& state) {
  RecordShortCalls(state, [](PlotDevice* d, int i) { return plot::SetROP2(d, 1 + (i & 15)); });
}

// The reference of a short call: appending a node and a payload of the
// bytes a 4-point Polyline records (36 + 32) to a plain buffer.
void AppendBytesReference(benchmark::State& state) {
  const POINT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  std::vector<BYTE> buffer(size_t(kBatch) * 68);
  for (auto _ : state) {
    BYTE* at = buffer.data();
    for (int i = 0; i < kBatch; ++i) {
      memset(at, 0, 36);
      memcpy(at + 36, square, sizeof(square));
      at += 68;
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
}

BENCHMARK(MemcpyWarm)->Arg(kLongPoints)->Arg(kWarmPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyFresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordLongPolyline)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordPolylineWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendBytesReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordPolyline4)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordSetPen)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordSetROP2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
