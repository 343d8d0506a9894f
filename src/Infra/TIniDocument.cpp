/*
 * Parses INI bytes into a list of classified lines, answers lookups from that list, edits it line
 * by line and writes it back. The constructor decodes the text with DecodeText, splits it at line
 * feeds and classifies each line with ParseLine. It also records the byte-order mark, CRLF breaks
 * and a final break, which ToUtf8 uses to rebuild the bytes that SaveToFile writes. Value and
 * SetValue both go through FindSection and FindKey, which give the first case-insensitive match.
 */
#include "Infra/TIniDocument.h"

#include <algorithm>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "App/EFalhaAoGravarArquivo.h"
#include "Domain/Model/ConfirmarGravacao.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TextEncoding.h"

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// The whole text in one pass: each well-formed UTF-8 sequence as UTF-8, any
// other byte as Windows-1252, so a line typed in either encoding reads
// right. A byte-order mark inside the text stays a character, so that what
// is read is what a save writes back.
QString DecodeText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Capped at the bytes left, so a sequence cut off by the end of the text is never sliced
        // past it.
        const qsizetype length = std::min<qsizetype>(SequenceLength(lead), bytes.size() - i);
        if (lead < 0x80) {
            text.append(QLatin1Char(static_cast<char>(lead)));
            ++i;
        } else if (length > 1 && IsValidUtf8(bytes.sliced(i, length))) {
            text.append(utf8.decode(bytes.sliced(i, length)));
            i += length;
        } else {
            text.append(DecodeWindows1252(bytes.sliced(i, 1)));
            ++i;
        }
    }
    return text;
}

bool SameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString WithoutControls(QString value) {
    for (QChar &c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return value;
}

} // namespace

TIniDocument::TIniDocument(const QByteArray &content) {
    QByteArrayView bytes(content);
    // Only a mark at the very start of the file is a byte-order mark.
    if (bytes.startsWith(kBom)) {
        FHasBom = true;
        bytes = bytes.sliced(kBom.size());
    }
    const QString text = DecodeText(bytes);
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(QLatin1Char('\n'));
        // Set anew on each line, so in the end it tells only whether the last line was followed by
        // a line feed: text a\nb leaves it false and a\nb\n leaves it true.
        FFinalLineBreak = end >= 0;
        QStringView line = FFinalLineBreak ? rest.first(end) : rest;
        rest = FFinalLineBreak ? rest.sliced(end + 1) : QStringView();
        if (line.endsWith(QLatin1Char('\r'))) {
            // A single line ending in CR is enough for every line to be written back with CRLF.
            FCrLf = true;
            line.chop(1);
        }
        FLines.push_back(ParseLine(line.toString()));
    }
}

TIniDocument TIniDocument::FromFile(const QString &fileName) {
    QFile file(fileName);
    // A missing file is not an error: the empty document reads every value as missing, and a save
    // creates the file.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo [%1]: %2")
                              .arg(fileName, file.errorString()));
    return TIniDocument(file.readAll());
}

TIniDocument::TLine TIniDocument::ParseLine(const QString &text) {
    TLine line{text, lkOther, {}, {}};
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        // A header needs a closing bracket after the opening one. [] gives a section with an empty
        // name, a lone [ stays lkOther, and any text after the ] is ignored.
        if (close > 0) {
            line.Kind = lkSection;
            line.Name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    // Split at the first equals sign, so a value may itself hold equals signs; a line such as =x
    // has an empty name and stays lkOther.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        line.Name = text.left(equals).trimmed();
        if (!line.Name.isEmpty()) {
            line.Kind = lkKey;
            line.Value = text.mid(equals + 1).trimmed();
        }
    }
    return line;
}

qsizetype TIniDocument::FindSection(const QString &section) const {
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == lkSection && SameName(FLines[i].Name, section))
            return static_cast<qsizetype>(i);
    return -1;
}

