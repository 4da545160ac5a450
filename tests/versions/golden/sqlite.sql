-- Alter script for SQLite 3.35 or later (RENAME COLUMN, DROP COLUMN): one transaction, undone
-- whole when a statement fails. Run it with the sqlite3 program: sqlite3 file.db < script.sql
-- (with -bail it stops at the first error). Each statement stands between the two updates of
-- alter_guard: once one fails, every later one fails at its guard, COMMIT among them, and the file
-- stays as it was. Foreign keys are not enforced while it runs.
PRAGMA foreign_keys = OFF;
BEGIN; CREATE TEMP TABLE alter_guard (running INTEGER CONSTRAINT "a statement before this one failed: it and every later one are left out, and nothing is committed" CHECK (running < 2)); INSERT INTO temp.alter_guard VALUES (0);
-- Warning: The column customer_order.remark is dropped: its values are lost.
-- Warning: The table audit_entry is dropped: its rows are lost.
UPDATE temp.alter_guard SET running = running + 1; DROP TRIGGER IF EXISTS trg_customer_order_created_by; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP VIEW IF EXISTS v_customer_orders; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP INDEX IF EXISTS ix_customer_order_customer; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP TABLE audit_entry; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE category RENAME TO product_category; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE customer RENAME COLUMN name TO full_name; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE customer ADD COLUMN phone VARCHAR(30); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE customer_order ADD COLUMN status VARCHAR(10) DEFAULT 'new' NOT NULL; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE customer_order DROP COLUMN remark; UPDATE temp.alter_guard SET running = 0;
-- product_category is rebuilt: its rows are copied into a new table.
UPDATE temp.alter_guard SET running = running + 1; CREATE TABLE product_category_rebuild (
  category_id INTEGER NOT NULL,
  name VARCHAR(60) NOT NULL,
  parent_category_id INTEGER,
  CONSTRAINT pk_product_category PRIMARY KEY (category_id),
  CONSTRAINT ak_category_name UNIQUE (name),
  CONSTRAINT fk_product_category_product_category FOREIGN KEY (parent_category_id) REFERENCES product_category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT
); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; INSERT INTO product_category_rebuild (category_id, name, parent_category_id) SELECT category_id, name, parent_category_id FROM product_category; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP TABLE product_category; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE product_category_rebuild RENAME TO product_category; UPDATE temp.alter_guard SET running = 0;
-- product is rebuilt: its rows are copied into a new table.
UPDATE temp.alter_guard SET running = running + 1; CREATE TABLE product_rebuild (
  product_id INTEGER NOT NULL,
  code VARCHAR(20) NOT NULL,
  name VARCHAR(120) NOT NULL,
  category_id INTEGER,
  price NUMERIC(12,2),
  CONSTRAINT pk_product PRIMARY KEY (product_id),
  CONSTRAINT ak_product_code UNIQUE (code),
  CONSTRAINT fk_product_product_category FOREIGN KEY (category_id) REFERENCES product_category (category_id) ON DELETE CASCADE ON UPDATE RESTRICT
); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; INSERT INTO product_rebuild (product_id, code, name, category_id, price) SELECT product_id, code, name, category_id, price FROM product; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP TABLE product; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE product_rebuild RENAME TO product; UPDATE temp.alter_guard SET running = 0;
-- order_line is rebuilt: its rows are copied into a new table.
UPDATE temp.alter_guard SET running = running + 1; CREATE TABLE order_line_rebuild (
  line_no INTEGER NOT NULL,
  quantity BIGINT NOT NULL CONSTRAINT ck_order_line_quantity CHECK (quantity > 0),
  product_code VARCHAR(20) NOT NULL,
  order_id INTEGER NOT NULL,
  CONSTRAINT pk_order_line PRIMARY KEY (line_no, order_id),
  CONSTRAINT fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE CASCADE ON UPDATE RESTRICT,
  CONSTRAINT fk_order_line_product FOREIGN KEY (product_code) REFERENCES product (code) ON DELETE RESTRICT ON UPDATE RESTRICT
); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; INSERT INTO order_line_rebuild (line_no, quantity, product_code, order_id) SELECT line_no, quantity, product_code, order_id FROM order_line; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP TABLE order_line; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; ALTER TABLE order_line_rebuild RENAME TO order_line; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; CREATE TABLE shipment (
  shipment_id INTEGER NOT NULL,
  order_id INTEGER NOT NULL,
  CONSTRAINT pk_shipment PRIMARY KEY (shipment_id),
  CONSTRAINT fk_shipment_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE RESTRICT ON UPDATE RESTRICT
); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; CREATE INDEX ix_product_name ON product (name); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.full_name AS customer_name, o.status
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; CREATE TRIGGER trg_customer_order_created_by AFTER INSERT ON customer_order FOR EACH ROW WHEN NEW.created_by IS NULL
BEGIN
  UPDATE customer_order SET created_by = 'trigger 2' WHERE order_id = NEW.order_id;
END; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; CREATE TEMP TABLE alter_script_check (broken INTEGER
  CONSTRAINT "rows whose foreign key points at nothing (PRAGMA foreign_key_check)" CHECK (broken = 0)); UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; INSERT INTO alter_script_check SELECT count(*) FROM pragma_foreign_key_check; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; DROP TABLE alter_script_check; UPDATE temp.alter_guard SET running = 0;
UPDATE temp.alter_guard SET running = running + 1; COMMIT; UPDATE temp.alter_guard SET running = 0;
PRAGMA foreign_keys = ON;

