#include "record/bridge_selection.h"

void SelectBridgeObject(HDC dc, HGDIOBJ object, HGDIOBJ* saved) {
  if (!object) return;
  HGDIOBJ replaced = SelectObject(dc, object);
  if (!replaced) {
    DeleteObject(object);
  } else if (*saved) {
    DeleteObject(replaced);
  } else {
    *saved = replaced;
  }
}

void RestoreSavedObject(HDC dc, HGDIOBJ* saved) {
  if (!*saved) return;
  HGDIOBJ last = SelectObject(dc, *saved);
  if (last) DeleteObject(last);
  *saved = nullptr;
}
