// What a GDI answers about text, written as lines "<key> <what>: <values>"
// that must agree exactly with the reference GDI: the Windows build writes
// them to expected/text_metrics.txt, the test on our platform measures the
// same and compares them line by line.
#pragma once

#include <string>
#include <vector>

#include "scene.h"

// Appends the lines for the font selected in `dc`, measured with `text`:
//   <key> face: "<GetTextFaceW's name>" <its answer>
//   <key> metrics: height=.. ascent=.. ... (every TEXTMETRICW field)
//   <key> extent: <GetTextExtentPoint32W's cx> <cy> <its answer>
//   <key> widths: <GetCharWidth32W of each character of text, in turn>
void AppendFontFacts(HDC dc, const std::string& key, const WCHAR* text, std::vector<std::string>* lines);

// The lines of every case of TextMetricCases(), each font selected in a
// fresh memory DC, keyed "metric/<face>/<points>pt/<style>", with the
// character widths of U+0020 to U+007E as one more line ("<key> ascii:").
// Empty when no memory DC can be made.
std::vector<std::string> MeasureTextMetricCases();

// The part of a line its counterpart is found by: what comes before ": ".
std::string TextFactKey(const std::string& line);

// Reads the lines of a facts file, skipping empty lines and those that
// start with '#'. False with a reason in `error` when it cannot be read.
bool ReadTextFacts(const std::string& path, std::vector<std::string>* lines, std::string* error);

// Writes `header` (each line prefixed with "# ") and then `lines`. False
// when the file cannot be written in full.
bool WriteTextFacts(const std::string& path, const std::vector<std::string>& header,
                    const std::vector<std::string>& lines);
