-- Alter script for MariaDB. Its DDL is not transactional: a failing statement leaves the ones
-- before it done.
-- Warning: The column customer_order.remark is dropped: its values are lost.
-- Warning: The table audit_entry is dropped: its rows are lost.
ALTER TABLE category DROP FOREIGN KEY fk_category_category;
SET @zt_sql = (SELECT IF(COUNT(*) > 0, 'DROP INDEX fk_category_category ON category', 'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = 'category' AND index_name = 'fk_category_category');
PREPARE zt_stmt FROM @zt_sql;
EXECUTE zt_stmt;
DEALLOCATE PREPARE zt_stmt;
ALTER TABLE product DROP FOREIGN KEY fk_product_category;
SET @zt_sql = (SELECT IF(COUNT(*) > 0, 'DROP INDEX fk_product_category ON product', 'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = 'product' AND index_name = 'fk_product_category');
PREPARE zt_stmt FROM @zt_sql;
EXECUTE zt_stmt;
DEALLOCATE PREPARE zt_stmt;
ALTER TABLE customer_order DROP FOREIGN KEY fk_customer_order_customer;
SET @zt_sql = (SELECT IF(COUNT(*) > 0, 'DROP INDEX fk_customer_order_customer ON customer_order', 'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = 'customer_order' AND index_name = 'fk_customer_order_customer');
PREPARE zt_stmt FROM @zt_sql;
EXECUTE zt_stmt;
DEALLOCATE PREPARE zt_stmt;
DROP TRIGGER IF EXISTS trg_customer_order_created_by;
DROP VIEW IF EXISTS v_customer_orders;
DROP PROCEDURE IF EXISTS customer_order_count;
DROP INDEX ix_customer_order_customer ON customer_order;
DROP TABLE audit_entry;
RENAME TABLE category TO product_category;
ALTER TABLE customer RENAME COLUMN name TO full_name;
ALTER TABLE product MODIFY COLUMN name VARCHAR(120) NOT NULL;
ALTER TABLE product MODIFY COLUMN price DECIMAL(12,2);
ALTER TABLE customer ADD COLUMN phone VARCHAR(30);
ALTER TABLE customer_order ADD COLUMN status VARCHAR(10) NOT NULL DEFAULT 'new';
ALTER TABLE customer_order DROP COLUMN remark;
ALTER TABLE order_line MODIFY COLUMN quantity BIGINT NOT NULL;
CREATE TABLE shipment (
  shipment_id INT NOT NULL,
  order_id INT NOT NULL,
  CONSTRAINT pk_shipment PRIMARY KEY (shipment_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;
ALTER TABLE product_category ADD CONSTRAINT ak_category_name UNIQUE (name);
CREATE INDEX ix_product_name ON product (name);
DELIMITER $$
CREATE PROCEDURE customer_order_count(IN p_customer INT)
BEGIN
  SELECT COUNT(*) FROM customer_order WHERE customer_id = p_customer;
END $$
DELIMITER ;
DELIMITER $$
CREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW
SET NEW.created_by = 'trigger 2' $$
DELIMITER ;
ALTER TABLE product_category ADD CONSTRAINT fk_product_category_product_category FOREIGN KEY (parent_category_id) REFERENCES product_category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE product ADD CONSTRAINT fk_product_product_category FOREIGN KEY (category_id) REFERENCES product_category (category_id) ON DELETE CASCADE ON UPDATE RESTRICT;
ALTER TABLE customer_order ADD CONSTRAINT fk_customer_order_customer FOREIGN KEY (customer_id) REFERENCES customer (customer_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE shipment ADD CONSTRAINT fk_shipment_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.full_name AS customer_name, o.status
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;

