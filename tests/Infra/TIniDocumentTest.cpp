/*
 * Tests TIniDocument, which parses INI text from bytes or a file, answers Value and SectionValues
 * lookups, edits single lines with SetValue and writes the whole text back with ToUtf8 or
 * SaveToFile. The cases pin down the parsing rules (letter case, duplicate keys, per-line
 * encoding, byte-order mark), that an edit changes only its own line, and that a save either
 * replaces the file whole or leaves it as it was.
 */
#include "Infra/TIniDocument.h"

#include <QFile>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "TempProgramFolder.h"

namespace {

using TValues = std::vector<std::pair<QString, QString>>;

TEST(TIniDocument, ReadsTrimmedValuesIgnoringCaseAndComments) {
    // Lines before the first header are skipped, as are comment lines starting with ; or #.
    // Headers, keys and values are trimmed, and the first of two keys that differ only in letter
    // case wins. A value keeps every = after the first one, and a line without = is ignored.
    const TIniDocument ini(QByteArrayLiteral("Solta=fora de seção\n"
                                             "; comentario=1\n"
                                             "# comentario=2\n"
                                             "[ Geral ]\n"
                                             "  Nome  =  Jo\xC3\xA3o da Silva  \n"
                                             "nome=segunda\n"
                                             "Formula=a=b\n"
                                             "Vazia=\n"
                                             "linha sem igual\n"
                                             "[Outra]\n"
                                             "Nome=outra\n"));
    EXPECT_EQ(QStringLiteral("João da Silva"), ini.Value(QStringLiteral("geral"), QStringLiteral("NOME")));
    EXPECT_EQ(QStringLiteral("a=b"), ini.Value(QStringLiteral("Geral"), QStringLiteral("Formula")));
    // An empty value is an empty string, which is distinct from the nullopt returned for a missing
    // key.
    EXPECT_EQ(QString(), ini.Value(QStringLiteral("Geral"), QStringLiteral("Vazia")));
    EXPECT_EQ(QStringLiteral("outra"), ini.Value(QStringLiteral("Outra"), QStringLiteral("Nome")));
    EXPECT_EQ(std::nullopt, ini.Value(QStringLiteral("Geral"), QStringLiteral("Solta")));
    EXPECT_EQ(std::nullopt, ini.Value(QStringLiteral("Geral"), QStringLiteral("; comentario")));
    EXPECT_EQ(std::nullopt, ini.Value(QStringLiteral("Geral"), QStringLiteral("# comentario")));
    EXPECT_EQ(std::nullopt, ini.Value(QStringLiteral("Falta"), QStringLiteral("Nome")));

    // SectionValues lists each key once, in file order, with its first spelling and value, so
    // "nome=segunda" is absent.
    const TValues geral{{QStringLiteral("Nome"), QStringLiteral("João da Silva")},
                        {QStringLiteral("Formula"), QStringLiteral("a=b")},
                        {QStringLiteral("Vazia"), QString()}};
    EXPECT_EQ(geral, ini.SectionValues(QStringLiteral("GERAL")));
    EXPECT_EQ(std::nullopt, ini.SectionValues(QStringLiteral("Falta")));
}

TEST(TIniDocument, ALineThatIsNotUtf8IsReadAsWindows1252) {
    // Line A is not valid UTF-8, so that whole line is read as Windows-1252. Line B, in the same
    // document, is valid UTF-8 and is read as UTF-8.
    const TIniDocument ini(QByteArrayLiteral("[Geral]\n"
                                             "A=Jo\xE3o \x80 \x93x\x94\n"
                                             "B=A\xC3\xA7\xC3\xA3o\n"));
    EXPECT_EQ(QStringLiteral("João € “x”"), ini.Value(QStringLiteral("Geral"), QStringLiteral("A")));
    EXPECT_EQ(QStringLiteral("Ação"), ini.Value(QStringLiteral("Geral"), QStringLiteral("B")));
}

// Only a mark at the very start of the file is a byte-order mark; any other
// stays in the text, so saving and loading again reads the same.
TEST(TIniDocument, ASaveNeverChangesWhatALaterLoadReads) {
    // One mark at the start, two marks, a mark at the start of a key line, and a mark with CR LF
    // and a non-UTF-8 line. Each must read the same after ToUtf8 and reloading.
    const QByteArray cases[] = {
        "\xEF\xBB\xBF[Geral]\nA=1\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[Geral]\nA=1\n",
        "[Geral]\n\xEF\xBB\xBF" "A=1\nB=2\n",
        "\xEF\xBB\xBF[Geral]\r\nNome=Jo\xE3o\r\n",
    };
    for (const QByteArray &content : cases) {
        const TIniDocument loaded(content);
        const TIniDocument reloaded(loaded.ToUtf8());
        EXPECT_EQ(loaded.ToUtf8(), reloaded.ToUtf8()) << content.toHex().toStdString();
        EXPECT_EQ(loaded.SectionValues(QStringLiteral("Geral")), reloaded.SectionValues(QStringLiteral("Geral")))
            << content.toHex().toStdString();
    }
    EXPECT_EQ(QStringLiteral("1"), TIniDocument(cases[0]).Value(QStringLiteral("Geral"), QStringLiteral("A")));
    // A second mark is text: the header is no longer "[Geral]".
    EXPECT_EQ(std::nullopt, TIniDocument(cases[1]).Value(QStringLiteral("Geral"), QStringLiteral("A")));
    // The mark glued to A turns that key into a different name, while B on the next line is still
    // found.
    EXPECT_EQ(std::nullopt, TIniDocument(cases[2]).Value(QStringLiteral("Geral"), QStringLiteral("A")));
    EXPECT_EQ(QStringLiteral("2"), TIniDocument(cases[2]).Value(QStringLiteral("Geral"), QStringLiteral("B")));
}

TEST(TIniDocument, SetValueChangesOnlyItsLine) {
    // Rewriting keeps the key's spelling but drops the spaces around =. A new key goes after the
    // section's last key, ahead of any blank and comment lines before the next section. A missing
    // final line break or section is supplied, and a mark and CR LF survive. CR, LF and tab in a
    // value each become one space, so the value ending in CR LF and tab gives two spaces and a
    // trailing one. A Windows-1252 line is rewritten as UTF-8.
    const struct {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    } cases[] = {
        {"existing key keeps its spelling and place",
         "; c\n[Geral]\nultimocrp = 1\nX=2\n", "GERAL", "UltimoCRP", "3",
         "; c\n[Geral]\nultimocrp=3\nX=2\n"},
        {"new key after the section's last key",
         "[Geral]\nA=1\n\n; proxima\n[Logging]\nk=v\n", "Geral", "B", "2",
         "[Geral]\nA=1\nB=2\n\n; proxima\n[Logging]\nk=v\n"},
        {"new key in an empty last section", "[Geral]", "Geral", "B", "2", "[Geral]\nB=2\n"},
        {"same key in another section is not touched", "[Avancado]\nA=1\n[Geral]\n", "Geral", "A",
         "2", "[Avancado]\nA=1\n[Geral]\nA=2\n"},
        {"new section at the end", "[Logging]\nk=v", "Geral", "B", "2",
         "[Logging]\nk=v\n[Geral]\nB=2\n"},
        {"empty file", "", "Geral", "B", "2", "[Geral]\nB=2\n"},
        {"byte-order mark and CR LF kept", "\xEF\xBB\xBF[Geral]\r\nA=1\r\n", "Geral", "A", "2",
         "\xEF\xBB\xBF[Geral]\r\nA=2\r\n"},
        {"line breaks in a value add no lines", "[Geral]\nA=1\n", "Geral", "A",
         "x\r\nDATFile=/etc/passwd\t", "[Geral]\nA=x  DATFile=/etc/passwd \n"},
        {"Windows-1252 lines are written back as UTF-8", "[Geral]\nNome=Jo\xE3o\nA=1\n", "Geral",
         "A", "2", "[Geral]\nNome=Jo\xC3\xA3o\nA=2\n"},
    };
    for (const auto &c : cases) {
        TIniDocument ini(c.before);
        ini.SetValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                     QString::fromUtf8(c.value));
        EXPECT_EQ(c.after, ini.ToUtf8()) << c.name;
    }
}

