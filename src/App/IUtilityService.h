#pragma once

// Closes and reopens the main database around back-up and restore.
class IUtilityService {
public:
    virtual ~IUtilityService() = default;

    // Connects the main connection, which brings the schema to the required
    // version.
    virtual void OpenDatabase() = 0;
    virtual void CloseDatabase() = 0;
};
