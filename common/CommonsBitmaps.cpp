#include "common/CommonsBitmaps.h"

namespace
{
const char* const addXpm[] = {
    "9 9 2 1",
    "  c None",
    "# c #000000",
    "         ",
    "    #    ",
    "    #    ",
    "    #    ",
    " ####### ",
    "    #    ",
    "    #    ",
    "    #    ",
    "         ",
};

// A sheet with a pencil across it.
const char* const noteXpm[] = {
    "9 9 10 1",
    "  c None",
    "a c #000000",
    "b c #FFFFFF",
    "c c #808080",
    "d c #C0C0C0",
    "e c #FFFF00",
    "f c #FF8000",
    "g c #804000",
    "h c #FF0000",
    "i c #0000FF",
    "aaaaaa  h",
    "abbbba hf",
    "acccchfe ",
    "abbbhfea ",
    "acchfeca ",
    "abgfebba ",
    "acggccda ",
    "abiibbba ",
    "aaaaaaaa ",
};
} // namespace

wxBitmap CommonsBitmaps(unsigned long index)
{
    switch (index)
    {
    case 0:
        return wxBitmap(addXpm);
    case 1:
        return wxBitmap(noteXpm);
    default:
        return wxNullBitmap;
    }
}
