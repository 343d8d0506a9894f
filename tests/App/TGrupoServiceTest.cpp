/*
 * Checks that TGrupoService refuses a group name that is null, empty or only whitespace, on both
 * Save and Update. Each refusal must raise the business message, write no SQL and leave the group
 * rows as they were. It also checks that a name with blanks around it is stored trimmed. A group
 * under parent 1 is saved first, so that the Update cases target a row that exists.
 */
#include "App/TGrupoService.h"

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TGrupo.h"
#include "ExceptionMessage.h"
#include "RealServices.h"
#include "SqlWrites.h"

namespace {

TEST(TGrupoService, ANameThatIsEmptyOrBlankIsRefusedBeforeAnythingIsWritten) {
    const RealServices banco;
    TGrupoService servico(banco.Facade);
    TGrupo existente;
    existente.SetNomeGrupo(QStringLiteral("Turma A"));
    existente.SetGrupoPai(1);
    servico.Save(existente);
    const QString grupos = QStringLiteral("SELECT group_concat(ID || ':' || NomeGrupo, ' ') FROM Grupo;");
    // Every group as "ID:NomeGrupo", joined by spaces, so that one string comparison after the
    // loop shows that no row changed.
    const QString antes = banco.Sql(grupos);
    // Writes are recorded only from here on, so the Save of the existing group is not counted.
    SqlWrites escritas(banco.Connection->Connection().Handle());

    // A null QString and an empty literal are both tried, because Qt tells them apart.
    for (const QString &nome : {QString(), QStringLiteral(""), QStringLiteral("   "), QStringLiteral(" \t\r\n ")}) {
        TGrupo novo;
        novo.SetNomeGrupo(nome);
        novo.SetGrupoPai(1);
        EXPECT_EQ(QStringLiteral("O nome do grupo não pode ficar vazio."),
                  ExceptionMessage<EAppBusinessException>([&] { servico.Save(novo); }))
            << nome.toStdString();
        // A refused Save leaves the new group with its unassigned ID, -1.
        EXPECT_EQ(-1, novo.ID());

        TGrupo renomeado;
        renomeado.SetID(existente.ID());
        renomeado.SetGrupoPai(1);
        renomeado.SetNomeGrupo(nome);
        EXPECT_EQ(QStringLiteral("O nome do grupo não pode ficar vazio."),
                  ExceptionMessage<EAppBusinessException>([&] { servico.Update(renomeado); }))
            << nome.toStdString();
    }
    EXPECT_EQ(QStringList(), escritas.Writes());
    EXPECT_EQ(antes, banco.Sql(grupos));

    // A name with blanks around it is stored trimmed.
    TGrupo renomeado;
    renomeado.SetID(existente.ID());
    renomeado.SetGrupoPai(1);
    renomeado.SetNomeGrupo(QStringLiteral("  Turma B "));
    servico.Update(renomeado);
    // Group 1 keeps its stored name, and the existing group now has the trimmed name.
    EXPECT_EQ(QStringLiteral("1:Wumo %1:Turma B").arg(existente.ID()), banco.Sql(grupos));
}

} // namespace
