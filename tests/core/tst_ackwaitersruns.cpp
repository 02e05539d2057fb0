// Every small run of senders, polls and lost and quick or slow answers on
// one acknowledgement record, played against the outstanding sends on a
// clock of their own. Each look at a waiting try is checked against every
// world that fits what was seen, by brute force:
// - a try is released exactly when no world gives the answers that came
//   inside its wait so far to frames posted before it, other than it;
// - a try that ends unreleased is in doubt exactly when an answer came
//   since it was posted.
// A world fits when its answered frames, in frame order, take the answers
// seen in the order they came, each answer posted after its frame and
// before the frame's wait ended.

#include "core/AckWaiters.h"

#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWaitMs = 200;
constexpr int kGridMs = kWaitMs / 4;
constexpr int kTries = 3;
// A frame's fate: lost, or answered after 5 % or 75 % of its wait.
constexpr int kFates = 3;
constexpr int kLatencyMs[kFates] = {-1, kWaitMs / 20, kWaitMs * 3 / 4};

// A list of patches writing record 2, the components'.
const quint8 kComponentAnswer[] = {0x02, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00};

struct Frame
{
    qint64 postedAt;
    int event;  // in the order of posts and answers
    int family; // -1 for a poll
    bool answered;
    qint64 answerAt;
    bool delivered;
};

struct Seen
{
    qint64 at;
    int event;
};

struct Try
{
    int frame;
    AckWaiters::Ticket ticket;
    qint64 deadline;
};

bool Fits(const Frame& f, const Seen& a)
{
    return f.event < a.event && a.at - f.postedAt < kWaitMs;
}

// Whether the answers seen can all be given, in order, to frames `allowed`
// lets answer, each in its window: tries every choice.
template <typename Allowed>
bool SomeWorld(const std::vector<Frame>& frames, const std::vector<Seen>& answers, const Allowed& allowed,
               size_t answer = 0, int after = -1)
{
    if (answer == answers.size())
        return true;
    for (int f = after + 1; f < int(frames.size()); ++f) {
        if (allowed(f) && Fits(frames[f], answers[answer]) && SomeWorld(frames, answers, allowed, answer + 1, f))
            return true;
    }
    return false;
}

// How the second sender starts.
enum Second { None, AtZero, HalfAWaitLater, OneAndAHalfWaitsLater, WhenTheFirstEnds };

struct Config
{
    Second second;
    std::vector<qint64> polls;
};

struct Figures
{
    qint64 runs = 0;
    qint64 releases = 0;
    qint64 retries = 0;
    qint64 doubts = 0;
    QStringList faults; // the first few, described
    std::map<QString, qint64> faultCounts; // by kind
};

// One sender: up to three tries of its frame, and when one is released, one
// frame more (one try).
struct Sender
{
    enum State { Idle, Waiting, Done } state = Idle;
    qint64 startAt = -1; // -1: not yet known
    int family = -1;
    int tries = 0;
    bool next = false; // the frame after the release is under way
    Try current{};
};

class Run
{
public:
    Run(const Config& config, const std::vector<int>& fates, Figures& figures)
        : m_config(config)
        , m_fates(fates)
        , m_figures(figures)
        , m_acks(m_block, [this]() { return m_now; })
    {
        m_frames.reserve(16);
        m_seen.reserve(16);
    }

