#include "record/owned_selection.h"

void SelectOwnedObject(HDC dc, HGDIOBJ object, HGDIOBJ* kept) {
  if (!object) return;
  HGDIOBJ replaced = SelectObject(dc, object);
  if (!replaced) {
    DeleteObject(object);
  } else if (*kept) {
    DeleteObject(replaced);
  } else {
    *kept = replaced;
  }
}

void RestoreKeptObject(HDC dc, HGDIOBJ* kept) {
  if (!*kept) return;
  HGDIOBJ last = SelectObject(dc, *kept);
  if (last) DeleteObject(last);
  *kept = nullptr;
}
