/*
 * Tests the pure parts of the update check without any network. They cover reading the minimum
 * version from the author text, choosing between no update, an offered one and a demanded one,
 * parsing the update page with its entities, refusing malformed pages and reducing the installer
 * name to a plain file name.
 */
#include "UI/Avisos/WebUpdate.h"

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "UI/Avisos/EFalhaAtualizacao.h"
#include "UI/Avisos/TPaginaAtualizacao.h"

namespace {

// The minimum is the trimmed text after the first "(>" up to the next ")". With no marker, or no
// ")" after it, the minimum is "0.0". "(>)" gives an empty string.
TEST(ExtrairVersaoMinima, TakesWhatStandsBetweenTheMarkerAndTheNextParenthesis) {
    const struct {
        const char *autor;
        const char *minima;
    } casos[] = {
        {"Lumbe Zivivur (>2.1.0)", "2.1.0"},
        {"Lumbe Zivivur (> 2.1 )", "2.1"},
        {"(>2.3)(>9.9)", "2.3"},
        {"Lumbe (Zivivur) (>2.3) fim", "2.3"},
        {"Lumbe Zivivur", "0.0"},
        {"", "0.0"},
        {"Lumbe Zivivur (>2.3", "0.0"},
        {"Lumbe ) Zivivur (>2.3", "0.0"},
        {"(>)", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString::fromUtf8(c.minima), ExtrairVersaoMinima(QString::fromUtf8(c.autor)))
            << c.autor;
}

TEST(DecidirAtualizacao, NewerVersionsAreOfferedOrDemandedBelowTheMinimum) {
    // The current version has four parts; the pages' versions may have fewer.
    const QString atual = QStringLiteral("2.2.0.74");
    const struct {
        const char *nova;
        const char *minima;
        TDecisaoAtualizacao decisao;
    } casos[] = {
        {"2.3.1", "2.3", daObrigatoria},
        {"2.3.1", "2.0", daOferecida},
        {"2.3.1", "0.0", daOferecida},
        {"2.3.1", "2.2.0.74", daOferecida},
        {"2.2.0.75", "2.2.0.75", daObrigatoria},
        {"2.2.0.74", "0.0", daNenhuma},
        {"2.10", "2.9", daObrigatoria},
        // A page whose version is not newer offers nothing, whatever its minimum says.
        {"2.1", "2.3", daNenhuma},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.decisao,
                  DecidirAtualizacao(atual, QString::fromUtf8(c.nova), QString::fromUtf8(c.minima)))
            << c.nova << " min " << c.minima;
}

TEST(DecidirAtualizacao, AMalformedVersionRaises) {
    const QString atual = QStringLiteral("2.2.0.74");
    // A version with one part is refused as an argument error, while a non-numeric part is a
    // format error.
    EXPECT_THROW(DecidirAtualizacao(atual, QStringLiteral("3"), QStringLiteral("0.0")),
                 EArgumentException);
    EXPECT_THROW(DecidirAtualizacao(atual, QStringLiteral("2.x"), QStringLiteral("0.0")),
                 EFormatError);
    // The minimum is checked even when the page's version is not newer.
    EXPECT_THROW(DecidirAtualizacao(atual, QStringLiteral("2.1"), QStringLiteral("abc")),
                 EArgumentException);
    // An empty minimum is refused too.
    EXPECT_THROW(DecidirAtualizacao(atual, QStringLiteral("2.3"), QString()), EArgumentException);
}

QByteArray Pagina(const QByteArray &tags) {
    return "<html><body>\n" + tags + "\n</body></html>\n";
}

TEST(TPaginaAtualizacao, ReadsTheTagsWithTheirEntities) {
    // The product is trimmed, and &amp; in the download is decoded to &. In the author text,
    // &quot; and &gt; are decoded, so the first "(>" that ExtrairVersaoMinima finds is the decoded
    // one.
    const TPaginaAtualizacao pagina = TPaginaAtualizacao::Ler(
        Pagina("<mxProduct> Wumo </mxProduct><mxVersion>2.3.1</mxVersion>\n"
               "<mxDownload>/update/WUMO/Wumo%20Setup.exe?v=2&amp;x=1</mxDownload>\n"
               "<mxClientSideName>WumoSetup.exe</mxClientSideName>\n"
               "<mxRunParameters>/SILENT</mxRunParameters><mxEmail>suporte@example.org</mxEmail>\n"
               "<mxAuthor>Lumbe Zivivur &quot;Ltda&quot; (&gt;2.1.0) (>2.2)</mxAuthor>"));
    EXPECT_EQ(QStringLiteral("Wumo"), pagina.Produto);
    EXPECT_EQ(QStringLiteral("2.3.1"), pagina.Versao);
    EXPECT_EQ(QStringLiteral("/update/WUMO/Wumo%20Setup.exe?v=2&x=1"), pagina.Download);
    EXPECT_EQ(QStringLiteral("WumoSetup.exe"), pagina.NomeLocal);
    EXPECT_EQ(QStringLiteral("Lumbe Zivivur \"Ltda\" (>2.1.0) (>2.2)"), pagina.Autor);
    EXPECT_EQ(QStringLiteral("2.1.0"), ExtrairVersaoMinima(pagina.Autor));
}

TEST(TPaginaAtualizacao, RefusesPagesThatDoNotFollowTheForm) {
    // The three tags a page needs; each case lacks one, repeats one or breaks one.
    const QByteArray completa =
        "<mxProduct>Wumo</mxProduct><mxVersion>2.3</mxVersion><mxDownload>a.exe</mxDownload>";
    const struct {
        QByteArray conteudo;
        const char *motivo;
    } casos[] = {
        {"", "mxProduct ausente"},
        {"<html>404 Not Found</html>", "mxProduct ausente"},
        {"<mxProduct>Wumo</mxProduct><mxDownload>a.exe</mxDownload>", "mxVersion ausente"},
        {"<mxProduct>Wumo</mxProduct><mxVersion> </mxVersion><mxDownload>a.exe</mxDownload>",
         "mxVersion ausente"},
        {"<mxProduct>Wumo</mxProduct><mxVersion>2.3</mxVersion>", "mxDownload ausente"},
        {completa + "<mxVersion>9.9</mxVersion>", "mxVersion repetido"},
        {"<mxProduct>Wumo</mxProduct><mxVersion>2.<b>3</b></mxVersion><mxDownload>a</mxDownload>",
         "marcação dentro de mxVersion"},
        {"<mxProduct>Wumo</mxProduct><mxVersion>2.3</mxVersion><mxDownload>a.exe",
         "mxDownload sem fechamento"},
        {completa + "<mxAuthor>a <b>b</b></mxAuthor>", "marcação dentro de mxAuthor"},
        {completa + "<mxAuthor>a &copy; b</mxAuthor>", "entidade desconhecida em mxAuthor"},
        {completa + "<mxAuthor>" + QByteArray(3000, 'a') + "</mxAuthor>", "mxAuthor longo demais"},
        {completa + "<mxAuthor>Zivivur \xE9</mxAuthor>", "o texto não é UTF-8"},
        {completa + QByteArray(1, '\0'), "o texto não é UTF-8"},
    };
    // Each refusal is an EFalhaAtualizacao whose message wraps the reason in a fixed sentence. A
    // page that is accepted leaves "no error" so the mismatch shows.
    for (const auto &c : casos) {
        QString mensagem = QStringLiteral("no error");
        try {
            TPaginaAtualizacao::Ler(Pagina(c.conteudo));
        } catch (const EFalhaAtualizacao &e) {
            mensagem = e.Message();
        }
        EXPECT_EQ(
            QStringLiteral("Página de atualização inválida: %1.").arg(QString::fromUtf8(c.motivo)),
            mensagem)
            << c.conteudo.left(80).constData();
    }
}

// NomeLocal is reduced to its last path segment, with leading dots and dashes dropped. Without
// NomeLocal, the download path's last segment is used, percent-decoded, without its query. Any
// character other than ASCII letters, digits, '.', '-' and '_' becomes '_'. An empty result falls
// back to "Wumo-instalador".
TEST(TPaginaAtualizacao, TheInstallerIsSavedUnderAPlainSafeName) {
    const struct {
        const char *nomeLocal;
        const char *download;
        const char *nome;
    } casos[] = {
        {"WumoSetup-2.3.1.exe", "https://x.example/a.exe", "WumoSetup-2.3.1.exe"},
        {"", "https://x.example/update/WUMO/Wumo%20Setup.exe?v=2", "Wumo_Setup.exe"},
        {"", "/update/WUMO/", "Wumo-instalador"},
        {"..\\..\\Windows\\win.ini", "a.exe", "win.ini"},
        {"../../.bashrc", "a.exe", "bashrc"},
        {"/etc/cron.d/x", "a.exe", "x"},
        {"-rf instalação.exe", "a.exe", "rf_instala__o.exe"},
        {"...", "a.exe", "Wumo-instalador"},
        {"$(reboot).sh", "a.exe", "__reboot_.sh"},
    };
    for (const auto &c : casos) {
        TPaginaAtualizacao pagina;
        pagina.NomeLocal = QString::fromUtf8(c.nomeLocal);
        pagina.Download = QString::fromUtf8(c.download);
        EXPECT_EQ(QString::fromUtf8(c.nome), pagina.NomeDoInstalador())
            << c.nomeLocal << " " << c.download;
    }
    TPaginaAtualizacao longo;
    longo.NomeLocal = QString(300, QLatin1Char('a')) + QStringLiteral(".exe");
    // A 304-character name is cut to 100 characters.
    EXPECT_EQ(100, longo.NomeDoInstalador().size());
}

} // namespace
