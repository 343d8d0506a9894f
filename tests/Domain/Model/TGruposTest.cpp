/*
 * Checks the defaults of a new TGrupo and how TGrupos::NomeCompleto builds a backslash-delimited
 * path from a group up through its parents. The cases cover unknown ids, missing parents, parent
 * cycles, unsaved groups sharing id -1 and deleted groups.
 */
#include "Domain/Model/TGrupos.h"

#include <memory>

#include <gtest/gtest.h>

#include "ExceptionMessage.h"

namespace {

// Adds a group with the given id, name and parent id; the list takes ownership of it.
void Adicionar(TGrupos &grupos, int id, const char *nome, int pai) {
    auto grupo = std::make_unique<TGrupo>();
    grupo->SetID(id);
    grupo->SetNomeGrupo(QString::fromUtf8(nome));
    grupo->SetGrupoPai(pai);
    grupos.Add(std::move(grupo));
}

TEST(TGrupo, ANewGroupHasNoParentYet) {
    const TGrupo grupo;
    EXPECT_EQ(-1, grupo.GrupoPai());
    EXPECT_EQ(-1, grupo.ID());
    EXPECT_FALSE(grupo.IsDirty());
}

TEST(TGrupos, NomeCompletoWalksUpToTheTopLevel) {
    TGrupos grupos;
    Adicionar(grupos, 1, "Raiz", 0);
    Adicionar(grupos, 2, "A", 1);
    Adicionar(grupos, 3, "B", 2);
    Adicionar(grupos, 4, "Órfão", 99);
    Adicionar(grupos, 5, "Ciclo1", 6);
    Adicionar(grupos, 6, "Ciclo2", 5);
    Adicionar(grupos, 7, "Próprio", 7);
    const struct {
        int id;
        const char *nome;
    } cases[] = {
        {3, "\\Raiz\\A\\B\\"},
        {1, "\\Raiz\\"},
        {42, "\\"},
        {0, "\\"},
        {4, "\\Órfão\\"},
        // A corrupt parent cycle stops at the first repeated group.
        {5, "\\Ciclo2\\Ciclo1\\"},
        {7, "\\Próprio\\"},
    };
    // Unknown ids and 0 give only the separator. A missing parent (99) or a repeated group ends
    // the walk, so 5 to 6 and back to 5 stops after two names, and a self-parent gives one name.
    for (const auto &c : cases)
        EXPECT_EQ(QString::fromUtf8(c.nome), grupos.NomeCompleto(c.id)) << c.id;
}

TEST(TGrupos, NomeCompletoOfNewGroupsEnds) {
    TGrupos grupos;
    // Two unsaved groups share the key -1, and a new group's parent is -1.
    grupos.Add(std::make_unique<TGrupo>());
    grupos.Add(std::make_unique<TGrupo>());
    grupos.Items(0).SetNomeGrupo(QStringLiteral("Novo"));
    // Id -1 finds the named item 0, whose parent -1 is the same key again, so the walk stops after
    // one name.
    EXPECT_EQ(QStringLiteral("\\Novo\\"), grupos.NomeCompleto(-1));
}

TEST(TGrupos, DeletedGroupsTakeNoPartInThePath) {
    TGrupos grupos;
    Adicionar(grupos, 1, "Raiz", 0);
    Adicionar(grupos, 2, "A", 1);
    // With the root deleted, the walk from A finds no parent and stops.
    grupos.Delete(0);
    EXPECT_EQ(QStringLiteral("\\A\\"), grupos.NomeCompleto(2));
}

} // namespace
