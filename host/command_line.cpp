#include "command_line.h"

#include <string.h>

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    std::string* value = nullptr;
    if (strcmp(arg, "--port") == 0)
      value = &line->port;
    else if (strcmp(arg, "--options") == 0)
      value = &line->optionFile;
    else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
      line->help = true;
      continue;
    } else {
      *error = std::string("unknown argument: ") + arg;
      return false;
    }
    if (i + 1 >= argc) {
      *error = std::string(arg) + " needs a value";
      return false;
    }
    *value = argv[++i];
  }
  return true;
}

const char* Usage() {
  return "usage: vepplot [--port NAME] [--options FILE]\n"
         "  Loads SystemVEP.so from the program's folder, registers its drivers,\n"
         "  lists them, runs a plot job on the virtual printer with the system\n"
         "  driver and unregisters the drivers.\n"
         "  --port NAME     port name of the output device\n"
         "  --options FILE  option file handed to the plot job\n";
}
