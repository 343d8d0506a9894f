#pragma once

#include <QString>

// Closes and reopens the main database around back-up and restore.
class IUtilityService {
public:
    virtual ~IUtilityService() = default;

    // Connects the main connection, which brings the schema to the required
    // version.
    virtual void OpenDatabase() = 0;
    virtual void CloseDatabase() = 0;
    // The main database's file, which OpenDatabase creates when missing.
    virtual QString BancoDeDados() const = 0;
};
