/*
 * Tests the record entities TGrupo, TCandidato, TAvaliacao and TQualitativo: which setters mark
 * their entity dirty and when, trimming of texts, validation of the schooling level, default
 * values, the rule of one evaluation per candidate, ownership of the evaluation's collections,
 * dates kept to the second, zero-padded number texts and which fields Equals compares. Registros
 * builds one filled, clean entity of each kind and counts OnChange calls, so each test can show a
 * setter touched nothing else and fired no event.
 */
#include "Domain/Model/TAvaliacao.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "ExceptionMessage.h"

namespace {

// Fixed date with zero milliseconds, so truncating to the second leaves it unchanged.
const QDateTime kData(QDate(2024, 3, 5), QTime(10, 20, 30));

// One of each record entity, filled, clean and counting OnChange events.
struct Registros {
    TGrupo grupo;
    TCandidato candidato;
    // Created by TAvaliacao::Create and attached to candidato; candidato is declared above it so
    // it is built first.
    TAvaliacao &avaliacao;
    // An answer list with no evaluation behind it; it must be declared above resposta, which is
    // created inside it.
    TQualitativoLista respostas{nullptr};
    TQualitativo &resposta;
    // Counts OnChange calls from all four entities together.
    int eventos = 0;

    Registros()
        : avaliacao(TAvaliacao::Create(candidato)), resposta(TQualitativo::Create(respostas)) {
        grupo.SetNomeGrupo(QStringLiteral("Turma A"));
        grupo.SetGrupoPai(0);
        candidato.SetNome(QStringLiteral("Ana"));
        candidato.SetCPF(QStringLiteral("12345678909"));
        candidato.SetIdade(30);
        candidato.SetNaturalidade(QStringLiteral("Recife"));
        candidato.SetSexo(sFeminino);
        candidato.SetGrauDeInstrucao(QStringLiteral("Ensino Médio Completo"));
        candidato.SetUtilizaAlgumMedicamento(true);
        candidato.SetMedicamentosUtilizados(QStringLiteral("Nenhum"));
        avaliacao.SetDataAplicacaoDoTeste(kData);
        avaliacao.SetTipoAplicacao(taIndividual);
        avaliacao.SetCompreendeuAsIntrucoesDoTeste(true);
        avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Calmo"));
        avaliacao.SetNomeAvaliador(QStringLiteral("Bia"));
        avaliacao.SetDataInclusao(kData);
        avaliacao.SetNumeroLote(7);
        avaliacao.SetNumeroFolha(42);
        avaliacao.SetMotivoAvaliacao(QStringLiteral("Seleção"));
        avaliacao.SetObservacao(QStringLiteral("Sem observações"));
        avaliacao.SetPsicologoResponsavel(QStringLiteral("Carla"));
        avaliacao.SetCRP(QStringLiteral("02/12345"));
        avaliacao.SetTabelaRegiao(rgSul);
        avaliacao.SetTipoTabelaQuantitativa(ttqSexo);
        avaliacao.SetTipoAnaliseGancho(tagQualitativo);
        resposta.SetNumeroGrupo(3);
        resposta.SetValorGrupo(2);
        // Clearing the flags and attaching the counter only after all setup setters ran means the
        // setup leaves nothing dirty and counts no events.
        for (TAbstractObject *o : Todos()) {
            o->SetIsDirty(false);
            o->SetOnChange([this](TAbstractObject *) { ++eventos; });
        }
    }

