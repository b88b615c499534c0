#include "common/ZAVRow.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZAVRow, wxObject);
