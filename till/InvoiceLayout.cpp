#include "till/InvoiceLayout.h"

#include <algorithm>

std::vector<InvoicePage> LayoutInvoice(int rowCount, int rowsFirstPage, int rowsOtherPages,
                                       int endBlockLines, int maxPages)
{
    const int blockLines[3] = {INVOICE_SUBTOTAL_LINES, INVOICE_TOTAL_LINES, endBlockLines};
    std::vector<InvoicePage> pages;
    int nextRow = 0;
    int nextBlock = 0;
    while (nextBlock < 3 && static_cast<int>(pages.size()) < maxPages)
    {
        InvoicePage page;
        // At least one line a page, so that tiny paper still moves through the cart.
        const int capacity = std::max(1, pages.empty() ? rowsFirstPage : rowsOtherPages);
        page.firstRow = nextRow;
        page.rowCount = std::min(capacity, rowCount - nextRow);
        nextRow += page.rowCount;
        int used = page.rowCount;
        while (nextRow == rowCount && nextBlock < 3)
        {
            const int lines = blockLines[nextBlock];
            if (capacity - used < lines && used != 0)
                break;
            bool* flags[3] = {&page.subTotal, &page.total, &page.endBlock};
            *flags[nextBlock] = true;
            used += lines;
            ++nextBlock;
        }
        pages.push_back(page);
    }
    return pages;
}
