/*
 * Tests the CSV export of TExportarAvaliacoesService over the real services and a database that
 * the fixture fills with four candidates in one group. Each test lists the group by name, builds a
 * service for a locale and calls ExportarCSV on that list. The export's bytes are compared with
 * golden files, and Python's csv reader confirms the field count of each record. ExportarCSV
 * returns the number of evaluations dropped because they failed. A failing load, a disk that takes
 * no bytes or a path that cannot be created ends in an exception and leaves any file already at
 * the chosen path unchanged.
 */
#include "App/TExportarAvaliacoesService.h"

#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TGrupoService.h"
#include "App/TLaudoService.h"
#include "AvaliacaoDeExemplo.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupo.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "ExceptionMessage.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "NormasDeTeste.h"
#include "RealServices.h"
#include "TestFiles.h"

namespace {

// The number of fields of each line of a CSV file as Python's csv module
// reads it (";" as delimiter, Windows-1252), joined by ",".
QString CamposPorLinha(const QString &arquivo) {
    // Needs python3 on the PATH; the script path and the CSV path go to it as arguments.
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, sys\n"
                        "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                        "    print(','.join(str(len(r)) for r in csv.reader(f, delimiter=';')))\n"),
         arquivo});
    // On a timeout after 60 s or a non-zero exit, the text from stderr comes back in place of the
    // counts, so the comparison fails and shows Python's error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QString::fromUtf8(python.readAllStandardError());
    // Trimmed because print ends the output with a line break.
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Reads a golden file from the test data folder that WUMO_TEST_DATA_DIR names at build time.
QByteArray Esperado(const char *arquivo) {
    return ReadFileBytes(QStringLiteral(WUMO_TEST_DATA_DIR "/") + QString::fromUtf8(arquivo));
}

// The real services over a main database and the norm tables of the
// classification tests, with four evaluations filed under a group
// "Seleção" of the root group, listed by name:
// - Ana's, complete, whose name holds a double quote and a line break;
// - Bruno's, complete, classified by schooling, hooks assessed in the
//   checklist, two emotionality options marked;
// - Carla's, incomplete (no qualitative answers);
// - Davi's, complete but with a time mark beyond the right margin, which
//   the measurement refuses.
class ExportarAvaliacoes : public testing::Test {
protected:
    // The group is saved first because Salvar stamps FGrupo, the key that Save gives the group, on
    // each evaluation. Parent 1 is the root group.
    ExportarAvaliacoes() {
        TGrupo selecao;
        selecao.SetNomeGrupo(QStringLiteral("Seleção"));
        selecao.SetGrupoPai(1);
        FGrupoService->Save(selecao);
        FGrupo = selecao.ID();

        Salvar(*NovaAvaliacaoCompleta(QStringLiteral("Ana \"Aninha\"\nSouza"), 1, 0));
        auto bruno = NovaAvaliacaoCompleta(QStringLiteral("Bruno Lima"), 2, 1, 1, 5);
        bruno->SetSexo(sMasculino);
        bruno->SetIdade(41);
        bruno->SetNaturalidade(QStringLiteral("São Paulo"));
        bruno->SetGrauDeInstrucao(QStringLiteral("Ensino Superior Completo"));
        TAvaliacao &avaliacao = *bruno->Avaliacao();
        avaliacao.SetTipoTabelaQuantitativa(ttqEscolaridade);
        avaliacao.SetTipoAnaliseGancho(tagQualitativo);
        avaliacao.Qualitativos().DefinirValorGrupo(gqGanchos, 2);
        avaliacao.Qualitativos().DefinirValorGrupo(gqEmotividade, 6);
        FBruno = Salvar(*bruno);
        auto carla = NovaAvaliacaoCompleta(QStringLiteral("Carla Dias"), 3, 2);
        // With every qualitative answer removed, Carla's evaluation is incomplete, so the export
        // skips it without counting it as failed.
        carla->Avaliacao()->Qualitativos().DeleteAll();
        Salvar(*carla);
        auto davi = NovaAvaliacaoCompleta(QStringLiteral("Davi Melo"), 4, 3);
        // Moves the first hyphen of the last set on the first sheet to x 1530–1560, past the right
        // margin, so only Davi's measurement fails.
        davi->Avaliacao()
            ->FolhasDeTeste()
            .First()
            .ConjuntoDePalosLista()
            .Last()
            .HifenLista()
            .First()
            .Reta()
            .SetCoordenadas(1530, 1800, 1560, 1800);
        FDavi = Salvar(*davi);
    }

