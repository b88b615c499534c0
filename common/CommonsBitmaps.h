#pragma once

#include <wx/bitmap.h>

// Small built-in images of the shared forms: 0 the "+" of the add buttons, 1 the see-note
// sheet; any other index gives a null bitmap.
wxBitmap CommonsBitmaps(unsigned long index);