qsizetype TIniDocument::FindKey(qsizetype sectionIndex, const QString &key) const {
    // Stops at the next header, so a key in a later section, even a repeated section of the same
    // name, is never found.
    for (auto i = static_cast<std::size_t>(sectionIndex) + 1;
         i < FLines.size() && FLines[i].Kind != lkSection; ++i)
        if (FLines[i].Kind == lkKey && SameName(FLines[i].Name, key))
            return static_cast<qsizetype>(i);
    return -1;
}

std::optional<QString> TIniDocument::Value(const QString &section, const QString &key) const {
    const qsizetype sectionIndex = FindSection(section);
    if (sectionIndex < 0)
        return std::nullopt;
    const qsizetype keyIndex = FindKey(sectionIndex, key);
    if (keyIndex < 0)
        return std::nullopt;
    return FLines[static_cast<std::size_t>(keyIndex)].Value;
}

std::optional<std::vector<std::pair<QString, QString>>>
TIniDocument::SectionValues(const QString &section) const {
    const qsizetype sectionIndex = FindSection(section);
    if (sectionIndex < 0)
        return std::nullopt;
    std::vector<std::pair<QString, QString>> values;
    for (auto i = static_cast<std::size_t>(sectionIndex) + 1;
         i < FLines.size() && FLines[i].Kind != lkSection; ++i) {
        const TLine &line = FLines[i];
        // Compared with every name collected so far, without regard to case, so of K=1 followed by
        // k=2 only K=1 is kept.
        const bool repeated = std::any_of(values.begin(), values.end(), [&](const auto &value) {
            return SameName(value.first, line.Name);
        });
        if (line.Kind == lkKey && !repeated)
            values.emplace_back(line.Name, line.Value);
    }
    return values;
}

void TIniDocument::SetValue(const QString &section, const QString &key, const QString &value) {
    const QString clean = WithoutControls(value);
    qsizetype sectionIndex = FindSection(section);
    if (sectionIndex < 0) {
        // Each new line goes through ParseLine, so its Kind, Name and Value agree with what a
        // reload of the saved file would give.
        FLines.push_back(ParseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        FLines.push_back(ParseLine(key + QLatin1Char('=') + clean));
        FFinalLineBreak = true;
        return;
    }
    const qsizetype keyIndex = FindKey(sectionIndex, key);
    if (keyIndex >= 0) {
        TLine &line = FLines[static_cast<std::size_t>(keyIndex)];
        // Rebuilt from the stored name, so the key keeps its case as written in the file, while
        // any spacing around the equals sign is dropped.
        line = ParseLine(line.Name + QLatin1Char('=') + clean);
        return;
    }
    // After the section's last key, so that comments and blank lines that
    // lead into the next section stay with it.
    auto insertAt = static_cast<std::size_t>(sectionIndex) + 1;
    // For example, in [A], k=1, a comment, [B], the new key goes after k=1 and ahead of the
    // comment; a section with no keys gets it right after its header.
    for (std::size_t i = insertAt; i < FLines.size() && FLines[i].Kind != lkSection; ++i)
        if (FLines[i].Kind == lkKey)
            insertAt = i + 1;
    // A key appended at the very end of the file also makes the file end with a line break.
    if (insertAt == FLines.size())
        FFinalLineBreak = true;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  ParseLine(key + QLatin1Char('=') + clean));
}

QByteArray TIniDocument::ToUtf8() const {
    const QByteArray lineBreak = FCrLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray content = FHasBom ? kBom : QByteArray();
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        content += FLines[i].Text.toUtf8();
        // Breaks go between lines, and after the last line only when the file had one there.
        if (i + 1 < FLines.size() || FFinalLineBreak)
            content += lineBreak;
    }
    return content;
}

void TIniDocument::SaveToFile(const QString &fileName, QFileDevice::Permissions permissions) const {
    QSaveFile file(fileName);
    const QByteArray content = ToUtf8();
    QString causa;
    // A write cut short (a full disk) returns the count written, not an error.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(permissions) ||
        file.write(content) != content.size())
        causa = file.errorString();
    else
        causa = ConfirmarGravacao(file);
    // ConfirmarGravacao answers an empty cause on success; any other cause, from either branch,
    // raises.
    if (!causa.isEmpty())
        throw EFalhaAoGravarArquivo(fileName, causa);
}