    // Builds a new service on every call and reads FBanco.Logger at that moment, so a logger
    // swapped in before the call collects this export's warnings.
    TExportarAvaliacoesService Servico(const QLocale &localidade) const {
        return TExportarAvaliacoesService(
            FCandidatoService,
            std::make_shared<TAvaliacaoService>(
                FBanco.Facade, FBanco.Configuracao,
                std::make_shared<TAvaliadorDeFolhaDeTeste>(FBanco.Logger), FBanco.Logger),
            FGrupoService,
            std::make_shared<TLaudoService>(std::make_shared<NormasDeTeste>(), FBanco.Logger),
            FBanco.Logger, localidade);
    }

    // The candidates of the group, by name, as the main window lists them.
    void Listar(TCandidatos &candidatos) const {
        // cfTodos keeps incomplete evaluations in the list, so Carla's candidate reaches the
        // export and the export has to skip her itself.
        FCandidatoService->FindByGroup(candidatos, FGrupo, TCandidatosOrderBy::cobOrderByNome,
                                       TCandidatosAvaliacaoFilter::cfTodos);
    }

    // Exports the listed candidates into Arquivo().
    int Exportar(const QLocale &localidade) const {
        TCandidatos candidatos;
        Listar(candidatos);
        return Servico(localidade).ExportarCSV(candidatos, Arquivo());
    }

    QString Arquivo() const { return FSaida.filePath(QStringLiteral("Estatisticas.csv")); }

    RealServices FBanco;
    // FBanco is declared before these members, so it is already built when their initializers use
    // it.
    std::shared_ptr<TCandidatoService> FCandidatoService = std::make_shared<TCandidatoService>(
        FBanco.Facade, FBanco.Configuracao, FBanco.Logger, std::make_shared<TOperacoesDeArquivo>());
    std::shared_ptr<TGrupoService> FGrupoService = std::make_shared<TGrupoService>(FBanco.Facade);
    QTemporaryDir FSaida;
    int FGrupo = 0;
    int FBruno = 0;
    int FDavi = 0;

private:
    // Saves the candidate into the group; returns its key.
    int Salvar(TCandidato &candidato) {
        // Sets the group before saving, so every candidate lands in the group that Listar reads.
        candidato.Avaliacao()->SetGrupo_ID(FGrupo);
        FCandidatoService->Save(candidato);
        return candidato.ID();
    }
};

TEST_F(ExportarAvaliacoes, WritesTheCompleteEvaluationsByteForByteAndCountsTheRowThatFailed) {
    struct Case {
        QLocale Localidade;
        const char *Esperado;
    };
    // The pt-BR locale writes decimals with a comma and en-US with a point, and each locale has
    // its own golden file.
    for (const Case &c :
         {Case{QLocale(QLocale::Portuguese, QLocale::Brazil), "ExportacaoVirgula.csv"},
          Case{QLocale(QLocale::English, QLocale::UnitedStates), "ExportacaoPonto.csv"}}) {
        SCOPED_TRACE(c.Esperado);
        // A new logger per case keeps the warning list to the one export of that case.
        FBanco.Logger = std::make_shared<FakeLogger>();

        // 1 is Davi's row; Carla's incomplete evaluation is not counted.
        EXPECT_EQ(1, Exportar(c.Localidade));

        EXPECT_EQ(Esperado(c.Esperado), ReadFileBytes(Arquivo()));
        // Owner read and write only.
        EXPECT_EQ(0600, FileMode(Arquivo()));
        // Three records: a header of 77 fields, then Ana and Bruno with 78 each. Ana's quoted line
        // break stays inside one record.
        EXPECT_EQ(QStringLiteral("77,78,78"), CamposPorLinha(Arquivo()));
        EXPECT_EQ(
            QStringList{QStringLiteral("A avaliação do candidato [Davi Melo] (ID %1) ficou fora da "
                                       "exportação: O Traço Horizontal (Hifen) da direita não pode "
                                       "ultrapassar a margem direta.")
                            .arg(FDavi)},
            FBanco.Logger->TextsAt(FakeLogger::lvWarn));
    }
}

