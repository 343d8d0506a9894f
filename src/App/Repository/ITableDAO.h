#pragma once

// Keeps the rows of one table in step with one kind of entity. Insert gives
// a new entity its key, Update writes a stored one, Save does whichever is
// due (nothing for a stored entity that is not dirty), Delete removes the
// row of a stored entity, and FindByPK loads a row into the object given.
template <typename T> class ITableDAO {
public:
    virtual ~ITableDAO() = default;

    virtual void Insert(T &obj) = 0;
    virtual void Update(T &obj) = 0;
    virtual void Delete(T &obj) = 0;
    virtual void Save(T &obj) = 0;
    // True when exactly one row has the key; otherwise obj is untouched.
    virtual bool FindByPK(int id, T &obj) = 0;
};
