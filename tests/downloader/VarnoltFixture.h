#pragma once
// The download tool against the simulated controller: a working directory
// whose "Dornvale.ini" names the controller's pseudo-terminal, a stand-in
// disk (SMT_USB_DIR) with images on it, the operator program replaced by a
// recorder, and the dialog, started and shown. The line keeps its name when
// the controller goes and comes back.
//
//     VarnoltFixture f;
//     QVERIFY(f.Start({{"fw.bin", bytes}}));
//     f.PressStart();
//     QCOMPARE(f.WaitForMessage(20000), QStringLiteral("下载完成"));

#include "downloader/CVarnoltDlg.h"
#include "downloader/SmtProcess.h"
#include "tests/common/ModalDriver.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimBootLoader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Records what the dialog asks of the operator program.
class RecordingSmt : public SmtControl
{
public:
    void EndSmt() override { ++ends; }
    void StartSmt(const QString& dir) override { starts << dir; }
    int ends = 0;
    QStringList starts;
};

struct VarnoltMessage
{
    QString text;
    QString detail;
};

class VarnoltFixture
{
public:
    VarnoltFixture()
    {
        m_disk = m_root.path() + QStringLiteral("/disk1");
        m_store = m_root.path() + QStringLiteral("/controller");
        m_line = m_root.path() + QStringLiteral("/controller.tty");
        QDir().mkpath(m_store);
        qputenv("SMT_USB_DIR", QFile::encodeName(m_disk + QDir::listSeparator() + m_root.path() + "/disk2"));
    }

    ~VarnoltFixture()
    {
        ModalDriver::CancelAll();
        dlg.reset();
        sim.Stop();
        boot.reset();
        qunsetenv("SMT_USB_DIR");
        QFile::remove(QStringLiteral("Dornvale.ini"));
    }

    // Puts the images on the disk (no disk at all when `withDisk` is
    // false), starts the controller and the dialog, and waits until the
    // disk is listed. `port` replaces the controller's in "Dornvale.ini".
    bool Start(const QList<QPair<QString, QByteArray>>& images, bool withDisk = true,
               const QByteArray& port = QByteArray())
    {
        if (withDisk)
            QDir().mkpath(m_disk);
        for (const auto& image : images) {
            if (!WriteFile(m_disk + '/' + image.first, image.second))
                return false;
        }
        if (!StartController())
            return false;
        if (!WriteFile(QStringLiteral("Dornvale.ini"),
                       "[SerialComm]\nport=" + (port.isEmpty() ? QFile::encodeName(sim.PortPath()) : port)
                           + "\nbaud=115200\n"))
            return false;
        dlg = std::make_unique<CVarnoltDlg>(&smt);
        portOpened = dlg->OnInitDialog();
        dlg->show();
        return QTest::qWaitForWindowExposed(dlg.get()) && (!withDisk || WaitForListed());
    }

    // The controller's end of the line closes, its boot loader with it.
    void CutLine()
    {
        sim.Stop();
        boot.reset();
    }

    // The controller (with a boot loader of its own) on the line again,
    // under the same name.
    bool StartController()
    {
        CutLine();
        boot = std::make_unique<SimBootLoader>(sim);
        boot->SetStoreDir(m_store);
        return sim.Start(m_line);
    }

    bool WaitForListed()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (Button("IDC_BUTTON_START")->isEnabled())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    static bool WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    template <class T = QWidget>
    T* Child(const char* name) const
    {
        return dlg->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(name); }
    QProgressBar* Progress() const { return Child<QProgressBar>("IDC_PROGRESS"); }

    // Selects the image `name` and presses Start; the answer to the next
    // message box is recorded (and the box closed) when it comes.
    void PressStart(const QString& name = QString())
    {
        auto* list = Child<QListWidget>("IDC_LIST_FILE");
        if (!name.isEmpty()) {
            const auto found = list->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.first());
        }
        WatchForMessage();
        QTest::mouseClick(Button("IDC_BUTTON_START"), Qt::LeftButton);
    }

    void WatchForMessage()
    {
        m_message.reset();
        auto message = std::make_shared<VarnoltMessage>();
        m_message = message;
        ModalDriver::WhenModal([this, message](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return;
            message->text = box->text();
            message->detail = box->informativeText();
            if (onMessage)
                onMessage(box);
            box->accept();
        }, 120000);
    }

    // The text of the message box watched for, once it has come (empty
    // when it did not within `ms`).
    VarnoltMessage WaitForMessage(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && m_message->text.isEmpty())
            QTest::qWait(10);
        return *m_message;
    }

    QString DiskPath() const { return m_disk; }
    QString SecondDiskPath() const { return m_root.path() + QStringLiteral("/disk2"); }

    QTemporaryDir m_root;
    CtrlSim sim;
    std::unique_ptr<SimBootLoader> boot;
    RecordingSmt smt;
    bool portOpened = false;
    std::unique_ptr<CVarnoltDlg> dlg;
    // Called with the box before it is closed (for a picture, say).
    std::function<void(QMessageBox*)> onMessage;

private:
    QString m_disk;
    QString m_store;
    QString m_line;
    std::shared_ptr<VarnoltMessage> m_message = std::make_shared<VarnoltMessage>();
};

// A picture of the dialog (with the box over it, when given) in
// <build>/screens/.
inline bool SaveVarnoltScreen(QWidget* dlg, const QString& name, QWidget* box = nullptr)
{
    const QString dir = QStringLiteral(SMT_BINARY_DIR "/screens");
    QDir().mkpath(dir);
    QImage image = dlg->grab().toImage();
    if (box) {
        QPainter p(&image);
        const QImage over = box->grab().toImage();
        p.fillRect(image.rect(), QColor(0, 0, 0, 60));
        p.drawImage((image.width() - over.width()) / 2, (image.height() - over.height()) / 2, over);
    }
    return image.save(dir + '/' + name);
}
