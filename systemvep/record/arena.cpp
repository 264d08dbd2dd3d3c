#include "record/arena.h"

#include <stdlib.h>

InstructionArena::InstructionArena(WithFirstChunk) { AddChunk(kChunkBytes); }

InstructionArena::~InstructionArena() { FreeAll(); }

bool InstructionArena::AddChunk(DWORD blockBytes) {
  ArenaChunk* chunk = static_cast<ArenaChunk*>(malloc(sizeof(ArenaChunk)));
  if (!chunk) return false;
  // malloc(0) may answer null; a chunk of 0 bytes is never asked for.
  BYTE* block = static_cast<BYTE*>(malloc(blockBytes));
  if (!block) {
    free(chunk);
    return false;
  }
  chunk->blockStart = block;
  chunk->position = block;
  chunk->blockEnd = block + blockBytes;
  chunk->previous = m_current;
  m_current = chunk;
  return true;
}

void* InstructionArena::AllocateSlow(DWORD bytes) {
  if (bytes > kChunkBytes) {
    if (!AddChunk(bytes)) return nullptr;
    m_current->position = m_current->blockEnd;
    return m_current->blockStart;
  }
  if (!AddChunk(kChunkBytes)) return nullptr;
  BYTE* block = m_current->position;
  m_current->position += bytes;
  return block;
}

void InstructionArena::FreeAll() {
  while (m_current) {
    ArenaChunk* previous = m_current->previous;
    free(m_current->blockStart);
    free(m_current);
    m_current = previous;
  }
}
