// The pictures compiled into the program: small button and state images shared by many forms.
#include "app/MainFrameForms.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
const char* const plus_xpm[] = {
    "9 9 2 1", ". c None", "# c #000000",
    ".........", "....#....", "....#....", "....#....", ".#######.",
    "....#....", "....#....", "....#....", "........."};

const char* const chevronRight_xpm[] = {
    "9 9 2 1", ". c None", "# c #000000",
    ".........", "#...#....", ".#...#...", "..#...#..", "...#...#.",
    "..#...#..", ".#...#...", "#...#....", "........."};

const char* const chevronLeft_xpm[] = {
    "9 9 2 1", ". c None", "# c #000000",
    ".........", "....#...#", "...#...#.", "..#...#..", ".#...#...",
    "..#...#..", "...#...#.", "....#...#", "........."};

const char* const coins_xpm[] = {
    "16 16 4 1", ". c None", "o c #8A6A10", "y c #F2C832", "w c #FFF2B0",
    "................", "......oooo......", "....ooyyyyoo....", "....owwyyyyo....",
    "....ooyyyyoo....", "....oooooooo....", "..oooooooooooo..", ".ooyyyyyyyyyyoo.",
    ".owwyyyyyyyyyyo.", ".ooyyyyyyyyyyoo.", ".oooooooooooooo.", ".ooyyyyyyyyyyoo.",
    ".owwyyyyyyyyyyo.", ".ooyyyyyyyyyyoo.", "..oooooooooooo..", "................"};

const char* const blank_xpm[] = {
    "9 9 1 1", ". c None",
    ".........", ".........", ".........", ".........", ".........",
    ".........", ".........", ".........", "........."};

const char* const arrowRight_xpm[] = {
    "9 9 2 1", ". c None", "# c #000000",
    ".........", "....#....", "....##...", "#######..", "########.",
    "#######..", "....##...", "....#....", "........."};

// The program's icon: books on a shelf.
const char* const books_xpm[] = {
    "32 32 9 1", ". c None", "k c #3C2814", "r c #B22222", "b c #2E5CA0", "y c #DAA520",
    "g c #22783C", "p c #783C8C", "w c #F0E6C8", "s c #6E4828",
    "................................",
    "................................",
    "................................",
    "................................",
    "..................kkkk..........",
    "..........kkkk....kppk..........",
    "..kkkk....kyyk....kppk..........",
    "..krrk....kyyk....kppkkkkk......",
    "..krrkkkkkkyykkkk.kppkbbbk..kkk.",
    "..kwwkbbbkkwwkggk.kwwkbbbk.kyyk.",
    "..krrkbbbkkyykggk.kppkwwwk.kyyk.",
    "..krrkwwwkkyykggk.kppkbbbkkyyk..",
    "..krrkbbbkkyykwwk.kppkbbbkkyyk..",
    "..krrkbbbkkyykggk.kppkbbbkyyk...",
    "..krrkbbbkkyykggk.kppkbbbkyyk...",
    "..krrkbbbkkyykggk.kppkbbbkyyk...",
    "..krrkbbbkkyykggk.kppkbbbyyk....",
    "..krrkbbbkkyykggk.kppkbbbyyk....",
    "..krrkbbbkkyykggk.kppkbbbyyk....",
    "..krrkbbbkkyykggkkkppkbbyyk.....",
    "..krrkbbbkkyykggkrrkpkbbyyk.....",
    "..kwwkwwwkkwwkwwkrrkwkwwwwk.....",
    "..krrkbbbkkyykggkrrkpkbbyyk.....",
    "..krrkbbbkkyykggkrrkpkbbyyk.....",
    "..kkkkkkkkkkkkkkkkkkkkkkkkk.....",
    ".ssssssssssssssssssssssssssssss.",
    ".ssssssssssssssssssssssssssssss.",
    ".s............................s.",
    ".s............................s.",
    "................................",
    "................................",
    "................................"};

const char* const house_xpm[] = {
    "16 15 5 1", ". c None", "k c #202020", "r c #B22222", "w c #F4EAD0", "d c #6E4828",
    ".......kk.......", "......krrk......", ".....krrrrk.....", "....krrrrrrk....",
    "...krrrrrrrrk...", "..krrrrrrrrrrk..", ".kkkkkkkkkkkkkk.", "..kwwwwwwwwwwk..",
    "..kwkkwwwwkkwk..", "..kwkkwwwwkkwk..", "..kwwwwddwwwwk..", "..kwwwwddwwwwk..",
    "..kwwwwddwwwwk..", "..kwwwwddwwwwk..", "..kkkkkkkkkkkk.."};

