
SET FOREIGN_KEY_CHECKS = 0;
DROP TRIGGER IF EXISTS trg_customer_order_created_by;
DROP VIEW IF EXISTS v_customer_orders;
DROP PROCEDURE IF EXISTS customer_order_count;
SET @zt_sql = (SELECT IF(COUNT(*) > 0, 'DROP INDEX ix_customer_order_customer ON customer_order', 'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = 'customer_order' AND index_name = 'ix_customer_order_customer');
PREPARE zt_stmt FROM @zt_sql;
EXECUTE zt_stmt;
DEALLOCATE PREPARE zt_stmt;
SET @zt_sql = (SELECT IF(COUNT(*) > 0, 'DROP INDEX ux_customer_order_no ON customer_order', 'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = 'customer_order' AND index_name = 'ux_customer_order_no');
PREPARE zt_stmt FROM @zt_sql;
EXECUTE zt_stmt;
DEALLOCATE PREPARE zt_stmt;
DROP TABLE IF EXISTS order_line;
DROP TABLE IF EXISTS customer_order;
DROP TABLE IF EXISTS customer;
DROP TABLE IF EXISTS product;
DROP TABLE IF EXISTS category;

SET FOREIGN_KEY_CHECKS = 1;


CREATE TABLE category (
  category_id INT NOT NULL,
  name VARCHAR(60) NOT NULL,
  parent_category_id INT,
  PRIMARY KEY (category_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE product (
  product_id INT NOT NULL,
  code VARCHAR(20) NOT NULL,
  name VARCHAR(80) NOT NULL,
  category_id INT,
  PRIMARY KEY (product_id),
  CONSTRAINT ak_product_code UNIQUE (code)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE customer (
  customer_id INT AUTO_INCREMENT NOT NULL,
  name VARCHAR(80) NOT NULL COMMENT 'The customer''s full name',
  email VARCHAR(120) UNIQUE,
  credit_limit DECIMAL(12,2) DEFAULT 0 CHECK (credit_limit >= 0),
  PRIMARY KEY (customer_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COMMENT = 'The customer''s account.\r
Kept for ten years.';

CREATE TABLE customer_order (
  order_id INT NOT NULL,
  order_no VARCHAR(20) NOT NULL,
  order_date DATE NOT NULL,
  created_by VARCHAR(40),
  customer_id INT NOT NULL,
  PRIMARY KEY (order_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE order_line (
  line_no INT NOT NULL,
  quantity INT NOT NULL,
  product_code VARCHAR(20) NOT NULL,
  order_id INT NOT NULL,
  PRIMARY KEY (line_no, order_id),
  CONSTRAINT ck_order_line_quantity CHECK (quantity > 0)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;


CREATE INDEX ix_customer_order_customer ON customer_order (customer_id, order_date DESC);
CREATE UNIQUE INDEX ux_customer_order_no ON customer_order (order_no);

ALTER TABLE category ADD CONSTRAINT fk_category_category FOREIGN KEY (parent_category_id) REFERENCES category (category_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE product ADD CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES category (category_id) ON DELETE SET NULL ON UPDATE RESTRICT;
ALTER TABLE customer_order ADD CONSTRAINT fk_customer_order_customer FOREIGN KEY (customer_id) REFERENCES customer (customer_id) ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE CASCADE ON UPDATE RESTRICT;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_product FOREIGN KEY (product_code) REFERENCES product (code) ON DELETE RESTRICT ON UPDATE RESTRICT;



DELIMITER $$
CREATE PROCEDURE customer_order_count(IN p_customer INT)
BEGIN
  SELECT COUNT(*) FROM customer_order WHERE customer_id = p_customer;
END
$$
DELIMITER ;

CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.name AS customer_name
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;

DELIMITER $$
CREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW
SET NEW.created_by = 'trigger'
$$
DELIMITER ;


CREATE ROLE IF NOT EXISTS order_reader;

GRANT INSERT ON customer_order TO order_reader;
GRANT SELECT ON v_customer_orders TO order_reader;


GRANT order_reader TO 'zentaro_tester';


