#pragma once

#include <QByteArray>
#include <QString>

// What the update page announces, read from its tags: each tag written once
// as <name>text</name>, the text without markup, with the five standard
// character entities at most.
struct TPaginaAtualizacao {
    // mxProduct: the product's name.
    QString Produto;
    // mxVersion: the newest version.
    QString Versao;
    // mxDownload: the installer's address, absolute or relative to the page.
    QString Download;
    // mxClientSideName: the file name the installer is saved under; may be empty.
    QString NomeLocal;
    // mxAuthor: the author text, which carries the minimum required version
    // as "(>2.1.0)"; may be empty.
    QString Autor;

    // Reads a page: UTF-8, the tags mxProduct, mxVersion and mxDownload
    // present and not empty. Raises EFalhaAtualizacao naming what is wrong.
    static TPaginaAtualizacao Ler(const QByteArray &conteudo);

    // The plain file name the installer is saved under: the last part of
    // NomeLocal (or of the download's address when NomeLocal is empty), only
    // letters, digits, ".", "-" and "_" (anything else becomes "_"), no
    // leading "." or "-", at most 100 characters; "Wumo-instalador" when
    // nothing usable is left.
    QString NomeDoInstalador() const;
};
