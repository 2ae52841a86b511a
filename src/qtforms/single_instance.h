#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qtforms {

// The way to the running copy's window. Which copy runs is decided by the
// program folder's lock (platform::FolderLock); the copy that holds it also
// listens on a local socket named after the program, the user and the
// folder's real path, and a second copy started on the same folder asks it
// there to bring its window to the front and restore it. Where the folder
// cannot be locked (a read-only medium), the socket alone keeps a second copy
// of the same user away. A socket left behind by a copy that crashed is
// removed, so it never blocks a start.
//
// Plain POSIX sockets: the network module (and the libraries it pulls in) is
// not loaded at every start for this one socket.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    SingleInstance(const QString &program, const QString &folder);
    ~SingleInstance() override;
    // True when this is the only copy (it now listens); false when another
    // copy runs and has been asked to come to the front.
    bool claim();
    // Listens for the requests of later copies; for the copy that holds the
    // folder. False when no socket could be made (the program runs on, its
    // window just cannot be raised from outside).
    bool listen();
    // True when a running copy answered and was asked to come to the front.
    bool askRunningCopy() const;
    QString serverName() const { return m_name; }
    // The socket's file: in the temporary directory, named after the
    // program, the user and a hash of the folder's real path.
    QString socketPath() const;

signals:
    void raiseRequested();

private:
    // Listens on the socket; false only when a copy that started this very
    // moment answered there instead. No socket at all (a temporary directory
    // too deep, no rights) counts as true: no guard rather than no start.
    bool bindAndListen();
    void acceptPeer();

    QString m_name;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_ownsPath = false;
};

} // namespace qtforms
