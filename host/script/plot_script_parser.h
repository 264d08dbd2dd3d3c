// The plot script parser: the text of a .vps file (docs/plot-script.md)
// into a PlotScriptFile.
//
// Contract. Either every line is read and the commands are returned in
// order, or nothing is returned and *error holds one message, for the first
// fault in the file: "FILE:LINE:COLUMN: what was expected", LINE and COLUMN
// counted from 1, COLUMN in bytes of the line. Any byte sequence is safe
// input. The file's structure is checked as it is read: pages inside a
// document, drawing inside a page, paths opened before they are closed,
// text after a font, every document and page closed by the end of the file.
// Limits (each a clear error, never a truncation): kMaxScriptBytes of
// text, kMaxLineBytes a line, kMaxScriptCommands commands, kMaxCommandPoints
// points a command, kMaxScriptStringUnits UTF-16 units a string, numbers of
// magnitude up to kMaxScriptNumber.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/plot_script_command.h"

constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxScriptCommands = 1000000;
constexpr std::size_t kMaxCommandPoints = 100000;
constexpr std::size_t kMaxScriptStringUnits = 4096;
constexpr double kMaxScriptNumber = 1e7;

// Parses `text`, naming `fileName` in messages.
std::optional<PlotScriptFile> ParsePlotScript(std::string_view text, const std::string& fileName, std::string* error);

// Reads the file at `path` (UTF-8) and parses it; a file that cannot be
// read, or is larger than kMaxScriptBytes, is an error "PATH: reason".
std::optional<PlotScriptFile> ReadPlotScript(const std::string& path, std::string* error);
