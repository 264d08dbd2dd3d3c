// Recording enhanced metafiles: the metafile's bytes in an array block of
// their own, the transform and rectangle as passed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "gdi_trace.h"
#include "node_layout.h"
#include "record/metafile_params.h"
#include "record/recorders.h"
#include "recording_fixture.h"

namespace {

void Put(std::vector<BYTE>& bytes, DWORD value) {
  const BYTE* p = reinterpret_cast<const BYTE*>(&value);
  bytes.insert(bytes.end(), p, p + 4);
}

// A whole metafile of `total` bytes (a multiple of 4, at least 128): an
// EMR_HEADER of total - 20 bytes whose description fills the room behind
// its 108 fixed bytes, and an EMR_EOF of 20.
std::vector<BYTE> MetafileOf(DWORD total) {
  const DWORD header = total - 20;
  const DWORD units = (header - 108) / 2;
  std::vector<BYTE> bytes;
  Put(bytes, EMR_HEADER);
  Put(bytes, header);
  for (LONG v : {0, 0, -1, -1, 0, 0, -1, -1}) Put(bytes, static_cast<DWORD>(v));  // rclBounds, rclFrame
  Put(bytes, ENHMETA_SIGNATURE);
  Put(bytes, 0x00010000);  // nVersion
  Put(bytes, total);       // nBytes
  Put(bytes, 2);           // nRecords
  Put(bytes, 1);           // nHandles 1, sReserved 0
  Put(bytes, units);       // nDescription
  Put(bytes, units ? 108 : 0);
  Put(bytes, 0);  // nPalEntries
  for (DWORD v : {1920u, 1080u, 508u, 286u, 0u, 0u, 0u, 508000u, 285750u}) Put(bytes, v);
  for (DWORD i = 0; i < units; ++i) {
    const WCHAR unit = static_cast<WCHAR>(u'a' + i % 26);
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&unit), reinterpret_cast<const BYTE*>(&unit) + 2);
  }
  for (DWORD v : {14u, 20u, 0u, 16u, 20u}) Put(bytes, v);  // EMR_EOF
  return bytes;
}

class MetafileRecording : public RecordingTest {};

// A metafile of 1,000 bytes: size 1000, a copy of its bytes that outlives
// the handle, and the six doubles exactly as passed, not narrowed to
// single precision.
TEST_F(MetafileRecording, BytesAreCopiedAndTheTransformKeptExactly) {
  std::vector<BYTE> source = MetafileOf(1000);
  ASSERT_EQ(source.size(), 1000u);
  HENHMETAFILE metafile = SetEnhMetaFileBits(1000, source.data());
  ASSERT_NE(metafile, nullptr);
  std::vector<double> transform = {0.1, 1.0 / 3, -2.5e10, 1e-300, 123.456789012345, -7};
  const std::vector<double> transformSent = transform;
  std::vector<RECT> destination = {{-10, 20, 3000, 4000}};

  ASSERT_EQ(plot::PlayEnhMetaFile(device(), metafile, transform.data(), destination.data()), 1);
  EXPECT_TRUE(DeleteEnhMetaFile(metafile));
  Spoil(transform);
  Spoil(destination);

  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(KindOf(node), S_PlayEnhMetaFile);
  EXPECT_EQ(NodeBytesTaken(), 32);
  ExpectNodeLayout(node, 17, 32, kParam | kData | kSize);
  EXPECT_EQ(node->size, 1000);
  EXPECT_EQ(memcmp(node->data, source.data(), 1000), 0);

  ASSERT_EQ(node->param, PayloadMark());
  EXPECT_EQ(PayloadBytesTaken(), 64);
  const MetafileParams* params = static_cast<const MetafileParams*>(node->param);
  EXPECT_EQ(memcmp(params->transform, transformSent.data(), 48), 0);
  EXPECT_EQ(params->destination.left, -10);
  EXPECT_EQ(params->destination.top, 20);
  EXPECT_EQ(params->destination.right, 3000);
  EXPECT_EQ(params->destination.bottom, 4000);

  // The recorded bytes are a metafile by themselves.
  HENHMETAFILE remade = SetEnhMetaFileBits(1000, static_cast<const BYTE*>(node->data));
  EXPECT_NE(remade, nullptr);
  DeleteEnhMetaFile(remade);
}

// What is no metafile, or has nothing to place it by, records nothing in
// either behaviour, and bridge mode makes no call on the DC for it.
TEST_F(MetafileRecording, NoMetafileOrNoPlacementRecordsNothing) {
  const std::vector<BYTE> bytes = MetafileOf(128);
  HENHMETAFILE live = SetEnhMetaFileBits(128, bytes.data());
  HENHMETAFILE stale = SetEnhMetaFileBits(128, bytes.data());
  ASSERT_NE(live, nullptr);
  DeleteEnhMetaFile(stale);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  const double transform[6] = {1, 0, 0, 1, 0, 0};
  const RECT rect = {0, 0, 10, 10};
  struct Case {
    const char* name;
    HENHMETAFILE metafile;
    const double* transform;
    const RECT* rect;
  };
  const Case cases[] = {
      {"null handle", nullptr, transform, &rect},
      {"deleted metafile", stale, transform, &rect},
      {"a pen", reinterpret_cast<HENHMETAFILE>(pen), transform, &rect},
      {"null transform", live, nullptr, &rect},
      {"null rectangle", live, transform, nullptr},
  };
  HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, nullptr);
  ASSERT_TRUE(gditrace::Enable(dc, true));
  job->hdc = dc;
  for (const Case& c : cases) {
    for (bool bridge : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bridge ? ", bridge" : ", recording"));
      job->bridge = bridge;
      Mark();
      EXPECT_EQ(plot::PlayEnhMetaFile(device(), c.metafile, c.transform, c.rect), 1);
      EXPECT_EQ(Last(), nullptr);
      EXPECT_EQ(NodeBytesTaken(), 0);
      EXPECT_EQ(PayloadBytesTaken(), 0);
    }
  }
  EXPECT_THAT(gditrace::Calls(dc), ::testing::IsEmpty());
  DeleteDC(dc);
  DeleteObject(pen);
  DeleteEnhMetaFile(live);
}

}  // namespace
