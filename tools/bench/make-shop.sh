#!/usr/bin/env bash
# make-shop.sh BOOKS: prints the SQL that fills an empty shop database of the benchmark's
# shape, scaled to BOOKS books. At 1,000,000 books: 200,000 authors, 200,000 clients, 2,000
# suppliers, 300,000 client orders of which 100,000 open, 55,000 purchase orders of 5 to 60
# lines each, about 2,000,000 order lines (200,000 of them pending), 10,000 deliveries of
# which 1,000 open, 20,000 researches, 20,000 books held and 200,000 sales. 2,000 purchase
# orders are open at every size (at most half of them in a smaller shop), as a busy
# shop's list of open purchase orders holds thousands. Everything is made by the server from
# its number sequences, so a million books take minutes.
set -euo pipefail
books=$1
scale() { local n=$(( books * $1 / 1000000 )); (( n < $2 )) && n=$2; echo "$n"; }
authors=$(scale 200000 100)
clients=$(scale 200000 100)
suppliers=$(scale 2000 10)
client_orders=$(scale 300000 30)
purchase_orders=$(scale 55000 10)
open_purchase=$(( purchase_orders / 2 < 2000 ? purchase_orders / 2 : 2000 ))
pending=$(scale 200000 20)
deliveries=$(scale 10000 10)
researches=$(scale 20000 10)
held=$(scale 20000 10)
sales=$(scale 200000 10)
places=5000
first_supplier=$(( clients + 1 ))
first_po=$(( client_orders + 1 ))
first_open_po=$(( client_orders + purchase_orders - open_purchase + 1 ))
closed_po=$(( purchase_orders - open_purchase ))
# Order numbers: client order n is open when n is a multiple of 3; purchase order k (1 to
# purchase_orders) is order client_orders + k, of supplier k MOD suppliers, and the last
# open_purchase of them are open.
open_clients=$(( client_orders / 3 ))
closed_clients=$(( client_orders - open_clients ))
books_per_supplier=$(( books / suppliers ))

cat <<SQL
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION';
SET SESSION unique_checks = 0, foreign_key_checks = 0;
INSERT INTO countries (id, name, isDefault) SELECT seq, CONCAT('Country ', seq), seq = 1 FROM seq_1_to_20;
INSERT INTO categories (id, name) SELECT seq, CONCAT('Category ', seq) FROM seq_1_to_20;
INSERT INTO bindings (id, name) SELECT seq, ELT(1 + seq MOD 4, 'Paperback', 'Hardcover', 'Pocket', 'Spiral') FROM seq_1_to_4;
INSERT INTO displaycategories (id, name) SELECT seq, CONCAT('Shelf ', seq) FROM seq_1_to_20;
INSERT INTO places (id, countries_id, place, postcode)
  SELECT seq, 1 + seq MOD 20, CONCAT('Town ', seq), 1000 + seq FROM seq_1_to_${places};
INSERT INTO authors (id, lastName, firstName)
  SELECT seq, CONCAT('Author', LPAD(seq, 6, '0')), CONCAT('First', seq MOD 1000) FROM seq_1_to_${authors};
INSERT INTO books (ISBN, contacts_id, bindings_id, displaycategories_id, categories_id, title, level, price,
                   quantity, keyword, note, list_authors_id)
  SELECT LPAD(seq, 10, '0'), ${first_supplier} + seq MOD ${suppliers}, 1 + seq MOD 4, 1 + seq MOD 20, 1 + seq MOD 20,
         CONCAT('Story', LPAD(seq MOD 100, 2, '0'), ' of the ', ELT(1 + seq MOD 5, 'sea', 'hills', 'city', 'night', 'garden'), ' ', seq),
         CONCAT('Level ', seq MOD 12), 5 + (seq MOD 400) / 10, seq MOD 7,
         CONCAT('kw', seq MOD 10000, ' ', ELT(1 + seq MOD 3, 'novel', 'poetry', 'essay')),
         IF(seq MOD 10 = 0, REPEAT('A long note about this book, kept for the shop. ', 40), ''),
         1 + seq MOD ${authors}
  FROM seq_1_to_${books};
INSERT INTO book_has_author (books_ISBN, authors_id) SELECT LPAD(seq, 10, '0'), 1 + seq MOD ${authors} FROM seq_1_to_${books};
INSERT IGNORE INTO book_has_author (books_ISBN, authors_id)
  SELECT LPAD(seq, 10, '0'), 1 + (seq * 31) MOD ${authors} FROM seq_1_to_${books} WHERE seq MOD 2 = 0;
INSERT INTO contacts (id, isClient, contactType, title, lastName, firstName, companyName, email, note, hasOrderPending)
  SELECT seq, 1, seq MOD 10 = 0, IF(seq MOD 2, 'Mr', 'Ms'), CONCAT('Name', LPAD(seq MOD 200, 3, '0')),
         CONCAT('Given', seq MOD 500), IF(seq MOD 10 = 0, CONCAT('School ', seq), ''), CONCAT('client', seq, '@mail.test'),
         IF(seq MOD 20 = 0, 'Prefers to be called before noon.', ''), seq MOD 3 = 0
  FROM seq_1_to_${clients};
INSERT INTO contacts (id, isSupplier, companyName, accountNumber, email, hasOrderPending)
  SELECT ${clients} + seq, 1, CONCAT('Publisher ', seq), CONCAT('AC-', seq), CONCAT('orders', seq, '@pub.test'), seq MOD 4 = 0
  FROM seq_1_to_${suppliers};
