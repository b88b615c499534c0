#ifndef ZAV_APP_MAINFRAMEFORMS_H
#define ZAV_APP_MAINFRAMEFORMS_H

#include <cstddef>

class wxBitmap;
class wxMenuBar;

// The main window's menu bar (commands of app/MainCommands.h).
wxMenuBar* MainFrameMenuBar();

// Images compiled into the program: 0 plus, 1 and 2 double chevrons right and left, 3 coins,
// 4 blank, 5 arrow right, 6 the program's icon, 7 house, 8 envelope, 9 delete, 10 add,
// 11 reload, 12 tick. Any other index gives the null bitmap.
wxBitmap MainFrameBitmaps(size_t index);
// 12x12 lamps: 0 red, 1 yellow, 2 green; the null bitmap otherwise.
wxBitmap StatesBitmapsFunc(size_t index);

#endif
