#pragma once

#include "data/DbValue.h"
#include "data/mysqlTable.h"

// Row buffers of the catalogue: books, authors and the link between them. Each member is
// one column of the table, bound in the order declared.

class BooksTable : public mysqlTable
{
public:
    BooksTable(mysqlDb* db, int extraColumns);

    char ISBN[TextBytes(63)] = {};
    int contacts_id = 0;
    unsigned short vatrates_id = 0;
    unsigned short bindings_id = 0;
    unsigned short displaycategories_id = 0;
    unsigned short categories_id = 0;
    unsigned short publishers_id = 0;
    char title[TextBytes(255)] = {};
    char volume[TextBytes(63)] = {};
    char edition[TextBytes(63)] = {};
    char level[TextBytes(63)] = {};
    Money price;
    unsigned short quantity = 0;
    unsigned short reorderLevel = 0;
    char keyword[TextBytes(255)] = {};
    char note[TextBytes(2048)] = {};
    int list_authors_id = 0;
    unsigned short shippingCategory = 0;
    unsigned short hideInWebsite = 0;
    unsigned short toppick = 0;
};

class AuthorsTable : public mysqlTable
{
public:
    AuthorsTable(mysqlDb* db, int extraColumns);

    int id = 0;
    char lastName[TextBytes(255)] = {};
    char firstName[TextBytes(255)] = {};
    char note[TextBytes(255)] = {};
};

class BookHasAuthorTable : public mysqlTable
{
public:
    explicit BookHasAuthorTable(mysqlDb* db);

    char books_ISBN[TextBytes(63)] = {};
    int authors_id = 0;
    unsigned short authortypes_id = 0;
};
