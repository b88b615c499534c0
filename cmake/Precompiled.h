// The toolkit's and the standard library's headers that nearly every file of the program and
// its tests includes, parsed once per build instead of once per file: parsing them is most of
// what compiling one of our files costs.
#pragma once

#include <wx/wx.h>
#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/print.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
