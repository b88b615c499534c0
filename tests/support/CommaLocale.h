#pragma once

// Switches LC_NUMERIC to a locale that writes 1.5 as "1,5", building it privately when the
// machine ships the locale sources only. Returns false when no such locale can be had.
// Call RestoreCLocale() when done.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace zavtest
{
inline bool UseCommaDecimalLocale()
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    {
        char dir[] = "/tmp/zav-locale-XXXXXX";
        if (mkdtemp(dir) == nullptr)
            return false;
        const std::string command =
            std::string("localedef -i de_DE -f UTF-8 ") + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
        setenv("LOCPATH", dir, 1);
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            return false;
    }
    char probe[16];
    std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
    return std::strcmp(probe, "1,5") == 0;
}

inline void RestoreCLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
} // namespace zavtest
