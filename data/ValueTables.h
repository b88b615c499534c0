#pragma once

#include "data/DbValue.h"
#include "data/mysqlTable.h"

// Row buffers of the small value tables: an id, a label (a rate for VAT) and the flag that
// marks the table's default entry. Each member is one column, bound in the order declared.

class CategoriesTable : public mysqlTable
{
public:
    explicit CategoriesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class DisplayCategoriesTable : public mysqlTable
{
public:
    explicit DisplayCategoriesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class BindingsTable : public mysqlTable
{
public:
    explicit BindingsTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class PublishersTable : public mysqlTable
{
public:
    explicit PublishersTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class AuthorTypesTable : public mysqlTable
{
public:
    explicit AuthorTypesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class OrdertreatmentsTable : public mysqlTable
{
public:
    explicit OrdertreatmentsTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class PaymentmethodsTable : public mysqlTable
{
public:
    explicit PaymentmethodsTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

class CountriesTable : public mysqlTable
{
public:
    explicit CountriesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short isDefault = 0;
};

// supplierAddressType: 1 = offered for suppliers' addresses, 0 = for clients'.
class AddressTypesTable : public mysqlTable
{
public:
    explicit AddressTypesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short supplierAddressType = 0;
    unsigned short isDefault = 0;
};

// supplierPhoneType: 1 = offered for suppliers' phones, 0 = for clients'.
class PhoneTypesTable : public mysqlTable
{
public:
    explicit PhoneTypesTable(mysqlDb* db);

    unsigned short id = 0;
    char name[TextBytes(63)] = {};
    unsigned short supplierPhoneType = 0;
    unsigned short isDefault = 0;
};

// The rate in percent.
class VatratesTable : public mysqlTable
{
public:
    explicit VatratesTable(mysqlDb* db);

    unsigned short id = 0;
    Rate rate;
    unsigned short isDefault = 0;
};
