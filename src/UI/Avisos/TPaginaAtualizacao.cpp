/*
 * Turns the update page's bytes into a TPaginaAtualizacao and derives a plain file name from it.
 * Ler decodes strict UTF-8, then takes each field with LerTag. LerTag finds one opening tag and
 * the next closing tag, rejects repeated tags, nested markup and overlong text, decodes the few
 * allowed entities and applies Trim. LerTagObrigatoria turns an empty value into a failure. Every
 * malformed case ends in Invalida, which raises EFalhaAtualizacao naming the cause.
 */
#include "UI/Avisos/TPaginaAtualizacao.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QStringDecoder>
#include <QUrl>

#include "Domain/Model/Trim.h"
#include "UI/Avisos/EFalhaAtualizacao.h"

namespace {

constexpr qsizetype kTamanhoMaximoValor = 2048;
constexpr qsizetype kTamanhoMaximoNome = 100;

// Each entity begins with "&" and ends with ";", so no entry is a prefix of another and the order
// of the checks does not matter; "&apos;" and "&#39;" both give an apostrophe.
const std::array<std::pair<QLatin1String, QLatin1Char>, 6> kEntidades{{
    {QLatin1String("&amp;"), QLatin1Char('&')},
    {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},
    {QLatin1String("&quot;"), QLatin1Char('"')},
    {QLatin1String("&apos;"), QLatin1Char('\'')},
    {QLatin1String("&#39;"), QLatin1Char('\'')},
}};

[[noreturn]] void Invalida(const QString &motivo) {
    throw EFalhaAtualizacao(QStringLiteral("Página de atualização inválida: %1.").arg(motivo));
}

// One pass, so decoded text is never read again. Example: "a&amp;lt;b" becomes "a&lt;b". Any other
// "&", such as "&nbsp;" or a bare "&", makes the page invalid.
QString DecodificarEntidades(const QString &texto, const QString &tag) {
    QString valor;
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] != QLatin1Char('&')) {
            valor += texto[i++];
            continue;
        }
        bool conhecida = false;
        for (const auto &[entidade, caractere] : kEntidades)
            if (QStringView(texto).mid(i).startsWith(entidade)) {
                valor += caractere;
                i += entidade.size();
                conhecida = true;
                break;
            }
        if (!conhecida)
            Invalida(QStringLiteral("entidade desconhecida em %1").arg(tag));
    }
    return valor;
}

// The text of <tag>...</tag>; empty when the tag is absent. A tag written
// twice, left open or holding markup makes the page invalid.
QString LerTag(const QString &pagina, const QString &tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype inicio = pagina.indexOf(abre);
    if (inicio < 0)
        return {};
    // The search for a second opening tag starts just past the first one.
    if (pagina.indexOf(abre, inicio + abre.size()) >= 0)
        Invalida(QStringLiteral("%1 repetido").arg(tag));
    const qsizetype texto = inicio + abre.size();
    // The search starts at the text, so the first closing tag after the opening one ends the
    // value.
    const qsizetype fim = pagina.indexOf(fecha, texto);
    if (fim < 0)
        Invalida(QStringLiteral("%1 sem fechamento").arg(tag));
    const QString bruto = pagina.mid(texto, fim - texto);
    // A literal ">" is plain text (the minimum version's marker is "(>").
    if (bruto.contains(QLatin1Char('<')))
        Invalida(QStringLiteral("marcação dentro de %1").arg(tag));
    // The limit applies to the raw text before entities are decoded.
    if (bruto.size() > kTamanhoMaximoValor)
        Invalida(QStringLiteral("%1 longo demais").arg(tag));
    return Trim(DecodificarEntidades(bruto, tag));
}

QString LerTagObrigatoria(const QString &pagina, const QString &tag) {
    QString valor = LerTag(pagina, tag);
    // Empty covers both an absent tag and a tag whose text is empty as LerTag returns it.
    if (valor.isEmpty())
        Invalida(QStringLiteral("%1 ausente").arg(tag));
    return valor;
}

// ASCII only: accented letters, spaces and separators all fail and become "_".
bool CaractereSeguro(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
           c == QLatin1Char('-') || c == QLatin1Char('_');
}

} // namespace

TPaginaAtualizacao TPaginaAtualizacao::Ler(const QByteArray &conteudo) {
    // Stateless keeps nothing between calls, so a sequence cut at the end of the content counts as
    // an error here. NUL is rejected separately because it is valid UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString pagina = utf8(conteudo);
    if (utf8.hasError() || pagina.contains(QChar(u'\0')))
        Invalida(QStringLiteral("o texto não é UTF-8"));
    TPaginaAtualizacao lida;
    lida.Produto = LerTagObrigatoria(pagina, QStringLiteral("mxProduct"));
    lida.Versao = LerTagObrigatoria(pagina, QStringLiteral("mxVersion"));
    lida.Download = LerTagObrigatoria(pagina, QStringLiteral("mxDownload"));
    lida.NomeLocal = LerTag(pagina, QStringLiteral("mxClientSideName"));
    lida.Autor = LerTag(pagina, QStringLiteral("mxAuthor"));
    return lida;
}

QString TPaginaAtualizacao::NomeDoInstalador() const {
    QString nome = NomeLocal.isEmpty() ? QUrl(Download).path() : NomeLocal;
    // Backslashes count as separators too, so "..\\x.exe" and "../x.exe" both keep only "x.exe".
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1);
    QString seguro;
    for (const QChar c : nome)
        seguro += CaractereSeguro(c) ? c : QLatin1Char('_');
    // Example: "..-a.exe" becomes "a.exe".
    while (seguro.startsWith(QLatin1Char('.')) || seguro.startsWith(QLatin1Char('-')))
        seguro.remove(0, 1);
    seguro.truncate(kTamanhoMaximoNome);
    // A name reduced to "" (for example a path of "/") or to symbols only, such as "___", falls
    // back to the fixed name.
    const bool usavel =
        std::any_of(seguro.cbegin(), seguro.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return usavel ? seguro : QStringLiteral("Wumo-instalador");
}
