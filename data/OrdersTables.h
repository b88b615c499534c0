#pragma once

#include "data/DbValue.h"
#include "data/mysqlTable.h"

// Row buffers of client and purchase orders with their lines, researches, supplier
// deliveries and claims. Each member is one column of the table, bound in the order declared.

class OrdersTable : public mysqlTable
{
public:
    OrdersTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int contacts_id = 0;
    unsigned short ordertreatments_id = 0;
    int ship_addresses_id = 0;
    int bill_addresses_id = 0;
    MYSQL_TIME date = {};
    char clientOrderRef[TextBytes(63)] = {};
    unsigned short orderStatus = 0;
    char note[TextBytes(255)] = {};
};

// One line of a client order and of the purchase order it went out on; contacts_id is the
// line's supplier.
class OrderDetailsTable : public mysqlTable
{
public:
    OrderDetailsTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int contacts_id = 0;
    int co_id = 0;
    int po_id = 0;
    char books_ISBN[TextBytes(63)] = {};
    MYSQL_TIME date = {};
    unsigned short quantity = 0;
    unsigned short deliveredQuantity = 0;
    Money price;
};

class ResearchesTable : public mysqlTable
{
public:
    ResearchesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int contacts_id = 0;
    MYSQL_TIME date = {};
    // A quarter of a megabyte, made with every unit of work, lists and sales included: left
    // unfilled (the constructor empties it), as filling it cost every list's load about a
    // millisecond.
    char note[TextBytes(65535)];
    char nickname[TextBytes(63)] = {};
};

class DeliveriesTable : public mysqlTable
{
public:
    DeliveriesTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int contacts_id = 0;
    MYSQL_TIME date = {};
    unsigned short deliveryTime = 0;
    char invoiceNumber[TextBytes(63)] = {};
    unsigned short quantity = 0;
    unsigned short invoicedLines = 0;
    unsigned short deliveryStatus = 0;
};

class DeliveryHasBookTable : public mysqlTable
{
public:
    DeliveryHasBookTable(mysqlDb* db, int extraColumns);

    int deliveries_id = 0;
    char books_ISBN[TextBytes(63)] = {};
    unsigned short quantity = 0;
    unsigned short notInvoicedQty = 0;
};

class DeliveryHasOrderTable : public mysqlTable
{
public:
    explicit DeliveryHasOrderTable(mysqlDb* db);

    int deliveries_id = 0;
    int orders_id = 0;
};

class ClaimsTable : public mysqlTable
{
public:
    ClaimsTable(mysqlDb* db, int extraColumns);

    int id = 0;
    int deliveries_id = 0;
    char ISBN[TextBytes(63)] = {};
    char title[TextBytes(63)] = {};
    unsigned short quantity = 0;
    char claim[TextBytes(255)] = {};
};
