-- A small norm database for the classification tests, region "GE" only.
--
-- Every variable and hook subgroup has, for every population, one range
-- from -1000 to 1000 whose class is named after the population ("Grupo ME"),
-- with these exceptions:
--   DI (distance between lines) has no row for "ME", so it falls back to "A";
--   NR (NOR) ends at 50 for every population, so a larger NOR finds nothing;
--   IM (impulsiveness) for "A" has two ranges, 0 to 2.4 "Baixa" and 2.5 to
--   5 "Alta", with nothing between them or beyond.

CREATE TABLE TbClasQuant (Id INTEGER PRIMARY KEY, Codigo TEXT, Regiao TEXT, Variavel TEXT);
CREATE TABLE TbClasQuantItem (TabelaId INTEGER, Grupo TEXT, SubGrupo TEXT, FaixaInicial REAL,
                              FaixaFinal REAL, Classificacao INTEGER);
CREATE TABLE ClassQuant (Variavel TEXT, Classificacao INTEGER, Nome TEXT, Texto TEXT);

CREATE TEMP TABLE Variavel (Variavel);
INSERT INTO Variavel VALUES ('PR'), ('NR'), ('DP'), ('IN'), ('TP'), ('DI'), ('ME'), ('MD'), ('MS'),
                            ('DR'), ('GA'), ('IM');

CREATE TEMP TABLE Grupo (Grupo, Classificacao);
INSERT INTO Grupo VALUES ('A', 1), ('F', 2), ('M', 3), ('FU', 4), ('ME', 5), ('SU', 6);

CREATE TEMP TABLE SubGrupo (Variavel, SubGrupo);
INSERT INTO SubGrupo SELECT Variavel, '?' FROM Variavel WHERE Variavel <> 'GA';
INSERT INTO SubGrupo VALUES ('GA', 'T'), ('GA', 'SE'), ('GA', 'SD'), ('GA', 'IE'), ('GA', 'ID'),
                            ('GA', 'T1'), ('GA', 'T2'), ('GA', 'T3'), ('GA', 'T4'), ('GA', 'T5');

INSERT INTO TbClasQuant (Codigo, Regiao, Variavel) SELECT 'Tabela ' || Variavel, 'GE', Variavel FROM Variavel;

INSERT INTO ClassQuant
    SELECT v.Variavel, g.Classificacao, 'Grupo ' || g.Grupo, 'Texto ' || v.Variavel || ' ' || g.Grupo
    FROM Variavel v CROSS JOIN Grupo g;
INSERT INTO ClassQuant VALUES ('IM', 7, 'Baixa', 'Texto IM baixa'), ('IM', 8, 'Alta', 'Texto IM alta');

INSERT INTO TbClasQuantItem
    SELECT t.Id, g.Grupo, s.SubGrupo, -1000, CASE t.Variavel WHEN 'NR' THEN 50 ELSE 1000 END, g.Classificacao
    FROM TbClasQuant t
    JOIN SubGrupo s ON s.Variavel = t.Variavel
    CROSS JOIN Grupo g
    WHERE NOT (t.Variavel = 'DI' AND g.Grupo = 'ME') AND NOT (t.Variavel = 'IM' AND g.Grupo = 'A');
INSERT INTO TbClasQuantItem
    SELECT Id, 'A', '?', 0, 2.4, 7 FROM TbClasQuant WHERE Variavel = 'IM'
    UNION ALL SELECT Id, 'A', '?', 2.5, 5, 8 FROM TbClasQuant WHERE Variavel = 'IM';
