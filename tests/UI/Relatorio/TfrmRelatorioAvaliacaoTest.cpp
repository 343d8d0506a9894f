/*
 * Tests GerarRelatorioPDF from the user's side: it asks for a file name, asks before overwriting
 * an existing file, writes the evaluation report and offers to open it. Gerar scripts those
 * dialogs with fakes under the pt_BR locale, and CheckReport holds the checks every report must
 * pass, returning the simplified text of each page. RelatorioTest builds one report from a stored
 * sample with the real services and reads it from several sides, while RelatorioCasosTest changes
 * the sample's data and looks for the text each change asks for. Further tests stretch the norm
 * texts across page breaks, walk through the answers to the dialogs, and check that a failed write
 * shows and logs an error and keeps the old file.
 */
#include "UI/Relatorio/TfrmRelatorioAvaliacao.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "App/ILaudoService.h"
#include "App/Versao.h"
#include "CandidatoDoRelatorio.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "FakeAvaliacaoService.h"
#include "FakeFileDialogs.h"
#include "FakeLaudoService.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "FakeServiceFactory.h"
#include "FilePermissionsEnforced.h"
#include "PopplerTools.h"
#include "RealServices.h"
#include "TestFiles.h"
#include "UI/Comum/FormatarUmDecimal.h"
#include "UI/Relatorio/GerarRelatorioPDF.h"

namespace {

// Brazilian Portuguese, whose decimal comma is checked in the measured values.
const QLocale kPtBr(QLocale::Portuguese, QLocale::Brazil);

// Makes `locale` the user's format (the default locale) while it lives.
class DefaultLocale {
public:
    // FAnterior is built before the constructor's body runs, so it keeps the default locale from
    // before setDefault and the destructor puts it back.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(FAnterior); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale FAnterior;
};

// Records the local files handed to the desktop to be opened.
class Abertos : public QObject {
    Q_OBJECT
public:
    // File URLs go to this object's Abrir slot instead of the desktop, so a report offered for
    // viewing is only recorded; the destructor removes the handler.
    Abertos() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Abrir"); }
    ~Abertos() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList Arquivos;

public slots:
    void Abrir(const QUrl &url) { Arquivos << url.toLocalFile(); }
};

// Services that do not measure: the evaluation's result as its fixture
// filled it, classified with the texts a test sets.
struct Servicos {
    // The factory hands out these fakes, and each classification gets the typical text unless a
    // test replaces it.
    Servicos() {
        Factory->Avaliacoes = Avaliacoes;
        Factory->Laudos = Laudos;
        Factory->Logger = Logger;
        Laudos->Texto = TextoDeClassificacaoTipico();
    }

