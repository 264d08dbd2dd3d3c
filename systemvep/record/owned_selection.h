// Pens and brushes selected into a device context by code that owns them,
// as bridge mode and the player do.
//
// The object the DC held before the owner first replaced it (the DC's own
// pen or brush, perhaps the host's) is kept aside and never deleted; it is
// selected back at the end. Every object the owner selects after it is its
// own and is deleted once it is replaced.
#pragma once

#include "windows.h"

// Selects `object` into `dc`. The object it replaces is kept in *kept when
// *kept is null, else deleted. An object that cannot be selected is
// deleted; a null object does nothing.
void SelectOwnedObject(HDC dc, HGDIOBJ object, HGDIOBJ* kept);

// Selects *kept back into `dc`, deletes the object it replaces and clears
// *kept. Nothing when *kept is null.
void RestoreKeptObject(HDC dc, HGDIOBJ* kept);
