#pragma once

#include <memory>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "App/Repository/TCandidatosOrderBy.h"

class TAvaliacao;
class TCandidato;
class TCandidatos;
class TFolhaDeTeste;

// The aggregate of a candidate and its one evaluation: created, loaded whole,
// validated, saved in one transaction, deleted with its image files, and the
// searches of the main window. Every tree it returns belongs to the caller.
class ICandidatoService {
public:
    virtual ~ICandidatoService() = default;

    // A new candidate with a new evaluation attached (both with ID -1).
    virtual std::unique_ptr<TCandidato> CreateCandidato() = 0;
    // The whole tree stored under id; a candidate that stays new when no row
    // has that key. A candidate or evaluation row holding a value the program
    // does not know is refused with EAppBusinessException naming the examinee,
    // the column and the value, so that it is never opened and saved over.
    virtual std::unique_ptr<TCandidato> Load(int id) = 0;
    // Raises EAppBusinessException with the first validation message.
    virtual void ValidarERaise(const TCandidato &candidato) = 0;
    // Appends the "key=message" lines of every problem found.
    virtual void Validar(const TCandidato &candidato, QStringList &mensagens) = 0;
    // Saves the whole tree in one transaction and sets the evaluation's status.
    virtual void Save(TCandidato &candidato) = 0;
    // Deletes the whole tree, image files included, in one transaction.
    virtual void Delete(TCandidato &candidato) = 0;
    // Deletes the tree stored under id, also one that Load refuses.
    virtual void DeleteById(int id) = 0;
    // For the OnInsert handler of a new sheet during Save: writes conteudo
    // (the encoded image) as the sheet's image file, which is removed again
    // when the save rolls back, so a failed save leaves no image without its
    // row. Raises EFolhaDeTesteFileError when the file cannot be written.
    virtual void GravarImagemDaFolha(const TFolhaDeTeste &folha, const QByteArray &conteudo) = 0;

    virtual void FindAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                         TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    virtual void FindByNome(TCandidatos &candidatos, const QString &nome,
                            TCandidatosOrderBy orderBy,
                            TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    virtual void FindByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                                     TCandidatosOrderBy orderBy,
                                     TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    virtual void FindByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                              TCandidatosOrderBy orderBy,
                              TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    virtual void FindByGroup(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                             TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    // The group's own candidates, then each child subtree in turn.
    virtual void FindByGroupHierarquico(TCandidatos &candidatos, int grupoId,
                                        TCandidatosOrderBy orderBy,
                                        TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
};
