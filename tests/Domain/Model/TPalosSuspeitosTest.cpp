/*
 * Tests how a list of suspect-stroke entries is tied to the strokes it flags. A fixture builds a
 * stroke set of three strokes whose suspect handlers count events per stroke, and a separate list
 * receives the entries made by TPaloSuspeito::Create. The tests cover creation, the review cursor
 * that marks visited entries as checked, and removal and clearing. They also cover the ways an
 * entry disappears when its stroke, its stroke set or the list itself goes away. Throughout, a
 * stroke's link points at its newest entry, while its suspect flag outlives the entries.
 */
#include "Domain/Model/TPalosSuspeitos.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPalos.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// A stroke set with three strokes, each counting its suspect events.
class PalosSuspeitosTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            TPalo &palo = TPalo::Create(FConjunto.Palos());
            palo.SetCoordenadas(10 * i, 50, 10 * i, 20);
            // Each stroke's handler bumps its own counter, so a test can tell how many times
            // flagging or unflagging that stroke fired an event.
            palo.SetOnSuspeito([this, i](TAbstractObject *) { ++FEventos[i]; });
        }
    }

    TPalo &Palo(int i) { return FConjunto.Palos().Items(i); }

    // Flags every stroke, in order.
    void FlagAll() {
        TPaloSuspeito::Create(FLista, Palo(0), tspPequeno);
        TPaloSuspeito::Create(FLista, Palo(1), tspGrande);
        TPaloSuspeito::Create(FLista, Palo(2), tspDuplicado);
    }

    // Reads the checked flag of every entry in list order, so a test can see which entries the
    // cursor has landed on.
    std::vector<bool> Verificados() const {
        std::vector<bool> verificados;
        for (const TPaloSuspeito &entrada : FLista)
            verificados.push_back(entrada.Verificado());
        return verificados;
    }

    TConjuntoDePalos FConjunto;
    // Declared after FConjunto, so it is destroyed before the strokes its entries refer to.
    TPalosSuspeitos FLista;
    int FEventos[3] = {0, 0, 0};
};

TEST_F(PalosSuspeitosTest, CreateFlagsTheStrokeAndAppends) {
    TPaloSuspeito &entrada = TPaloSuspeito::Create(FLista, Palo(1), tspInclinadoDireita);
    EXPECT_EQ(&FLista, &entrada.PalosSuspeitos());
    EXPECT_EQ(&Palo(1), &entrada.Palo());
    EXPECT_EQ(tspInclinadoDireita, entrada.TipoSuspeita());
    EXPECT_FALSE(entrada.Verificado());
    EXPECT_EQ(&entrada, Palo(1).PaloSuspeito());
    EXPECT_TRUE(Palo(1).Suspeito());
    EXPECT_EQ(1, FEventos[1]);
    EXPECT_EQ(1, FLista.Count());
    // A new entry does not move the cursor; -1 means there is no current entry.
    EXPECT_EQ(-1, FLista.Posicao());

    TPaloSuspeito &nova = TPaloSuspeito::Create(FLista, Palo(1), tspInclinadoEsquerda);
    EXPECT_EQ(1, FEventos[1]) << "an already flagged stroke fires no event";
    EXPECT_EQ(&nova, Palo(1).PaloSuspeito()) << "the link refers to the newer entry";
    EXPECT_EQ(&nova, &FLista.GetItems(1));
    EXPECT_THROW((void)FLista.GetItems(2), EArgumentOutOfRangeException);
    EXPECT_THROW((void)FLista.GetItems(-1), EArgumentOutOfRangeException);
}

