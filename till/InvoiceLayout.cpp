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
        // The first page may be all header; every other page takes at least one line, so
        // that tiny paper still moves through the cart.
        const bool firstPage = pages.empty();
        const int capacity =
            firstPage ? std::max(0, rowsFirstPage) : std::max(1, rowsOtherPages);
        page.firstRow = nextRow;
        page.rowCount = std::min(capacity, rowCount - nextRow);
        nextRow += page.rowCount;
        int used = page.rowCount;
        while (nextRow == rowCount && nextBlock < 3)
        {
            const int lines = blockLines[nextBlock];
            const bool emptyPage = used == 0 && !firstPage;
            if (capacity - used < lines && !emptyPage)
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
