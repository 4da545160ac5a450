-- Alter script for Firebird 3.0 and later. Each definition is committed as it runs (AUTODDL): a
-- failing statement leaves the ones before it done.
SET AUTODDL ON;
ALTER TABLE product DROP CONSTRAINT fk_product_category;
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TRG_CUSTOMER_ORDER_CREATED_BY')) THEN EXECUTE STATEMENT 'DROP TRIGGER trg_customer_order_created_by'; END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND RDB$RELATION_NAME = 'V_CUSTOMER_ORDERS')) THEN EXECUTE STATEMENT 'DROP VIEW v_customer_orders'; END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'CUSTOMER_ORDER_COUNT')) THEN EXECUTE STATEMENT 'DROP PROCEDURE customer_order_count'; END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CUSTOMER_ORDER_CUSTOMER')) THEN EXECUTE STATEMENT 'DROP INDEX ix_customer_order_customer'; END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME = 'AUDIT_ENTRY')) THEN EXECUTE STATEMENT 'DROP TABLE audit_entry'; END^
SET TERM ; ^
COMMIT;
ALTER DOMAIN amount DROP CONSTRAINT;
ALTER DOMAIN amount ADD CONSTRAINT CHECK (VALUE >= 0 AND VALUE < 1000000);
ALTER TABLE customer ALTER COLUMN name TO full_name;
ALTER TABLE product ALTER COLUMN name TYPE VARCHAR(120);
ALTER TABLE product ALTER COLUMN price TYPE NUMERIC(12,2);
ALTER TABLE customer ADD phone VARCHAR(30);
ALTER TABLE customer_order ADD status VARCHAR(10) DEFAULT 'new' NOT NULL;
ALTER TABLE customer_order DROP remark;
ALTER TABLE order_line ALTER COLUMN quantity TYPE BIGINT;
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE c VARCHAR(63); BEGIN FOR SELECT TRIM(k.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS k WHERE k.RDB$RELATION_NAME = 'CATEGORY' AND k.RDB$CONSTRAINT_TYPE <> 'NOT NULL' ORDER BY IIF(k.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY', 0, 1) INTO :c DO EXECUTE STATEMENT 'ALTER TABLE category DROP CONSTRAINT "' || REPLACE(c, '"', '""') || '"'; END^
SET TERM ; ^
COMMIT;
-- product_category is rebuilt: its rows are copied into a new table.
CREATE TABLE product_category (
  category_id INTEGER NOT NULL,
  name VARCHAR(60) NOT NULL,
  parent_category_id INTEGER,
  CONSTRAINT pk_product_category PRIMARY KEY (category_id)
);
COMMIT;
INSERT INTO product_category (category_id, name, parent_category_id) SELECT category_id, name, parent_category_id FROM category;
COMMIT;
DROP TABLE category;
COMMIT;
CREATE TABLE shipment (
  shipment_id INTEGER NOT NULL,
  order_id INTEGER NOT NULL,
  CONSTRAINT pk_shipment PRIMARY KEY (shipment_id)
);
ALTER TABLE product_category ADD CONSTRAINT ak_category_name UNIQUE (name);
CREATE INDEX ix_product_name ON product (name);
CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.full_name AS customer_name, o.status
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;
SET TERM ^ ;
CREATE PROCEDURE customer_order_count (p_customer INTEGER) RETURNS (order_count BIGINT) AS
BEGIN
  SELECT COUNT(*) FROM customer_order WHERE customer_id = :p_customer INTO :order_count;
  SUSPEND;
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE TRIGGER trg_customer_order_created_by FOR customer_order ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  NEW.created_by = 'trigger 2';
END
^
SET TERM ; ^
ALTER TABLE product_category ADD CONSTRAINT fk_product_category_product_cat FOREIGN KEY (parent_category_id) REFERENCES product_category (category_id) ON DELETE NO ACTION ON UPDATE NO ACTION;
ALTER TABLE product ADD CONSTRAINT fk_product_product_category FOREIGN KEY (category_id) REFERENCES product_category (category_id) ON DELETE CASCADE ON UPDATE NO ACTION;
ALTER TABLE shipment ADD CONSTRAINT fk_shipment_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE NO ACTION ON UPDATE NO ACTION;
COMMIT;

