
SET check_function_bodies = false;
DROP TRIGGER IF EXISTS trg_customer_order_created_by ON customer_order;
DROP VIEW IF EXISTS v_customer_orders CASCADE;
DROP ROUTINE IF EXISTS customer_order_count CASCADE;
DROP INDEX IF EXISTS ix_customer_order_customer CASCADE;
DROP INDEX IF EXISTS ux_customer_order_no CASCADE;
DROP TABLE IF EXISTS order_line CASCADE;
DROP TABLE IF EXISTS customer_order CASCADE;
DROP TABLE IF EXISTS customer CASCADE;
DROP TABLE IF EXISTS product CASCADE;
DROP TABLE IF EXISTS category CASCADE;
DROP DOMAIN IF EXISTS amount CASCADE;


CREATE DOMAIN amount AS numeric(12,2) DEFAULT 0 CHECK (VALUE >= 0);

CREATE TABLE category (
  category_id integer NOT NULL,
  name varchar(60) NOT NULL,
  parent_category_id integer,
  CONSTRAINT pk_category PRIMARY KEY (category_id)
);

CREATE TABLE product (
  product_id integer NOT NULL,
  code varchar(20) NOT NULL,
  name varchar(80) NOT NULL,
  category_id integer,
  CONSTRAINT pk_product PRIMARY KEY (product_id),
  CONSTRAINT ak_product_code UNIQUE (code)
);

CREATE TABLE customer (
  customer_id serial NOT NULL,
  name varchar(80) NOT NULL,
  email varchar(120) UNIQUE,
  credit_limit amount,
  CONSTRAINT pk_customer PRIMARY KEY (customer_id)
);
COMMENT ON TABLE customer IS 'The customer''s account.
Kept for ten years.';
COMMENT ON COLUMN customer.name IS 'The customer''s full name';

CREATE TABLE customer_order (
  order_id integer NOT NULL,
  order_no varchar(20) NOT NULL,
  order_date date NOT NULL,
  created_by varchar(40),
  customer_id integer NOT NULL,
  CONSTRAINT pk_customer_order PRIMARY KEY (order_id)
);

CREATE TABLE order_line (
  line_no integer NOT NULL,
  quantity integer NOT NULL CONSTRAINT ck_order_line_quantity CHECK (quantity > 0),
  product_code varchar(20) NOT NULL,
  order_id integer NOT NULL,
  CONSTRAINT pk_order_line PRIMARY KEY (line_no, order_id)
);


CREATE INDEX ix_customer_order_customer ON customer_order (customer_id, order_date DESC);
CREATE UNIQUE INDEX ux_customer_order_no ON customer_order (order_no);

ALTER TABLE category ADD CONSTRAINT fk_category_category FOREIGN KEY (parent_category_id) REFERENCES category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE product ADD CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES category (category_id) ON DELETE SET NULL ON UPDATE RESTRICT;
ALTER TABLE customer_order ADD CONSTRAINT fk_customer_order_customer FOREIGN KEY (customer_id) REFERENCES customer (customer_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE CASCADE ON UPDATE RESTRICT;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_product FOREIGN KEY (product_code) REFERENCES product (code) ON DELETE RESTRICT ON UPDATE RESTRICT;

CREATE OR REPLACE FUNCTION customer_order_count(p_customer integer) RETURNS bigint AS $$
  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;
$$ LANGUAGE sql;

CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.name AS customer_name
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;


CREATE OR REPLACE FUNCTION fill_created_by() RETURNS trigger AS $$
BEGIN
  NEW.created_by := 'trigger';
  RETURN NEW;
END;
$$ LANGUAGE plpgsql;
CREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW EXECUTE FUNCTION fill_created_by();


DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = lower('order_reader')) THEN CREATE ROLE order_reader; END IF; END $$;

DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = lower('zentaro_tester')) THEN CREATE ROLE zentaro_tester LOGIN; END IF; END $$;

GRANT INSERT ON customer_order TO order_reader;
GRANT SELECT ON v_customer_orders TO order_reader;


GRANT order_reader TO zentaro_tester;


