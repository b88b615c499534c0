#pragma once

#include "common/ZAVRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

// One research as the researches lists show it, with its client as the join found it.
class ResearchRow : public ZAVRow
{
public:
    int researchId = 0;
    wxString nickname;
    // 0 when the research has no client or its client no longer exists.
    int clientId = 0;
    wxString name;
    wxString dateText;
    wxDateTime date;
};

typedef ZAVRowArray<ResearchRow> ArrayOfResearchRows;