TEST_F(PalosSuspeitosTest, ReviewCursorMarksEveryEntryItLandsOn) {
    FlagAll();
    EXPECT_EQ(&Palo(0), &FLista.First().Palo());
    EXPECT_EQ(0, FLista.Posicao());
    EXPECT_EQ(&Palo(0), &FLista.Previous().Palo()) << "Previous stays on the first entry";
    // Only the first entry is checked, because both First and the blocked Previous landed on index
    // 0.
    EXPECT_EQ((std::vector<bool>{true, false, false}), Verificados());

    EXPECT_EQ(&Palo(1), &FLista.Next().Palo());
    EXPECT_FALSE(FLista.TodosForamVerificados());
    EXPECT_EQ(&Palo(2), &FLista.Next().Palo());
    EXPECT_TRUE(FLista.TodosForamVerificados());
    EXPECT_EQ(&Palo(2), &FLista.Next().Palo()) << "Next stays on the last entry";
    EXPECT_EQ(2, FLista.Posicao());
    EXPECT_EQ(&Palo(1), &FLista.Previous().Palo());

    // Unchecking the last entry and landing on it again through Last checks it once more, so all
    // three entries count as checked.
    FLista.GetItems(2).SetVerificado(false);
    EXPECT_EQ(&Palo(2), &FLista.Last().Palo());
    EXPECT_EQ(2, FLista.Posicao());
    EXPECT_TRUE(FLista.TodosForamVerificados());
}

TEST_F(PalosSuspeitosTest, RemovingTheCurrentEntryRestartsTheReview) {
    FlagAll();
    FLista.First();
    TPaloSuspeito &atual = FLista.Next();
    // Remove returns the index the entry held, here 1, and resets the cursor to -1.
    EXPECT_EQ(1, FLista.Remove(&atual));
    EXPECT_EQ(-1, FLista.Posicao());
    EXPECT_EQ(2, FLista.Count());
    EXPECT_EQ(nullptr, Palo(1).PaloSuspeito());
    EXPECT_TRUE(Palo(1).Suspeito()) << "freeing an entry leaves the flag";

    FLista.GetItems(0).SetVerificado(false);
    // From -1, Next goes to index 0 and checks that entry again.
    EXPECT_EQ(&Palo(0), &FLista.Next().Palo());
    EXPECT_TRUE(FLista.GetItems(0).Verificado());

    FLista.Last();
    FLista.Clear();
    EXPECT_EQ(-1, FLista.Posicao());
    EXPECT_EQ(0, FLista.Count());
    EXPECT_EQ(nullptr, Palo(0).PaloSuspeito());
    EXPECT_EQ(nullptr, Palo(2).PaloSuspeito());
}

TEST_F(PalosSuspeitosTest, EmptyListRaisesOnEveryMove) {
    EXPECT_TRUE(FLista.TodosForamVerificados());
    // An empty list counts as fully checked, yet each of the four moves raises the same
    // out-of-range message and leaves the cursor at -1.
    for (auto mover : {&TPalosSuspeitos::First, &TPalosSuspeitos::Last, &TPalosSuspeitos::Next,
                       &TPalosSuspeitos::Previous})
        EXPECT_THAT([&] { (FLista.*mover)(); },
                    ThrowsMessage<EArgumentOutOfRangeException>(
                        StrEq("A lista de Palos Suspeitas está vazia")));
    EXPECT_EQ(-1, FLista.Posicao());

    TPalosSuspeitos outra;
    TPaloSuspeito &alheia = TPaloSuspeito::Create(outra, Palo(0), tspGrande);
    // An entry of another list is not found here, so Remove returns -1 and the entry stays in its
    // own list, still linked to the stroke.
    EXPECT_EQ(-1, FLista.Remove(&alheia));
    EXPECT_EQ(1, outra.Count());
    EXPECT_EQ(&alheia, Palo(0).PaloSuspeito());
}

TEST_F(PalosSuspeitosTest, FreeingAnOlderEntryKeepsTheLinkToTheNewerOne) {
    TPaloSuspeito &antiga = TPaloSuspeito::Create(FLista, Palo(0), tspPequeno);
    TPaloSuspeito &nova = TPaloSuspeito::Create(FLista, Palo(0), tspDuplicado);
    FLista.Remove(&antiga);
    EXPECT_EQ(&nova, Palo(0).PaloSuspeito());
    FLista.Remove(&nova);
    EXPECT_EQ(nullptr, Palo(0).PaloSuspeito());
}

