-- ZAV Tallydesk database.
--
-- The program binds every column to a fixed buffer: a text column's buffer has room for its
-- characters in UTF-8 (see TextBytes in data/DbValue.h), 16-bit values are unsigned, ids are
-- 32-bit. Every insert sends every column, an id of 0 asking the server for a new one.
-- Tables are InnoDB so that a unit of work that fails rolls back whole; texts are stored as
-- utf8mb4, which is also the connection's character set.
--
-- Amounts are exact decimals with two places (prices, deposits, totals), rates too; the program
-- reads and writes them as decimal text, never through a floating-point number.
--
-- Safe to load again into a database that already holds the tables: nothing is dropped. A
-- database made by an earlier version is brought up to date by data/upgrade.sql.

SET NAMES utf8mb4;

-- Value tables ------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS categories (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS displaycategories (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bindings (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS publishers (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS authortypes (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ordertreatments (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS paymentmethods (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS countries (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS addresstypes (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  supplierAddressType SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS phonetypes (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  name VARCHAR(63) NOT NULL DEFAULT '',
  supplierPhoneType SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The rate is exact so that "vatrates.rate = 7.600000" finds the row the program wrote.
CREATE TABLE IF NOT EXISTS vatrates (
  id SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  rate DECIMAL(5,2) NOT NULL DEFAULT 0,
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Books and authors -------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS books (
  ISBN VARCHAR(63) NOT NULL,
  contacts_id INT NOT NULL DEFAULT 0,
  vatrates_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  bindings_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  displaycategories_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  categories_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  publishers_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  title VARCHAR(255) NOT NULL DEFAULT '',
  volume VARCHAR(63) NOT NULL DEFAULT '',
  edition VARCHAR(63) NOT NULL DEFAULT '',
  level VARCHAR(63) NOT NULL DEFAULT '',
  price DECIMAL(10,2) NOT NULL DEFAULT 0,
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  reorderLevel SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  keyword VARCHAR(255) NOT NULL DEFAULT '',
  note VARCHAR(2048) NOT NULL DEFAULT '',
  list_authors_id INT NOT NULL DEFAULT 0,
  shippingCategory SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  hideInWebsite SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  toppick SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (ISBN),
  KEY books_title (title),
  KEY books_level (level),
  KEY books_contacts (contacts_id),
  KEY books_publishers (publishers_id),
  KEY books_categories (categories_id),
  KEY books_bindings (bindings_id),
  KEY books_displaycategories (displaycategories_id),
  KEY books_list_authors (list_authors_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS authors (
  id INT NOT NULL AUTO_INCREMENT,
  lastName VARCHAR(255) NOT NULL DEFAULT '',
  firstName VARCHAR(255) NOT NULL DEFAULT '',
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY authors_lastName (lastName),
  KEY authors_firstName (firstName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS book_has_author (
  books_ISBN VARCHAR(63) NOT NULL,
  authors_id INT NOT NULL,
  authortypes_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (books_ISBN, authors_id),
  KEY book_has_author_authors (authors_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Contacts and addresses --------------------------------------------------------------------

-- A card expiry that was never set is the zero date the program's cleared buffers hold.
CREATE TABLE IF NOT EXISTS contacts (
  id INT NOT NULL AUTO_INCREMENT,
  paymentmethods_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  contactType SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  isSupplier SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  isClient SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  accountNumber VARCHAR(63) NOT NULL DEFAULT '',
  orderMethod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  companyName VARCHAR(255) NOT NULL DEFAULT '',
  contactName VARCHAR(255) NOT NULL DEFAULT '',
  email VARCHAR(255) NOT NULL DEFAULT '',
  website VARCHAR(255) NOT NULL DEFAULT '',
  usualDiscount SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  title VARCHAR(63) NOT NULL DEFAULT '',
  lastName VARCHAR(63) NOT NULL DEFAULT '',
  firstName VARCHAR(63) NOT NULL DEFAULT '',
  preferredLanguage VARCHAR(63) NOT NULL DEFAULT '',
  deposit DECIMAL(12,2) NOT NULL DEFAULT 0,
  cc VARCHAR(255) NOT NULL DEFAULT '',
  ccExpiration DATE NOT NULL DEFAULT '0000-00-00',
  ax VARCHAR(255) NOT NULL DEFAULT '',
  axExpiration DATE NOT NULL DEFAULT '0000-00-00',
  noPublicity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  hasOrderPending SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  note VARCHAR(2047) NOT NULL DEFAULT '',
  cc_iv VARCHAR(255) NOT NULL DEFAULT '',
  ax_iv VARCHAR(255) NOT NULL DEFAULT '',
  default_addresses_id INT NOT NULL DEFAULT 0,
  default_phones_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY contacts_lastName (lastName, firstName),
  KEY contacts_firstName (firstName),
  KEY contacts_companyName (companyName),
  KEY contacts_email (email),
  KEY contacts_accountNumber (accountNumber),
  KEY contacts_isClient (isClient),
  KEY contacts_isSupplier (isSupplier)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS places (
  id INT NOT NULL AUTO_INCREMENT,
  countries_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  place VARCHAR(255) NOT NULL DEFAULT '',
  postcode VARCHAR(63) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY places_postcode (postcode),
  KEY places_place (place),
  KEY places_countries (countries_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS addresses (
  id INT NOT NULL AUTO_INCREMENT,
  places_id INT NOT NULL DEFAULT 0,
  addresstypes_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  contacts_id INT NOT NULL DEFAULT 0,
  street1 VARCHAR(255) NOT NULL DEFAULT '',
  street2 VARCHAR(255) NOT NULL DEFAULT '',
  street3 VARCHAR(255) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY addresses_contacts (contacts_id, isDefault),
  KEY addresses_places (places_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS phones (
  id INT NOT NULL AUTO_INCREMENT,
  phonetypes_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  contacts_id INT NOT NULL DEFAULT 0,
  phoneNumber VARCHAR(63) NOT NULL DEFAULT '',
  isDefault SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY phones_contacts (contacts_id, isDefault),
  KEY phones_phoneNumber (phoneNumber)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Orders, researches and deliveries ---------------------------------------------------------

CREATE TABLE IF NOT EXISTS orders (
  id INT NOT NULL AUTO_INCREMENT,
  contacts_id INT NOT NULL DEFAULT 0,
  ordertreatments_id SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ship_addresses_id INT NOT NULL DEFAULT 0,
  bill_addresses_id INT NOT NULL DEFAULT 0,
  date DATE NOT NULL DEFAULT '0000-00-00',
  clientOrderRef VARCHAR(63) NOT NULL DEFAULT '',
  orderStatus SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY orders_contacts (contacts_id, orderStatus),
  KEY orders_status (orderStatus),
  KEY orders_date (date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS orderdetails (
  id INT NOT NULL AUTO_INCREMENT,
  contacts_id INT NOT NULL DEFAULT 0,
  co_id INT NOT NULL DEFAULT 0,
  po_id INT NOT NULL DEFAULT 0,
  books_ISBN VARCHAR(63) NOT NULL DEFAULT '',
  date DATE NOT NULL DEFAULT '0000-00-00',
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  deliveredQuantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  price DECIMAL(10,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY orderdetails_co (co_id),
  -- An order's lines with what is still to deliver of them, read from the index alone: the
  -- open purchase orders list counts their outstanding lines from it.
  KEY orderdetails_po_lines (po_id, quantity, deliveredQuantity),
  KEY orderdetails_isbn (books_ISBN),
  KEY orderdetails_contacts (contacts_id, po_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS researches (
  id INT NOT NULL AUTO_INCREMENT,
  contacts_id INT NOT NULL DEFAULT 0,
  date DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  note MEDIUMTEXT NOT NULL DEFAULT '',
  nickname VARCHAR(63) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY researches_contacts (contacts_id),
  KEY researches_date (date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS deliveries (
  id INT NOT NULL AUTO_INCREMENT,
  contacts_id INT NOT NULL DEFAULT 0,
  date DATE NOT NULL DEFAULT '0000-00-00',
  deliveryTime SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  invoiceNumber VARCHAR(63) NOT NULL DEFAULT '',
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  invoicedLines SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  deliveryStatus SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY deliveries_contacts (contacts_id),
  KEY deliveries_status (deliveryStatus),
  KEY deliveries_date (date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS delivery_has_book (
  deliveries_id INT NOT NULL,
  books_ISBN VARCHAR(63) NOT NULL,
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  notInvoicedQty SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (deliveries_id, books_ISBN),
  KEY delivery_has_book_isbn (books_ISBN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS delivery_has_order (
  deliveries_id INT NOT NULL,
  orders_id INT NOT NULL,
  PRIMARY KEY (deliveries_id, orders_id),
  KEY delivery_has_order_orders (orders_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS claims (
  id INT NOT NULL AUTO_INCREMENT,
  deliveries_id INT NOT NULL DEFAULT 0,
  ISBN VARCHAR(63) NOT NULL DEFAULT '',
  title VARCHAR(63) NOT NULL DEFAULT '',
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  claim VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY claims_deliveries (deliveries_id),
  KEY claims_isbn (ISBN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sales -------------------------------------------------------------------------------------

-- Invoice numbers are typed at the till and travel as doubles.
CREATE TABLE IF NOT EXISTS invoices (
  id DOUBLE NOT NULL,
  date DATE NOT NULL DEFAULT '0000-00-00',
  isComplete SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY invoices_date (date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS sales (
  id INT NOT NULL AUTO_INCREMENT,
  contacts_id INT NOT NULL DEFAULT 0,
  invoices_id DOUBLE NOT NULL DEFAULT 0,
  books_ISBN VARCHAR(63) NOT NULL DEFAULT '',
  date DATE NOT NULL DEFAULT '0000-00-00',
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  totalPrice DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY sales_date (date),
  KEY sales_contacts (contacts_id),
  KEY sales_isbn (books_ISBN),
  KEY sales_invoices (invoices_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS reserves (
  id INT NOT NULL AUTO_INCREMENT,
  orders_id INT NOT NULL DEFAULT 0,
  deliveries_id INT NOT NULL DEFAULT 0,
  books_ISBN VARCHAR(63) NOT NULL DEFAULT '',
  contacts_id INT NOT NULL DEFAULT 0,
  date DATE NOT NULL DEFAULT '0000-00-00',
  quantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  damagedQuantity SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  price DECIMAL(10,2) NOT NULL DEFAULT 0,
  note VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY reserves_contacts (contacts_id),
  KEY reserves_isbn (books_ISBN),
  KEY reserves_orders (orders_id),
  KEY reserves_deliveries (deliveries_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per day and payment type, and per day and VAT rate; the rate is exact, as in vatrates.
-- The keys let a sale raise a day's total in one statement (INSERT ... ON DUPLICATE KEY UPDATE).
CREATE TABLE IF NOT EXISTS daysales (
  date DATE NOT NULL,
  paymentType SMALLINT UNSIGNED NOT NULL,
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (date, paymentType)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dayvats (
  date DATE NOT NULL,
  vatrate DECIMAL(5,2) NOT NULL,
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (date, vatrate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per unit of work that the user may repeat (a sale, a check-in, an order sent ...),
-- written in the unit's own transaction under a key made once for what the user is doing. A
-- unit whose commit went unanswered is looked for here before anything of it is written
-- again, so that it is never stored twice; a unit that made a new record notes its id, so
-- that the window can go on with it. Rows older than some weeks are removed a few thousand
-- at a time while the program runs.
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
