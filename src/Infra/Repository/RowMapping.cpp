/*
 * Copies one result row onto a domain entity by calling the entity's setters in turn, looking each
 * column up by name. Small helpers read an integer column or a text column. The text helper avoids
 * copying a text the result already holds. Another reads the four coordinates of a line under a
 * column-name prefix, and another reads a coded column. A coded column's unknown value goes to the
 * entity's SetValorInvalido instead of being raised. Margins, stroke sets, strokes and hyphens all
 * read coordinates through Coordenadas, so they share the same column suffixes.
 */
#include "Infra/Repository/RowMapping.h"

#include <array>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TGrupo.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativo.h"
#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/SqliteValue.h"
#include "Infra/Repository/TQueryResult.h"

namespace {

// The named column read as an integer and cast to int.
int Integer(TQueryResult &fields, const QString &name) { return static_cast<int>(fields.Field(name).AsInteger()); }

// A column's text as AsString gives it, handed to a setter without copying
// the string the result holds (a list query copies some twenty texts a row).
class TTextoDaColuna {
public:
    // When the value already holds a QString, the object points straight at it. Otherwise
    // AsString's result is kept in FConvertido and the object points there.
    explicit TTextoDaColuna(const SqliteValue &value)
        : FTexto(std::get_if<QString>(&value.Value())) {
        if (FTexto == nullptr) {
            FConvertido = value.AsString();
            FTexto = &FConvertido;
        }
    }
    // Copying is deleted because a copy would still point at the original's FConvertido.
    TTextoDaColuna(const TTextoDaColuna &) = delete;
    TTextoDaColuna &operator=(const TTextoDaColuna &) = delete;

    // Converts implicitly, so the object can be passed to a setter that takes a QString.
    operator const QString &() const { return *FTexto; }

private:
    // Points into the SqliteValue or into FConvertido. The object must not outlive the result row
    // it reads.
    const QString *FTexto;
    QString FConvertido;
};

// Returning a non-copyable type works through guaranteed copy elision. When the result is passed
// to a setter, the temporary lives until the end of that full expression.
TTextoDaColuna Text(TQueryResult &fields, const QString &name) {
    return TTextoDaColuna(fields.Field(name));
}

// The whole-pixel coordinates <prefix>X1, Y1, X2, Y2, read in this order.
std::array<int, 4> Coordenadas(TQueryResult &fields, const QString &prefix) {
    // The prefix comes before each suffix. "MargemSuperior" gives MargemSuperiorX1,
    // MargemSuperiorY1, MargemSuperiorX2 and MargemSuperiorY2. An empty prefix gives plain X1 to
    // Y2.
    std::array<int, 4> coordenadas{};
    int i = 0;
    for (const char *name : {"X1", "Y1", "X2", "Y2"})
        coordenadas[i++] = Integer(fields, prefix + QLatin1String(name));
    return coordenadas;
}

void LoadReta(TReta &reta, TQueryResult &fields, const QString &prefix) {
    // The array is unpacked in the order it was read: x1, y1, x2, y2.
    const auto [x1, y1, x2, y2] = Coordenadas(fields, prefix);
    reta.SetCoordenadas(x1, y1, x2, y2);
}

// Reads a coded column. A text that the conversion refuses is recorded on
// the entity as its invalid value, and the property keeps what it had.
template <typename TEntidade, typename TValor>
void LerCodigo(TEntidade &entidade, TQueryResult &fields, const QString &coluna,
               TValor (*converter)(const QString &), void (TEntidade::*atribuir)(TValor)) {
    // The text stays held across the conversion so that, on refusal, the same text can be recorded
    // as the invalid value.
    const TTextoDaColuna texto = Text(fields, coluna);
    // The value is assigned only when the conversion succeeds. On refusal, the setter is never
    // called.
    TValor valor;
    try {
        valor = converter(texto);
    } catch (const EConvertError &) {
        entidade.SetValorInvalido(coluna, texto);
        return;
    }
    (entidade.*atribuir)(valor);
}

} // namespace

