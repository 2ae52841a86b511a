#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qtforms {

// One running copy per program and user. The first copy listens on a local
// socket; a second copy finds it, asks it to bring its window to the front
// and restore it, and ends. A socket left behind by a copy that crashed is
// removed, so it never blocks a start.
//
// Plain POSIX sockets: the network module (and the libraries it pulls in) is
// not loaded at every start for this one socket.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &program);
    ~SingleInstance() override;
    // True when this is the only copy (it now listens); false when another
    // copy runs and has been asked to come to the front.
    bool claim();
    QString serverName() const { return m_name; }
    // The socket's file: in the temporary directory, named after the
    // program and the user.
    QString socketPath() const;

signals:
    void raiseRequested();

private:
    // True when a running copy answered and was asked to come to the front.
    bool askRunningCopy() const;
    void acceptPeer();

    QString m_name;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_ownsPath = false;
};

} // namespace qtforms
