#pragma once

#include "data/DbValue.h"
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
    char accountNumber[TextBytes(63)] = {};
    unsigned short orderMethod = 0;
    char companyName[TextBytes(255)] = {};
    char contactName[TextBytes(255)] = {};
    char email[TextBytes(255)] = {};
    char website[TextBytes(255)] = {};
    unsigned short usualDiscount = 0;
    char title[TextBytes(63)] = {};
    char lastName[TextBytes(63)] = {};
    char firstName[TextBytes(63)] = {};
    char preferredLanguage[TextBytes(63)] = {};
    Money deposit;
    char cc[TextBytes(255)] = {};
    MYSQL_TIME ccExpiration = {};
    char ax[TextBytes(255)] = {};
    MYSQL_TIME axExpiration = {};
    unsigned short noPublicity = 0;
    unsigned short hasOrderPending = 0;
    char note[TextBytes(2047)] = {};
    char cc_iv[TextBytes(255)] = {};
    char ax_iv[TextBytes(255)] = {};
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
    char street1[TextBytes(255)] = {};
    char street2[TextBytes(255)] = {};
    char street3[TextBytes(255)] = {};
    unsigned short isDefault = 0;
    char note[TextBytes(255)] = {};
};

class PlacesTable : public mysqlTable
{
public:
    PlacesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    unsigned short countries_id = 0;
    char place[TextBytes(255)] = {};
    char postcode[TextBytes(63)] = {};
};

class PhonesTable : public mysqlTable
{
public:
    PhonesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    unsigned short phonetypes_id = 0;
    int contacts_id = 0;
    char phoneNumber[TextBytes(63)] = {};
    unsigned short isDefault = 0;
    char note[TextBytes(255)] = {};
};
