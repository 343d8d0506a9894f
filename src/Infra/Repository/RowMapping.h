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
// the copy half done and propagates.

void LoadGrupo(TGrupo &grupo, TQueryResult &fields);
// A schooling text that is not one of the known ones raises
// EAppBusinessException naming the candidate.
void LoadCandidato(TCandidato &candidato, TQueryResult &fields);
void LoadAvaliacao(TAvaliacao &avaliacao, TQueryResult &fields);
void LoadFolhaDeTeste(TFolhaDeTeste &folha, TQueryResult &fields);
void LoadQualitativo(TQualitativo &qualitativo, TQueryResult &fields);
void LoadConjuntoDePalos(TConjuntoDePalos &conjunto, TQueryResult &fields);
void LoadPalo(TPalo &palo, TQueryResult &fields);
void LoadHifen(THifen &hifen, TQueryResult &fields);
