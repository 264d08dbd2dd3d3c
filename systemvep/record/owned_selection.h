// The pens and brushes bridge mode selects into the printer device context.
//
// The object the DC held before bridge mode first replaced it (the DC's own
// pen or brush, perhaps the host's) is kept in PlotContext::savedPen or
// savedBrush and never deleted; EndDoc selects it back. Every object bridge
// mode selects after it is its own and is deleted once it is replaced.
#pragma once

#include "windows.h"

// Selects `object` into `dc`. The object it replaces is kept in *saved when
// *saved is null, else deleted. An object that cannot be selected is
// deleted; a null object does nothing.
void SelectBridgeObject(HDC dc, HGDIOBJ object, HGDIOBJ* saved);

// Selects *saved back into `dc`, deletes the object it replaces and clears
// *saved. Nothing when *saved is null.
void RestoreSavedObject(HDC dc, HGDIOBJ* saved);