    // Builds the list on each call; tests use it to check every entity other than the one a case
    // set.
    std::vector<TAbstractObject *> Todos() { return {&grupo, &candidato, &avaliacao, &resposta}; }
};

// Plain functions, so Set can take them as function pointers and deduce the entity type from their
// return type.
TGrupo &Grupo(Registros &r) {
    return r.grupo;
}
TCandidato &Candidato(Registros &r) {
    return r.candidato;
}
TAvaliacao &Avaliacao(Registros &r) {
    return r.avaliacao;
}
TQualitativo &Resposta(Registros &r) {
    return r.resposta;
}

// name labels failures, set applies one change to a Registros and returns the entity it changed,
// and dirty is the expected flag afterwards.
struct SetterCase {
    std::string name;
    std::function<TAbstractObject &(Registros &)> set;
    bool dirty;
};

// Sets one field of the picked entity to `value`; `dirty` is whether that
// must mark the entity.
template <typename E, typename V>
SetterCase Set(const char *name, E &(*pick)(Registros &), void (E::*setter)(V),
               std::type_identity_t<std::decay_t<V>> value, bool dirty) {
    // type_identity_t keeps value out of deduction, so V comes only from the setter and a literal
    // such as 0 or a QStringLiteral converts to the setter's parameter type. The lambda copies
    // pick, setter and value, so the case can run later on a fresh Registros.
    return {name,
            [=](Registros &r) -> TAbstractObject & {
                E &entity = pick(r);
                (entity.*setter)(value);
                return entity;
            },
            dirty};
}

// Text setters mark dirty when the text as passed differs from the stored one, before trimming: "
// Turma A " marks although it is stored as "Turma A", and "  " marks an empty OutroMotivo. Sexo,
// UtilizaAlgumMedicamento, TipoAplicacao, CompreendeuAsIntrucoesDoTeste, Bloqueada and
// TipoAnaliseGancho mark even with the same value, while Status, TabelaRegiao and
// TipoTabelaQuantitativa compare first. Dates compare to the second, so 999 ms later is no change.
// The MultiplaEscolha calls never mark.
TEST(RecordSetters, MarkOnlyTheirEntityAndOnlyAsTheirKindSays) {
    const QDateTime outraData = kData.addSecs(1);
    // Empty text, so setting it on a filled schooling level is a real change.
    const QString vazio;
    // clang-format off
    const SetterCase cases[] = {
        Set("Grupo.NomeGrupo same", Grupo, &TGrupo::SetNomeGrupo, QStringLiteral("Turma A"), false),
        Set("Grupo.NomeGrupo padded", Grupo, &TGrupo::SetNomeGrupo, QStringLiteral(" Turma A "), true),
        Set("Grupo.NomeGrupo new", Grupo, &TGrupo::SetNomeGrupo, QStringLiteral("Turma B"), true),
        Set("Grupo.GrupoPai same", Grupo, &TGrupo::SetGrupoPai, 0, false),
        Set("Grupo.GrupoPai new", Grupo, &TGrupo::SetGrupoPai, 5, true),
        Set("Candidato.Nome same", Candidato, &TCandidato::SetNome, QStringLiteral("Ana"), false),
        Set("Candidato.Nome padded", Candidato, &TCandidato::SetNome, QStringLiteral("Ana "), true),
        Set("Candidato.CPF same", Candidato, &TCandidato::SetCPF, QStringLiteral("12345678909"), false),
        Set("Candidato.CPF new", Candidato, &TCandidato::SetCPF, QStringLiteral("1"), true),
        Set("Candidato.Idade same", Candidato, &TCandidato::SetIdade, 30, false),
        Set("Candidato.Idade new", Candidato, &TCandidato::SetIdade, 31, true),
        Set("Candidato.Naturalidade same", Candidato, &TCandidato::SetNaturalidade, QStringLiteral("Recife"), false),
        Set("Candidato.Naturalidade new", Candidato, &TCandidato::SetNaturalidade, QStringLiteral("Natal"), true),
        Set("Candidato.Sexo same", Candidato, &TCandidato::SetSexo, sFeminino, true),
        Set("Candidato.GrauDeInstrucao same", Candidato, &TCandidato::SetGrauDeInstrucao, QStringLiteral("Ensino Médio Completo"), false),
        Set("Candidato.GrauDeInstrucao padded", Candidato, &TCandidato::SetGrauDeInstrucao, QStringLiteral(" Ensino Médio Completo"), true),
        Set("Candidato.GrauDeInstrucao new", Candidato, &TCandidato::SetGrauDeInstrucao, vazio, true),
        Set("Candidato.UtilizaAlgumMedicamento same", Candidato, &TCandidato::SetUtilizaAlgumMedicamento, true, true),
        Set("Candidato.MedicamentosUtilizados same", Candidato, &TCandidato::SetMedicamentosUtilizados, QStringLiteral("Nenhum"), false),
        Set("Candidato.MedicamentosUtilizados new", Candidato, &TCandidato::SetMedicamentosUtilizados, QStringLiteral("Um"), true),
        Set("Avaliacao.DataAplicacaoDoTeste same", Avaliacao, &TAvaliacao::SetDataAplicacaoDoTeste, kData, false),
        Set("Avaliacao.DataAplicacaoDoTeste same second", Avaliacao, &TAvaliacao::SetDataAplicacaoDoTeste, kData.addMSecs(999), false),
        Set("Avaliacao.DataAplicacaoDoTeste new", Avaliacao, &TAvaliacao::SetDataAplicacaoDoTeste, outraData, true),
        Set("Avaliacao.TipoAplicacao same", Avaliacao, &TAvaliacao::SetTipoAplicacao, taIndividual, true),
        Set("Avaliacao.CompreendeuAsIntrucoesDoTeste same", Avaliacao, &TAvaliacao::SetCompreendeuAsIntrucoesDoTeste, true, true),
        Set("Avaliacao.ComportamentoDuranteTeste same", Avaliacao, &TAvaliacao::SetComportamentoDuranteTeste, QStringLiteral("Calmo"), false),
        Set("Avaliacao.ComportamentoDuranteTeste new", Avaliacao, &TAvaliacao::SetComportamentoDuranteTeste, QStringLiteral("Agitado"), true),
        Set("Avaliacao.NomeAvaliador same", Avaliacao, &TAvaliacao::SetNomeAvaliador, QStringLiteral("Bia"), false),
        Set("Avaliacao.NomeAvaliador padded", Avaliacao, &TAvaliacao::SetNomeAvaliador, QStringLiteral("\tBia"), true),
        Set("Avaliacao.DataInclusao same second", Avaliacao, &TAvaliacao::SetDataInclusao, kData.addMSecs(1), false),
        Set("Avaliacao.DataInclusao new", Avaliacao, &TAvaliacao::SetDataInclusao, outraData, true),
        Set("Avaliacao.Status same", Avaliacao, &TAvaliacao::SetStatus, saIncompleta, false),
        Set("Avaliacao.Status new", Avaliacao, &TAvaliacao::SetStatus, saCompleta, true),
        Set("Avaliacao.NumeroLote same", Avaliacao, &TAvaliacao::SetNumeroLote, 7, false),
        Set("Avaliacao.NumeroLote new", Avaliacao, &TAvaliacao::SetNumeroLote, 8, true),
        Set("Avaliacao.NumeroFolha same", Avaliacao, &TAvaliacao::SetNumeroFolha, 42, false),
        Set("Avaliacao.NumeroFolha new", Avaliacao, &TAvaliacao::SetNumeroFolha, 43, true),
        Set("Avaliacao.MotivoAvaliacao same", Avaliacao, &TAvaliacao::SetMotivoAvaliacao, QStringLiteral("Seleção"), false),
        Set("Avaliacao.MotivoAvaliacao new", Avaliacao, &TAvaliacao::SetMotivoAvaliacao, QStringLiteral("Trânsito"), true),
        Set("Avaliacao.OutroMotivo same", Avaliacao, &TAvaliacao::SetOutroMotivo, vazio, false),
        Set("Avaliacao.OutroMotivo blanks", Avaliacao, &TAvaliacao::SetOutroMotivo, QStringLiteral("  "), true),
        Set("Avaliacao.Observacao same", Avaliacao, &TAvaliacao::SetObservacao, QStringLiteral("Sem observações"), false),
        Set("Avaliacao.Observacao new", Avaliacao, &TAvaliacao::SetObservacao, QStringLiteral("Nota"), true),
        Set("Avaliacao.PsicologoResponsavel same", Avaliacao, &TAvaliacao::SetPsicologoResponsavel, QStringLiteral("Carla"), false),
        Set("Avaliacao.PsicologoResponsavel new", Avaliacao, &TAvaliacao::SetPsicologoResponsavel, QStringLiteral("Davi"), true),
        Set("Avaliacao.CRP same", Avaliacao, &TAvaliacao::SetCRP, QStringLiteral("02/12345"), false),
        Set("Avaliacao.CRP new", Avaliacao, &TAvaliacao::SetCRP, QStringLiteral("06/1"), true),
        Set("Avaliacao.Bloqueada same", Avaliacao, &TAvaliacao::SetBloqueada, false, true),
        Set("Avaliacao.Grupo_ID same", Avaliacao, &TAvaliacao::SetGrupo_ID, 1, false),
        Set("Avaliacao.Grupo_ID new", Avaliacao, &TAvaliacao::SetGrupo_ID, 2, true),
        Set("Avaliacao.TabelaRegiao same", Avaliacao, &TAvaliacao::SetTabelaRegiao, rgSul, false),
        Set("Avaliacao.TabelaRegiao new", Avaliacao, &TAvaliacao::SetTabelaRegiao, rgNorte, true),
        Set("Avaliacao.TipoTabelaQuantitativa same", Avaliacao, &TAvaliacao::SetTipoTabelaQuantitativa, ttqSexo, false),
        Set("Avaliacao.TipoTabelaQuantitativa new", Avaliacao, &TAvaliacao::SetTipoTabelaQuantitativa, ttqEscolaridade, true),
        Set("Avaliacao.TipoAnaliseGancho same", Avaliacao, &TAvaliacao::SetTipoAnaliseGancho, tagQualitativo, true),
        Set("Avaliacao.GanchosInferiorDireito same", Avaliacao, &TAvaliacao::SetGanchosInferiorDireito, -1, false),
        Set("Avaliacao.GanchosInferiorDireito new", Avaliacao, &TAvaliacao::SetGanchosInferiorDireito, 3, true),
        Set("Avaliacao.GanchosInferiorEsquerdo same", Avaliacao, &TAvaliacao::SetGanchosInferiorEsquerdo, -1, false),
        Set("Avaliacao.GanchosInferiorEsquerdo new", Avaliacao, &TAvaliacao::SetGanchosInferiorEsquerdo, 0, true),
        Set("Avaliacao.GanchosSuperiorDireito same", Avaliacao, &TAvaliacao::SetGanchosSuperiorDireito, -1, false),
        Set("Avaliacao.GanchosSuperiorDireito new", Avaliacao, &TAvaliacao::SetGanchosSuperiorDireito, 2, true),
        Set("Avaliacao.GanchosSuperiorEsquerdo same", Avaliacao, &TAvaliacao::SetGanchosSuperiorEsquerdo, -1, false),
        Set("Avaliacao.GanchosSuperiorEsquerdo new", Avaliacao, &TAvaliacao::SetGanchosSuperiorEsquerdo, 2, true),
        Set("Avaliacao.GanchosTotal same", Avaliacao, &TAvaliacao::SetGanchosTotal, -1, false),
        Set("Avaliacao.GanchosTotal new", Avaliacao, &TAvaliacao::SetGanchosTotal, 12, true),
        Set("Avaliacao.GanchosT1 same", Avaliacao, &TAvaliacao::SetGanchosT1, 0, false),
        Set("Avaliacao.GanchosT1 new", Avaliacao, &TAvaliacao::SetGanchosT1, 1, true),
        Set("Avaliacao.GanchosT2 same", Avaliacao, &TAvaliacao::SetGanchosT2, 0, false),
        Set("Avaliacao.GanchosT2 new", Avaliacao, &TAvaliacao::SetGanchosT2, 1, true),
        Set("Avaliacao.GanchosT3 same", Avaliacao, &TAvaliacao::SetGanchosT3, 0, false),
        Set("Avaliacao.GanchosT3 new", Avaliacao, &TAvaliacao::SetGanchosT3, 1, true),
        Set("Avaliacao.GanchosT4 same", Avaliacao, &TAvaliacao::SetGanchosT4, 0, false),
        Set("Avaliacao.GanchosT4 new", Avaliacao, &TAvaliacao::SetGanchosT4, 1, true),
        Set("Avaliacao.GanchosT5 same", Avaliacao, &TAvaliacao::SetGanchosT5, 0, false),
        Set("Avaliacao.GanchosT5 new", Avaliacao, &TAvaliacao::SetGanchosT5, 1, true),
        Set("Qualitativo.NumeroGrupo same", Resposta, &TQualitativo::SetNumeroGrupo, 3, false),
        Set("Qualitativo.NumeroGrupo new", Resposta, &TQualitativo::SetNumeroGrupo, 4, true),
        Set("Qualitativo.ValorGrupo same", Resposta, &TQualitativo::SetValorGrupo, 2, false),
        Set("Qualitativo.ValorGrupo new", Resposta, &TQualitativo::SetValorGrupo, 5, true),
        Set("Qualitativo.SetMultiplaEscolha", Resposta, &TQualitativo::SetMultiplaEscolha, 7, false),
        Set("Qualitativo.ResetMultiplaEscolha", Resposta, &TQualitativo::ResetMultiplaEscolha, 1, false),
    };
    // clang-format on
    for (const SetterCase &c : cases) {
        // A fresh set of entities per case, so no case sees another's changes.
        Registros r;
        TAbstractObject &alvo = c.set(r);
        EXPECT_EQ(c.dirty, alvo.IsDirty()) << c.name;
        for (TAbstractObject *o : r.Todos()) {
            if (o != &alvo) {
                EXPECT_FALSE(o->IsDirty()) << c.name << " marked another entity";
            }
        }
        // Setters only mark the flag; none of them raises OnChange.
        EXPECT_EQ(0, r.eventos) << c.name << " fired OnChange";
    }
}

// Blanks, tab, CR and LF are stripped from both ends while inner spaces and the accent stay.
TEST(RecordSetters, TextsAreStoredWithoutBlanksAround) {
    const QString padded = QStringLiteral(" \t Zé da Silva\r\n");
    const SetterCase setters[] = {
        Set("NomeGrupo", Grupo, &TGrupo::SetNomeGrupo, padded, true),
        Set("Nome", Candidato, &TCandidato::SetNome, padded, true),
        Set("CPF", Candidato, &TCandidato::SetCPF, padded, true),
        Set("Naturalidade", Candidato, &TCandidato::SetNaturalidade, padded, true),
        Set("MedicamentosUtilizados", Candidato, &TCandidato::SetMedicamentosUtilizados, padded,
            true),
        Set("ComportamentoDuranteTeste", Avaliacao, &TAvaliacao::SetComportamentoDuranteTeste,
            padded, true),
        Set("NomeAvaliador", Avaliacao, &TAvaliacao::SetNomeAvaliador, padded, true),
        Set("MotivoAvaliacao", Avaliacao, &TAvaliacao::SetMotivoAvaliacao, padded, true),
        Set("OutroMotivo", Avaliacao, &TAvaliacao::SetOutroMotivo, padded, true),
        Set("Observacao", Avaliacao, &TAvaliacao::SetObservacao, padded, true),
        Set("PsicologoResponsavel", Avaliacao, &TAvaliacao::SetPsicologoResponsavel, padded, true),
        Set("CRP", Avaliacao, &TAvaliacao::SetCRP, padded, true),
    };
    const std::function<QString(Registros &)> getters[] = {
        [](Registros &r) { return r.grupo.NomeGrupo(); },
        [](Registros &r) { return r.candidato.Nome(); },
        [](Registros &r) { return r.candidato.CPF(); },
        [](Registros &r) { return r.candidato.Naturalidade(); },
        [](Registros &r) { return r.candidato.MedicamentosUtilizados(); },
        [](Registros &r) { return r.avaliacao.ComportamentoDuranteTeste(); },
        [](Registros &r) { return r.avaliacao.NomeAvaliador(); },
        [](Registros &r) { return r.avaliacao.MotivoAvaliacao(); },
        [](Registros &r) { return r.avaliacao.OutroMotivo(); },
        [](Registros &r) { return r.avaliacao.Observacao(); },
        [](Registros &r) { return r.avaliacao.PsicologoResponsavel(); },
        [](Registros &r) { return r.avaliacao.CRP(); },
    };
    // Setters and getters pair by index, so both tables must have the same length.
    static_assert(std::size(setters) == std::size(getters));
    for (std::size_t i = 0; i < std::size(setters); ++i) {
        Registros r;
        setters[i].set(r);
        EXPECT_EQ(QStringLiteral("Zé da Silva"), getters[i](r)) << setters[i].name;
    }
}

// A valid level is trimmed before lookup and stored trimmed, and the empty text stores
// giNaoInformado.
TEST(TCandidato, SchoolingIsOneOfTheTableTexts) {
    const struct {
        const char *texto;
        const char *guardado;
        TGrauDeInstrucao codigo;
    } validos[] = {
        {"", "", giNaoInformado},
        {"  Ensino Médio Completo ", "Ensino Médio Completo", giMedioCompleto},
        {"Ensino Fundamental Incompleto", "Ensino Fundamental Incompleto", giFundamentalIncompleto},
        {"Ensino Superior Completo", "Ensino Superior Completo", giSuperiorCompleto},
    };
    for (const auto &c : validos) {
        TCandidato candidato;
        // Starting from another level makes each case a real change of both the text and the code.
        candidato.SetGrauDeInstrucao(QStringLiteral("Ensino Superior Incompleto"));
        candidato.SetGrauDeInstrucao(QString::fromUtf8(c.texto));
        EXPECT_EQ(QString::fromUtf8(c.guardado), candidato.GrauDeInstrucao()) << c.texto;
        EXPECT_EQ(c.codigo, candidato.CodigoGrauDeInstrucao()) << c.texto;
    }
    // Lookup is exact after trimming, so wrong case, a missing accent or a partial name is
    // refused.
    for (const char *invalido : {"ensino médio completo", "Ensino Medio Completo", "Superior"}) {
        TCandidato candidato;
        candidato.SetGrauDeInstrucao(QStringLiteral("Ensino Médio Incompleto"));
        // Cleared so the check below shows the refused call did not mark the candidate.
        candidato.SetIsDirty(false);
        EXPECT_EQ(QStringLiteral("Grau de instrução inválido."),
                  ExceptionMessage<EInvalidArgument>(
                      [&] { candidato.SetGrauDeInstrucao(QString::fromUtf8(invalido)); }));
        // A refused text leaves the stored text and code as they were.
        EXPECT_EQ(QStringLiteral("Ensino Médio Incompleto"), candidato.GrauDeInstrucao());
        EXPECT_EQ(giMedioIncompleto, candidato.CodigoGrauDeInstrucao());
        EXPECT_FALSE(candidato.IsDirty()) << invalido;
    }
}

// A new candidate has no evaluation until TAvaliacao::Create attaches one.
TEST(TCandidato, ANewCandidateHasItsDefaultsAndNoEvaluation) {
    const TCandidato candidato;
    EXPECT_EQ(-1, candidato.ID());
    EXPECT_EQ(0, candidato.Idade());
    EXPECT_EQ(sNaoInformado, candidato.Sexo());
    EXPECT_EQ(QString(), candidato.GrauDeInstrucao());
    EXPECT_EQ(giNaoInformado, candidato.CodigoGrauDeInstrucao());
    EXPECT_FALSE(candidato.UtilizaAlgumMedicamento());
    EXPECT_EQ(nullptr, candidato.Avaliacao());
    EXPECT_FALSE(candidato.IsDirty());
}

TEST(TCandidato, EqualsComparesThePersonalData) {
    const std::vector<std::pair<const char *, std::function<void(TCandidato &)>>> changes = {
        {"Nome",
         [](auto &c) {
             c.SetNome(QStringLiteral("Bruno"));
         }},
        {"CPF",
         [](auto &c) {
             c.SetCPF(QStringLiteral("1"));
         }},
        {"Idade",
         [](auto &c) {
             c.SetIdade(40);
         }},
        {"Naturalidade",
         [](auto &c) {
             c.SetNaturalidade(QStringLiteral("Natal"));
         }},
        {"Sexo",
         [](auto &c) {
             c.SetSexo(sMasculino);
         }},
        {"GrauDeInstrucao",
         [](auto &c) {
             c.SetGrauDeInstrucao(QStringLiteral("Ensino Superior Completo"));
         }},
        {"UtilizaAlgumMedicamento",
         [](auto &c) {
             c.SetUtilizaAlgumMedicamento(true);
         }},
        {"MedicamentosUtilizados",
         [](auto &c) {
             c.SetMedicamentosUtilizados(QStringLiteral("x"));
         }},
        {"ID",
         [](auto &c) {
             c.SetID(9);
         }},
    };
    // Each change starts from two new candidates, so only the changed field differs.
    for (const auto &[campo, change] : changes) {
        TCandidato a;
        TCandidato b;
        TAvaliacao::Create(b);
        EXPECT_TRUE(a.Equals(&b)) << "the evaluation is not compared";
        change(b);
        EXPECT_FALSE(a.Equals(&b)) << campo;
    }
    TCandidato a;
    TGrupo grupo;
    // An object of another type is unequal even though both are new with ID -1.
    EXPECT_FALSE(a.Equals(&grupo));
    EXPECT_FALSE(a.Equals(nullptr));
}

// Create links the evaluation and candidate both ways and stamps both dates with the current time
// cut to whole seconds.
TEST(TAvaliacao, ANewEvaluationHasItsDefaults) {
    TCandidato candidato;
    // Taken one second early because the stored time drops its milliseconds and may fall just
    // before an untruncated reading.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TAvaliacao &a = TAvaliacao::Create(candidato);
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_EQ(&a, candidato.Avaliacao());
    EXPECT_EQ(&candidato, a.Candidato());
    EXPECT_EQ(-1, a.ID());
    EXPECT_FALSE(a.IsDirty());
    EXPECT_EQ(0, a.DataAplicacaoDoTeste().time().msec());
    EXPECT_LE(antes, a.DataAplicacaoDoTeste());
    EXPECT_GE(depois, a.DataAplicacaoDoTeste());
    EXPECT_EQ(a.DataAplicacaoDoTeste(), a.DataInclusao());
    EXPECT_EQ(taColetiva, a.TipoAplicacao());
    EXPECT_FALSE(a.CompreendeuAsIntrucoesDoTeste());
    EXPECT_EQ(saIncompleta, a.Status());
    EXPECT_EQ(0, a.NumeroLote());
    EXPECT_EQ(0, a.NumeroFolha());
    EXPECT_FALSE(a.Bloqueada());
    EXPECT_EQ(1, a.Grupo_ID());
    EXPECT_EQ(rgGeral, a.TabelaRegiao());
    EXPECT_EQ(ttqAmostraTotal, a.TipoTabelaQuantitativa());
    EXPECT_EQ(tagNaoInformado, a.TipoAnaliseGancho());
    // Hook totals and the four quadrant counts start at -1, not informed; the per-time counts T1
    // to T5 start at 0.
    for (int g : {a.GanchosTotal(), a.GanchosInferiorDireito(), a.GanchosInferiorEsquerdo(),
                  a.GanchosSuperiorDireito(), a.GanchosSuperiorEsquerdo()})
        EXPECT_EQ(-1, g);
    for (int g : {a.GanchosT1(), a.GanchosT2(), a.GanchosT3(), a.GanchosT4(), a.GanchosT5()})
        EXPECT_EQ(0, g);
    EXPECT_EQ(QString(), a.Observacao());
    // The collections point back to their evaluation, also for one built without a candidate as
    // below.
    EXPECT_EQ(&a, a.FolhasDeTeste().Avaliacao());
    EXPECT_EQ(0, a.FolhasDeTeste().Count());
    EXPECT_EQ(&a, a.Qualitativos().Avaliacao());
    EXPECT_EQ(0, a.Qualitativos().Count());
    EXPECT_EQ(0, a.ResultadoAvaliacao().ProdutividadeTotal());

    const TAvaliacao avulsa;
    EXPECT_EQ(nullptr, avulsa.Candidato());
    EXPECT_EQ(&avulsa, avulsa.FolhasDeTeste().Avaliacao());
}

// A second Create for the same candidate raises a business exception and keeps the first
// evaluation attached.
TEST(TAvaliacao, ACandidateHasOneEvaluationOnly) {
    TCandidato candidato;
    TAvaliacao &primeira = TAvaliacao::Create(candidato);
    EXPECT_EQ(
        QStringLiteral("Candidado já possui uma avaliação associada a ele."),
        ExceptionMessage<ECandidatoJaPossuiAvaliacao>([&] { TAvaliacao::Create(candidato); }));
    EXPECT_EQ(&primeira, candidato.Avaliacao());
    EXPECT_TRUE(IsBusinessException(ECandidatoJaPossuiAvaliacao(QString())));
}

// The candidate owns its evaluation, which owns its test sheets, qualitative answers and results,
// so removing the candidate from the list frees all of them.
TEST(TAvaliacao, TheCandidateFreesTheEvaluationWithEverythingItOwns) {
    TCandidatos candidatos;
    auto candidato = std::make_unique<TCandidato>();
    TAvaliacao &a = TAvaliacao::Create(*candidato);
    TFolhaDeTeste::Create(a.FolhasDeTeste()).SetSequencia(1);
    a.Qualitativos().DefinirValorGrupo(2, 1);
    a.ResultadoAvaliacao().AddProdutividade(1, 10);
    // The list takes over the candidate.
    candidatos.Add(std::move(candidato));
    candidatos.Delete(0); // a new candidate is freed at once; the sanitizers check the rest
    EXPECT_EQ(0, candidatos.Count());
}

// Milliseconds are dropped on both dates: 640 ms after kData is stored as kData.
TEST(TAvaliacao, DatesAreKeptToTheSecond) {
    TAvaliacao a;
    a.SetDataAplicacaoDoTeste(kData.addMSecs(640));
    a.SetDataInclusao(kData.addDays(1).addMSecs(5));
    EXPECT_EQ(kData, a.DataAplicacaoDoTeste());
    EXPECT_EQ(kData.addDays(1), a.DataInclusao());
    a.SetDataInclusao(QDateTime());
    EXPECT_FALSE(a.DataInclusao().isValid()) << "no date stays no date";
}

// NumeroLote is padded to 6 digits and NumeroFolha to 7, so 42 gives 000042 and 0000042; a longer
// number such as 12345678 prints whole.
TEST(TAvaliacao, NumbersAsTextAreZeroPaddedAndNeverCut) {
    const struct {
        int numero;
        const char *lote;
        const char *folha;
    } cases[] = {
        {42, "000042", "0000042"}, {0, "000000", "0000000"}, {12345678, "12345678", "12345678"}};
    for (const auto &c : cases) {
        TAvaliacao a;
        a.SetNumeroLote(c.numero);
        a.SetNumeroFolha(c.numero);
        EXPECT_EQ(QString::fromLatin1(c.lote), a.NumeroLoteAsString());
        EXPECT_EQ(QString::fromLatin1(c.folha), a.NumeroFolhaAsString());
    }
}

// Equals compares every test field and the ID, but not the per-time hook counts T1 to T5 nor the
// sheets, answers and results.
TEST(TAvaliacao, EqualsComparesTheTestDataButNotTheIntervalHooks) {
    const struct {
        const char *name;
        std::function<void(TAvaliacao &)> change;
        bool equal;
    } cases[] = {
        {"DataAplicacaoDoTeste", [](auto &a) { a.SetDataAplicacaoDoTeste(kData.addSecs(1)); },
         false},
        {"TipoAplicacao", [](auto &a) { a.SetTipoAplicacao(taIndividual); }, false},
        {"CompreendeuAsIntrucoesDoTeste", [](auto &a) { a.SetCompreendeuAsIntrucoesDoTeste(true); },
         false},
        {"ComportamentoDuranteTeste",
         [](auto &a) { a.SetComportamentoDuranteTeste(QStringLiteral("x")); }, false},
        {"DataInclusao", [](auto &a) { a.SetDataInclusao(kData.addDays(-1)); }, false},
        {"NomeAvaliador", [](auto &a) { a.SetNomeAvaliador(QStringLiteral("x")); }, false},
        {"NumeroFolha", [](auto &a) { a.SetNumeroFolha(1); }, false},
        {"Status", [](auto &a) { a.SetStatus(saCompleta); }, false},
        {"MotivoAvaliacao", [](auto &a) { a.SetMotivoAvaliacao(QStringLiteral("x")); }, false},
        {"OutroMotivo", [](auto &a) { a.SetOutroMotivo(QStringLiteral("x")); }, false},
        {"Observacao", [](auto &a) { a.SetObservacao(QStringLiteral("x")); }, false},
        {"PsicologoResponsavel", [](auto &a) { a.SetPsicologoResponsavel(QStringLiteral("x")); },
         false},
        {"CRP", [](auto &a) { a.SetCRP(QStringLiteral("x")); }, false},
        {"Bloqueada", [](auto &a) { a.SetBloqueada(true); }, false},
        {"Grupo_ID", [](auto &a) { a.SetGrupo_ID(3); }, false},
        {"TipoTabelaQuantitativa", [](auto &a) { a.SetTipoTabelaQuantitativa(ttqSexo); }, false},
        {"TabelaRegiao", [](auto &a) { a.SetTabelaRegiao(rgLegado); }, false},
        {"NumeroLote", [](auto &a) { a.SetNumeroLote(1); }, false},
        {"TipoAnaliseGancho", [](auto &a) { a.SetTipoAnaliseGancho(tagQuantitativoTotal); }, false},
        {"GanchosInferiorDireito", [](auto &a) { a.SetGanchosInferiorDireito(1); }, false},
        {"GanchosInferiorEsquerdo", [](auto &a) { a.SetGanchosInferiorEsquerdo(1); }, false},
        {"GanchosSuperiorDireito", [](auto &a) { a.SetGanchosSuperiorDireito(1); }, false},
        {"GanchosSuperiorEsquerdo", [](auto &a) { a.SetGanchosSuperiorEsquerdo(1); }, false},
        {"GanchosTotal", [](auto &a) { a.SetGanchosTotal(1); }, false},
        {"ID", [](auto &a) { a.SetID(5); }, false},
        {"GanchosT1..T5",
         [](auto &a) {
             a.SetGanchosT1(1);
             a.SetGanchosT2(2);
             a.SetGanchosT3(3);
             a.SetGanchosT4(4);
             a.SetGanchosT5(5);
         },
         true},
        {"collections",
         [](auto &a) {
             a.Qualitativos().DefinirValorGrupo(1, 1);
             a.ResultadoAvaliacao().AddProdutividade(1, 3);
             TFolhaDeTeste::Create(a.FolhasDeTeste());
         },
         true},
    };
    for (const auto &c : cases) {
        // a has no candidate while b belongs to one, so equal results also show the candidate link
        // is not compared.
        TAvaliacao a;
        TCandidato candidato;
        TAvaliacao &b = TAvaliacao::Create(candidato);
        // Setting the same dates on both removes any difference from the moment each was built.
        for (TAvaliacao *x : {&a, &b}) {
            x->SetDataAplicacaoDoTeste(kData);
            x->SetDataInclusao(kData);
        }
        c.change(b);
        EXPECT_EQ(c.equal, a.Equals(&b)) << c.name;
    }
}

} // namespace
