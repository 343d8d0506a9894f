#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The program's configuration as read from its configuration file. A plain
// record: services and forms read and change the fields directly and ask the
// configuration service to save the user-state fields.
class TConfiguracao {
public:
    // Folder of the sheet image files (absolute).
    QString DirAvaliacao;
    // Main database file (absolute when given).
    QString ArquivoDados;
    // "N" switches the notice that the examinee's CPF is required off.
    QString ApresentarMensagemCPF;
    // Kept and saved back unchanged.
    QString ApresentarMensagemVideos;
    bool ApresentarTodosOsScanners = false;
    // Norm-table database file (absolute when given).
    QString ArquivoClassificacoes;
    // Evaluations included before this day may use the old norm tables.
    QDate DataInicioNovasTabelas;
    QString UltimoCRP;
    QString UltimoAvaliador;
    QString UltimoPsicologoResponsavel;
    bool ApresentarUltimoScanner = false;
    QString UltimoScannerUtilizado;
    bool ApresentarUltimoAvaliador = false;
    bool ApresentarExportacaoEstatistica = false;
    QString DirUltimoBackup;
    // Moments of the last back-up and restore; a null date-time means never.
    QDateTime DataUltimoBackup;
    QDateTime DataUltimoRestore;
    bool HabilitarDigitalizacaoAlternativa_WIA = false;
    // Host (optionally with ":port") of the update page, read over HTTPS;
    // empty: no update check. Installation setting, never saved.
    QString ServidorAtualizacao;
    // Host of the help pages (manual, tutorials, home page); empty: the help
    // links do nothing. Installation setting, never saved.
    QString ServidorAjuda;

    // value, or the evaluator typed last when value is empty and the last
    // evaluator is to be offered.
    QString AvaliadorPadrao(const QString &value) const;
    // The same with the psychologist typed last.
    QString PsicologoResposavelPadrao(const QString &value) const;
    // The same with the CRP typed last.
    QString CRPPadrao(const QString &value) const;
    // value, or the scanner used last when value is empty and the last
    // scanner is to be offered.
    QString ScannerPadrao(const QString &value) const;
    bool FezAlgumBackup() const;
    bool FezAlgumRestore() const;
};
