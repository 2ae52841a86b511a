#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace qtforms {

// One running copy per program and user. The first copy listens on a local
// socket; a second copy finds it, asks it to bring its window to the front
// and restore it, and ends. A socket left behind by a copy that crashed is
// removed, so it never blocks a start.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &program);
    // True when this is the only copy (it now listens); false when another
    // copy runs and has been asked to come to the front.
    bool claim();
    QString serverName() const { return m_name; }

signals:
    void raiseRequested();

private:
    // True when a running copy answered and was asked to come to the front.
    bool askRunningCopy() const;

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace qtforms
