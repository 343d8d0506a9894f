#include "UI/Assistente/PassosDoAssistente.h"

#include "UI/TfrmPasso1.h"
#include "UI/TfrmPasso2.h"
#include "UI/TfrmPasso3.h"
#include "UI/TfrmPasso4.h"
#include "UI/TfrmPasso5.h"

TCriadoresDePassos PassosDoAssistente() {
    return {
        CriadorDePasso<TfrmPasso1>(),
        CriadorDePasso<TfrmPasso2>(),
        CriadorDePasso<TfrmPasso3>(),
        CriadorDePasso<TfrmPasso4>(),
        CriadorDePasso<TfrmPasso5>(),
    };
}
