#pragma once

#include <functional>
#include <memory>

#include <QString>

class QLocalServer;
class QLockFile;

// Makes sure one program folder runs one instance, whoever starts it. The
// first start holds a lock file in the program folder and listens on a
// local socket in the user's runtime folder, named after the program
// folder; a later start finds the lock taken, asks the running instance
// through the socket to raise its window, and is expected to end without
// touching anything else. The object must live on the thread of the event
// loop that serves the raise requests.
class TSingleInstance {
public:
    // runtimeFolder holds the socket (the user's runtime folder in the
    // program; a temporary one in tests).
    explicit TSingleInstance(const QString &programFolder, QString runtimeFolder = RuntimeFolder());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    // True when this is the first instance: it then calls onRaiseRequested
    // (from the event loop) whenever a later start asks. False when another
    // instance runs: that one has been asked to raise its window. Raises
    // EAppBusinessException when the instance holding the lock cannot be
    // reached (another user's or session's).
    bool Acquire(std::function<void()> onRaiseRequested);

    // The user's runtime folder.
    static QString RuntimeFolder();

private:
    void Listen();
    // False when no instance answered in time.
    bool AskToRaise() const;

    QString FProgramFolder;
    QString FRuntimeFolder;
    QString FName;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
    std::function<void()> FOnRaiseRequested;
};
