#include "app/MainCommands.h"
#include "app/MainFrameForms.h"

#include <wx/menu.h>
#include <wx/translation.h>

wxMenuBar* MainFrameMenuBar()
{
    wxMenuBar* bar = new wxMenuBar;

    wxMenu* file = new wxMenu;
    file->AppendCheckItem(ID_MF_LOCK, _("&Lock"), _("Lock display"));
    file->AppendSeparator();
    file->Append(wxID_PRINT, _("Print\tCtrl-P"), _("Prints the selected list"));
    file->Append(wxID_PREVIEW, _("Print pre&view"));
    file->Append(ID_MF_PAGE_SETUP, _("Page &setup"));
    file->Append(ID_MF_PRINT_SETUP, _("&Print setup"));
    file->AppendSeparator();
    file->Append(ID_MF_QUIT, _("&Quit"));
    bar->Append(file, _("&File"));

    wxMenu* edit = new wxMenu;
    edit->Append(ID_MF_NEW, _("&New\tCtrl-N"));
    edit->Append(ID_MF_DELETE, _("&Delete"));
    edit->Append(ID_MF_RELOAD, _("&Reload"));
    edit->AppendSeparator();
    edit->Append(wxID_CUT, _("Cu&t\tCtrl-X"), _("Moves selection to clipboard"));
    edit->Append(wxID_COPY, _("&Copy\tCtrl-C"), _("Copies selection to clipboard"));
    edit->Append(wxID_PASTE, _("&Paste\tCtrl-V"), _("Inserts clipboard data at this point"));
    bar->Append(edit, _("&Edit"));

    wxMenu* orders = new wxMenu;
    orders->Append(ID_MF_NEW_RESEARCH, _("New book &research"));
    orders->AppendSeparator();
    orders->Append(ID_MF_ADD_TO_STOCK_ORDER, _("&Add to stock order"));
    orders->Append(ID_MF_ADD_TO_CLIENT_ORDER, _("A&dd to client order"));
    orders->AppendSeparator();
    orders->Append(ID_MF_STOCK_ORDER, _("&Open stock order"));
    orders->Append(ID_MF_CLIENT_ORDER, _("O&pen client order"));
    orders->AppendSeparator();
    orders->Append(ID_MF_TODAY_REORDER, _("Sales re-order (&today)"));
    orders->Append(ID_MF_DATE_REORDER, _("Sales re-order (&by date)"));
    orders->AppendSeparator();
    orders->Append(ID_MF_WEB_ORDER, _("Open &web order"), _("Open a web order file"));
    bar->Append(orders, _("&Orders"));

    wxMenu* deliveries = new wxMenu;
    deliveries->Append(ID_MF_NEW_DELIVERY, _("New &delivery"));
    deliveries->AppendSeparator();
    deliveries->Append(ID_MF_LABEL_PAGE_SETUP, _("Label page &setup"));
    deliveries->Append(ID_MF_LABEL_PRINT_SETUP, _("Label &print setup"));
    bar->Append(deliveries, _("&Deliveries"));

    wxMenu* transactions = new wxMenu;
    transactions->Append(ID_MF_TRANSACTION, _("&Open\tCtrl-T"));
    transactions->AppendSeparator();
    transactions->Append(ID_MF_TRANS_PAGE_SETUP, _("&Till sale page setup"));
    transactions->Append(ID_MF_TRANS_PRINT_SETUP, _("Ti&ll sale print setup"));
    transactions->AppendSeparator();
    transactions->Append(ID_MF_INVOICE_PAGE_SETUP, _("Invoice page &setup"));
    transactions->Append(ID_MF_INVOICE_PRINT_SETUP, _("Invoice &print setup"));
    transactions->AppendSeparator();
    transactions->Append(ID_MF_SALES, _("Sales by &day"));
    transactions->AppendSeparator();
    transactions->Append(ID_MF_REPRINT_TRANSACTION, _("Reprint &last transaction"));
    bar->Append(transactions, _("&Transactions"));

    wxMenu* clients = new wxMenu;
    clients->Append(ID_MF_PARAM_ADDRESS_TYPES_CLT, _("&Address types"));
    clients->Append(ID_MF_PARAM_PHONE_TYPES_CLT, _("&Phone types"));
    clients->Append(ID_MF_PARAM_ORDER_TREATMENT_CLT, _("&Order treatments"));
    wxMenu* suppliers = new wxMenu;
    suppliers->Append(ID_MF_PARAM_ADDRESS_TYPES_SUP, _("&Address types"));
    suppliers->Append(ID_MF_PARAM_PHONE_TYPES_SUP, _("&Phone types"));
    suppliers->Append(ID_MF_PARAM_PAYMENT_METHOD_SUP, _("&Payment methods"));
    wxMenu* parameters = new wxMenu;
    parameters->Append(ID_MF_PARAM_CLIENTS, _("&Clients"), clients);
    parameters->Append(ID_MF_PARAM_SUPPLIERS, _("&Suppliers"), suppliers);
    parameters->AppendSeparator();
    parameters->Append(ID_MF_PARAM_CATEGORIES, _("Cate&gories"));
    parameters->Append(ID_MF_PARAM_DISPLAY_CATEGORIES, _("&Display categories"));
    parameters->Append(ID_MF_PARAM_BINDINGS, _("&Bindings"));
    parameters->Append(ID_MF_PARAM_PUBLISHERS, _("&Publishers"));
    parameters->Append(ID_MF_PARAM_VAT_RATES, _("&VAT rates"));
    parameters->AppendSeparator();
    parameters->Append(ID_MF_PARAM_AUTHOR_TYPES, _("Author &types"));
    parameters->Append(ID_MF_PARAM_AUTHORS, _("&Authors"));
    parameters->AppendSeparator();
    parameters->Append(ID_MF_PARAM_COUNTRIES, _("Cou&ntries"));
    parameters->Append(ID_MF_PARAM_PLACES, _("&Places"));
    bar->Append(parameters, _("&Parameters"));

    wxMenu* tools = new wxMenu;
    tools->Append(ID_MF_DB_INTEGRITY, _("&Check database integrity"), _("Check the database integrity"));
    tools->AppendSeparator();
    tools->Append(ID_MF_OPTIONS, _("&Options"), _("Options"));
    bar->Append(tools, _("&Tools"));

    wxMenu* help = new wxMenu;
    help->Append(ID_MF_ABOUT, _("&About"));
    bar->Append(help, _("&Help"));
    return bar;
}
