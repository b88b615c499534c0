#pragma once

#include <wx/defs.h>

// Control ids of the books page and the book editor.
namespace BooksIds
{
enum : wxWindowID
{
    // Books page
    IsbnLabel = 13000,
    Isbn = 13001,
    CategoryLabel = 13002,
    Category = 13003,
    TitleLabel = 13004,
    Title = 13005,
    OtherLabel = 13006,
    DisplayCategory = 13007,
    AuthorLabel = 13008,
    Author = 13009,
    BindingLabel = 13010,
    Binding = 13011,
    Keyword = 13012,
    Level = 13013,
    Reset = 13014,
    Search = 13015,
    List = 13016,
    New = 13017,
    Delete = 13018,
    Order = 13019,

    // Book editor
    EdTitle = 13020,
    EdKeyword = 13021,
    EdPublisher = 13022,
    AddPublisher = 13023,
    EdCategory = 13024,
    AddCategory = 13025,
    EdDisplayCatLabel = 13026,
    EdDisplayCat = 13027,
    AddDisplayCat = 13028,
    EdBindingLabel = 13029,
    EdBinding = 13030,
    AddBinding = 13031,
    EdLevel = 13032,
    EdEdition = 13033,
    EdVolume = 13034,
    EdPrice = 13035,
    EdVatLabel = 13036,
    EdVat = 13037,
    AddVat = 13038,
    EdStock = 13039,
    EdSupplier = 13040,
    EdShip = 13041,
    EdHide = 13042,
    EdToppick = 13043,
    AddAuthor = 13044,
    EdAuthors = 13045,
    EdNote = 13046,
    EdCover = 13047,
    EdBullet = 13048,
    EdOrdersPending = 13049,
    EdOrders = 13050,
    EdHeldItems = 13051,

    // Book editor menu
    MenuPrintLabel = 13061,
    MenuSalesHistory = 13063,
    MenuClientOrdersHistory = 13064,
    MenuPurchaseOrdersHistory = 13065,
    MenuDeliveriesHistory = 13066,
    MenuClose = 13067,

    // Popup entries of the editor's lists, handled by the editor
    PopupRemoveAuthor = 9008,
    PopupDeletePending = 9009,
    PopupRegroup = 9010,

    BooksEditorWindow = 20002,
    CheckInBookEditorWindow = 20003
};
} // namespace BooksIds
