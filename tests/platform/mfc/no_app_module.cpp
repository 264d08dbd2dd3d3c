// A test module with the entry object but no application object.
#include "platform/mfc/startup_events.h"

namespace {

struct OnlyGlobal {
  OnlyGlobal() { RecordStartupEvent("plain global constructed"); }
  ~OnlyGlobal() { RecordStartupEvent("plain global destroyed"); }
};

OnlyGlobal theGlobal;

}  // namespace
