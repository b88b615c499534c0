#pragma once

#include "data/mysqlTable.h"

// Row buffers of clients and suppliers (both are contacts) with their addresses, places and
// phones. Each member is one column of the table, bound in the order declared.

class ContactsTable : public mysqlTable
{
public:
    ContactsTable(mysqlDb* db, int extraColumns);

    int id = 0;
    unsigned short paymentmethods_id = 0;
    unsigned short contactType = 0;
    unsigned short isSupplier = 0;
    unsigned short isClient = 0;
    char accountNumber[64] = {};
    unsigned short orderMethod = 0;
    char companyName[256] = {};
    char contactName[256] = {};
    char email[256] = {};
    char website[256] = {};
    unsigned short usualDiscount = 0;
    char title[64] = {};
    char lastName[64] = {};
    char firstName[64] = {};
    char preferredLanguage[64] = {};
    Money deposit;
    char cc[256] = {};
    MYSQL_TIME ccExpiration = {};
    char ax[256] = {};
    MYSQL_TIME axExpiration = {};
    unsigned short noPublicity = 0;
    unsigned short hasOrderPending = 0;
    char note[2048] = {};
    char cc_iv[256] = {};
    char ax_iv[256] = {};
    int default_addresses_id = 0;
    int default_phones_id = 0;
};

class AddressesTable : public mysqlTable
{
public:
    AddressesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int places_id = 0;
    unsigned short addresstypes_id = 0;
    int contacts_id = 0;
    char street1[256] = {};
    char street2[256] = {};
    char street3[256] = {};
    unsigned short isDefault = 0;
    char note[256] = {};
};

class PlacesTable : public mysqlTable
{
public:
    PlacesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    unsigned short countries_id = 0;
    char place[256] = {};
    char postcode[64] = {};
};

class PhonesTable : public mysqlTable
{
public:
    PhonesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    unsigned short phonetypes_id = 0;
    int contacts_id = 0;
    char phoneNumber[64] = {};
    unsigned short isDefault = 0;
    char note[256] = {};
};
