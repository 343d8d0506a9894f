#pragma once

#include <functional>

#include "App/ICandidatoService.h"

// A candidate service for form tests: Save counts the saves and runs the
// test's hook, which may record the call or raise to make the save fail.
// Every other operation raises std::logic_error, so a form that calls one
// the test did not expect fails loudly.
class FakeCandidatoService : public ICandidatoService {
public:
    std::function<void(TCandidato &)> AoSalvar;
    int Salvamentos = 0;

    void Save(TCandidato &candidato) override;

    std::unique_ptr<TCandidato> CreateCandidato() override;
    std::unique_ptr<TCandidato> Load(int id) override;
    void ValidarERaise(const TCandidato &candidato) override;
    void Validar(const TCandidato &candidato, QStringList &mensagens) override;
    void Delete(TCandidato &candidato) override;
    void DeleteById(int id) override;
    void GravarImagemDaFolha(const TFolhaDeTeste &folha, const QByteArray &conteudo) override;
    void FindAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                 TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByNome(TCandidatos &candidatos, const QString &nome, TCandidatosOrderBy orderBy,
                    TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                             TCandidatosOrderBy orderBy,
                             TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                      TCandidatosOrderBy orderBy,
                      TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByGroup(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                     TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByGroupHierarquico(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                                TCandidatosAvaliacaoFilter avaliacaoFilter) override;
};
