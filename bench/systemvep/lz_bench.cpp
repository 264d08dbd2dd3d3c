// Compression by the coder beside the coder as it was before its match
// finder's rewrite and beside the plain exhaustive scan, on the same data in
// the same run, and decoding beside memcpy.
#include "baseline_lz_coder.h"
#include "dump/data_processor.h"
#include "dump/lz_decoder.h"
#include "support/dump_like_data.h"
#include "support/lz_exhaustive_coder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kMiB = 1024 * 1024;

enum DataSet { kDump1M, kDump16M, kRandom1M, kRandom16M, kZeros1M, kZeros16M, kDataSets };
const char* const kNames[kDataSets] = {"dump_1M", "dump_16M", "random_1M", "random_16M", "zeros_1M", "zeros_16M"};

const Bytes& Data(int set) {
  static Bytes cache[kDataSets];
  Bytes& data = cache[set];
  if (data.empty()) {
    size_t size = (set == kDump16M || set == kRandom16M || set == kZeros16M) ? 16 * kMiB : kMiB;
    if (set == kDump1M || set == kDump16M) {
      data = MakeDumpLikeData(size, 2026);
    } else if (set == kRandom1M || set == kRandom16M) {
      std::mt19937 random(5);
      data.resize(size);
      for (uint8_t& b : data) b = uint8_t(random());
    } else {
      data.assign(size, 0);
    }
  }
  return data;
}

void CompressFast(benchmark::State& state) {
  const Bytes& data = Data(int(state.range(0)));
  CDataProcessor processor;
  uint32_t blockSize = 0;
  for (auto _ : state) {
    const LzBlock* block = processor.CompressBlock(data.data(), int(data.size()));
    blockSize = block ? block->blockSize : 0;
    benchmark::DoNotOptimize(block);
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
  state.counters["block_bytes"] = double(blockSize);
}

// The yardstick for CompressFast: the same blocks, by the former finder.
void CompressBaseline(benchmark::State& state) {
  const Bytes& data = Data(int(state.range(0)));
  BaselineLzCoder coder;
  const LzBlock* block = nullptr;
  for (auto _ : state) {
    block = coder.CompressBlock(data.data(), int(data.size()));
    benchmark::DoNotOptimize(block);
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
  state.counters["block_bytes"] = block ? double(block->blockSize) : 0.0;

  CDataProcessor processor;
  const LzBlock* fast = processor.CompressBlock(data.data(), int(data.size()));
  bool same = (fast != nullptr) == (block != nullptr) &&
              (!fast || (fast->blockSize == block->blockSize && std::memcmp(fast, block, block->blockSize) == 0));
  if (!same) state.SkipWithError("the coder's block differs from the former coder's");
}

void CompressExhaustive(benchmark::State& state) {
  const Bytes& data = Data(int(state.range(0)));
  Bytes block;
  bool gives = false;
  for (auto _ : state) {
    gives = ExhaustiveCompress(data.data(), int(data.size()), &block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
  state.counters["block_bytes"] = gives ? double(block.size()) : 0.0;

  // The two coders must agree on this data too.
  CDataProcessor processor;
  const LzBlock* fast = processor.CompressBlock(data.data(), int(data.size()));
  bool same = (fast != nullptr) == gives &&
              (!fast || (fast->blockSize == block.size() && std::memcmp(fast, block.data(), block.size()) == 0));
  if (!same) state.SkipWithError("the fast coder's block differs from the exhaustive one");
}

const Bytes& Compressed(int set) {
  static Bytes cache[kDataSets];
  Bytes& block = cache[set];
  if (block.empty()) {
    CDataProcessor processor;
    const LzBlock* made = processor.CompressBlock(Data(set).data(), int(Data(set).size()));
    if (made) {
      const uint8_t* at = reinterpret_cast<const uint8_t*>(made);
      block.assign(at, at + made->blockSize);
    }
  }
  return block;
}

void Decode(benchmark::State& state) {
  const Bytes& data = Data(int(state.range(0)));
  const Bytes& block = Compressed(int(state.range(0)));
  if (block.empty()) {
    state.SkipWithError("no block");
    return;
  }
  Bytes out(data.size());
  for (auto _ : state) {
    uint32_t produced = 0;
    int result = LzDecodeBlock(block.data(), block.size(), uint32_t(out.size()), out.data(), out.size(), &produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  if (out != data) state.SkipWithError("decoded bytes differ");
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void Memcpy(benchmark::State& state) {
  const Bytes& data = Data(int(state.range(0)));
  Bytes out(data.size());
  for (auto _ : state) {
    std::memcpy(out.data(), data.data(), data.size());
    benchmark::ClobberMemory();
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

}  // namespace

BENCHMARK(CompressFast)->DenseRange(0, kDataSets - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(CompressBaseline)->DenseRange(0, kDataSets - 1)->Unit(benchmark::kMillisecond);
// The exhaustive scan takes seconds to minutes on 16 MB: one pass each. Not
// on 16 MB of zeros: its every candidate compares to the end of the input,
// about 10^13 byte compares there.
BENCHMARK(CompressExhaustive)->DenseRange(0, kZeros1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode)->Arg(kDump1M)->Arg(kDump16M)->Arg(kZeros16M)->Unit(benchmark::kMillisecond);
BENCHMARK(Memcpy)->Arg(kDump1M)->Arg(kDump16M)->Arg(kZeros16M)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
