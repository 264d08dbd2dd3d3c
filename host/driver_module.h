// The plot driver module as the host loads it: SystemVEP.so from the
// folder of the host executable, and its entry point IT_Driver.
#pragma once

#include <string>

#include "driver_protocol.h"

class DriverModule {
 public:
  DriverModule() = default;
  ~DriverModule();  // unloads the module
  DriverModule(const DriverModule&) = delete;
  DriverModule& operator=(const DriverModule&) = delete;

  // Loads the module at `path` and finds IT_Driver. False, with the
  // reason in error(), when either fails.
  bool Load(const std::string& path);
  DriverEntryPoint entryPoint() const { return m_entry; }
  const std::string& error() const { return m_error; }

 private:
  void* m_library = nullptr;
  DriverEntryPoint m_entry = nullptr;
  std::string m_error;
};

// The folder of the running executable, without a trailing '/'.
std::string ExecutableFolder();
