/*
 * Only Save does anything: it counts the call and runs the optional AoSalvar hook. Every other
 * operation calls NaoPrevisto, which throws std::logic_error naming the operation, so an unplanned
 * call fails the test.
 */
#include "FakeCandidatoService.h"

#include <stdexcept>
#include <string>

#include "Domain/Model/TCandidato.h"

namespace {

// Because it is marked [[noreturn]], the methods returning unique_ptr can end without a return
// statement. The message reads, for example, "FakeCandidatoService: Load was not expected by the
// test".
[[noreturn]] void NaoPrevisto(const char *operacao) {
    throw std::logic_error(std::string("FakeCandidatoService: ") + operacao +
                           " was not expected by the test");
}

} // namespace

void FakeCandidatoService::Save(TCandidato &candidato) {
    // The save is counted before the hook, so a save made to fail by a throwing hook is still
    // counted, and the throw reaches the caller.
    ++Salvamentos;
    if (AoSalvar)
        AoSalvar(candidato);
}

// Creation and loading throw instead of returning a candidate.
std::unique_ptr<TCandidato> FakeCandidatoService::CreateCandidato() {
    NaoPrevisto("CreateCandidato");
}
std::unique_ptr<TCandidato> FakeCandidatoService::Load(int) {
    NaoPrevisto("Load");
}
void FakeCandidatoService::ValidarERaise(const TCandidato &) {
    NaoPrevisto("ValidarERaise");
}
void FakeCandidatoService::Validar(const TCandidato &, QStringList &) {
    NaoPrevisto("Validar");
}
void FakeCandidatoService::Delete(TCandidato &) {
    NaoPrevisto("Delete");
}
void FakeCandidatoService::DeleteById(int) {
    NaoPrevisto("DeleteById");
}

void FakeCandidatoService::GravarImagemDaFolha(const TFolhaDeTeste &, const QByteArray &) {
    NaoPrevisto("GravarImagemDaFolha");
}

// None of the searches fill the list they are given; each one throws.
void FakeCandidatoService::FindAll(TCandidatos &, TCandidatosOrderBy, TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindAll");
}
void FakeCandidatoService::FindByNome(TCandidatos &, const QString &, TCandidatosOrderBy,
                                      TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindByNome");
}
void FakeCandidatoService::FindByDataAplicacao(TCandidatos &, const QDate &, TCandidatosOrderBy,
                                               TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindByDataAplicacao");
}
void FakeCandidatoService::FindByNumero(TCandidatos &, int, const QString &, TCandidatosOrderBy,
                                        TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindByNumero");
}
void FakeCandidatoService::FindByGroup(TCandidatos &, int, TCandidatosOrderBy,
                                       TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindByGroup");
}
void FakeCandidatoService::FindByGroupHierarquico(TCandidatos &, int, TCandidatosOrderBy,
                                                  TCandidatosAvaliacaoFilter) {
    NaoPrevisto("FindByGroupHierarquico");
}
