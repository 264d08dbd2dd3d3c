// A plot script printed two ways, each giving its first page as pixels:
// sent through a plot job's device functions (recorded and played, or drawn
// at once in bridge mode, as the options say), and drawn by hand with the
// same GDI calls on a printer DC of the virtual printer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plot_script.h"
#include "support/plot_job_fixture.h"
#include "support/temp_folder.h"

inline PngPixels PrintThroughJob(const TempFolder& folder, const DEVMODEW& paper, const PlotScript& script,
                                 const PlotOptions& options, const std::string& stem) {
  PlotJob job(folder, paper, options, stem);
  EXPECT_TRUE(job.attached());
  SendScript(script, job.table, job.device(), job.DocInfo());
  job.Detach();
  PngPixels page;
  EXPECT_TRUE(job.ReadPage(1, &page)) << stem;
  return page;
}

inline PngPixels PrintByHand(const TempFolder& folder, const DEVMODEW& paper, const PlotScript& script, bool grid,
                             const std::string& stem) {
  HDC dc = VirtualPrinter(paper);
  const std::u16string output = Wide(folder.File(stem + ".png"));
  const DOCINFOW doc = {sizeof(DOCINFOW), u"hand", output.c_str(), nullptr, 0};
  DrawScriptByHand(script, dc, doc, grid);
  DeleteDC(dc);
  PngPixels page;
  EXPECT_TRUE(ReadPng(folder.File(stem + "-1.png"), page)) << stem;
  return page;
}
