

DROP TRIGGER IF EXISTS trg_customer_order_created_by;
DROP VIEW IF EXISTS v_customer_orders;
DROP PROCEDURE IF EXISTS customer_order_count;
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_customer_order_customer' AND object_id = OBJECT_ID(N'customer_order')) DROP INDEX ix_customer_order_customer ON customer_order;
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ux_customer_order_no' AND object_id = OBJECT_ID(N'customer_order')) DROP INDEX ux_customer_order_no ON customer_order;
DECLARE @zt_sql nvarchar(max) = N'';
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'category');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'product');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'customer');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'customer_order');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'order_line');
EXEC sys.sp_executesql @zt_sql;
DROP TABLE IF EXISTS order_line;
DROP TABLE IF EXISTS customer_order;
DROP TABLE IF EXISTS customer;
DROP TABLE IF EXISTS product;
DROP TABLE IF EXISTS category;
GO


CREATE TABLE category (
  category_id int NOT NULL,
  name varchar(60) NOT NULL,
  parent_category_id int,
  CONSTRAINT pk_category PRIMARY KEY (category_id)
);
GO
CREATE TABLE product (
  product_id int NOT NULL,
  code varchar(20) NOT NULL,
  name varchar(80) NOT NULL,
  category_id int,
  CONSTRAINT pk_product PRIMARY KEY (product_id),
  CONSTRAINT ak_product_code UNIQUE (code)
);
GO
CREATE TABLE customer (
  customer_id int identity NOT NULL,
  name varchar(80) NOT NULL,
  email varchar(120) UNIQUE,
  credit_limit numeric(12,2) DEFAULT 0 CHECK (credit_limit >= 0),
  CONSTRAINT pk_customer PRIMARY KEY (customer_id)
);
DECLARE @zt_schema sysname = SCHEMA_NAME();
EXEC sys.sp_addextendedproperty @name = N'MS_Description', @value = N'The customer''s account.
Kept for ten years.', @level0type = N'SCHEMA', @level0name = @zt_schema, @level1type = N'TABLE', @level1name = N'customer';
EXEC sys.sp_addextendedproperty @name = N'MS_Description', @value = N'The customer''s full name', @level0type = N'SCHEMA', @level0name = @zt_schema, @level1type = N'TABLE', @level1name = N'customer', @level2type = N'COLUMN', @level2name = N'name';
GO
CREATE TABLE customer_order (
  order_id int NOT NULL,
  order_no varchar(20) NOT NULL,
  order_date date NOT NULL,
  created_by varchar(40),
  customer_id int NOT NULL,
  CONSTRAINT pk_customer_order PRIMARY KEY (order_id)
);
GO
CREATE TABLE order_line (
  line_no int NOT NULL,
  quantity int NOT NULL CONSTRAINT ck_order_line_quantity CHECK (quantity > 0),
  product_code varchar(20) NOT NULL,
  order_id int NOT NULL,
  CONSTRAINT pk_order_line PRIMARY KEY (line_no, order_id)
);
GO

CREATE INDEX ix_customer_order_customer ON customer_order (customer_id, order_date DESC);
CREATE UNIQUE INDEX ux_customer_order_no ON customer_order (order_no);

GO
ALTER TABLE category ADD CONSTRAINT fk_category_category FOREIGN KEY (parent_category_id) REFERENCES category (category_id) ON DELETE NO ACTION ON UPDATE NO ACTION;
ALTER TABLE product ADD CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES category (category_id) ON DELETE SET NULL ON UPDATE NO ACTION;
ALTER TABLE customer_order ADD CONSTRAINT fk_customer_order_customer FOREIGN KEY (customer_id) REFERENCES customer (customer_id) ON DELETE NO ACTION ON UPDATE NO ACTION;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order (order_id) ON DELETE CASCADE ON UPDATE NO ACTION;
ALTER TABLE order_line ADD CONSTRAINT fk_order_line_product FOREIGN KEY (product_code) REFERENCES product (code) ON DELETE NO ACTION ON UPDATE NO ACTION;

GO
CREATE VIEW v_customer_orders AS
SELECT o.order_id, o.order_no, c.name AS customer_name
FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id
GO


CREATE PROCEDURE customer_order_count @p_customer int AS
BEGIN
  SET NOCOUNT ON;
  SELECT COUNT(*) FROM customer_order WHERE customer_id = @p_customer;
END
GO

CREATE TRIGGER trg_customer_order_created_by ON customer_order AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE o SET created_by = 'trigger' FROM customer_order o JOIN inserted i ON i.order_id = o.order_id
  WHERE o.created_by IS NULL;
END
GO


IF DATABASE_PRINCIPAL_ID(N'order_reader') IS NULL CREATE ROLE order_reader;
GO

GRANT INSERT ON customer_order TO order_reader;
GRANT SELECT ON v_customer_orders TO order_reader;
GO


ALTER ROLE order_reader ADD MEMBER zentaro_tester;
GO



