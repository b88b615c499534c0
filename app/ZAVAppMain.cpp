#include "app/ZAVApp.h"

wxIMPLEMENT_APP(ZAVApp);