    std::shared_ptr<FakeServiceFactory> Factory = std::make_shared<FakeServiceFactory>();
    std::shared_ptr<FakeAvaliacaoService> Avaliacoes = std::make_shared<FakeAvaliacaoService>();
    std::shared_ptr<FakeLaudoService> Laudos = std::make_shared<FakeLaudoService>();
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
};

// Real services reading the norm database whose path is given at build time.
std::unique_ptr<RealServices> ServicosReais() {
    return std::make_unique<RealServices>(
        RealServices::Opcoes{.Normas = QStringLiteral(WUMO_NORM_DATABASE)});
}

// Writes the candidate's report under `arquivo` as the user would, choosing
// that file and declining to open it.
void Gerar(TCandidato &candidato, const std::shared_ptr<IServiceFactory> &factory, const QString &arquivo) {
    const DefaultLocale locale(kPtBr);
    FakeFileDialogs dialogos;
    dialogos.Choose(arquivo);
    FakeMessageBox mensagens;
    // The queued rmNao answers the question about viewing the report, so nothing is opened.
    mensagens.QueueAnswer(rmNao);
    // ASSERT_TRUE in a helper that returns void ends only this helper; the calling test goes on
    // with whatever file exists.
    ASSERT_TRUE(GerarRelatorioPDF(candidato, factory, dialogos, mensagens));
}

QStringList PageTexts(const QString &pdf, int pages) {
    QStringList texts;
    for (int page = 1; page <= pages; ++page)
        texts << PdfPageText(pdf, page);
    return texts;
}

// The lines of the text that hold something, with their runs of blanks
// made single.
QString Simplified(const QString &text) {
    // Empty lines are dropped and each run of blanks becomes one space, so "Idade:    34 anos"
    // reads "Idade: 34 anos" whatever spacing pdftotext used.
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Sections printed with a classification and a calculation; 03, 11, 12, 13, 16, 17 and 18 are not
// in the list.
const QStringList kTitulosQuantitativos{
    QStringLiteral("01. Produtividade"),       QStringLiteral("02. Ritmo NOR"),
    QStringLiteral("04. Distância entre Palos"), QStringLiteral("05. Tamanho dos Palos"),
    QStringLiteral("06. Impulsividade"),       QStringLiteral("07. Distância entre Linhas"),
    QStringLiteral("08. Margem Esquerda"),     QStringLiteral("09. Margem Direita"),
    QStringLiteral("10. Margem Superior"),     QStringLiteral("14. Inclinação dos Palos"),
    QStringLiteral("15. Direção das Linhas")};

// What every report must show, whatever its data: the header and footer on
// every page, the sections 01 to 18 once each and in order, each
// quantitative title on the page of its classification and calculation,
// every word inside the margins and the body between the header's and the
// footer's rules. Returns the simplified text of each page.
QStringList CheckReport(const QString &pdf, const QString &name) {
    const std::vector<std::vector<PdfWord>> words = PdfWords(pdf);
    // The page count is taken from the words pdftotext read, one list per page.
    const int pages = static_cast<int>(words.size());
    const QStringList texts = PageTexts(pdf, pages);
    const std::vector<QImage> pictures =
        PdfPagePictures(pdf, pages, 100, QStringLiteral(WUMO_SCREENSHOT_DIR "/") + name);
    QStringList simplified;
    for (int page = 1; page <= pages; ++page) {
        const QString text = Simplified(texts[page - 1]);
        simplified << text;
        for (const QString &expected :
             {QStringLiteral("RESULTADO DA AVALIAÇÃO"), QStringLiteral("TESTE PALOGRÁFICO"),
              QStringLiteral("Data: 05/03/2024"), QStringLiteral("Folha: 000012-0000345"), GetVersao(),
              QStringLiteral("%1/%2").arg(page).arg(pages)})
            EXPECT_TRUE(text.contains(expected)) << "page " << page << ": " << expected.toStdString();

        const auto &pageWords = words[static_cast<std::size_t>(page - 1)];
        // The header's last line ends at the sheet number and the footer begins at the version; if
        // either is not found, the page's top or the A4 height of 297 mm is used.
        double headerBottom = 0;
        double footerTop = 297 * kPointsPerMm;
        for (const PdfWord &word : pageWords) {
            EXPECT_GE(word.Box.left(), 10 * kPointsPerMm - 0.5) << word.Text.toStdString();
            EXPECT_LE(word.Box.right(), 205 * kPointsPerMm + 0.5) << word.Text.toStdString();
            EXPECT_GE(word.Box.top(), 5 * kPointsPerMm - 0.5) << word.Text.toStdString();
            EXPECT_LE(word.Box.bottom(), 287 * kPointsPerMm + 0.5) << word.Text.toStdString();
            if (word.Text == QStringLiteral("000012-0000345"))
                headerBottom = word.Box.bottom();
            if (word.Text == GetVersao())
                footerTop = word.Box.top();
        }
        // The body's limits start inverted, so the first word whose centre lies between header and
        // footer sets both.
        double bodyTop = footerTop;
        double bodyBottom = headerBottom;
        for (const PdfWord &word : pageWords)
            if (word.Box.center().y() > headerBottom && word.Box.center().y() < footerTop) {
                bodyTop = std::min(bodyTop, word.Box.top());
                bodyBottom = std::max(bodyBottom, word.Box.bottom());
            }
        const std::vector<double> rules = PdfRuleRows(pictures[static_cast<std::size_t>(page - 1)], 100, 10, 205);
        // With fewer than two rules the page is failed and skipped, so front() and back() are
        // never read from a short list.
        if (rules.size() < 2) {
            ADD_FAILURE() << "page " << page << " has " << rules.size() << " rules";
            continue;
        }
        // From top to bottom: header words, first rule, body, last rule, footer words.
        EXPECT_GT(rules.front(), headerBottom) << "page " << page;
        EXPECT_LT(rules.front(), bodyTop) << "page " << page;
        EXPECT_GT(rules.back(), bodyBottom) << "page " << page;
        EXPECT_LT(rules.back(), footerTop) << "page " << page;
    }

    const QString all = simplified.join(QLatin1Char('\n'));
    qsizetype last = -1;
    for (int section = 1; section <= 18; ++section) {
        // ^ with MultilineOption matches at the start of any line, so "07. " counts only as a
        // title that opens a line.
        const QRegularExpression title(QStringLiteral("^%1\\. ").arg(section, 2, 10, QLatin1Char('0')),
                                       QRegularExpression::MultilineOption);
        // Each section appears exactly once, and each at a later position than the one before.
        EXPECT_EQ(1, all.count(title)) << "section " << section;
        const qsizetype at = all.indexOf(title);
        EXPECT_GT(at, last) << "section " << section;
        last = at;
    }
    for (const QString &title : kTitulosQuantitativos) {
        const auto page = std::find_if(simplified.begin(), simplified.end(),
                                       [&](const QString &text) { return text.contains(title); });
        if (page == simplified.end()) {
            ADD_FAILURE() << title.toStdString() << " missing";
            continue;
        }
        const qsizetype at = page->indexOf(title);
        // On the title's page the classification must follow the title, and the calculation's "] =
        // " must follow the classification.
        const qsizetype classification = page->indexOf(QStringLiteral("\nQUANTITATIVO - "), at);
        EXPECT_GT(classification, at) << title.toStdString();
        EXPECT_GT(page->indexOf(QStringLiteral("] = "), classification), classification) << title.toStdString();
    }
    return simplified;
}

// The one report most checks read: the sample examinee, stored and loaded
// back, measured and classified by the real services, under pt_BR.
class RelatorioTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FDir = std::make_unique<QTemporaryDir>();
        FPdf = FDir->filePath(QStringLiteral("000012-0000345.pdf"));
        FServicos = ServicosReais();
        // The sample is stored through the real services and the stored candidate returned by
        // Guardar is the one reported.
        FCandidato = FServicos->Guardar(*NovoCandidatoDoRelatorio());
        Gerar(*FCandidato, FServicos->Factory, FPdf);
        FPages = CheckReport(FPdf, QStringLiteral("relatorio-avaliacao"));
    }
    static void TearDownTestSuite() {
        // The candidate is released first, then the services, then the folder with the PDF.
        FCandidato.reset();
        FServicos.reset();
        FDir.reset();
    }

