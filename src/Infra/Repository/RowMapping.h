#pragma once

class TAvaliacao;
class TCandidato;
class TConjuntoDePalos;
class TFolhaDeTeste;
class TGrupo;
class THifen;
class TPalo;
class TQualitativo;
class TQueryResult;
class TReta;

// The copying of one row of the main database into its entity, shared by the
// table and the query data-access objects of each table so that a row found
// by key and a row found by parent load the same way. The key column and the
// parent key column are not read here. Each column goes through the entity's
// setter, in the table's order; a setter's or a conversion's error leaves
// the copy half done and propagates, except for the coded columns and the
// schooling text of candidates and evaluations (below).

void LoadGrupo(TGrupo &grupo, TQueryResult &fields);
// A code (sex; application type, status, table type, region, hook analysis)
// or a schooling text that the program does not know is recorded on the
// entity as its invalid value (the first one only) and the other columns are
// read on, so that the row can still be listed; nothing is defaulted into
// the property, which keeps what it had.
void LoadCandidato(TCandidato &candidato, TQueryResult &fields);
void LoadAvaliacao(TAvaliacao &avaliacao, TQueryResult &fields);
void LoadFolhaDeTeste(TFolhaDeTeste &folha, TQueryResult &fields);
void LoadQualitativo(TQualitativo &qualitativo, TQueryResult &fields);
void LoadConjuntoDePalos(TConjuntoDePalos &conjunto, TQueryResult &fields);
void LoadPalo(TPalo &palo, TQueryResult &fields);
void LoadHifen(THifen &hifen, TQueryResult &fields);