void LoadGrupo(TGrupo &grupo, TQueryResult &fields) {
    grupo.SetNomeGrupo(Text(fields, QStringLiteral("NomeGrupo")));
    grupo.SetGrupoPai(Integer(fields, QStringLiteral("GrupoPai")));
}

void LoadCandidato(TCandidato &candidato, TQueryResult &fields) {
    candidato.SetNome(Text(fields, QStringLiteral("Nome")));
    candidato.SetCPF(Text(fields, QStringLiteral("CPF")));
    candidato.SetIdade(Integer(fields, QStringLiteral("Idade")));
    candidato.SetNaturalidade(Text(fields, QStringLiteral("Naturalidade")));
    LerCodigo(candidato, fields, QStringLiteral("Sexo"), &StrToSexo, &TCandidato::SetSexo);
    // Held in a named QString, since the handler below records it if the setter refuses it.
    const QString grauDeInstrucao = Text(fields, QStringLiteral("GrauDeInstrucao"));
    try {
        candidato.SetGrauDeInstrucao(grauDeInstrucao);
    } catch (const EInvalidArgument &) {
        candidato.SetValorInvalido(QStringLiteral("GrauDeInstrucao"), grauDeInstrucao);
    }
    candidato.SetUtilizaAlgumMedicamento(fields.Field(QStringLiteral("UtilizaAlgumMedicamento")).AsBoolean());
    candidato.SetMedicamentosUtilizados(Text(fields, QStringLiteral("MedicamentosUtilizados")));
}

void LoadAvaliacao(TAvaliacao &avaliacao, TQueryResult &fields) {
    avaliacao.SetDataAplicacaoDoTeste(fields.DateTimeField(QStringLiteral("DataAplicacaoDoTeste")));
    LerCodigo(avaliacao, fields, QStringLiteral("TipoAplicacao"), &StrToTipoAplicacao, &TAvaliacao::SetTipoAplicacao);
    avaliacao.SetCompreendeuAsIntrucoesDoTeste(
        fields.Field(QStringLiteral("CompreendeuAsIntrucoesDoTeste")).AsBoolean());
    avaliacao.SetComportamentoDuranteTeste(Text(fields, QStringLiteral("ComportamentoDuranteTeste")));
    avaliacao.SetNomeAvaliador(Text(fields, QStringLiteral("NomeAvaliador")));
    avaliacao.SetDataInclusao(fields.DateTimeField(QStringLiteral("DataInclusao")));
    LerCodigo(avaliacao, fields, QStringLiteral("Status"), &StrToStatusAvaliacao, &TAvaliacao::SetStatus);
    avaliacao.SetNumeroLote(Integer(fields, QStringLiteral("NumeroLote")));
    avaliacao.SetNumeroFolha(Integer(fields, QStringLiteral("NumeroFolha")));
    avaliacao.SetMotivoAvaliacao(Text(fields, QStringLiteral("MotivoAvaliacao")));
    avaliacao.SetOutroMotivo(Text(fields, QStringLiteral("OutroMotivo")));
    avaliacao.SetObservacao(Text(fields, QStringLiteral("Observacao")));
    avaliacao.SetPsicologoResponsavel(Text(fields, QStringLiteral("PsicologoResponsavel")));
    avaliacao.SetCRP(Text(fields, QStringLiteral("CRP")));
    avaliacao.SetBloqueada(fields.Field(QStringLiteral("Bloqueada")).AsBoolean());
    avaliacao.SetGrupo_ID(Integer(fields, QStringLiteral("Grupo_ID")));
    // This code is stored as an integer, so it is converted with IntToTipoTabelaQuantitativa
    // instead of through LerCodigo. A refused value is recorded in its text form.
    const SqliteValue &tipoTabela = fields.Field(QStringLiteral("TipoTabelaProdutividade"));
    try {
        avaliacao.SetTipoTabelaQuantitativa(IntToTipoTabelaQuantitativa(tipoTabela.AsInteger()));
    } catch (const EConvertError &) {
        avaliacao.SetValorInvalido(QStringLiteral("TipoTabelaProdutividade"), tipoTabela.AsString());
    }
    LerCodigo(avaliacao, fields, QStringLiteral("TabelaRegiao"), &StrToRegiao, &TAvaliacao::SetTabelaRegiao);
    LerCodigo(avaliacao, fields, QStringLiteral("TipoAnaliseGancho"), &StrToTipoAnaliseGancho,
              &TAvaliacao::SetTipoAnaliseGancho);
    avaliacao.SetGanchosInferiorDireito(Integer(fields, QStringLiteral("GanchosInferiorDireito")));
    avaliacao.SetGanchosInferiorEsquerdo(Integer(fields, QStringLiteral("GanchosInferiorEsquerdo")));
    avaliacao.SetGanchosSuperiorDireito(Integer(fields, QStringLiteral("GanchosSuperiorDireito")));
    avaliacao.SetGanchosSuperiorEsquerdo(Integer(fields, QStringLiteral("GanchosSuperiorEsquerdo")));
    avaliacao.SetGanchosTotal(Integer(fields, QStringLiteral("GanchosTotal")));
    avaliacao.SetGanchosT1(Integer(fields, QStringLiteral("GanchosT1")));
    avaliacao.SetGanchosT2(Integer(fields, QStringLiteral("GanchosT2")));
    avaliacao.SetGanchosT3(Integer(fields, QStringLiteral("GanchosT3")));
    avaliacao.SetGanchosT4(Integer(fields, QStringLiteral("GanchosT4")));
    avaliacao.SetGanchosT5(Integer(fields, QStringLiteral("GanchosT5")));
}

