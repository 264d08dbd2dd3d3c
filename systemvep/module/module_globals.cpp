// The module's process-wide objects, defined in one place so that they are
// constructed in this order when the module loads (and destroyed in the
// reverse order when it unloads): the application object, then the
// payload arena, then the node arena, each arena with its first chunk.
#include "module/system_vep_app.h"
#include "record/arena.h"

CSystemVEPApp theApp;
InstructionArena payloadArena{InstructionArena::WithFirstChunk{}};
InstructionArena nodeArena{InstructionArena::WithFirstChunk{}};
