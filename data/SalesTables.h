#pragma once

#include "data/DbValue.h"
#include "data/mysqlTable.h"

#include <cstdint>

// Row buffers of the till: sold lines, invoices, books held for clients and the day's totals
// by payment type and by VAT rate. Each member is one column of the table, bound in the
// order declared.

class SalesTable : public mysqlTable
{
public:
    SalesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int contacts_id = 0;
    int64_t invoices_id = 0;
    char books_ISBN[TextBytes(63)] = {};
    MYSQL_TIME date = {};
    unsigned short quantity = 0;
    Money totalPrice;
};

class InvoicesTable : public mysqlTable
{
public:
    explicit InvoicesTable(mysqlDb* db);

    int64_t id = 0;
    MYSQL_TIME date = {};
    unsigned short isComplete = 0;
    char note[TextBytes(255)] = {};
};

class ReservesTable : public mysqlTable
{
public:
    ReservesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int orders_id = 0;
    int deliveries_id = 0;
    char books_ISBN[TextBytes(63)] = {};
    int contacts_id = 0;
    MYSQL_TIME date = {};
    unsigned short quantity = 0;
    unsigned short damagedQuantity = 0;
    Money price;
    char note[TextBytes(255)] = {};
};

// Keyed by day and payment type; raised by the server in one statement (see SaleWriter).
class DaysalesTable : public mysqlTable
{
public:
    explicit DaysalesTable(mysqlDb* db);

    MYSQL_TIME date = {};
    unsigned short paymentType = 0;
    Money total;
};

// Keyed by day and VAT rate; raised by the server in one statement (see SaleWriter).
class DayvatsTable : public mysqlTable
{
public:
    explicit DayvatsTable(mysqlDb* db);

    MYSQL_TIME date = {};
    Rate vatrate;
    Money total;
};
