-- Brings a database made by an earlier version of the program up to data/schema.sql's column
-- types, in place and keeping every row. Safe to run again: a column already of its type is
-- left as it is.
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