INSERT INTO addresses (places_id, contacts_id, street1, isDefault)
  SELECT 1 + seq MOD ${places}, seq, CONCAT(seq, ' Main Street'), 1 FROM seq_1_to_$(( clients + suppliers ));
INSERT INTO addresses (places_id, contacts_id, street1, isDefault)
  SELECT 1 + (seq * 7) MOD ${places}, seq, CONCAT(seq, ' Side Street'), 0 FROM seq_1_to_$(( clients + suppliers )) WHERE seq MOD 3 = 0;
INSERT INTO phones (contacts_id, phoneNumber, isDefault)
  SELECT seq, CONCAT('021 ', LPAD(seq, 7, '0')), 1 FROM seq_1_to_$(( clients + suppliers ));
INSERT INTO phones (contacts_id, phoneNumber, isDefault)
  SELECT seq, CONCAT('079 ', LPAD(seq, 7, '0')), 0 FROM seq_1_to_$(( clients + suppliers )) WHERE seq MOD 2 = 0;
INSERT INTO orders (id, contacts_id, date, orderStatus)
  SELECT seq, 1 + (seq * 13) MOD ${clients}, '2020-01-01' + INTERVAL (seq MOD 1500) DAY, seq MOD 3 <> 0
  FROM seq_1_to_${client_orders};
INSERT INTO orders (id, contacts_id, date, orderStatus)
  SELECT ${client_orders} + seq, ${first_supplier} + seq MOD ${suppliers}, '2020-01-01' + INTERVAL (seq MOD 1500) DAY,
         ${client_orders} + seq < ${first_open_po}
  FROM seq_1_to_${purchase_orders};
-- Purchase order k holds 5 + (k * 37) MOD 56 lines, each of a book of its supplier: a
-- complete one only lines of complete client orders, all delivered; an open one lines of open
-- client orders (one in ten a stock line), one in three partly delivered.
INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)
  SELECT ${first_supplier} + k MOD ${suppliers}, co, ${client_orders} + k,
         LPAD(k MOD ${suppliers} + ${suppliers} * (1 + (k * 61 + j) MOD (${books_per_supplier} - 1)), 10, '0'),
         '2020-01-01' + INTERVAL (k MOD 1500) DAY, qty, IF(open, IF(j MOD 3 = 0, qty - 1, 0), qty), 12.5
  FROM (SELECT po.seq AS k, line.seq AS j, 1 + (po.seq + line.seq) MOD 3 AS qty,
               ${client_orders} + po.seq >= ${first_open_po} AS open,
               IF(${client_orders} + po.seq >= ${first_open_po},
                  IF(line.seq MOD 10 = 0, 0, 3 * (1 + (po.seq * 60 + line.seq) MOD ${open_clients})),
                  (po.seq * 60 + line.seq) MOD ${closed_clients} + ((po.seq * 60 + line.seq) MOD ${closed_clients}) DIV 2 + 1) AS co
        FROM seq_1_to_${purchase_orders} AS po JOIN seq_1_to_60 AS line ON line.seq <= 5 + (po.seq * 37) MOD 56) AS line;
-- Pending lines (on no purchase order yet) of open client orders.
INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)
  SELECT ${first_supplier} + b MOD ${suppliers}, co, 0, LPAD(b, 10, '0'), '2020-01-01' + INTERVAL (co MOD 1500) DAY,
         1 + seq MOD 3, 0, 12.5
  FROM (SELECT seq, 3 * (1 + seq MOD ${open_clients}) AS co, 1 + (seq * 7919) MOD ${books} AS b
        FROM seq_1_to_${pending}) AS line;
INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)
  SELECT seq, ${first_supplier} + seq MOD ${suppliers}, '2020-01-01' + INTERVAL (seq MOD 1500) DAY, CONCAT('INV-', seq),
         20, 10, seq MOD 10 <> 0
  FROM seq_1_to_${deliveries};
INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty)
  SELECT 1 + (seq - 1) DIV 10, LPAD(1 + (seq * 7) MOD ${books}, 10, '0'), 1 + seq MOD 2, 0 FROM seq_1_to_$(( deliveries * 10 ));
INSERT INTO delivery_has_order (deliveries_id, orders_id) SELECT seq, ${first_po} + seq MOD ${purchase_orders} FROM seq_1_to_${deliveries};
INSERT INTO researches (contacts_id, date, note, nickname)
  SELECT 1 + (seq * 17) MOD ${clients}, '2020-01-01' + INTERVAL seq * 37 MINUTE, REPEAT('Looking for an old edition. ', 20),
         CONCAT('Search ', seq)
  FROM seq_1_to_${researches};
INSERT INTO reserves (orders_id, books_ISBN, contacts_id, date, quantity, price)
  SELECT 0, LPAD(1 + (seq * 101) MOD ${books}, 10, '0'), 1 + (seq * 29) MOD ${clients}, '2024-01-01', 1, 0 FROM seq_1_to_${held};
INSERT INTO sales (contacts_id, books_ISBN, date, quantity, totalPrice)
  SELECT 1 + seq MOD ${clients}, LPAD(1 + (seq * 13) MOD ${books}, 10, '0'), '2020-01-01' + INTERVAL (seq MOD 1500) DAY, 1, 12.5
  FROM seq_1_to_${sales};
ANALYZE TABLE books, authors, book_has_author, contacts, addresses, places, phones, orders, orderdetails,
  deliveries, delivery_has_book, delivery_has_order, researches, reserves, sales;
SQL
