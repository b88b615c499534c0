-- Brings a database made by an earlier version of the program up to data/schema.sql's column
-- types and indexes, in place and keeping every row. Safe to run again: a column already of its
-- type and an index already there are left as they are.
--
-- Amounts were single-precision FLOAT: each becomes the exact decimal it was meant to hold
-- (a stored 24.45 was 24.4500007629..., and becomes 24.45).

ALTER TABLE books MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
ALTER TABLE contacts MODIFY deposit DECIMAL(12,2) NOT NULL DEFAULT 0;
ALTER TABLE orderdetails MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
ALTER TABLE sales MODIFY totalPrice DECIMAL(12,2) NOT NULL DEFAULT 0;
ALTER TABLE reserves MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
ALTER TABLE daysales MODIFY total DECIMAL(14,2) NOT NULL DEFAULT 0;
ALTER TABLE dayvats MODIFY total DECIMAL(14,2) NOT NULL DEFAULT 0;
ALTER TABLE vatrates MODIFY rate DECIMAL(5,2) NOT NULL DEFAULT 0;

-- The purchase-order lines index also holds the quantities, so that the open purchase orders
-- are counted from it without reading every line ever ordered; the lists of open orders read
-- the status index.
ALTER TABLE orderdetails DROP INDEX IF EXISTS orderdetails_po,
  ADD INDEX IF NOT EXISTS orderdetails_po_lines (po_id, quantity, deliveredQuantity);
ALTER TABLE orders ADD INDEX IF NOT EXISTS orders_status (orderStatus);

-- The keys of the units of work that were stored, so that one whose commit went unanswered is
-- found out instead of being stored again.
CREATE TABLE IF NOT EXISTS doneactions (
  actionKey CHAR(32) CHARACTER SET ascii NOT NULL,
  doneAt DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  recordId INT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (actionKey),
  KEY doneactions_doneAt (doneAt)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Who the shop is, whichever name or cluster node a station reaches its server by: a station
-- finds the files it left half sent for this shop by it. Made once, with the database.
CREATE TABLE IF NOT EXISTS shopidentity (
  id TINYINT UNSIGNED NOT NULL,
  identity CHAR(36) CHARACTER SET ascii NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT IGNORE INTO shopidentity (id, identity) VALUES (1, UUID());
