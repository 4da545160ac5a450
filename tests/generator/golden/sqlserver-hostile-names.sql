

DROP TRIGGER IF EXISTS [trg it's];
DROP VIEW IF EXISTS [My View; --];
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix it''s' AND object_id = OBJECT_ID(N'[Order Items]')) DROP INDEX [ix it's] ON [Order Items];
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ux;--' AND object_id = OBJECT_ID(N'[a"; DROP TABLE zt_victim; --]')) DROP INDEX [ux;--] ON [a"; DROP TABLE zt_victim; --];
DECLARE @zt_sql nvarchar(max) = N'';
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'[Order Items]');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'[a"; DROP TABLE zt_victim; --]');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'[it''s [x]] `y` \z]');
SELECT @zt_sql += N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N';' FROM sys.foreign_keys WHERE referenced_object_id = OBJECT_ID(N'[order]');
EXEC sys.sp_executesql @zt_sql;
DROP TABLE IF EXISTS [order];
DROP TABLE IF EXISTS [it's [x]] `y` \z];
DROP TABLE IF EXISTS [a"; DROP TABLE zt_victim; --];
DROP TABLE IF EXISTS [Order Items];
GO


CREATE TABLE [Order Items] (
  [customer id] int NOT NULL,
  [select] varchar(20) NOT NULL CONSTRAINT ck_select CHECK ([select] <> ''),
  [it's] varchar(40),
  [Mixed Case] int DEFAULT 0,
  price numeric(10,2) DEFAULT 0 CHECK (price >= 0),
  CONSTRAINT pk_Order_Items PRIMARY KEY ([customer id])
);
DECLARE @zt_schema sysname = SCHEMA_NAME();
EXEC sys.sp_addextendedproperty @name = N'MS_Description', @value = N'It''s a \ test
DROP TABLE zt_victim; --', @level0type = N'SCHEMA', @level0name = @zt_schema, @level1type = N'TABLE', @level1name = N'Order Items';
EXEC sys.sp_addextendedproperty @name = N'MS_Description', @value = N'the buyer''s \ name', @level0type = N'SCHEMA', @level0name = @zt_schema, @level1type = N'TABLE', @level1name = N'Order Items', @level2type = N'COLUMN', @level2name = N'it''s';
GO
CREATE TABLE [a"; DROP TABLE zt_victim; --] (
  id int NOT NULL,
  [back\slash] varchar(10),
  [semi;colon /* x */] int,
  [order -- ref] int,
  CONSTRAINT pk_a_DROP_TABLE_zt_victim_ PRIMARY KEY (id)
);
GO
CREATE TABLE [it's [x]] `y` \z] (
  [group] int NOT NULL,
  Čísla int NOT NULL,
  CONSTRAINT pk_it_s_x_y_z PRIMARY KEY ([group]),
  CONSTRAINT [unique] UNIQUE (Čísla)
);
GO
CREATE TABLE [order] (
  [user] int NOT NULL,
  CONSTRAINT pk_order PRIMARY KEY ([user])
);
GO

CREATE INDEX [ix it's] ON [Order Items] ([select], [Mixed Case]);
CREATE UNIQUE INDEX [ux;--] ON [a"; DROP TABLE zt_victim; --] ([semi;colon /* x */]);

GO
ALTER TABLE [a"; DROP TABLE zt_victim; --] ADD CONSTRAINT [references] FOREIGN KEY ([order -- ref]) REFERENCES [Order Items] ([customer id]) ON DELETE NO ACTION ON UPDATE NO ACTION;

GO
CREATE VIEW [My View; --] AS SELECT [customer id], [select] FROM [Order Items]
GO



CREATE TRIGGER [trg it's] ON [Order Items] AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE o SET [it's] = 'trigger' FROM [Order Items] o JOIN inserted i ON i.[customer id] = o.[customer id]
  WHERE o.[it's] IS NULL;
END
GO


IF DATABASE_PRINCIPAL_ID(N'Order $$ Clerk') IS NULL CREATE ROLE [Order $$ Clerk];
GO

GRANT INSERT ON [Order Items] TO [Order $$ Clerk];
GRANT SELECT ON [My View; --] TO [Order $$ Clerk];
GO


ALTER ROLE [Order $$ Clerk] ADD MEMBER zentaro_tester;
GO