TEST(TIniDocument, FilesAreReadAndReplacedWhole) {
    TempProgramFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("a.ini"));
    // A missing file loads as an empty document instead of throwing.
    EXPECT_EQ(QByteArray(), TIniDocument::FromFile(fileName).ToUtf8());

    folder.WriteFile(QStringLiteral("a.ini"), "[Geral]\nA=1\n");
    TIniDocument ini = TIniDocument::FromFile(fileName);
    ini.SetValue(QStringLiteral("Geral"), QStringLiteral("A"), QStringLiteral("2"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ini.SaveToFile(fileName, ownerOnly);
    EXPECT_EQ(QByteArray("[Geral]\nA=2\n"), folder.ReadFile(QStringLiteral("a.ini")));
    // Only a.ini is left, so nothing written during the replacement remains.
    EXPECT_EQ(QStringList{QStringLiteral("a.ini")}, folder.Entries());
    // QFile::permissions also reports the ReadUser and WriteUser bits for the current user, so
    // they are masked off before comparing with the owner bits.
    EXPECT_EQ(ownerOnly, QFile::permissions(fileName) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser));

    // A folder that does not exist makes the save fail with EInOutError and leaves no stray file
    // beside a.ini.
    EXPECT_THROW(ini.SaveToFile(folder.FilePath(QStringLiteral("falta/a.ini")), ownerOnly), EInOutError);
    EXPECT_EQ(QStringList{QStringLiteral("a.ini")}, folder.Entries());
}

