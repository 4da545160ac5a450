-- Alter script for PostgreSQL: one transaction, undone whole when a statement fails.
BEGIN;
-- Warning: The column customer_order.remark is dropped: its values are lost.
-- Warning: The table audit_entry is dropped: its rows are lost.
ALTER TABLE category DROP CONSTRAINT fk_category_category;
ALTER TABLE product DROP CONSTRAINT fk_product_category;
DROP TRIGGER IF EXISTS trg_customer_order_created_by ON customer_order;
DROP VIEW IF EXISTS v_customer_orders CASCADE;
ALTER TABLE category DROP CONSTRAINT pk_category;
DROP INDEX IF EXISTS ix_customer_order_customer;
DROP TABLE audit_entry CASCADE;
ALTER DOMAIN amount DROP CONSTRAINT IF EXISTS amount_check;
ALTER DOMAIN amount ADD CONSTRAINT amount_check CHECK (VALUE >= 0 AND VALUE < 1000000);
ALTER TABLE category RENAME TO product_category;
ALTER TABLE customer RENAME COLUMN name TO full_name;
ALTER TABLE product ALTER COLUMN name TYPE varchar(120) USING name::varchar(120);
ALTER TABLE product ALTER COLUMN price TYPE numeric(12,2) USING price::numeric(12,2);
ALTER TABLE customer ADD COLUMN phone varchar(30);
ALTER TABLE customer_order ADD COLUMN status varchar(10) DEFAULT 'new' NOT NULL;
ALTER TABLE customer_order DROP COLUMN remark;
ALTER TABLE order_line ALTER COLUMN quantity TYPE bigint USING quantity::bigint;
CREATE TABLE shipment (
  shipment_id integer NOT NULL,
  order_id integer NOT NULL,
  CONSTRAINT pk_shipment PRIMARY KEY (shipment_id)
);
ALTER TABLE product_category ADD CONSTRAINT pk_product_category PRIMARY KEY (category_id);
ALTER TABLE product_category ADD CONSTRAINT ak_category_name UNIQUE (name);
CREATE INDEX ix_product_name ON product (name);
CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.full_name AS customer_name, o.status
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;
GRANT SELECT ON v_customer_orders TO order_reader;

CREATE OR REPLACE FUNCTION customer_order_count(p_customer integer) RETURNS bigint AS $$
  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;
$$ LANGUAGE sql;

CREATE OR REPLACE FUNCTION fill_created_by() RETURNS trigger AS $$
BEGIN
  NEW.created_by := 'trigger 2';
  RETURN NEW;
END;
$$ LANGUAGE plpgsql;
CREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW EXECUTE FUNCTION fill_created_by();

ALTER TABLE product_category ADD CONSTRAINT fk_product_category_product_category FOREIGN KEY (parent_category_id) REFERENCES product_category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE product ADD CONSTRAINT fk_product_product_category FOREIGN KEY (category_id) REFERENCES product_category (category_id) ON DELETE CASCADE ON UPDATE RESTRICT;
ALTER TABLE shipment ADD CONSTRAINT fk_shipment_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
COMMIT;

