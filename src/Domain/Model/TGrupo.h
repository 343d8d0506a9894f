#pragma once

#include <QString>

#include "Domain/Model/TMyObject.h"

// A node of the tree of groups into which evaluations are filed.
class TGrupo : public TMyObject {
public:
    // A new group has no parent yet (GrupoPai -1).
    TGrupo();

    const QString &NomeGrupo() const { return FNomeGrupo; }
    void SetNomeGrupo(const QString &value);
    // The ID of the parent group; 0 for a top-level group.
    int GrupoPai() const { return FGrupoPai; }
    void SetGrupoPai(int value);

    // Same key (see TMyObject), same name and parent.
    bool Equals(const TMyObject *value) const override;

private:
    QString FNomeGrupo;
    int FGrupoPai = -1;
};
