// vepplot's command line.
#pragma once

#include <string>

struct CommandLine {
  std::string port;        // --port NAME: the PlotDevice's port name
  std::string optionFile;  // --options FILE: handed to the job by Escape
  bool help = false;       // --help
};

// Parses argv. False, with a message in *error, for an unknown argument
// or an option without its value.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error);

// The usage text.
const char* Usage();
