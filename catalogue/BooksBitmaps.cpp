#include "catalogue/BooksForms.h"

#include <wx/bitmap.h>

namespace
{
const char* const plusXpm[] = {
    "9 9 2 1", "  c None", "# c #000000",
    "         ", "    #    ", "    #    ", "    #    ", " ####### ",
    "    #    ", "    #    ", "    #    ", "         ",
};

const char* const minusXpm[] = {
    "9 9 3 1", "  c None", "# c #000000", ". c #808080",
    "         ", "         ", "         ", "         ", " ####### ",
    " ....... ", "         ", "         ", "         ",
};

// A head and shoulders with a plus at the lower right: adds an author.
const char* const addAuthorXpm[] = {
    "16 15 4 1", "  c None", "# c #000000", "o c #F0C890", "b c #3050A0",
    "     ####       ",
    "    #oooo#      ",
    "   #oooooo#     ",
    "   #oooooo#     ",
    "   #oooooo#     ",
    "    #oooo#      ",
    "     ####       ",
    "   ########     ",
    "  #bbbbbbbb#    ",
    " #bbbbbbbbbb#   ",
    " #bbbbbbbb#   # ",
    " #bbbbbbbb#   # ",
    " #bbbbbbbb# ####",
    " ##########   # ",
    "              # ",
};

// Round bullets before the editor's three list headings.
#define BULLET_XPM(name, colour)                                                               \
    const char* const name[] = {                                                               \
        "12 12 3 1", "  c None", "# c #404040", "o c " colour,                                 \
        "            ", "    ####    ", "  ##oooo##  ", "  #oooooo#  ", " #oooooooo# ",         \
        " #oooooooo# ", " #oooooooo# ", " #oooooooo# ", "  #oooooo#  ", "  ##oooo##  ",         \
        "    ####    ", "            ",                                                         \
    }

BULLET_XPM(bulletRedXpm, "#D03030");
BULLET_XPM(bulletYellowXpm, "#E0C020");
BULLET_XPM(bulletGreenXpm, "#30A030");

#undef BULLET_XPM
} // namespace

wxBitmap BooksBitmaps(size_t index)
{
    switch (index)
    {
    case 0: return wxBitmap(plusXpm);
    case 1: return wxBitmap(minusXpm);
    case 2: return wxBitmap(addAuthorXpm);
    default: return wxNullBitmap;
    }
}

wxBitmap BooksBitmapsFunc(size_t index)
{
    switch (index)
    {
    case 0: return wxBitmap(bulletRedXpm);
    case 1: return wxBitmap(bulletYellowXpm);
    case 2: return wxBitmap(bulletGreenXpm);
    default: return wxNullBitmap;
    }
}
