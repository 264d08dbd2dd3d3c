// Writing dump files of a list of 1,000,000 instructions of a plotted
// drawing's mix (polylines of 2 to 17 points, pens, brushes, raster
// operations, fill modes, clip regions, a text now and then, pages), beside
// writing the same bytes with one WriteFile in the same run; and the
// compressed dump in MB/s of the records it compresses, with the coder alone
// beside the coder as it was before its match finder's rewrite.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "baseline_lz_coder.h"
#include "dump/data_processor.h"
#include "dump/dump_instructions.h"
#include "job/device_functions.h"
#include "pen_record.h"
#include "support/temp_folder.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/list_builder.h"

namespace {

constexpr int kInstructions = 1000000;

struct Job {
  PlotDevice device{};
  TempFolder folder;
  std::u16string path;
  std::vector<uint8_t> plain;  // the plain dump's bytes, for the reference
};

Job& TheJob() {
  static Job* job = [] {
    Job* made = new Job;
    plot::Open(&made->device);
    ListBuilder list(made->device.context);
    std::mt19937 random(2026);
    int x = 0, y = 0;
    LOGFONTW font{};
    memcpy(font.lfFaceName, u"Arial", 10);
    for (int i = 1; i < kInstructions; ++i) {
      const unsigned pick = random() % 100;
      if (pick < 70) {
        PlotInstruction* node = list.Points(S_Polyline, {});
        const int count = 2 + static_cast<int>(random() % 16);
        std::vector<POINT> points(count);
        for (POINT& p : points) {
          x += static_cast<int>(random() % 201) - 100;
          y += static_cast<int>(random() % 201) - 100;
          p = {x, y};
        }
        node->param = list.Copy(points.data(), points.size() * sizeof(POINT));
        node->size = count;
      } else if (pick < 80) {
        PenRecord pen{};
        pen.elpWidth = random() % 8;
        pen.elpColor = random() & 0xFFFFFF;
        list.Record(S_SetPen, &pen, sizeof(pen));
      } else if (pick < 87) {
        list.Value(S_SetROP2, 1 + static_cast<int>(random() % 16));
      } else if (pick < 91) {
        const LOGBRUSH brush = {0, static_cast<COLORREF>(random() & 0xFFFFFF), 0};
        list.Record(S_SetBrush, &brush, sizeof(brush));
      } else if (pick < 94) {
        list.Value(S_SetPolyFillMode, 1 + static_cast<int>(random() % 2));
      } else if (pick < 96) {
        list.ClipChain({{1, {{x, y}, {x + 500, y}, {x + 500, y + 500}, {x, y + 500}}}});
      } else if (pick < 98) {
        list.Text({x, y}, font, u"Room 101", nullptr);
      } else {
        list.Add(pick == 98 ? S_StartPage : S_EndPage);
      }
    }
    made->path = Wide(made->folder.File("bench.pv"));
    made->device.context->dump = 1;
    DumpInstructions(&made->device, made->path.c_str());
    made->plain = ReadBytes(made->folder.File("bench.pv"));
    return made;
  }();
  return *job;
}

void DumpPlain(benchmark::State& state) {
  Job& job = TheJob();
  job.device.context->dump = 1;
  for (auto _ : state) {
    if (!DumpInstructions(&job.device, job.path.c_str())) state.SkipWithError("the dump failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(job.plain.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * kInstructions);
}

// The reference: the same bytes, already in memory, with one WriteFile.
void OneWriteFile(benchmark::State& state) {
  Job& job = TheJob();
  for (auto _ : state) {
    HANDLE file = CreateFileW(job.path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (!WriteFile(file, job.plain.data(), static_cast<DWORD>(job.plain.size()), &written, nullptr))
      state.SkipWithError("the write failed");
    CloseHandle(file);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(job.plain.size()));
}

// MB/s of the records compressed (the plain file without its header).
void DumpCompressed(benchmark::State& state) {
  Job& job = TheJob();
  job.device.context->dump = 2;
  for (auto _ : state) {
    if (!DumpInstructions(&job.device, job.path.c_str())) state.SkipWithError("the dump failed");
  }
  job.device.context->dump = 1;
  const std::vector<uint8_t> packed = ReadBytes(job.folder.File("bench.pvlz"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(job.plain.size() - 168));
  state.counters["pvlz_bytes"] = double(packed.size());
  state.counters["records_bytes"] = double(job.plain.size() - 168);
}

// The reference for the compressed dump: the coder alone on the same
// records, in memory.
void CompressRecords(benchmark::State& state) {
  Job& job = TheJob();
  CDataProcessor processor;
  const int size = static_cast<int>(job.plain.size() - 168);
  for (auto _ : state) benchmark::DoNotOptimize(processor.CompressBlock(job.plain.data() + 168, size));
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

// The yardstick for CompressRecords: the same records and blocks, by the
// former finder.
void CompressRecordsBaseline(benchmark::State& state) {
  Job& job = TheJob();
  BaselineLzCoder coder;
  const int size = static_cast<int>(job.plain.size() - 168);
  const LzBlock* block = nullptr;
  for (auto _ : state) {
    block = coder.CompressBlock(job.plain.data() + 168, size);
    benchmark::DoNotOptimize(block);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);

  CDataProcessor processor;
  const LzBlock* current = processor.CompressBlock(job.plain.data() + 168, size);
  const bool same =
      (current != nullptr) == (block != nullptr) &&
      (!current || (current->blockSize == block->blockSize && std::memcmp(current, block, block->blockSize) == 0));
  if (!same) state.SkipWithError("the coder's block differs from the former coder's");
}

}  // namespace

// Files are measured by the time that passes, not by the CPU time of the
// process, which leaves out the kernel's share of the writes.
BENCHMARK(DumpPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OneWriteFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DumpCompressed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompressRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompressRecordsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
