#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Trim.h"

// The base of the validators. A validator never stops at the first problem:
// each rule that fails adds one line "key=text" to a message list, where the
// key is the property of the entity at fault (the step-1 form marks the
// matching field) or "*" for the object as a whole, and the text is what the
// user is shown. Validators hold no state and are never instantiated: each
// provides a static Validate(value, mensagens) that only ever appends.
template <typename T, typename TValidator> class TAbstractValidator {
public:
    TAbstractValidator() = delete;

    // Raises EAppBusinessException with the text of the first line, if any.
    static void ValidateAndRaise(const T &value) {
        QStringList mensagens;
        TValidator::Validate(value, mensagens);
        if (!mensagens.isEmpty())
            throw EAppBusinessException(TextoDaMensagem(mensagens.first()));
    }

    // True when no rule fails.
    static bool IsValid(const T &value) {
        QStringList mensagens;
        TValidator::Validate(value, mensagens);
        return mensagens.isEmpty();
    }

    // The text part of a line: what follows its first "=".
    static QString TextoDaMensagem(const QString &linha) {
        return linha.section(QLatin1Char('='), 1);
    }

protected:
    static void Adicionar(QStringList &mensagens, const QString &chave, const QString &texto) {
        mensagens.append(chave + QLatin1Char('=') + texto);
    }

    // A required text with a largest length: the first message when it is
    // empty, else the second when it is longer than maximo characters.
    static void ValidarTexto(QStringList &mensagens, const QString &chave, const QString &texto,
                             const QString &obrigatorio, qsizetype maximo, const QString &longo) {
        if (Vazio(texto))
            Adicionar(mensagens, chave, obrigatorio);
        else if (Caracteres(texto) > maximo)
            Adicionar(mensagens, chave, longo);
    }

    // Empty once its blanks are trimmed.
    static bool Vazio(const QString &texto) { return Trim(texto).isEmpty(); }

    // The length in characters (a character outside the basic plane is one,
    // not the two UTF-16 units that hold it).
    static qsizetype Caracteres(const QString &texto) {
        return std::count_if(texto.cbegin(), texto.cend(),
                             [](QChar c) { return !c.isLowSurrogate(); });
    }
};