    // The page whose text holds `text`, from 1; 0 when none does.
    static int PageOf(const QString &text) {
        for (qsizetype i = 0; i < FPages.size(); ++i)
            if (FPages[i].contains(text))
                return static_cast<int>(i + 1);
        return 0;
    }

    static inline std::unique_ptr<QTemporaryDir> FDir;
    static inline QString FPdf;
    static inline std::unique_ptr<RealServices> FServicos;
    static inline std::unique_ptr<TCandidato> FCandidato;
    static inline QStringList FPages;
};

TEST_F(RelatorioTest, InfoNamesTheEvaluationAndCountsThePages) {
    std::map<QString, QString> info;
    for (const auto &[key, value] : PdfInfoFields(FPdf))
        info[key] = value;
    EXPECT_EQ(QStringLiteral("Avaliação do Lote 000012 da Folha 0000345"), info["Title"]);
    EXPECT_EQ(QStringLiteral("Lumbe Zivivur"), info["Author"]);
    EXPECT_EQ(QStringLiteral("Relatório da Avaliação do Teste Palográfico"), info["Subject"]);
    EXPECT_EQ(GetProdutoVersao(), info["Creator"]);
    EXPECT_EQ(QString::number(FPages.size()), info["Pages"]);
    EXPECT_GE(FPages.size(), 3);
    EXPECT_LE(FPages.size(), 4);
}

