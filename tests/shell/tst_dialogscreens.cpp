// Pictures of every common dialog at its design size and a sheet of all
// compiled-in images, written to <build>/screens/ for a reader to look at;
// also checks that the images and the font the pages ask for are there.
#include "tests/common/OperatorLook.h"
#include "shell/AeroButton.h"
#include "shell/DialogHost.h"
#include "shell/AppFont.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgFileBrows.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/ImageResources.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScreenTranslator.h"

#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QGridLayout>
#include <QPainter>
#include <QtTest>

// Qt Test runs the private slots in the order they are declared, with initTestCase() first, so the
// output folder and the host window are ready before a picture is taken. m_dir and m_host are
// shared by all slots and data rows.
class TestDialogScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { ModalDriver::CancelAll(); }
    void fontIsRegistered();
    void imagesAreCompiledIn();
    void dialogs_data();
    void dialogs();

private:
    QString m_dir;
    // A member, not a local of initTestCase(), because SetDialogHostWindow() is given its address
    // and the dialogs of the later slots still lie over it.
    QWidget m_host;
};

void TestDialogScreens::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    // The dialogs lie over the 1024 x 576 main window, as on the machine:
    // they take their place and outline from it.
    m_host.setGeometry(0, 0, 1024, 576);
    m_host.show();
    SetDialogHostWindow(&m_host);
    EnsureImageResources();
    m_dir = QStringLiteral(SMT_BINARY_DIR "/screens");
    // mkpath() also succeeds when the folder exists, so a repeated run simply overwrites the
    // earlier pictures.
    QVERIFY(QDir().mkpath(m_dir));
}

void TestDialogScreens::fontIsRegistered()
{
    // QFontInfo names the font that was really matched, while QFont would only repeat the family
    // asked for. A silent fallback to another font therefore fails here, and the message shows
    // which one it was.
    QVERIFY2(QFontInfo(QFont(QStringLiteral("wenquanyi"))).family().contains("WenQuanYi"),
             qPrintable(QFontInfo(QFont(QStringLiteral("wenquanyi"))).family()));
}

void TestDialogScreens::imagesAreCompiledIn()
{
    QStringList names;
    QDirIterator it(QStringLiteral(":/image"));
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    // The directory order is not relied on; sorting gives each image a fixed place, so sheets from
    // two runs can be compared side by side.
    names.sort();
    // A lower bound: adding images keeps the test passing, dropping below 54 does not.
    QVERIFY(names.size() >= 54);
    // Names that differ only in case are two images; every path form loads.
    for (const char* path : {":/image/OlvyLogo_check.png", ":image/smt1.png", "://image/iCtpChinese.png",
                             "://image/ICtpEnglish.png", "://image/downlightCloseNormal.png",
                             "://image/downLightOnNormal.png", "://image/logo3.bmp"})
        QVERIFY2(!QImage(QString::fromLatin1(path)).isNull(), path);
    QCOMPARE(QImage("://image/up_32.png").size(), QSize(32, 32));
    QCOMPARE(QImage("://image/iCtpChinese.png").size(), QSize(263, 260));

    // A sheet of every image on 64 px buttons, captioned with its name.
    const int cols = 6, cellW = 170, cellH = 96;
    // The row count is rounded up so that a last, partly filled row still fits: 54 names give (54
    // + 5) / 6 = 9 rows and 864 px, 55 names give 10 rows and 960 px.
    QImage sheet(cols * cellW, (names.size() + cols - 1) / cols * cellH, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the ground must be filled before painting.
    sheet.fill(QColor(235, 238, 242));
    QPainter p(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        // Cells fill row by row: image 7 lands in column 1 of row 1, at (170, 96).
        const QRect cell((i % cols) * cellW, (i / cols) * cellH, cellW, cellH);
        const QImage img(":/image/" + names[i]);
        // The image is fitted into 160 x 64 with its proportions kept, and small ones are
        // enlarged: a 32 x 32 icon becomes 64 x 64.
        const QSize fit = img.size().scaled(cellW - 10, 64, Qt::KeepAspectRatio);
        // The picture takes at most the pixels from 6 to 69 of the cell, which leaves the caption
        // its own strip from 72 down.
        p.drawImage(QRect(QPoint(cell.center().x() - fit.width() / 2, cell.top() + 6), fit), img);
        p.drawText(cell.adjusted(2, 72, -2, 0), Qt::AlignHCenter | Qt::AlignTop, names[i]);
    }
    // The painter must let go of the image before it is saved.
    p.end();
    QVERIFY(sheet.save(m_dir + "/images.png"));
}

void TestDialogScreens::dialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    // Nine rows for each language. The longest tip has a row of its own because it uses the same
    // dialog as DlgTip with a different text.
    for (const QString& language : ScreenTranslator::Languages())
        for (const char* n : {"DlgTip", "DlgTip_longest", "DlgConfirm", "DlgParamNumSet", "DlgParamAlphaSet",
                              "DlgFileBrows", "DlgDateSet", "DlgTimeSet", "DlgWaiting"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(n), language)))
                << QString::fromLatin1(n) << language;
    // The key's states need no language.
    QTest::newRow("AeroButton") << QStringLiteral("AeroButton") << QString();
}

