#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// An INI file held as its lines, so that writing one key keeps every other
// line (comments, unknown keys and sections, blank lines) as it was.
// Section and key names are compared without regard to case; values are read
// trimmed. The file is decoded once, each well-formed UTF-8 sequence as
// UTF-8 and any other byte as Windows-1252; only a byte-order mark at its
// very start counts as one. The text is written back as UTF-8 (with the byte-order mark and line
// breaks the file had), so a save never changes what a later load reads.
// The first section of a name and its first key of a name count.
class TIniDocument {
public:
    TIniDocument() = default;
    explicit TIniDocument(const QByteArray &content);

    // Reads the file; a missing file gives an empty document. A file that
    // exists but cannot be read raises EInOutError.
    static TIniDocument FromFile(const QString &fileName);

    // The trimmed value of the key, or nullopt when the section or key is missing.
    std::optional<QString> Value(const QString &section, const QString &key) const;

    // The section's keys (as written) with their trimmed values, in file
    // order; nullopt when the section is missing.
    std::optional<std::vector<std::pair<QString, QString>>>
    SectionValues(const QString &section) const;

    // Sets the value of an existing key in place, or adds the key at the end
    // of its section (adding the section at the end of the file when it is
    // missing). Line breaks and other control characters in the value become
    // blanks, so that a value can never add lines of its own.
    void SetValue(const QString &section, const QString &key, const QString &value);

    QByteArray ToUtf8() const;

    // Writes the document to a temporary file beside fileName, with the
    // permissions given, and renames it over fileName, so a failure never
    // leaves a half-written file; raises EFalhaAoGravarArquivo when that fails.
    void SaveToFile(const QString &fileName, QFileDevice::Permissions permissions) const;

private:
    enum TLineKind : std::uint8_t { lkOther, lkSection, lkKey };

    struct TLine {
        QString Text;
        TLineKind Kind = lkOther;
        QString Name;  // section or key name, trimmed
        QString Value; // trimmed value of a key line
    };

    static TLine ParseLine(const QString &text);
    // Index of the first section header of that name, or -1.
    qsizetype FindSection(const QString &section) const;
    // Index of the first key line of that name after the header at sectionIndex, or -1.
    qsizetype FindKey(qsizetype sectionIndex, const QString &key) const;

    std::vector<TLine> FLines;
    bool FHasBom = false;
    bool FCrLf = false;
    bool FFinalLineBreak = false;
};
