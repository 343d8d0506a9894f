/*
 * Lists the wizard's step makers in page order, so the wizard's page i is built by the i-th maker
 * and holds TfrmPasso(i+1).
 */
#include "UI/Assistente/PassosDoAssistente.h"

#include "UI/Assistente/Passo1/TfrmPasso1.h"
#include "UI/Assistente/Passo2/TfrmPasso2.h"
#include "UI/Assistente/Passo3/TfrmPasso3.h"
#include "UI/Assistente/Passo4/TfrmPasso4.h"
#include "UI/Assistente/Passo5/TfrmPasso5.h"

TCriadoresDePassos PassosDoAssistente() {
    return {
        CriadorDePasso<TfrmPasso1>(),
        CriadorDePasso<TfrmPasso2>(),
        CriadorDePasso<TfrmPasso3>(),
        CriadorDePasso<TfrmPasso4>(),
        CriadorDePasso<TfrmPasso5>(),
    };
}
