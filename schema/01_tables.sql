/* Tables of the accounting suite's exercise database that the MANAD generator reads.
   Dialect 3, database default character set WIN1252. Codes that the suite concatenates
   (PODER||ORGAO, VINGRUPO||VINCODIGO) are VARCHAR so that no padding ends up inside them. */

/* ---------------------------------------------------------------- installation */

CREATE TABLE CADCLI (
  DB               INTEGER,
  EMPRESA          INTEGER,
  CLNT1            VARCHAR(80),
  CGC              VARCHAR(18),
  EST              VARCHAR(2),
  MEXER            VARCHAR(4),
  CID              VARCHAR(30),
  ENDERE           VARCHAR(80),
  CIDADE_IBGE      VARCHAR(7),
  NIVEL_RECEITA    INTEGER,
  SEMXML           VARCHAR(1),
  CICLO_PPA        INTEGER,
  CONTROLE_RESERVA VARCHAR(1),
  PCASP            VARCHAR(1),
  CARREGA_XML      VARCHAR(1),
  ORDCRE           VARCHAR(1),
  ORCAMENTO        VARCHAR(20),
  TRAVA            VARCHAR(20),
  TRAVADIARIO      VARCHAR(20)
);

CREATE TABLE CONFIG_TALU (
  DB        INTEGER,
  MODULO    VARCHAR(30) NOT NULL,
  PARAMETRO VARCHAR(60) NOT NULL,
  VALOR     VARCHAR(250)
);
CREATE INDEX IX_CONFIG_TALU ON CONFIG_TALU (MODULO, PARAMETRO);

/* The structure's script number; databases from 15344 on carry a DB number per row. */
CREATE TABLE VERSAO (
  NROSCRIPT INTEGER NOT NULL
);

/* Accounting entities: city hall, council, funds, autarchies. EMPRESA is also the
   managing unit (UG) of the accounting tables. */
