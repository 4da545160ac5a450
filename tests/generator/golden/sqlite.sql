
PRAGMA foreign_keys = ON;
DROP TRIGGER IF EXISTS trg_customer_order_created_by;
DROP VIEW IF EXISTS v_customer_orders;
DROP INDEX IF EXISTS ix_customer_order_customer;
DROP INDEX IF EXISTS ux_customer_order_no;
DROP TABLE IF EXISTS order_line;
DROP TABLE IF EXISTS customer_order;
DROP TABLE IF EXISTS customer;
DROP TABLE IF EXISTS product;
DROP TABLE IF EXISTS category;

CREATE TABLE category (
  category_id INTEGER NOT NULL,
  name VARCHAR(60) NOT NULL,
  parent_category_id INTEGER,
  CONSTRAINT pk_category PRIMARY KEY (category_id),
  CONSTRAINT fk_category_category FOREIGN KEY (parent_category_id) REFERENCES category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE product (
  product_id INTEGER NOT NULL,
  code VARCHAR(20) NOT NULL,
  name VARCHAR(80) NOT NULL,
  category_id INTEGER,
  CONSTRAINT pk_product PRIMARY KEY (product_id),
  CONSTRAINT ak_product_code UNIQUE (code),
  CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES category (category_id) ON DELETE SET NULL ON UPDATE RESTRICT
);

CREATE TABLE customer (
  customer_id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  name VARCHAR(80) NOT NULL,
  email VARCHAR(120) UNIQUE,
  credit_limit NUMERIC(12,2) DEFAULT 0 CHECK (credit_limit >= 0)
);

CREATE TABLE customer_order (
  order_id INTEGER NOT NULL,
  order_no VARCHAR(20) NOT NULL,
  order_date DATE NOT NULL,
  created_by VARCHAR(40),
  customer_id BIGINT NOT NULL,
  CONSTRAINT pk_customer_order PRIMARY KEY (order_id),
  CONSTRAINT fk_customer_order_customer FOREIGN KEY (customer_id) REFERENCES customer (customer_id) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE order_line (
  line_no INTEGER NOT NULL,
  quantity INTEGER NOT NULL CONSTRAINT ck_order_line_quantity CHECK (quantity > 0),
  product_code VARCHAR(20) NOT NULL,
  order_id INTEGER NOT NULL,
  CONSTRAINT pk_order_line PRIMARY KEY (line_no, order_id),
  CONSTRAINT fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE CASCADE ON UPDATE RESTRICT,
  CONSTRAINT fk_order_line_product FOREIGN KEY (product_code) REFERENCES product (code) ON DELETE RESTRICT ON UPDATE RESTRICT
);


CREATE INDEX ix_customer_order_customer ON customer_order (customer_id, order_date DESC);
CREATE UNIQUE INDEX ux_customer_order_no ON customer_order (order_no);


CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.name AS customer_name
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;

CREATE TRIGGER trg_customer_order_created_by AFTER INSERT ON customer_order FOR EACH ROW WHEN NEW.created_by IS NULL
BEGIN
  UPDATE customer_order SET created_by = 'trigger' WHERE order_id = NEW.order_id;
END;