const char* const envelope_xpm[] = {
    "16 15 3 1", ". c None", "k c #404040", "w c #FFFFFF",
    "................", "................", "kkkkkkkkkkkkkkkk", "kkwwwwwwwwwwwwkk",
    "kwkwwwwwwwwwwkwk", "kwwkwwwwwwwwkwwk", "kwwwkwwwwwwkwwwk", "kwwwwkwwwwkwwwwk",
    "kwwwwwkkkkwwwwwk", "kwwwwkwwwwkwwwwk", "kwwwkwwwwwwkwwwk", "kwwkwwwwwwwwkwwk",
    "kwkwwwwwwwwwwkwk", "kkkkkkkkkkkkkkkk", "................"};

const char* const cross_xpm[] = {
    "16 15 2 1", ". c None", "r c #D02020",
    "................", ".rr.........rr..", ".rrr.......rrr..", "..rrr.....rrr...",
    "...rrr...rrr....", "....rrr.rrr.....", ".....rrrrr......", "......rrr.......",
    ".....rrrrr......", "....rrr.rrr.....", "...rrr...rrr....", "..rrr.....rrr...",
    ".rrr.......rrr..", ".rr.........rr..", "................"};

const char* const add_xpm[] = {
    "16 15 4 1", ". c None", "k c #505050", "w c #FFFFFF", "g c #20A040",
    "kkkkkkkkkkkkkkk.", "kwwwwwwwwwwwwwk.", "kwwwwwggwwwwwwk.", "kwwwwwggwwwwwwk.",
    "kwwwwwggwwwwwwk.", "kwwwwwggwwwwwwk.", "kwggggggggggwwk.", "kwggggggggggwwk.",
    "kwwwwwggwwwwwwk.", "kwwwwwggwwwwwwk.", "kwwwwwggwwwwwwk.", "kwwwwwggwwwwwwk.",
    "kwwwwwwwwwwwwwk.", "kkkkkkkkkkkkkkk.", "................"};

const char* const reload_xpm[] = {
    "16 15 2 1", ". c None", "b c #2060C0",
    "................", ".....bbbbb..b...", "...bbb...bbbb...", "..bb.......bb...",
    "..b.......bbb...", ".bb.............", ".b..............", ".b..............",
    ".b.............b", ".bb...........bb", "..b...........b.", "..bb.........bb.",
    "...bbb.....bbb..", ".....bbbbbbb....", "................"};

const char* const tick_xpm[] = {
    "16 15 4 1", ". c None", "k c #505050", "w c #FFFFFF", "g c #20A040",
    "kkkkkkkkkkkkkkk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwggk.", "kwwwwwwwwwwggwk.",
    "kwwwwwwwwwggwwk.", "kwwwwwwwwggwwwk.", "kwggwwwwggwwwwk.", "kwwggwwggwwwwwk.",
    "kwwwggggwwwwwwk.", "kwwwwggwwwwwwwk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.", "kkkkkkkkkkkkkkk.", "................"};

const char* const* const images[] = {plus_xpm,  chevronRight_xpm, chevronLeft_xpm, coins_xpm, blank_xpm,
                                     arrowRight_xpm, books_xpm, house_xpm, envelope_xpm, cross_xpm,
                                     add_xpm,   reload_xpm,  tick_xpm};

// One round lamp; the colour line is filled in per lamp.
const char* const lampRows[] = {
    "....oooo....", "..oollllo...", ".ollwllllo..", ".olwwllllo..", "olllllllllo.",
    "olllllllllo.", "olllllllllo.", "olllllllllo.", ".ollllllllo.", ".olllllllo..",
    "..oollloo...", "....ooo....."};
} // namespace

wxBitmap MainFrameBitmaps(size_t index)
{
    if (index >= std::size(images))
        return wxNullBitmap;
    return wxBitmap(images[index]);
}

wxBitmap StatesBitmapsFunc(size_t index)
{
    static const char* const colours[][2] = {{"l c #E02020", "o c #801010"},
                                              {"l c #F0C020", "o c #806010"},
                                              {"l c #20B040", "o c #106020"}};
    if (index >= std::size(colours))
        return wxNullBitmap;
    const std::vector<const char*> xpm = [&] {
        std::vector<const char*> lines = {"12 12 4 1", ". c None", "w c #FFFFFF", colours[index][0],
                                          colours[index][1]};
        lines.insert(lines.end(), std::begin(lampRows), std::end(lampRows));
        return lines;
    }();
    return wxBitmap(xpm.data());
}