// Leaves only Carla, who is incomplete. The expected output is the header line of the point golden
// file, and the call returns 0 because skipping an incomplete evaluation is not a failure.
TEST_F(ExportarAvaliacoes, AListWithoutCompleteEvaluationsGivesTheHeaderAlone) {
    TCandidatos candidatos;
    Listar(candidatos);
    // Walks backwards so that a Delete never shifts an index the loop still has to visit.
    for (int i = candidatos.Count() - 1; i >= 0; --i)
        if (candidatos[i].Nome() != QStringLiteral("Carla Dias"))
            candidatos.Delete(i);

    EXPECT_EQ(0, Servico(QLocale::c()).ExportarCSV(candidatos, Arquivo()));

    const QByteArray golden = Esperado("ExportacaoPonto.csv");
    // indexOf finds the first CRLF, and +2 keeps it, so the slice is the header together with its
    // line ending.
    EXPECT_EQ(golden.left(golden.indexOf("\r\n") + 2), ReadFileBytes(Arquivo()));
}

TEST_F(ExportarAvaliacoes, ALoadThatFailsEndsTheExportAndLeavesTheChosenFileAsItWas) {
    // Writes a value straight into the database that loading Bruno's evaluation rejects, so the
    // export throws before the chosen file is replaced.
    FBanco.Db.Sqlite3(
        QStringLiteral("UPDATE Candidato SET GrauDeInstrucao = 'Ensino Medio' WHERE ID = %1;")
            .arg(FBruno));
    WriteFileBytes(Arquivo(), "anterior");

    EXPECT_EQ(
        QStringLiteral("A avaliação de Bruno Lima tem um valor inválido em GrauDeInstrucao: [Ensino Medio]. "
                       "Ela não pode ser aberta."),
        ExceptionMessage<EException>([&] { Exportar(QLocale::c()); }));

    EXPECT_EQ(QByteArray("anterior"), ReadFileBytes(Arquivo()));
    // Hidden entries are listed too, so a dot-named leftover from the export would also fail this
    // check.
    EXPECT_EQ(
        QStringList{QStringLiteral("Estatisticas.csv")},
        QDir(FSaida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// An export whose bytes cannot all reach the disk fails and leaves the
// chosen file as it was, even when the failure shows only as the buffer is
// flushed.
TEST_F(ExportarAvaliacoes, AnExportThatCannotReachTheDiskLeavesTheChosenFileAsItWas) {
    WriteFileBytes(Arquivo(), "anterior");
    TCandidatos candidatos;
    Listar(candidatos);
    // Made before the limit: it builds its norm database.
    TExportarAvaliacoesService servico = Servico(QLocale::c());
    QString mensagem;
    {
        // The limit lives only in this block, so the reads after the brace run without it.
        const LimiteDeTamanhoDeArquivo limite(0);
        mensagem = ExceptionMessage<EAppBusinessException>(
            [&] { servico.ExportarCSV(candidatos, Arquivo()); });
    }
    EXPECT_EQ(QStringLiteral("Falha ao gravar o arquivo [%1]. %2")
                  .arg(Arquivo(), LimiteDeTamanhoDeArquivo::Motivo()),
              mensagem);
    EXPECT_EQ(QByteArray("anterior"), ReadFileBytes(Arquivo()));
    EXPECT_EQ(
        QStringList{QStringLiteral("Estatisticas.csv")},
        QDir(FSaida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(ExportarAvaliacoes, AFileThatCannotBeCreatedIsABusinessErrorNamingIt) {
    // The folder "sem pasta" does not exist, so the file cannot be created.
    const QString arquivo = FSaida.filePath(QStringLiteral("sem pasta/Estatisticas.csv"));

    TCandidatos candidatos;
    Listar(candidatos);

    const QString mensagem = ExceptionMessage<EAppBusinessException>(
        [&] { Servico(QLocale::c()).ExportarCSV(candidatos, arquivo); });

    // Only the prefix is checked; the rest of the message is the reason reported for the failed
    // write.
    EXPECT_TRUE(
        mensagem.startsWith(QStringLiteral("Falha ao gravar o arquivo [%1]. ").arg(arquivo)))
        << mensagem.toStdString();
}

} // namespace
