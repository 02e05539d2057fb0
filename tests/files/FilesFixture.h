#pragma once
// What the file page tests share: a "Files" folder in the test's working
// directory, a folder standing for the removable disk, and the main window
// following that disk as it does on the panel computer.

#include "files/FilesPagesRegistration.h"
#include "shell/AppFont.h"
#include "shell/DlgTip.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/OperatorLook.h"
#include "tests/common/ScreenTranslator.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace FilesFixture {

inline const QString kDisk = QStringLiteral("disk");

inline void WriteFile(const QString& path, const QByteArray& bytes = QByteArray("x"))
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Once per test binary: fonts, images, the file pages.
inline void SetUpOnce()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    EnsureImageResources();
    RegisterFilesPages();
}

// A main window on its home page, watching `kDisk` for the disk; the
// folders start empty, the disk absent.
inline FormSmt* OpenWindow()
{
    QDir(QStringLiteral("Files")).removeRecursively();
    QDir(kDisk).removeRecursively();
    QDir().mkpath(QStringLiteral("Files"));
    // The pages' tips and questions, as the program's start-up installs
    // them before it builds the window.
    RegisterOperatorDialogBoxes();
    auto* window = new FormSmt;
    g_pFormSmt = window;
    // No reset question when the home page is the real one (pictures).
    window->m_bResetRequest = false;
    window->m_usbDiskWatcher.SetStandInDirs({QDir::current().absoluteFilePath(kDisk)});
    window->m_usbDiskWatcher.Poll();
    window->setWindowModality(Qt::NonModal);
    window->show();
    window->GoHome();
    return window;
}

inline void CloseWindow(FormSmt*& window)
{
    ModalDriver::CancelAll();
    delete window;
    window = nullptr;
    g_pFormSmt = nullptr;
    SetOperatorDialogs(nullptr);
}

// Plugs the disk in or pulls it, as the main window's watcher sees it.
inline void SetDisk(FormSmt* window, bool present)
{
    if (present)
        QDir().mkpath(kDisk);
    else
        QDir(kDisk).removeRecursively();
    window->m_usbDiskWatcher.Poll();
}

// Closes the next tip and hands back its text through `text`.
inline ModalDriver::Pending TakeTip(QString* text)
{
    return ModalDriver::WhenModal([text](QWidget* w) {
        if (auto* tip = qobject_cast<DlgTip*>(w))
            *text = tip->m_strText;
        ModalDriver::Press(w, QString::fromUtf8("确定"));
    });
}

// For a picture: the style sheet the machine runs with and the language,
// both in force while the scope lasts.
class ScreenLanguage
{
public:
    explicit ScreenLanguage(const QString& language)
        : m_language(language)
    {
        ApplyOperatorLook();
    }
    ~ScreenLanguage() { qApp->setStyleSheet(QString()); }
    bool Loaded() const { return m_language.Loaded(); }

private:
    ScreenTranslator m_language;
};

inline bool SaveScreen(QWidget* widget, const QString& name, const QString& language)
{
    QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens"));
    return widget->grab().toImage().save(
        QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(name, language));
}

} // namespace FilesFixture
