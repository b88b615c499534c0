#pragma once

#include "data/mysqlTable.h"

// Row buffers of the catalogue: books, authors and the link between them. Each member is
// one column of the table, bound in the order declared.

class BooksTable : public mysqlTable
{
public:
    BooksTable(mysqlDb* db, int extraColumns);

    char ISBN[64] = {};
    int contacts_id = 0;
    unsigned short vatrates_id = 0;
    unsigned short bindings_id = 0;
    unsigned short displaycategories_id = 0;
    unsigned short categories_id = 0;
    unsigned short publishers_id = 0;
    char title[256] = {};
    char volume[64] = {};
    char edition[64] = {};
    char level[64] = {};
    Money price;
    unsigned short quantity = 0;
    unsigned short reorderLevel = 0;
    char keyword[256] = {};
    char note[2049] = {};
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
    char lastName[256] = {};
    char firstName[256] = {};
    char note[256] = {};
};

class BookHasAuthorTable : public mysqlTable
{
public:
    explicit BookHasAuthorTable(mysqlDb* db);

    char books_ISBN[64] = {};
    int authors_id = 0;
    unsigned short authortypes_id = 0;
};
