#pragma once

template <typename T> class TMyList;

// Runs one query and turns its rows into entities: Find puts one object per
// row into a list (emptied first when clearList is true); FindOne loads the
// only row into the object given.
template <typename T> class IQueryDAO {
public:
    virtual ~IQueryDAO() = default;

    virtual void Find(TMyList<T> &objectList, bool clearList) = 0;
    // True when the query gives exactly one row; otherwise obj is untouched.
    virtual bool FindOne(T &obj) = 0;
};
