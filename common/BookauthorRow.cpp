#include "common/BookauthorRow.h"

wxIMPLEMENT_DYNAMIC_CLASS(BookauthorRow, ZAVRow);
