#pragma once

#include <wx/defs.h>

// Fixed ids of the clients and suppliers pages, their pickers and their editors.
namespace ContactsIds
{
enum : wxWindowID
{
    Label = 10000,

    // Clients page
    ClientLastName = 10001,
    ClientPhone = 10002,
    ClientFirstName = 10003,
    ClientEmail = 10004,
    ClientCompany = 10005,
    ClientPlace = 10006,
    ClientNumber = 10007,
    ClientPostcode = 10008,
    ClientReset = 10009,
    ClientSearch = 10010,
    ClientList = 10011,
    ClientNew = 10012,
    ClientDelete = 10013,
    ClientEdit = 10014,

    // Client editor
    Title = 10016,
    Language = 10017,
    LastName = 10019,
    FirstName = 10020,
    CompanyName = 10021,
    ContactName = 10022,
    Deposit = 10023,
    Discount = 10024,
    NoPublicity = 10025,
    Email = 10026,
    EmailButton = 10027,
    CreditCard = 10028,
    CcMonth = 10029,
    CcYear = 10030,
    Amex = 10031,
    AxMonth = 10032,
    AxYear = 10033,
    Note = 10034,
    AddPhone = 10035,
    Phones = 10036,
    AddAddress = 10037,
    Addresses = 10038,
    Lamp = 10039,
    AddResearch = 10040,
    Researches = 10041,
    OpenLines = 10042,
    SaleReserve = 10043,
    AddReserve = 10044,
    Reserves = 10045,
    // Shows the whole card numbers in place of their masks.
    ShowCards = 10046,

    ClientType = 10056,

    // Suppliers page
    SupplierCompany = 10057,
    SupplierPhone = 10058,
    SupplierNumber = 10059,
    SupplierEmail = 10060,
    SupplierAccount = 10061,
    SupplierCountry = 10062,
    SupplierReset = 10063,
    SupplierSearch = 10064,
    SupplierList = 10065,
    SupplierNew = 10066,
    SupplierDelete = 10067,

    // Supplier editor
    SCompany = 10068,
    SContactName = 10069,
    SAccount = 10070,
    SDiscount = 10071,
    SPaymentMethod = 10072,
    SOrderMethod = 10073,
    SWebsite = 10074,
    SWebsiteButton = 10075,
    SEmail = 10076,
    SEmailButton = 10077,
    SNote = 10078,
    SAddPhone = 10079,
    SPhones = 10080,
    SAddAddress = 10081,
    SAddresses = 10082,
    SSendOrder = 10083,
    SPending = 10084,
    SOrders = 10085,

    // Popup commands of the editors' lists
    PopupDelAddress = 9004,
    PopupDelPhone = 9005,
    PopupDelResearch = 9006,
    PopupDelReserve = 9007,
    PopupDelPending = 9011,
    PopupRegroup = 9012,

    // Menus
    MenuClientSales = 10317,
    MenuClientOrders = 10318,
    MenuClientClose = 10319,
    MenuSupplierOrders = 10321,
    MenuSupplierDeliveries = 10322,
    MenuSupplierClose = 10323,

    // Single-instance editors
    ClientEditorWindow = 20000,
    SupplierEditorWindow = 20001
};
} // namespace ContactsIds
