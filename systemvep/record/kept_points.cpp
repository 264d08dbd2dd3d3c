#include "record/kept_points.h"

#include <emmintrin.h>
#include <string.h>

namespace {

// The 8 bytes of a point as one value, so that two points compare in one
// step (read with memcpy: a POINT is only 4-byte aligned).
inline unsigned long long PointBits(const POINT* point) {
  unsigned long long bits;
  memcpy(&bits, point, sizeof(bits));
  return bits;
}

// Each lane of the result all ones when the point there equals the point
// before it: the four 32-bit halves of two points compared with those of
// their predecessors, a point repeating when both its halves are equal.
__attribute__((target("sse2"))) inline __m128i RepeatLanes(const POINT* point) {
  const __m128i halves = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(point)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(point - 1)));
  return _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
}

// Eight points a step in two 64-bit lane counters, the rest one by one.
__attribute__((target("sse2"))) DWORD CountKeptPointsSse2(const POINT* points, DWORD count) {
  __m128i repeatsA = _mm_setzero_si128();
  __m128i repeatsB = _mm_setzero_si128();
  DWORD i = 1;
  for (; i + 8 <= count; i += 8) {
    repeatsA = _mm_sub_epi64(repeatsA, RepeatLanes(points + i));
    repeatsB = _mm_sub_epi64(repeatsB, RepeatLanes(points + i + 2));
    repeatsA = _mm_sub_epi64(repeatsA, RepeatLanes(points + i + 4));
    repeatsB = _mm_sub_epi64(repeatsB, RepeatLanes(points + i + 6));
  }
  unsigned long long lanes[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_add_epi64(repeatsA, repeatsB));
  DWORD kept = count - static_cast<DWORD>(lanes[0] + lanes[1]);
  for (; i < count; ++i) kept -= PointBits(&points[i]) == PointBits(&points[i - 1]);
  return kept;
}

}  // namespace

DWORD CountKeptPointsScalar(const POINT* points, DWORD count) {
  if (count == 0) return 0;
  DWORD kept = 1;
  for (DWORD i = 1; i < count; ++i) kept += PointBits(&points[i]) != PointBits(&points[i - 1]);
  return kept;
}

DWORD CountKeptPoints(const POINT* points, DWORD count) {
  if (count < 2) return count;
  static const bool sse2 = __builtin_cpu_supports("sse2");
  return sse2 ? CountKeptPointsSse2(points, count) : CountKeptPointsScalar(points, count);
}

void CopyKeptPoints(const POINT* points, DWORD count, POINT* out) {
  DWORD runStart = 0;
  for (DWORD i = 1; i < count; ++i) {
    if (PointBits(&points[i]) != PointBits(&points[i - 1])) continue;
    // points[i] repeats: the run of kept points ends before it, and the
    // next run starts after the repeats.
    memcpy(out, points + runStart, (i - runStart) * sizeof(POINT));
    out += i - runStart;
    while (i + 1 < count && PointBits(&points[i + 1]) == PointBits(&points[i])) ++i;
    runStart = i + 1;
  }
  if (runStart < count) memcpy(out, points + runStart, (count - runStart) * sizeof(POINT));
}
