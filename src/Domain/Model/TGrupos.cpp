/*
 * Builds a group's full path by walking up the parent IDs.
 */
#include "Domain/Model/TGrupos.h"

#include <unordered_set>

QString TGrupos::NomeCompleto(int id) const {
    const QString separador = QStringLiteral("\\");
    QString nome = separador;
    std::unordered_set<const TGrupo *> visitados;
    while (true) {
        const TGrupo *grupo = nullptr;
        for (const TGrupo &item : *this) {
            if (item.ID() == id) {
                grupo = &item;
                break;
            }
        }
        // The visited set stops a parent cycle: with A's parent B and B's parent A, asking for A
        // gives "\B\A\" and then stops.
        if (grupo == nullptr || !visitados.insert(grupo).second)
            break;
        // Each step prepends, so the topmost group reached comes first and the trailing separator
        // stays last.
        nome = separador + grupo->NomeGrupo() + nome;
        id = grupo->GrupoPai();
        if (id == 0)
            break;
    }
    return nome;
}
