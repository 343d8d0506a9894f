/*
 * Tests answers kept in a TQualitativoLista, each pairing a group number with a value that also
 * serves as a bit set of chosen options. One helper builds a stored, clean answer with an ID, the
 * way loaded data would look, and another reads group numbers in list order. The tests cover a new
 * answer's defaults, the option bits, equality and the text dump. They also cover the list's
 * DefinirValorGrupo, ExcluirValorGrupo and Sort, including which calls mark answers or the list as
 * changed.
 */
#include "Domain/Model/TQualitativoLista.h"

#include <vector>

#include <gtest/gtest.h>

#include "ExceptionMessage.h"

namespace {

// Group number of each answer in list order, used to check ordering.
std::vector<int> Grupos(const TQualitativoLista &lista) {
    std::vector<int> grupos;
    for (const TQualitativo &q : lista)
        grupos.push_back(q.NumeroGrupo());
    return grupos;
}

// A stored, clean answer as a loader leaves it.
TQualitativo &Armazenada(TQualitativoLista &lista, int id, int grupo, int valor) {
    TQualitativo &q = TQualitativo::Create(lista);
    q.SetNumeroGrupo(grupo);
    q.SetValorGrupo(valor);
    q.SetID(id);
    // Cleared last so the setters above cannot leave the answer marked as changed; the list's own
    // flag is left to the caller.
    q.SetIsDirty(false);
    return q;
}

TEST(TQualitativo, ANewAnswerJoinsItsListUnansweredAndClean) {
    TQualitativoLista lista(nullptr);
    TQualitativo &q = TQualitativo::Create(lista);
    EXPECT_EQ(&lista, &q.QualitativoLista());
    EXPECT_EQ(1, lista.Count());
    EXPECT_TRUE(lista.IsDirty());
    EXPECT_FALSE(q.IsDirty());
    // A value of -1 has every bit set, so any option reads as chosen.
    EXPECT_EQ(-1, q.ValorGrupo());
    for (int opcao : {0, 5, 30, 31})
        EXPECT_TRUE(q.IsMultiplaEscolhaSet(opcao)) << opcao;
}

TEST(TQualitativo, OptionBitsAreTakenModulo32AndMarkNothing) {
    TQualitativoLista lista(nullptr);
    TQualitativo &q = TQualitativo::Create(lista);
    q.SetValorGrupo(0);
    q.SetIsDirty(false);
    q.SetMultiplaEscolha(3);
    q.SetMultiplaEscolha(33);
    // Option 3 sets bit 3, worth 8, and option 33 wraps to bit 1, worth 2, giving 10.
    EXPECT_EQ(10, q.ValorGrupo());
    EXPECT_TRUE(q.IsMultiplaEscolhaSet(35)) << "35 is bit 3";
    q.SetMultiplaEscolha(-1);
    EXPECT_EQ(static_cast<int>(0x8000000Au), q.ValorGrupo()) << "-1 is bit 31";
    q.ResetMultiplaEscolha(31);
    q.ResetMultiplaEscolha(1);
    // Resetting bits 31 and 1 leaves only bit 3, which is 8.
    EXPECT_EQ(8, q.ValorGrupo());
    EXPECT_FALSE(q.IsMultiplaEscolhaSet(1));
    EXPECT_FALSE(q.IsDirty());
}

TEST(TQualitativo, EqualsAndDump) {
    TQualitativoLista lista(nullptr);
    TQualitativo &a = TQualitativo::Create(lista);
    TQualitativo &b = TQualitativo::Create(lista);
    a.SetNumeroGrupo(11);
    a.SetValorGrupo(9);
    b.SetNumeroGrupo(11);
    EXPECT_FALSE(a.Equals(&b));
    b.SetValorGrupo(9);
    EXPECT_TRUE(a.Equals(&b));
    b.SetNumeroGrupo(10);
    EXPECT_FALSE(a.Equals(&b));
    // At level 1 the entry is indented by two spaces and its fields by four, with CRLF line ends.
    EXPECT_EQ(QStringLiteral("  \"Qualitativo\": {\r\n"
                             "    \"NumeroGrupo\": 11,\r\n"
                             "    \"ValorGrupo\": 9\r\n"
                             "  }"),
              a.ToString(1));
    // At level 0 the list wraps its entries, each dumped at level 1, in brackets and separates
    // them with commas.
    EXPECT_EQ(QStringLiteral("[\r\n"
                             "  \"Qualitativo\": {\r\n"
                             "    \"NumeroGrupo\": 11,\r\n"
                             "    \"ValorGrupo\": 9\r\n"
                             "  },\r\n"
                             "  \"Qualitativo\": {\r\n"
                             "    \"NumeroGrupo\": 10,\r\n"
                             "    \"ValorGrupo\": 9\r\n"
                             "  }\r\n"
                             "]"),
              lista.ToString(0));
}

TEST(TQualitativoLista, DefinirValorGrupoCreatesOneAnswerPerGroupInOrder) {
    TQualitativoLista lista(nullptr);
    lista.DefinirValorGrupo(5, 2);
    ASSERT_EQ(1, lista.Count());
    EXPECT_EQ(5, lista.Items(0).NumeroGrupo());
    EXPECT_EQ(2, lista.Items(0).ValorGrupo());
    lista.DefinirValorGrupo(3, 0);
    lista.DefinirValorGrupo(14, 1);
    lista.DefinirValorGrupo(0, 4);
    // Groups given as 5, 3, 14 and 0 end up in ascending order.
    EXPECT_EQ((std::vector<int>{0, 3, 5, 14}), Grupos(lista));
    // A repeated group updates its answer in place instead of adding another one.
    lista.DefinirValorGrupo(5, 7);
    EXPECT_EQ(4, lista.Count());
    EXPECT_EQ(7, lista.FindByGrupo(5)->ValorGrupo());
    EXPECT_EQ(nullptr, lista.FindByGrupo(6));
}

TEST(TQualitativoLista, DefinirValorGrupoMarksAStoredAnswerOnlyOnAChange) {
    TQualitativoLista lista(nullptr);
    TQualitativo &q = Armazenada(lista, 40, 5, 2);
    lista.SetIsDirty(false);
    lista.DefinirValorGrupo(5, 2);
    // Setting the value the answer already holds leaves both the answer and the list clean.
    EXPECT_FALSE(q.IsDirty());
    EXPECT_FALSE(lista.IsDirty());
    lista.DefinirValorGrupo(5, 0);
    EXPECT_TRUE(q.IsDirty());
    EXPECT_EQ(0, q.ValorGrupo()) << "nothing marked is still an answer";
    EXPECT_EQ(1, lista.Count());
}

TEST(TQualitativoLista, ExcluirValorGrupoFreesANewAnswerAndParksAStoredOne) {
    TQualitativoLista lista(nullptr);
    Armazenada(lista, 40, 7, 1);
    lista.DefinirValorGrupo(2, 3);
    lista.SetIsDirty(false);
    // A group without an answer changes nothing.
    lista.ExcluirValorGrupo(9);
    EXPECT_EQ(2, lista.Count());
    EXPECT_FALSE(lista.IsDirty());
    lista.ExcluirValorGrupo(7);
    EXPECT_EQ(nullptr, lista.FindByGrupo(7));
    ASSERT_EQ(1, lista.DeletedCount());
    EXPECT_EQ(40, lista.DeletedItems(0).ID());
    lista.ExcluirValorGrupo(2);
    EXPECT_EQ(0, lista.Count());
    // The new answer, which has no ID, leaves the list without joining the deleted ones.
    EXPECT_EQ(1, lista.DeletedCount());
}

TEST(TQualitativoLista, SortOrdersLoadedAnswersByGroup) {
    TQualitativoLista lista(nullptr);
    Armazenada(lista, 1, 12, 0);
    Armazenada(lista, 2, 1, 0);
    Armazenada(lista, 3, 7, 0);
    lista.Sort();
    EXPECT_EQ((std::vector<int>{1, 7, 12}), Grupos(lista));
}

} // namespace
