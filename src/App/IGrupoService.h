#pragma once

class TGrupo;
class TGrupos;

// Stores and lists the groups of the group tree.
class IGrupoService {
public:
    virtual ~IGrupoService() = default;

    // Save and Update refuse a group whose name is empty or blank with a
    // business exception, before anything is written.
    virtual void Save(TGrupo &grupo) = 0;
    virtual void Delete(TGrupo &grupo) = 0;
    virtual void Update(TGrupo &grupo) = 0;
    // Every group, ordered by name without regard to case.
    virtual void FindAll(TGrupos &grupos) = 0;
    // The children of one group; the list is emptied first.
    virtual void FindByGrupoPai(TGrupos &grupos, int grupoPai) = 0;
};
