#pragma once
// Records a signal on the thread that made the recorder, whatever thread
// emits it: each emission reaches it as a queued call, so what it holds is
// written and read on that one thread only. (A QSignalSpy is filled on the
// emitting thread, under no lock a reader shares, and one made while that
// thread already emits still sets itself up as the first calls come in.)
//
//     QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
//     QTRY_COMPARE(logged.Values().size(), 2);
//     QueuedCounter reported(g_pMachine, &Machine::EmergencyStop);

#include <QCoreApplication>
#include <QList>
#include <QObject>

template <typename T>
class QueuedRecorder : public QObject
{
public:
    template <typename Sender, typename Signal>
    QueuedRecorder(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this](const T& value) { m_values << value; }, Qt::QueuedConnection);
    }
    // Every emission until now, delivered.
    QList<T> Values()
    {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return m_values;
    }

private:
    QList<T> m_values;
};

class QueuedCounter : public QObject
{
public:
    template <typename Sender, typename Signal>
    QueuedCounter(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this]() { ++m_count; }, Qt::QueuedConnection);
    }
    // The emissions until now, delivered.
    int Count()
    {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return m_count;
    }

private:
    int m_count = 0;
};