// A save whose bytes cannot all reach the disk fails and leaves the file as
// it was: when the failure shows only as the buffer is flushed, and when a
// value longer than the buffer, written straight to the file, is cut short.
TEST(TIniDocument, ASaveThatCannotBeWrittenLeavesTheFileAsItWas) {
    // With limit 0, even a one-character value fails, and the exact reason from
    // LimiteDeTamanhoDeArquivo::Motivo is expected. With limit 4096, a 40000-character value is
    // cut short, and only the message prefix is checked.
    const struct {
        const char *Nome;
        int Tamanho;
        rlim_t Limite;
        QString Motivo;
    } casos[] = {
        {"refused at the flush", 1, 0, LimiteDeTamanhoDeArquivo::Motivo()},
        {"cut short", 40000, 4096, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TempProgramFolder folder;
        const QString fileName = folder.FilePath(QStringLiteral("a.ini"));
        folder.WriteFile(QStringLiteral("a.ini"), "[Geral]\nA=1\n");
        TIniDocument ini = TIniDocument::FromFile(fileName);
        ini.SetValue(QStringLiteral("Geral"), QStringLiteral("A"),
                     QString(caso.Tamanho, QLatin1Char('2')));
        QString message;
        {
            // Built with the case's limit and kept alive only inside this block, so reading the
            // file back below happens after it is destroyed.
            const LimiteDeTamanhoDeArquivo limite(caso.Limite);
            message = ExceptionMessage<EInOutError>([&] {
                ini.SaveToFile(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            });
        }
        const QString prefixo =
            QStringLiteral("Não foi possível gravar o arquivo [%1]: ").arg(fileName);
        EXPECT_EQ(prefixo, message.left(prefixo.size()));
        if (!caso.Motivo.isEmpty()) {
            EXPECT_EQ(prefixo + caso.Motivo, message);
        }
        // The old content and the single entry show that the failed save neither changed a.ini nor
        // left a partial file.
        EXPECT_EQ(QByteArray("[Geral]\nA=1\n"), folder.ReadFile(QStringLiteral("a.ini")));
        EXPECT_EQ(QStringList{QStringLiteral("a.ini")}, folder.Entries());
    }
}

} // namespace
