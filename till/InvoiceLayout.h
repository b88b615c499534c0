#pragma once

#include <vector>

// What one page of a receipt or an invoice carries: a run of cart lines and the closing
// blocks that fall on it.
struct InvoicePage
{
    int firstRow = 0;
    int rowCount = 0;
    bool subTotal = false;
    bool total = false;
    bool endBlock = false;
};

// Lines each closing block takes.
enum
{
    INVOICE_SUBTOTAL_LINES = 5,
    INVOICE_TOTAL_LINES = 9
};

// Lays the document out: the cart lines first, then the sub-total, the total and the end
// block, each on the first page where it fits whole after what comes before it. A block
// too tall for any page is still printed, alone at the top of a page after the first, so
// that the amount to pay always appears. At most maxPages pages.
std::vector<InvoicePage> LayoutInvoice(int rowCount, int rowsFirstPage, int rowsOtherPages,
                                       int endBlockLines, int maxPages = 1000);
