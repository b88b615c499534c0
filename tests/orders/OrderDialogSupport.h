#pragma once

#include "tests/support/ExpectRun.h"

#include <wx/testing.h>

#include <functional>
#include <utility>

// A dialog that is simply left with a button.
template <class T>
ExpectRun<T> ExpectClosed(int code)
{
    return ExpectRun<T>([code](T*) { return code; });
}
