#include "driver_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

DriverModule::~DriverModule() {
  if (m_library) dlclose(m_library);
}

bool DriverModule::Load(const std::string& path) {
  m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_library) {
    const char* reason = dlerror();
    m_error = reason ? reason : "cannot load " + path;
    return false;
  }
  m_entry = reinterpret_cast<DriverEntryPoint>(dlsym(m_library, kDriverEntryPointName));
  if (!m_entry) {
    m_error = path + " has no entry point " + kDriverEntryPointName;
    return false;
  }
  return true;
}

std::string ExecutableFolder() {
  std::vector<char> target(4096);
  ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
  if (n <= 0 || static_cast<size_t>(n) >= target.size()) return ".";
  std::string path(target.data(), static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