    // Plays the run; the number of fates it used.
    int Play()
    {
        const int senders = m_config.second == None ? 1 : 2;
        m_senders.resize(senders);
        m_senders[0].startAt = 0;
        if (senders == 2) {
            const qint64 at[] = {-1, 0, kWaitMs / 2, 3 * kWaitMs / 2, -1};
            m_senders[1].startAt = at[m_config.second];
        }
        std::vector<bool> polled(m_config.polls.size(), false);
        for (;;) {
            // The next moment anything happens.
            qint64 next = -1;
            auto consider = [&next](qint64 t) {
                if (t >= 0 && (next < 0 || t < next))
                    next = t;
            };
            for (int f = 0; f < int(m_frames.size()); ++f)
                if (m_frames[f].answered && !m_frames[f].delivered)
                    consider(m_frames[f].answerAt);
            for (const Sender& s : m_senders) {
                if (s.state == Sender::Waiting)
                    consider(s.current.deadline);
                if (s.state == Sender::Idle)
                    consider(s.startAt);
            }
            for (size_t p = 0; p < polled.size(); ++p)
                if (!polled[p])
                    consider(m_config.polls[p]);
            if (next < 0)
                break;
            m_now = next;
            DeliverAnswers();
            EndWaits();
            for (size_t p = 0; p < polled.size(); ++p) {
                if (!polled[p] && m_config.polls[p] == m_now) {
                    polled[p] = true;
                    Post(-1);
                    m_acks.Written(m_acks.Post(AckWaiters::Component, kWaitMs, false));
                }
            }
            for (Sender& s : m_senders)
                if (s.state == Sender::Idle && s.startAt == m_now)
                    Start(s);
        }
        return m_used;
    }

private:
    int Post(int family)
    {
        const int fate = m_used < int(m_fates.size()) ? m_fates[m_used] : 0;
        ++m_used;
        Frame f{m_now, ++m_event, family, fate > 0, -1, false};
        if (f.answered) {
            // The controller answers in order: a late answer holds back
            // those after it.
            f.answerAt = qMax(m_now + kLatencyMs[fate], m_lastAnswerAt);
            m_lastAnswerAt = f.answerAt;
        }
        m_frames.push_back(f);
        return int(m_frames.size()) - 1;
    }

    void Start(Sender& s)
    {
        s.family = m_families++;
        s.tries = 0;
        Send(s);
    }

    void Send(Sender& s)
    {
        ++s.tries;
        const int frame = Post(s.family);
        const AckWaiters::Ticket ticket = m_acks.Post(AckWaiters::Component, kWaitMs, true);
        m_acks.Written(ticket);
        s.current = Try{frame, ticket, m_now + kWaitMs};
        s.state = Sender::Waiting;
    }

    void Ended(Sender& s, bool released)
    {
        if (released && !s.next) {
            s.next = true;
            Start(s); // the sender's next frame
        } else {
            s.state = Sender::Done;
        }
        if (&s == &m_senders[0] && m_senders.size() == 2 && m_config.second == WhenTheFirstEnds
            && m_senders[1].startAt < 0)
            m_senders[1].startAt = m_now;
    }

    void DeliverAnswers()
    {
        for (int f = 0; f < int(m_frames.size()); ++f) {
            if (!m_frames[f].answered || m_frames[f].answerAt != m_now || m_frames[f].delivered)
                continue;
            m_frames[f].delivered = true;
            m_seen.push_back(Seen{m_now, ++m_event});
            m_acks.OnAckTable(1, kComponentAnswer, sizeof kComponentAnswer);
            // The true world always fits.
            if (!SomeWorld(m_frames, m_seen, [](int) { return true; }))
                Fault(QStringLiteral("no world fits what was seen"));
            for (Sender& s : m_senders) {
                if (s.state != Sender::Waiting)
                    continue;
                const bool released = m_acks.Wait(s.current.ticket, 0, nullptr, nullptr, false);
                const Try t = s.current;
                const int postedAt = m_frames[t.frame].event;
                // Only the answers inside its wait count for it.
                std::vector<Seen> inside;
                for (const Seen& a : m_seen)
                    if (a.at < t.deadline)
                        inside.push_back(a);
                const bool certain = !SomeWorld(m_frames, inside, [&](int g) {
                    return g != t.frame && m_frames[g].event < postedAt;
                });
                if (released) {
                    ++m_figures.releases;
                    if (!certain)
                        Fault(QStringLiteral("released on what may be another's answer"));
                    Ended(s, true);
                } else if (certain) {
                    Fault(QStringLiteral("not released though its frame was answered for certain"));
                }
            }
        }
    }

