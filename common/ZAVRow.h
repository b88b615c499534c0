#pragma once

#include "common/ZAVRowArray.h"

#include <wx/object.h>

// Base of every row type a list shows. It holds no data; copies share the toolkit's
// reference data.
class ZAVRow : public wxObject
{
public:
    ZAVRow() = default;
    ZAVRow(const ZAVRow& other) = default;
    ZAVRow& operator=(const ZAVRow& other) = default;
    ~ZAVRow() override = default;

    virtual int GetCount() const { return 1; }

private:
    wxDECLARE_DYNAMIC_CLASS(ZAVRow);
};