CREATE TABLE TABEMPRESA (
  EMPRESA   INTEGER NOT NULL,
  NOME      VARCHAR(80) NOT NULL,
  CODAUDESP INTEGER,
  CGC       VARCHAR(18),
  TIPO      INTEGER,
  NOME_CONT VARCHAR(60),
  CPF_CONT  VARCHAR(14),
  CRC_CONT  VARCHAR(20),
  ENDERECO  VARCHAR(80),
  BAIRRO    VARCHAR(40),
  CEP       VARCHAR(10),
  FONE      VARCHAR(20),
  FAX       VARCHAR(20),
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* ---------------------------------------------------------------- budget classification */

CREATE TABLE TABORGAO (
  PODER VARCHAR(2) NOT NULL,
  ORGAO VARCHAR(2) NOT NULL,
  NOME  VARCHAR(80),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

/* Names are 60 wide: the block L queries cast them to VARCHAR(60), which fails on longer text. */
CREATE TABLE TABFUNCAO (
  FUNCAO VARCHAR(2) NOT NULL,
  NOME   VARCHAR(60),
  CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);

CREATE TABLE TABSUBFUNCAO (
  SUBFUNCAO VARCHAR(3) NOT NULL,
  NOME      VARCHAR(80),
  CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(4) NOT NULL,
  NOME     VARCHAR(80),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
  PROJATIV VARCHAR(6) NOT NULL,
  NOME     VARCHAR(80),
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Expense elements, dotted: 3.3.90.39.00 (12 characters at most, the width the queries cast to). */
CREATE TABLE TABCATEC (
  CATEC VARCHAR(12) NOT NULL,
  NOME  VARCHAR(60),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

/* Revenue classification, dotted codes of up to nine levels (1.1.1.2.5.00.01.00.03). */
CREATE TABLE TABRECEITA (
  CODRE VARCHAR(30) NOT NULL,
  NOME  VARCHAR(120),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE)
);

/* Cost centres / resource links. */
CREATE TABLE VINCODIGO (
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  VINCODIGONOME VARCHAR(80),
  /* Unique but no primary key: the suite keeps cost centres whose group or code is NULL. */
  CONSTRAINT UQ_VINCODIGO UNIQUE (VINGRUPO, VINCODIGO)
);

/* ---------------------------------------------------------------- expense budget */

/* Expense allocations (fichas). EXTRA 'S' marks extra-budgetary ones; ESPECIAL tells how the
   allocation's changes were opened: 'SU' supplementary, 'ES' special, 'EX' extraordinary credit. */
CREATE TABLE DESDIS (
  FICHA     INTEGER NOT NULL,
  EMPRESA   INTEGER NOT NULL,
  PODER     VARCHAR(2),
  ORGAO     VARCHAR(2),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  PROGRAMA  VARCHAR(4),
  PROJATIV  VARCHAR(6),
  DESDOBRO  VARCHAR(4),
  CATEC     VARCHAR(12),
  ESPECIAL  VARCHAR(2),
  EXTRA     VARCHAR(1) DEFAULT 'N' NOT NULL,
  TIPO      INTEGER,
  DOTAC     NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IX_DESDIS_PROJATIV ON DESDIS (PROJATIV);

/* Changes of an allocation (supplements positive, reductions negative). */
CREATE TABLE DESALT (
  ID    INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  DATAE DATE NOT NULL,
  VALOR NUMERIC(18,2) NOT NULL,
  LEI   VARCHAR(20),
  CONSTRAINT PK_DESALT PRIMARY KEY (ID)
);
CREATE INDEX IX_DESALT_FICHA ON DESALT (FICHA, DATAE);

CREATE TABLE DESFOR_TIPO (
  CODTIP    INTEGER NOT NULL,
  DESCRICAO VARCHAR(60),
  CONSTRAINT PK_DESFOR_TIPO PRIMARY KEY (CODTIP)
);

/* Suppliers. INSMF is the CNPJ or CPF, as typed (with or without punctuation). */
CREATE TABLE DESFOR (
  CODIF    INTEGER NOT NULL,
  NOME     VARCHAR(80),
  CODTIP   INTEGER,
  INSMF    VARCHAR(20),
  PISPASEP VARCHAR(20),
  ENDER    VARCHAR(80),
  CEPCI    VARCHAR(40),
  UF       VARCHAR(2),
  CEP      VARCHAR(10),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

/* Commitments. A reinforcement (positive) or annulment (negative) is a row of its own whose
   PKEMPA points to the commitment row it changes. TPEM: 'O' ordinary, 'G' global, 'E' estimated,
   'RD' an allocation reserve, which is no commitment. */
CREATE TABLE DESPES (
  PKEMP     INTEGER NOT NULL,
  NEMPG     INTEGER NOT NULL,
  PKEMPA    INTEGER,
  FICHA     INTEGER NOT NULL,
  CATEC     VARCHAR(12),
  VINGRUPO  VARCHAR(3),
  VINCODIGO VARCHAR(3),
  DATAE     DATE NOT NULL,
  VADEM     NUMERIC(18,2) NOT NULL,
  CODIF     INTEGER,
  PRODU     VARCHAR(1000),
  TPEM      VARCHAR(10),
  EVCODIGO  VARCHAR(10),
  ELEMENTO  VARCHAR(2),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA, CATEC, DATAE);
CREATE INDEX IX_DESPES_FICHA_DATAE ON DESPES (FICHA, DATAE);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IX_DESPES_CODIF ON DESPES (CODIF);

/* Settlements; VIEWLIQ is what the registers read. A negative row reverses a settlement. */
CREATE TABLE DESLIQ (
  PKLIQ  INTEGER NOT NULL,
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  DATAE  DATE NOT NULL,
  VADEM  NUMERIC(18,2) NOT NULL,
  HISTO  VARCHAR(200),
  CONSTRAINT PK_DESLIQ PRIMARY KEY (PKLIQ)
);
CREATE INDEX IX_DESLIQ_PKEMP ON DESLIQ (PKEMP);
CREATE INDEX IX_DESLIQ_DATAE ON DESLIQ (DATAE);

/* Bank and cash accounts payments leave from. */
CREATE TABLE DESCON (
  CONTA     INTEGER NOT NULL,
  NOME      VARCHAR(80),
  BALCO_TCE VARCHAR(20),
  EMPRESA   INTEGER,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

/* Payments, one row per instalment (NUMSUB) and account. A negative row reverses a payment. */
CREATE TABLE RATEIO_PAGAMENTO (
  ID     INTEGER NOT NULL,
  PKEMP  INTEGER NOT NULL,
  NEMPG  INTEGER,
  NUMSUB INTEGER,
  DTLAN  DATE NOT NULL,
  VALOR  NUMERIC(18,2) NOT NULL,
  CONTA  INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IX_RATEIO_PAGAMENTO_CONTA ON RATEIO_PAGAMENTO (CONTA);

/* ---------------------------------------------------------------- revenue budget */

/* Revenue allocations: one classification code (CODRE) per ficha, its initial estimate. */
CREATE TABLE RECDIS (
  FICHA     INTEGER NOT NULL,
  EMPRESA   INTEGER NOT NULL,
  CODRE     VARCHAR(30) NOT NULL,
  VINGRUPO  VARCHAR(3),
  VINCODIGO VARCHAR(3),
  EXTRA     VARCHAR(1) DEFAULT 'N' NOT NULL,
  ORCADA    NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_RECDIS_EMPRESA ON RECDIS (EMPRESA);

/* Revenue collected (negative rows are refunds). */
CREATE TABLE RECLAN (
  ID    INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  DATAE DATE NOT NULL,
  VALOR NUMERIC(18,2) NOT NULL,
  HISTO VARCHAR(200),
  CONSTRAINT PK_RECLAN PRIMARY KEY (ID)
);
CREATE INDEX IX_RECLAN_FICHA ON RECLAN (FICHA, DATAE);

/* ---------------------------------------------------------------- general accounting */

/* Chart of accounts as sent to the audit court. BALCO has six characters; N1..N10 hold the
   account's ancestors from level 1 down, the column of its own level holding its own code. */
CREATE TABLE CONPLA_TCE (
  BALCO VARCHAR(10) NOT NULL,
  TITCO VARCHAR(80),
  TIPO  VARCHAR(1),
  D_C   VARCHAR(1),
  N1    VARCHAR(10),
  N2    VARCHAR(10),
  N3    VARCHAR(10),
  N4    VARCHAR(10),
  N5    VARCHAR(10),
  N6    VARCHAR(10),
  N7    VARCHAR(10),
  N8    VARCHAR(10),
  N9    VARCHAR(10),
  N10   VARCHAR(10),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

/* Monthly trial balance per account and managing unit; balances signed, debit positive. */
CREATE TABLE CONPLA_TCE_MES (
  MES           INTEGER NOT NULL,
  UG            INTEGER NOT NULL,
  BALCO         VARCHAR(10) NOT NULL,
  SALDO_INICIAL NUMERIC(18,2) DEFAULT 0,
  DEBIT         NUMERIC(18,2) DEFAULT 0,
  CREDI         NUMERIC(18,2) DEFAULT 0,
  SALDO_FINAL   NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (MES, UG, BALCO)
);

/* Journal lines in the audit court's chart. IE is the entry kind: 1 opening, 2..32 normal,
   33 and above adjusting (34 to 36 the year-end closing). */
CREATE TABLE CONDIA_TCE (
  UG        INTEGER NOT NULL,
  DATAE     DATE NOT NULL,
  BALCO     VARCHAR(10),
  VINGRUPO  VARCHAR(3),
  VINCODIGO VARCHAR(3),
  DEBIT     NUMERIC(18,2) DEFAULT 0,
  CREDI     NUMERIC(18,2) DEFAULT 0,
  SEQUENCIA INTEGER,
  IE        INTEGER,
  DISCRI    VARCHAR(400)
);
CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);

/* The suite's own chart and journal, read by the monthly balance calculator. Widths are the
   suite's: accounts of six characters, titles of 50 (30 in the journal), histories of 180, the
   batch IMP three characters of text, AUTOMA a number. */
CREATE TABLE CONPLA (
  BALCO VARCHAR(6) NOT NULL,
  TITCO VARCHAR(50),
  D_C   VARCHAR(1),
  CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_TALU (
  BALCO   VARCHAR(6) NOT NULL,
  EMPRESA INTEGER NOT NULL,
  TITCO   VARCHAR(50),
  D_C     VARCHAR(1),
  CONSTRAINT PK_CONPLA_TALU PRIMARY KEY (BALCO, EMPRESA)
);

CREATE TABLE CONDIA (
  SEQUENCIA  INTEGER,
  BALCO      VARCHAR(6),
  TITCO      VARCHAR(30),
  DATAE      DATE,
  HISTO      INTEGER,
  DEBIT      NUMERIC(18,2) DEFAULT 0,
  CREDI      NUMERIC(18,2) DEFAULT 0,
  SALDO      NUMERIC(18,2),
  IE         INTEGER,
  DISCRI     VARCHAR(180),
  IMP        VARCHAR(3),
  SEQ        INTEGER,
  TIPO       VARCHAR(1),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  AUTOMA     INTEGER,
  EMPRESA    INTEGER,
  TIPO_FINAL VARCHAR(2)
);
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO, DATAE);