TEST_F(RelatorioTest, PrintsTheIdentificationTheNoteAndTheResults) {
    const QString all = FPages.join(QLatin1Char('\n'));
    for (const char *expected : {
             "Nome do Avaliado: Joana Exemplo da Silva",
             "Idade: 34 anos",
             "Sexo: Feminino",
             "CPF: 529.982.247-25",
             "Naturalidade: Belo Horizonte",
             "Escolaridade: Ensino Superior Completo",
             "Motivo da Avaliação: Obtenção da CNH",
             "Aplicação: Individual",
             "Atualmente faz uso de algum medicamento? Sim",
             "Finalidade do medicamento: Controle da pressão arterial",
             "Apresentou dificuldades em compreender as instruções do teste? Não",
             "Seu comportamento da sala de teste foi: Tranquilo e atento às instruções",
             "Avaliador: Carla Avaliadora",
             "Psicólogo Responsável: Paulo Responsável",
             "CRP: 04/12345",
             "Esse relatório não é um laudo psicológico",
             "TEXTO PROVISÓRIO",
             "Tabelas: O indicador apresentado",
             "QUALITATIVO - Número de Palos Normal",
             // The graph's option without a text; a multiple choice's heading.
             "03. Gráfico de Rendimento\nQUALITATIVO\nNenhuma opção selecionada para esse item.",
             "13. Outras Irregularidades\nQUALITATIVO\n>> Palos Quebrados",
             ">> Linhas Espelhadas",
         })
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

// What the services measured and classified, with its table code (regional
// tables), its calculation in the user's format and its text.
TEST_F(RelatorioTest, PrintsWhatTheServicesMeasuredAndClassified) {
    const QString all = FPages.join(QLatin1Char('\n'));
    TAvaliacao &avaliacao = *FCandidato->Avaliacao();
    const TResultadoAvaliacao &r = avaliacao.ResultadoAvaliacao();
    const auto laudo = FServicos->Factory->LaudoService()->Classificar(avaliacao);
    // One decimal in pt_BR, so 12.5 gives "12,5".
    const auto d = [](double x) { return FormatarUmDecimal(x, kPtBr); };
    // Builds "title (table code)", a newline, "QUANTITATIVO - " and the classification's name,
    // ending in a newline.
    const auto titulo = [&](const QString &t, TVariavel v) {
        return t + QStringLiteral(" (") + laudo->GetClassificacoes(v)->CodigoTabela() +
               QStringLiteral(")\nQUANTITATIVO - ") + laudo->GetClassificacoes(v)->Nome() + QLatin1Char('\n');
    };
    const TClassificacaoQuantitativa &se = *laudo->GetClassificacoesGanchos(sgcGanchoSuperiorEsquerdo);
    const QString expected[] = {
        titulo(QStringLiteral("01. Produtividade"), vaProdutividade) +
            QStringLiteral("[1º T = 42] + [2º T = 48] + [3º T = 50] + [4º T = 46] + [5º T = 40] = 226"),
        laudo->GetClassificacoes(vaProdutividade)->Texto().left(40),
        titulo(QStringLiteral("10. Margem Superior"), vaMargemSuperior) +
            QStringLiteral("[%1 + %2] / 2 = [%3 / 2] = %4")
                .arg(d(r.GetMargemSuperior(1)), d(r.GetMargemSuperior(2)), d(r.MargemSuperiorSoma()),
                     d(r.MargemSuperiorMedia())),
        QStringLiteral("18. Ganchos (") + se.CodigoTabela() + QStringLiteral(")\nQUANTITATIVO\nSuperior Esquerdo - ") +
            se.Nome() +
            QStringLiteral("\n[Total de Ganchos Superior Esquerdo x 100 / Total de Palos] = [4 x 100 / 226] = 1,8"),
    };
    for (const QString &text : expected)
        EXPECT_TRUE(all.contains(text)) << text.toStdString();
    // The comma proves the calculation followed the user's locale and not the C locale.
    EXPECT_TRUE(d(r.MargemSuperiorMedia()).contains(QLatin1Char(','))) << r.MargemSuperiorMedia();
}

TEST_F(RelatorioTest, LogosOnEveryPageStoredOnceAndTheChartOnThePageOfSection3) {
    const std::vector<PdfImageUse> images = PdfImages(FPdf);
    std::map<int, std::set<int>> objectsPerPage;
    std::set<int> logos;
    std::vector<int> chartPages;
    for (const PdfImageUse &image : images) {
        if (image.Type != QStringLiteral("image"))
            continue;
        // Images wider than 800 pixels are taken as the chart and every other image as a logo.
        if (image.Width > 800) {
            chartPages.push_back(image.Page);
            continue;
        }
        objectsPerPage[image.Page].insert(image.Object);
        logos.insert(image.Object);
    }
    // Exactly two logo objects, and every page draws both of them.
    EXPECT_EQ(2U, logos.size());
    for (int page = 1; page <= FPages.size(); ++page)
        EXPECT_EQ(logos, objectsPerPage[page]) << "page " << page;
    // Exactly one chart, on the page that holds section 03's title.
    EXPECT_EQ(std::vector<int>{PageOf(QStringLiteral("03. Gráfico de Rendimento"))}, chartPages);
}

TEST_F(RelatorioTest, OnlyCarlitoEmbedded) {
    const std::vector<PdfFont> fonts = PdfFonts(FPdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont &font : fonts) {
        EXPECT_TRUE(font.Name.contains(QStringLiteral("Carlito"))) << font.Name.toStdString();
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
    }
}

// 0600 is octal: read and write for the owner only.
TEST_F(RelatorioTest, ReadableByTheUserOnly) { EXPECT_EQ(0600, FileMode(FPdf)); }

// Reports of other evaluations, stored and measured and classified by the
// real services: each passes the checks every report must pass and prints
// what its data ask for.
struct Caso {
    const char *Name;
    std::function<void(TCandidato &)> Prepare;
    // Texts that must be found in the order given; the ones in Absent must not appear anywhere.
    std::vector<const char *> Present; // in this order
    std::vector<const char *> Absent;
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const Caso &caso, std::ostream *out) { *out << caso.Name; }

// Switches hooks to counting by type and sets the four counts; -1 prints as "não informado" in the
// cases below.
void SetGanchosPorTipo(TAvaliacao &avaliacao, int se, int sd, int ie, int id) {
    avaliacao.SetTipoAnaliseGancho(tagQuantitativoPorTipo);
    avaliacao.SetGanchosSuperiorEsquerdo(se);
    avaliacao.SetGanchosSuperiorDireito(sd);
    avaliacao.SetGanchosInferiorEsquerdo(ie);
    avaliacao.SetGanchosInferiorDireito(id);
}

// 10 × 100 / 226 ≈ 4.42 prints as "4,4"; 5 × 100 / 48 ≈ 10.42 prints as "10,4"; 1 × 100 / 226 ≈
// 0.44 prints as "0,4"; 0 × 100 / 42 prints as "0,0".
const Caso kCasos[] = {
    {"legacy-table",
     [](TCandidato &c) { c.Avaliacao()->SetTabelaRegiao(rgLegado); },
     {"01. Produtividade\n", "04. Distância entre Palos\n", "18. Ganchos\n"},
     {"(Exemplo LG-", "(Exemplo SE-"}},
    {"hooks-qualitative",
     [](TCandidato &c) { c.Avaliacao()->SetTipoAnaliseGancho(tagQualitativo); },
     {"18. Ganchos\nQUALITATIVO - Aumentada"},
     {"Superior Esquerdo -", "SE-GA"}},
    {"hooks-not-informed",
     [](TCandidato &c) { c.Avaliacao()->SetTipoAnaliseGancho(tagNaoInformado); },
     {"18. Ganchos\nQUALITATIVO - Aumentada"},
     {"Superior Esquerdo -", "SE-GA"}},
    {"hooks-total",
     [](TCandidato &c) {
         c.Avaliacao()->SetTipoAnaliseGancho(tagQuantitativoTotal);
         c.Avaliacao()->SetGanchosTotal(10);
     },
     {"18. Ganchos (Exemplo SE-GA (não normativo))\nQUANTITATIVO - ",
      "\n[Total de Ganchos x 100 / Total de Palos] = [10 x 100 / 226] = 4,4"},
     {"Superior Esquerdo -", "não informado"}},
    {"hooks-total-not-informed",
     [](TCandidato &c) {
         c.Avaliacao()->SetTipoAnaliseGancho(tagQuantitativoTotal);
         c.Avaliacao()->SetGanchosTotal(-1);
     },
     {"18. Ganchos\nQUANTITATIVO - não informado"},
     {"[Total de Ganchos", "SE-GA"}},
    {"hooks-by-type-one-not-informed",
     [](TCandidato &c) { SetGanchosPorTipo(*c.Avaliacao(), 4, 3, -1, 1); },
     {"18. Ganchos (Exemplo SE-GA (não normativo))\nQUANTITATIVO\nSuperior Esquerdo - ",
      "Superior Direito - ", "Inferior Esquerdo - não informado\nInferior Direito - ",
      "[Total de Ganchos Inferior Direito x 100 / Total de Palos] = [1 x 100 / 226] = 0,4"},
     {"Total de Ganchos Inferior Esquerdo"}},
    {"hooks-by-type-none-informed",
     [](TCandidato &c) { SetGanchosPorTipo(*c.Avaliacao(), -1, -1, -1, -1); },
     {"18. Ganchos\nQUANTITATIVO\nSuperior Esquerdo - não informado\nSuperior Direito - não informado\n"
      "Inferior Esquerdo - não informado\nInferior Direito - não informado"},
     {"SE-GA", "Total de Ganchos"}},
    {"hooks-by-interval",
     [](TCandidato &c) {
         TAvaliacao &a = *c.Avaliacao();
         a.SetTipoAnaliseGancho(tagQuantitativoPorTempo);
         a.SetGanchosT2(5);
         a.SetGanchosT4(-1);
     },
     {"18. Ganchos (Exemplo SE-GA (não normativo))\nQUANTITATIVO\nTempo 1 - ",
      "\n[Ganchos 1º T x 100 / 1º T] = [0 x 100 / 42] = 0,0", "Tempo 2 - ",
      "\n[Ganchos 2º T x 100 / 2º T] = [5 x 100 / 48] = 10,4", "Tempo 3 - ",
      "Tempo 4 - não informado\nTempo 5 - "},
     {"Superior Esquerdo -", "Ganchos 4º T"}},
    {"sex-not-informed-long-identification",
     [](TCandidato &c) {
         c.SetSexo(sNaoInformado);
         // Eight repeats of a part of the name make it long enough to wrap, and "Santos Fim"
         // followed by a newline shows its end was printed.
         c.SetNome(QStringLiteral("Maria ") + QStringLiteral("Aparecida dos Santos ").repeated(8) +
                   QStringLiteral("Fim"));
         c.SetNaturalidade(QStringLiteral("São José dos Campos do Interior Paulista Muito Distante"));
         c.Avaliacao()->SetComportamentoDuranteTeste(QStringLiteral("calmo e colaborativo ").repeated(12).trimmed());
     },
     {"Santos Fim\n", "Sexo: Indefinido", "Naturalidade: São José dos Campos"},
     {}},
};

class RelatorioCasosTest : public testing::TestWithParam<Caso> {};

TEST_P(RelatorioCasosTest, PrintsWhatItsDataAsk) {
    const Caso &caso = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const auto servicos = ServicosReais();
    auto novo = NovoCandidatoDoRelatorio();
    caso.Prepare(*novo);
    const auto candidato = servicos->Guardar(*novo);
    Gerar(*candidato, servicos->Factory, pdf);
    const QString all = CheckReport(pdf, QStringLiteral("relatorio-") + QString::fromLatin1(caso.Name))
                            .join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const char *expected : caso.Present) {
        // Each expected text is searched from where the one before was found; a missing text gives
        // -1 and fails, and max keeps the position from going back.
        const qsizetype found = all.indexOf(QString::fromUtf8(expected), at);
        EXPECT_GE(found, at) << expected;
        at = std::max(at, found);
    }
    for (const char *absent : caso.Absent)
        EXPECT_FALSE(all.contains(QString::fromUtf8(absent))) << absent;
}

