#pragma once

#include "common/ValueRow.h"

#include <initializer_list>
#include <utility>

// A fax order's columns as the options give them: each its width in percent of the page and
// its label.
inline ArrayOfValueRows FaxColumns(std::initializer_list<std::pair<int, const char*>> widthsAndLabels)
{
    ArrayOfValueRows columns;
    for (const auto& [width, label] : widthsAndLabels)
    {
        ValueRow column;
        column.id = width;
        column.label = label;
        columns.Add(column);
    }
    return columns;
}
