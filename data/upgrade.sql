-- Brings a shop's database made by an earlier version of the program up to data/schema.sql, in
-- place and keeping every row. The shop's administrator runs it with the mariadb client on the
-- shop's database, with the stations closed (see the README):
--
--   mariadb -u root -p shop < data/upgrade.sql
--
-- Safe to run again: each change is made only where the database still lacks it, asked of
-- information_schema first, so that a database already up to date gets no schema change at all
-- (on a cluster, a schema change is run in total order on every node even when it changes
-- nothing).
--
-- Amounts were single-precision FLOAT: each becomes the exact decimal it was meant to hold
-- (a stored 24.45 was 24.4500007629..., and becomes 24.45).

DELIMITER //
BEGIN NOT ATOMIC
  -- Run on another database by mistake, it would make the shop's tables there.
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'books') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This database holds no shop (it has no books table): nothing was changed. Name the shop''s database.';
  END IF;

  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'books' AND COLUMN_NAME = 'price' AND COLUMN_TYPE <> 'decimal(10,2)') THEN
    ALTER TABLE books MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'contacts' AND COLUMN_NAME = 'deposit' AND COLUMN_TYPE <> 'decimal(12,2)') THEN
    ALTER TABLE contacts MODIFY deposit DECIMAL(12,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'orderdetails' AND COLUMN_NAME = 'price' AND COLUMN_TYPE <> 'decimal(10,2)') THEN
    ALTER TABLE orderdetails MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'sales' AND COLUMN_NAME = 'totalPrice' AND COLUMN_TYPE <> 'decimal(12,2)') THEN
    ALTER TABLE sales MODIFY totalPrice DECIMAL(12,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'reserves' AND COLUMN_NAME = 'price' AND COLUMN_TYPE <> 'decimal(10,2)') THEN
    ALTER TABLE reserves MODIFY price DECIMAL(10,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'daysales' AND COLUMN_NAME = 'total' AND COLUMN_TYPE <> 'decimal(14,2)') THEN
    ALTER TABLE daysales MODIFY total DECIMAL(14,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'dayvats' AND COLUMN_NAME = 'total' AND COLUMN_TYPE <> 'decimal(14,2)') THEN
    ALTER TABLE dayvats MODIFY total DECIMAL(14,2) NOT NULL DEFAULT 0;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'vatrates' AND COLUMN_NAME = 'rate' AND COLUMN_TYPE <> 'decimal(5,2)') THEN
    ALTER TABLE vatrates MODIFY rate DECIMAL(5,2) NOT NULL DEFAULT 0;
  END IF;

  -- The purchase-order lines index also holds the quantities, so that the open purchase orders
  -- are counted from it without reading every line ever ordered; the lists of open orders read
  -- the status index.
  IF EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
             AND TABLE_NAME = 'orderdetails' AND INDEX_NAME = 'orderdetails_po')
     OR NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                    AND TABLE_NAME = 'orderdetails' AND INDEX_NAME = 'orderdetails_po_lines') THEN
    ALTER TABLE orderdetails DROP INDEX IF EXISTS orderdetails_po,
      ADD INDEX IF NOT EXISTS orderdetails_po_lines (po_id, quantity, deliveredQuantity);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'orders' AND INDEX_NAME = 'orders_status') THEN
    ALTER TABLE orders ADD INDEX orders_status (orderStatus);
  END IF;

  -- The keys of the units of work that were stored, so that one whose commit went unanswered is
  -- found out instead of being stored again; a unit that made a new record notes its id, which
  -- the first version of the table did not hold.
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'doneactions') THEN
    CREATE TABLE doneactions (
      actionKey CHAR(32) CHARACTER SET ascii NOT NULL,
      doneAt DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
      recordId INT UNSIGNED NOT NULL DEFAULT 0,
      PRIMARY KEY (actionKey),
      KEY doneactions_doneAt (doneAt)
    ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
  ELSEIF NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
                     AND TABLE_NAME = 'doneactions' AND COLUMN_NAME = 'recordId') THEN
    ALTER TABLE doneactions ADD COLUMN recordId INT UNSIGNED NOT NULL DEFAULT 0 AFTER doneAt;
  END IF;

  -- Who the shop is, whichever name or cluster node a station reaches its server by: a station
  -- finds the files it left half sent, and the tries it kept, for this shop by it.
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'shopidentity') THEN
    CREATE TABLE shopidentity (
      id TINYINT UNSIGNED NOT NULL,
      identity CHAR(36) CHARACTER SET ascii NOT NULL,
      PRIMARY KEY (id)
    ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM shopidentity WHERE id = 1) THEN
    INSERT INTO shopidentity (id, identity) VALUES (1, UUID());
  END IF;
END//
DELIMITER ;