INSTANTIATE_TEST_SUITE_P(Dados, RelatorioCasosTest, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso> &info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "legacy-table" becomes "legacy_table".
                             return QString::fromLatin1(info.param.Name)
                                 .replace(QLatin1Char('-'), QLatin1Char('_'))
                                 .toStdString();
                         });

// Norm texts long enough to push the blocks across page breaks at different
// sections: every block still keeps its title, classification and
// calculation on one page and stays between the header and the footer.
TEST(RelatorioTextosLongos, BlocksStayWholeAcrossPageBreaks) {
    const struct {
        const char *name;
        std::function<void(FakeLaudoService &)> prepare;
    } cases[] = {
        {"everywhere", [](FakeLaudoService &laudos) { laudos.Texto = TextoDeClassificacaoTipico().repeated(7); }},
        {"in-sections-5-and-15",
         [](FakeLaudoService &laudos) {
             // Only the texts of two variables are made long, so the page breaks fall near those
             // sections.
             laudos.Textos[vaTamanhoPalos] = TextoDeClassificacaoTipico().repeated(14);
             laudos.Textos[vaDirecaoLinhas] = TextoDeClassificacaoTipico().repeated(9);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        auto candidato = NovoCandidatoDoRelatorio();
        Servicos servicos;
        c.prepare(*servicos.Laudos);
        Gerar(*candidato, servicos.Factory, pdf);
        const QStringList pages =
            CheckReport(pdf, QStringLiteral("relatorio-long-texts-") + QString::fromLatin1(c.name));
        // At least five pages, against the three or four of the sample report.
        EXPECT_GE(pages.size(), 5);
    }
}

// The file choice and the questions, scripted.
TEST(RelatorioDialogos, ChoiceOverwriteAndViewQuestions) {
    const struct {
        const char *name;
        bool exists;               // a file is there before
        // nullopt: no overwrite answer is queued, because the question must not be asked.
        std::optional<int> overwrite; // the answer to the overwrite question
        bool cancel;
        int view;                  // the answer to the view question
        bool result;
        bool written;
        bool opened;
    } cases[] = {
        {"cancelled", false, std::nullopt, true, rmNao, false, false, false},
        {"new file, viewed", false, std::nullopt, false, rmSim, true, true, true},
        {"new file, not viewed", false, std::nullopt, false, rmNao, true, true, false},
        {"existing kept", true, rmNao, false, rmNao, false, false, false},
        {"existing overwritten", true, rmSim, false, rmNao, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("escolhido.pdf"));
        if (c.exists)
            WriteFileBytes(pdf, "antigo");
        auto candidato = NovoCandidatoDoRelatorio();
        Servicos servicos;
        FakeFileDialogs dialogos;
        // A cancelled dialog gives no file name.
        dialogos.Choose(c.cancel ? std::nullopt : std::optional<QString>(pdf));
        FakeMessageBox mensagens;
        if (c.overwrite)
            mensagens.QueueAnswer(*c.overwrite);
        // Answers are queued in the order the questions come: the overwrite answer, if any, before
        // the view answer.
        mensagens.QueueAnswer(c.view);
        Abertos abertos;

        EXPECT_EQ(c.result, GerarRelatorioPDF(*candidato, servicos.Factory, dialogos, mensagens));

        ASSERT_EQ(1U, dialogos.Dialogs().size());
        const FakeFileDialogs::TDialog &dialog = dialogos.Dialogs().front();
        EXPECT_TRUE(dialog.Save);
        EXPECT_EQ(QStringLiteral("Escolha o nome do arquivo"), dialog.Title);
        EXPECT_EQ(QStringLiteral("000012-0000345.pdf"), dialog.ProposedName);
        EXPECT_EQ(QStringLiteral("Arquivo PDF (*.pdf)"), dialog.Filter);
        EXPECT_EQ(QStringLiteral("pdf"), dialog.DefaultSuffix);

        std::vector<FakeMessageBox::TBox> expected;
        if (c.exists)
            expected.push_back({QStringLiteral("Já existe um arquivo com esse nome. Deseja sobrescrevê-lo?"),
                                tmConfirmacao, bmSimNao, bpSegundo});
        if (c.result)
            expected.push_back({QStringLiteral("Deseja visualizar o relatório %1 ?").arg(pdf), tmConfirmacao,
                                bmSimNao, bpPrimeiro});
        ASSERT_EQ(expected.size(), mensagens.Boxes().size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].Texto, mensagens.Boxes()[i].Texto);
            EXPECT_EQ(expected[i].Tipo, mensagens.Boxes()[i].Tipo);
            EXPECT_EQ(expected[i].Botoes, mensagens.Boxes()[i].Botoes);
            EXPECT_EQ(expected[i].Padrao, mensagens.Boxes()[i].Padrao);
        }

        if (c.written)
            EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF-"));
        else if (c.exists)
            EXPECT_EQ(QByteArray("antigo"), ReadFileBytes(pdf));
        else
            EXPECT_FALSE(QFile::exists(pdf));
        // The fake's Avaliacoes count must be 1 only when the report was written, and 0 when
        // cancelled or kept.
        EXPECT_EQ(c.result ? 1 : 0, servicos.Avaliacoes->Avaliacoes);
        EXPECT_EQ(c.opened ? QStringList{pdf} : QStringList(), abertos.Arquivos);
    }
}