void LoadFolhaDeTeste(TFolhaDeTeste &folha, TQueryResult &fields) {
    folha.SetSequencia(Integer(fields, QStringLiteral("Sequencia")));
    folha.SetNomeArquivo(Text(fields, QStringLiteral("NomeArquivo")));
    folha.SetDPI(Integer(fields, QStringLiteral("DPI")));
    LoadReta(folha.MargemSuperior(), fields, QStringLiteral("MargemSuperior"));
    LoadReta(folha.MargemEsquerda(), fields, QStringLiteral("MargemEsquerda"));
    LoadReta(folha.MargemDireita(), fields, QStringLiteral("MargemDireita"));
}

void LoadQualitativo(TQualitativo &qualitativo, TQueryResult &fields) {
    qualitativo.SetNumeroGrupo(Integer(fields, QStringLiteral("NumeroGrupo_ID")));
    qualitativo.SetValorGrupo(Integer(fields, QStringLiteral("ValorGrupo")));
}

void LoadConjuntoDePalos(TConjuntoDePalos &conjunto, TQueryResult &fields) {
    conjunto.SetTempo(Integer(fields, QStringLiteral("NumeroTempo")));
    // An empty prefix: the set's own line is read from the plain X1 to Y2 columns.
    LoadReta(conjunto.Reta(), fields, QString());
    // A stored set went through detection in the correction that stored it;
    // its strokes are the ones the user left in it, and detection adds none.
    conjunto.MarcarDetectado();
}

void LoadPalo(TPalo &palo, TQueryResult &fields) {
    // The same four plain columns a set's line uses, here set directly on the stroke.
    const auto [x1, y1, x2, y2] = Coordenadas(fields, QString());
    palo.SetCoordenadas(x1, y1, x2, y2);
    palo.SetGanchoInferiorEsquerdo(fields.Field(QStringLiteral("GanchoInferiorEsquerdo")).AsBoolean());
    palo.SetGanchoInferiorDireito(fields.Field(QStringLiteral("GanchoInferiorDireito")).AsBoolean());
    palo.SetGanchoSuperiorEsquerdo(fields.Field(QStringLiteral("GanchoSuperiorEsquerdo")).AsBoolean());
    palo.SetGanchoSuperiorDireito(fields.Field(QStringLiteral("GanchoSuperiorDireito")).AsBoolean());
}

// A hyphen's line comes from the plain X1 to Y2 columns, with no prefix.
void LoadHifen(THifen &hifen, TQueryResult &fields) { LoadReta(hifen.Reta(), fields, QString()); }