TEST_F(PalosSuspeitosTest, ClearingTheFlagDropsTheLinkButNotTheEntry) {
    TPaloSuspeito::Create(FLista, Palo(0), tspPequeno);
    Palo(0).SetSuspeito(false);
    EXPECT_EQ(nullptr, Palo(0).PaloSuspeito());
    // Setting the flag raised one event and clearing it raised another, hence 2.
    EXPECT_EQ(2, FEventos[0]);
    EXPECT_EQ(1, FLista.Count());
    FConjunto.Palos().Clear();
    EXPECT_EQ(0, FLista.Count()) << "the entry still flags the stroke that is freed";
}

TEST_F(PalosSuspeitosTest, FreeingOrRemovingAStrokeRemovesItsEntries) {
    TPalosSuspeitos outra;
    FlagAll();
    TPaloSuspeito::Create(outra, Palo(0), tspGrande);
    TPaloSuspeito::Create(FLista, Palo(0), tspGrande);
    FLista.First();

    // FLista held four entries, two of them on stroke 0, and outra held one; deleting stroke 0
    // removes all three entries on that stroke.
    FConjunto.Palos().Delete(0); // a new stroke: freed
    EXPECT_EQ(2, FLista.Count());
    EXPECT_EQ(0, outra.Count());
    EXPECT_EQ(-1, FLista.Posicao()) << "removing entries restarts the review";

    // After the deletion, index 0 holds what was the second stroke; giving it an ID makes Remove
    // park it in the deleted list.
    TPalo &armazenado = Palo(0);
    armazenado.SetID(12);
    FConjunto.Palos().Remove(&armazenado); // stored: waits for deletion
    ASSERT_EQ(1, FConjunto.Palos().DeletedCount());
    EXPECT_EQ(nullptr, armazenado.PaloSuspeito());
    EXPECT_TRUE(armazenado.Suspeito());
    ASSERT_EQ(1, FLista.Count());
    // The only entry left is on what was the third stroke, now at index 0.
    EXPECT_EQ(&Palo(0), &FLista.GetItems(0).Palo());

    TPalo alheio;
    FConjunto.Palos().Remove(&alheio);
    EXPECT_EQ(1, FLista.Count()) << "a stroke of another list removes nothing";

    // DeleteAll takes the remaining stroke and, with it, the last entry.
    FConjunto.Palos().DeleteAll();
    EXPECT_EQ(0, FLista.Count());
}

TEST_F(PalosSuspeitosTest, FreeingTheStrokeSetsRemovesTheirEntries) {
    TConjuntoDePalosLista conjuntos(nullptr);
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(conjuntos);
    // One entry flags a stroke of the separate set, the other a stroke of the fixture's set.
    TPaloSuspeito::Create(FLista, TPalo::Create(conjunto.Palos()), tspPequeno);
    TPaloSuspeito::Create(FLista, Palo(2), tspGrande);
    conjuntos.Clear();
    ASSERT_EQ(1, FLista.Count());
    EXPECT_EQ(&Palo(2), &FLista.GetItems(0).Palo());
}

TEST_F(PalosSuspeitosTest, ListFreedBeforeItsStrokes) {
    {
        TPalosSuspeitos lista;
        TPaloSuspeito::Create(lista, Palo(0), tspPequeno);
        TPaloSuspeito::Create(lista, Palo(0), tspGrande);
    }
    // Destroying the list with two entries on stroke 0 clears the stroke's link but keeps its
    // flag.
    EXPECT_EQ(nullptr, Palo(0).PaloSuspeito());
    EXPECT_TRUE(Palo(0).Suspeito());
}

TEST_F(PalosSuspeitosTest, AFailingSuspectHandlerLeavesNoEntry) {
    Palo(0).SetOnSuspeito([](TAbstractObject *) { throw std::runtime_error("pintura"); });
    // Create is expected to pass the handler's exception on, leaving nothing behind in the list or
    // in the stroke's link.
    EXPECT_THROW(TPaloSuspeito::Create(FLista, Palo(0), tspPequeno), std::runtime_error);
    EXPECT_EQ(0, FLista.Count());
    EXPECT_EQ(nullptr, Palo(0).PaloSuspeito());
}

} // namespace