TEST(RelatorioDialogos, FailedExportShowsTheErrorAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/r.pdf");
    WriteFileBytes(pdf, "antigo");
    // The folder can be read and entered but not written, so the report cannot be saved in it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    auto candidato = NovoCandidatoDoRelatorio();
    Servicos servicos;
    FakeFileDialogs dialogos;
    dialogos.Choose(pdf);
    FakeMessageBox mensagens;
    // The file exists, so the first question is about overwriting; rmSim lets the save go ahead
    // and fail, and its error becomes the second box.
    mensagens.QueueAnswer(rmSim);
    bool result = true;
    {
        FilePermissionsEnforced enforced;
        result = GerarRelatorioPDF(*candidato, servicos.Factory, dialogos, mensagens);
    }
    // Write access is given back so QTemporaryDir can remove the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(result);
    EXPECT_EQ(QByteArray("antigo"), ReadFileBytes(pdf));
    ASSERT_EQ(2U, mensagens.Boxes().size());
    const FakeMessageBox::TBox &erro = mensagens.Boxes()[1];
    EXPECT_TRUE(erro.Texto.startsWith(QStringLiteral("Falha ao gravar o relatório [%1]. ").arg(pdf))) << erro.Texto.toStdString();
    EXPECT_GT(erro.Texto.size(), QStringLiteral("Falha ao gravar o relatório [%1]. ").arg(pdf).size());
    EXPECT_EQ(tmErro, erro.Tipo);
    EXPECT_EQ(bmOK, erro.Botoes);
    // The same text shown in the error box is logged once at the error level.
    EXPECT_EQ(QStringList{erro.Texto}, servicos.Logger->TextsAt(FakeLogger::lvError));
}

} // namespace

#include "TfrmRelatorioAvaliacaoTest.moc"