// Each dialog with a text the program gives it, in that text's language.
void TestDialogScreens::dialogs()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    // Created before any dialog and alive until the function ends, so texts fetched here and those
    // the dialogs fetch themselves are in the same language. The row without a language falls back
    // to Chinese.
    ScreenTranslator translator(language.isEmpty() ? QStringLiteral("Chinese") : language);
    QVERIFY(translator.Loaded());
    // Looks the text up at run time under the context it belongs to in the program. translate()
    // returns the source text itself when it finds no entry.
    const auto text = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    // Each branch below hands over exactly one dialog. Declared after the translator, the pointer
    // deletes the dialog before the translator goes.
    QScopedPointer<QDialog> dlg;
    if (name == "DlgTip") {
        auto* d = new DlgTip;
        d->m_strText = text("FormSmt", "请先停止机器运行！");
        dlg.reset(d);
    } else if (name == "DlgTip_longest") {
        // The longest message of the program.
        auto* d = new DlgTip;
        d->m_strText = text("dlgMachineCheck", "参数数据库 smt_param.db 缺失或为空，机器参数和命令无法识别。请恢复该文件后重新启动程序。");
        dlg.reset(d);
    } else if (name == "DlgConfirm") {
        auto* d = new DlgConfirm;
        d->m_strText = text("FormSmt", "退出程序并关机？");
        dlg.reset(d);
    } else if (name == "DlgParamNumSet") {
        auto* d = new DlgParamNumSet;
        // The range is added after the lookup; as part of the source text it would not match the
        // entry for the bare word.
        d->m_strPrompt = text("FormFileEditEC", "高度") + QStringLiteral("(0-20.00mm)");
        d->SetValue(QStringLiteral("12.50"));
        d->m_nAllowMinus = 1;
        dlg.reset(d);
    } else if (name == "DlgParamAlphaSet") {
        auto* d = new DlgParamAlphaSet;
        d->m_strPrompt = text("FormFileView", "文件重命名");
        d->m_strValue = QStringLiteral("new1");
        dlg.reset(d);
    } else if (name == "DlgFileBrows") {
        QDir().mkpath("Files");
        // Opening for writing is enough to create an empty file, and the temporary QFile closes it
        // again at once.
        for (const char* f : {"board.dpv", "LED_panel.dpv", "test.dpv"})
            QFile(QString("Files/") + f).open(QIODevice::WriteOnly);
        auto* d = new DlgFileBrows;
        d->m_strTitle = text("DlgStatisticFilter", "工作文件选择");
        d->m_nMode = DlgFileBrows::ModeProgramFiles;
        d->m_strFileName = QStringLiteral("LED_panel.dpv");
        dlg.reset(d);
    } else if (name == "DlgDateSet") {
        dlg.reset(new DlgDateSet);
    } else if (name == "DlgTimeSet") {
        dlg.reset(new DlgTimeSet);
    } else if (name == "DlgWaiting") {
        auto* d = new DlgWaiting;
        d->m_strText = text("FormWorkFile", "等待加载运行数据...");
        d->m_nMode = DlgWaiting::ModeKeepCaption;
        d->m_nTickLimit = 3;
        dlg.reset(d);
    } else {
        // The button in its states, with and without icon.
        auto* d = new QDialog;
        auto* grid = new QGridLayout(d);
        const char* icons[] = {"://image/add.png", "://image/allow_up.png", nullptr, "://image/yes.png"};
        for (int i = 0; i < 4; ++i) {
            // Column 0 and 3 have icon and text, column 1 an icon alone, column 2 text alone on a
            // red fill. Row 1 below repeats the icons on disabled buttons.
            auto* b = icons[i] ? new AeroButton(QIcon(icons[i]), i == 1 ? QString() : QStringLiteral("新建"))
                               : new AeroButton(QStringLiteral("运行"));
            b->setFixedSize(120, 56);
            if (i == 2)
                b->m_colorFill = QColor(255, 0, 0);
            grid->addWidget(b, 0, i);
            auto* off = new AeroButton(QIcon(icons[i] ? icons[i] : ""), QStringLiteral("停止"));
            off->setFixedSize(120, 56);
            off->setEnabled(false);
            grid->addWidget(off, 1, i);
        }
        auto* shares = new AeroButton(QIcon("://image/no.png"), QStringLiteral("视觉检测"));
        shares->SetIconTextRatio(1, 3);
        shares->setFixedSize(240, 56);
        // Spans two columns, matching its width of twice 120 px.
        grid->addWidget(shares, 2, 0, 1, 2);
        dlg.reset(d);
    }
    QImage shot;
    // Set up before exec(), which blocks until the dialog closes. The handler runs inside that
    // call, so it can write to the local shot, and it has to close the dialog itself.
    ModalDriver::WhenModal([&](QWidget* w) {
        QCoreApplication::processEvents(); // the layout settles at the size it was given
        shot = w->grab().toImage();
        static_cast<QDialog*>(w)->reject();
    });
    dlg->exec();
    // Still null if the handler never ran, for instance when the dialog closed before it was
    // reached.
    QVERIFY(!shot.isNull());
    // DlgTip in Chinese becomes DlgTip_Chinese.png; the button sheet has no language and stays
    // AeroButton.png.
    const QString file = language.isEmpty() ? name : name + QLatin1Char('_') + language;
    QVERIFY(shot.save(QStringLiteral("%1/%2.png").arg(m_dir, file)));
    // The common dialogs show their outline on all four sides.
    if (name != QLatin1String("AeroButton")) {
        // Sampled at the middle of each side, on the third pixel from the edge: in a picture 400
        // px wide that is x = 2 and x = 397. The button sheet is a plain QDialog without this
        // outline and is left out.
        const QColor frame(128, 166, 255);
        for (const QPoint& at : {QPoint(2, shot.height() / 2), QPoint(shot.width() - 3, shot.height() / 2),
                                 QPoint(shot.width() / 2, 2), QPoint(shot.width() / 2, shot.height() - 3)})
            QCOMPARE(shot.pixelColor(at), frame);
    }
}

QTEST_MAIN(TestDialogScreens)
#include "tst_dialogscreens.moc"
