-- Demonstration norm tables of the quantitative classification.
--
-- Every value here is an example made up to show how the program classifies
-- a result; none of it is a published norm. A real installation replaces the
-- file built from this script with the publisher's norm tables.
--
-- The tables cover every region, variable, population group and hook
-- subgroup. Each (table, group, subgroup) holds five ranges that are
-- contiguous on the one-decimal grid of the measured values (the next range
-- starts 0.1 after the previous one ends) and never overlap, so every value
-- finds exactly one classification. The keys are the text codes the program
-- searches with.

PRAGMA foreign_keys = ON;

BEGIN;

CREATE TABLE TbClasQuant (
    Id INTEGER PRIMARY KEY,
    Codigo VARCHAR(40) NOT NULL,
    Regiao VARCHAR(2) NOT NULL,
    Variavel VARCHAR(2) NOT NULL,
    UNIQUE (Regiao, Variavel)
);

CREATE TABLE ClassQuant (
    Variavel VARCHAR(2) NOT NULL,
    Classificacao INTEGER NOT NULL,
    Nome VARCHAR(60) NOT NULL,
    Texto TEXT NOT NULL,
    PRIMARY KEY (Variavel, Classificacao)
);

CREATE TABLE TbClasQuantItem (
    Id INTEGER PRIMARY KEY,
    TabelaId INTEGER NOT NULL REFERENCES TbClasQuant (Id),
    Grupo VARCHAR(2) NOT NULL,
    SubGrupo VARCHAR(2) NOT NULL,
    FaixaInicial REAL NOT NULL,
    FaixaFinal REAL NOT NULL,
    Classificacao INTEGER NOT NULL,
    CHECK (FaixaInicial <= FaixaFinal)
);

CREATE INDEX XIF1TbClasQuantItem ON TbClasQuantItem (TabelaId, Grupo, SubGrupo, FaixaInicial);

CREATE TEMP TABLE Regiao (Regiao);
INSERT INTO Regiao VALUES ('LG'), ('GE'), ('S'), ('SE'), ('CO'), ('NE'), ('N');

CREATE TEMP TABLE Grupo (Grupo);
INSERT INTO Grupo VALUES ('A'), ('F'), ('M'), ('FU'), ('ME'), ('SU');

-- Each variable with its name in the texts and the four limits at which its
-- classes 2 to 5 start.
CREATE TEMP TABLE Variavel (Variavel, Nome, Limite2 REAL, Limite3 REAL, Limite4 REAL, Limite5 REAL);
INSERT INTO Variavel VALUES
    ('PR', 'produtividade', 250.0, 400.0, 550.0, 700.0),
    ('NR', 'índice NOR', 3.0, 5.0, 8.0, 12.0),
    ('DP', 'distância entre palos', 1.5, 2.5, 3.5, 4.5),
    ('IN', 'inclinação dos palos', 80.0, 86.0, 94.0, 100.0),
    ('TP', 'tamanho dos palos', 4.0, 6.0, 8.0, 10.0),
    ('DI', 'distância entre linhas', 3.0, 5.0, 8.0, 11.0),
    ('ME', 'margem esquerda', 2.0, 5.0, 10.0, 15.0),
    ('MD', 'margem direita', 1.0, 3.0, 8.0, 12.0),
    ('MS', 'margem superior', 2.0, 5.0, 10.0, 15.0),
    ('DR', 'direção das linhas', -3.0, -1.0, 1.0, 3.0),
    ('GA', 'ganchos', 1.0, 5.0, 10.0, 20.0),
    ('IM', 'impulsividade', 1.0, 2.0, 3.5, 5.0);

-- The hook variable is classified per hook subgroup; every other variable
-- with the subgroup '?'.
CREATE TEMP TABLE SubGrupo (Variavel, SubGrupo);
INSERT INTO SubGrupo SELECT Variavel, '?' FROM Variavel WHERE Variavel <> 'GA';
INSERT INTO SubGrupo VALUES
    ('GA', 'T'), ('GA', 'SE'), ('GA', 'SD'), ('GA', 'IE'), ('GA', 'ID'),
    ('GA', 'T1'), ('GA', 'T2'), ('GA', 'T3'), ('GA', 'T4'), ('GA', 'T5');

CREATE TEMP TABLE Classe (Classificacao, Nome);
INSERT INTO Classe VALUES
    (1, 'Muito inferior'), (2, 'Inferior'), (3, 'Médio'), (4, 'Superior'), (5, 'Muito superior');

-- The five ranges of each variable: the first from far below any measured
-- value, the last to far above it.
CREATE TEMP TABLE Faixa AS
    SELECT Variavel, 1 AS Classificacao, -99999.9 AS FaixaInicial, round(Limite2 - 0.1, 1) AS FaixaFinal FROM Variavel
    UNION ALL SELECT Variavel, 2, Limite2, round(Limite3 - 0.1, 1) FROM Variavel
    UNION ALL SELECT Variavel, 3, Limite3, round(Limite4 - 0.1, 1) FROM Variavel
    UNION ALL SELECT Variavel, 4, Limite4, round(Limite5 - 0.1, 1) FROM Variavel
    UNION ALL SELECT Variavel, 5, Limite5, 99999.9 FROM Variavel;

INSERT INTO TbClasQuant (Codigo, Regiao, Variavel)
    SELECT 'Exemplo ' || r.Regiao || '-' || v.Variavel || ' (não normativo)', r.Regiao, v.Variavel
    FROM Regiao r CROSS JOIN Variavel v
    ORDER BY r.rowid, v.rowid;

INSERT INTO ClassQuant (Variavel, Classificacao, Nome, Texto)
    SELECT v.Variavel, c.Classificacao, c.Nome || ' (Exemplo não normativo)',
           'Exemplo não normativo: texto de demonstração da classe ' || lower(c.Nome) || ' em ' || v.Nome
               || '. Não é uma interpretação publicada, apenas mostra onde o texto da norma aparece.'
    FROM Variavel v CROSS JOIN Classe c
    ORDER BY v.rowid, c.Classificacao;

INSERT INTO TbClasQuantItem (TabelaId, Grupo, SubGrupo, FaixaInicial, FaixaFinal, Classificacao)
    SELECT t.Id, g.Grupo, s.SubGrupo, f.FaixaInicial, f.FaixaFinal, f.Classificacao
    FROM TbClasQuant t
    JOIN SubGrupo s ON s.Variavel = t.Variavel
    JOIN Faixa f ON f.Variavel = t.Variavel
    CROSS JOIN Grupo g
    ORDER BY t.Id, g.rowid, s.rowid, f.Classificacao;

COMMIT;
