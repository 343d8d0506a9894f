#pragma once

#include <QString>

#include "Domain/Model/TGrupo.h"
#include "Domain/Model/TMyList.h"

// The owning list of groups.
class TGrupos : public TMyList<TGrupo> {
public:
    // The path of the group with this ID, such as "\A\B\" for B under the
    // top-level group A: the walk goes up through GrupoPai until a parent 0,
    // an ID that is not a live group, or a group already visited (a corrupt
    // cycle). An unknown ID gives "\".
    QString NomeCompleto(int id) const;
};