    void EndWaits()
    {
        for (Sender& s : m_senders) {
            if (s.state != Sender::Waiting || s.current.deadline != m_now)
                continue;
            bool doubtful = false;
            if (m_acks.Wait(s.current.ticket, 0, nullptr, &doubtful))
                Fault(QStringLiteral("released at the end of its wait, not at an answer"));
            const int postedAt = m_frames[s.current.frame].event;
            const bool answerSince =
                std::any_of(m_seen.begin(), m_seen.end(), [postedAt](const Seen& a) { return a.event > postedAt; });
            if (doubtful != answerSince)
                Fault(doubtful ? QStringLiteral("in doubt with no answer since") : QStringLiteral("no doubt told"));
            m_figures.doubts += doubtful;
            if (s.tries < kTries && !s.next) {
                ++m_figures.retries;
                Send(s);
            } else {
                Ended(s, false);
            }
        }
    }

    void Fault(const QString& what)
    {
        ++m_figures.faultCounts[what];
        if (m_figures.faults.size() >= 5)
            return;
        QString run = what + QStringLiteral(" at %1 ms; second sender %2, polls").arg(m_now).arg(int(m_config.second));
        for (qint64 p : m_config.polls)
            run += QStringLiteral(" %1").arg(p);
        run += QStringLiteral("; frames:");
        for (const Frame& f : m_frames)
            run += QStringLiteral(" [family %1 at %2 %3]")
                       .arg(f.family)
                       .arg(f.postedAt)
                       .arg(f.answered ? QStringLiteral("answered %1").arg(f.answerAt) : QStringLiteral("lost"));
        m_figures.faults << run;
    }

    const Config& m_config;
    const std::vector<int>& m_fates;
    Figures& m_figures;
    qint64 m_now = 0;
    quint8 m_block[AckWaiters::kBlockSize] = {};
    AckWaiters m_acks;
    std::vector<Frame> m_frames;
    std::vector<Seen> m_seen;
    std::vector<Sender> m_senders;
    int m_families = 0;
    int m_event = 0;
    int m_used = 0;
    qint64 m_lastAnswerAt = -1;
};

// Every fate of every frame a run posts: counts through the fates as an
// odometer whose length is what the last run used.
void PlayEveryFate(const Config& config, Figures& figures)
{
    std::vector<int> fates(32, 0);
    for (;;) {
        Run run(config, fates, figures);
        const int used = run.Play();
        ++figures.runs;
        int digit = used - 1;
        while (digit >= 0 && fates[digit] == kFates - 1)
            fates[digit--] = 0;
        if (digit < 0)
            return;
        ++fates[digit];
        std::fill(fates.begin() + used, fates.end(), 0);
    }
}

} // namespace

class TestAckWaitersRuns : public QObject
{
    Q_OBJECT

private slots:
    void everySmallRunReleasesByTheRule();
};

void TestAckWaitersRuns::everySmallRunReleasesByTheRule()
{
    // Polls at none, one or two of three points of the grid.
    auto pollSets = [](const std::vector<qint64>& points) {
        std::vector<std::vector<qint64>> sets = {{}};
        for (size_t i = 0; i < points.size(); ++i) {
            sets.push_back({points[i]});
            for (size_t j = i + 1; j < points.size(); ++j)
                sets.push_back({points[i], points[j]});
        }
        return sets;
    };
    Figures figures;
    for (const std::vector<qint64>& polls : pollSets({kGridMs, 5 * kGridMs, 9 * kGridMs}))
        PlayEveryFate(Config{None, polls}, figures);
    for (Second second : {AtZero, HalfAWaitLater, OneAndAHalfWaitsLater, WhenTheFirstEnds})
        for (const std::vector<qint64>& polls : pollSets({kGridMs, 5 * kGridMs, 9 * kGridMs}))
            PlayEveryFate(Config{second, polls}, figures);

    qInfo("%lld runs, %lld releases, %lld tries sent again (%lld ended in doubt)", figures.runs, figures.releases,
          figures.retries, figures.doubts);
    QString counts;
    for (const auto& kind : figures.faultCounts)
        counts += QStringLiteral("%1: %2\n").arg(kind.first).arg(kind.second);
    QVERIFY2(figures.faultCounts.empty(), qPrintable(counts + QStringLiteral("the first:\n") + figures.faults.join('\n')));
    QVERIFY(figures.releases > 0);
}

QTEST_GUILESS_MAIN(TestAckWaitersRuns)
#include "tst_ackwaitersruns.moc"
