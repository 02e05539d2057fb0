// Copying a file over another: the old target survives a copy that fails
// part way, a file is never copied onto itself, and names that would leave
// their folder are refused.

#include "shell/FileCopy.h"
#include "tests/common/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <optional>

namespace {

// A failed QVERIFY here leaves only this helper. The calling test is marked as failed but runs on.
// The bytes reach the disk when f is destroyed at the end.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Checks CopyFileReplace and IsPlainFileName on real files in a folder "d" under the working
// directory. Each test or table row gets that folder fresh, and failures are forced through a hook
// called between blocks or a limit on file size.
class TestFileCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiesAndReplaces();
    void sameFileIsLeftAlone_data();
    void sameFileIsLeftAlone();
    void failureKeepsTheOldTarget_data();
    void failureKeepsTheOldTarget();
    void missingSourceOrFolder();
    void plainNames_data();
    void plainNames();
};

void TestFileCopy::init()
{
    QDir(QStringLiteral("d")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("d/sub")));
}

void TestFileCopy::cleanup()
{
    // The hook outlives the test that set it. Clearing it here, which happens even after a failed
    // check, keeps it from stopping the copies of the next row.
    FileCopyTest::SetBlockHook(nullptr);
}

void TestFileCopy::copiesAndReplaces()
{
    // An odd size, 307207 bytes, so a copy in blocks of any even size ends with a partly filled
    // one.
    const QByteArray big(300 * 1024 + 7, 'b');
    Write(QStringLiteral("d/src"), big);
    QVERIFY(CopyFileReplace(QStringLiteral("d/src"), QStringLiteral("d/new")));
    QCOMPARE(Read(QStringLiteral("d/new")), big);
    // The old text is longer than "new", so a copy that wrote over it without cutting it off would
    // leave a tail.
    Write(QStringLiteral("d/old"), "old contents, longer than the new ones");
    Write(QStringLiteral("d/src"), "new");
    QVERIFY(CopyFileReplace(QStringLiteral("d/src"), QStringLiteral("d/old")));
    QCOMPARE(Read(QStringLiteral("d/old")), QByteArray("new"));
    // Nothing is left beside the target.
    QCOMPARE(QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({"new", "old", "src"}));
}

// Four ways to name one file. Comparing the path texts would recognise only the first.
void TestFileCopy::sameFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("same text") << QStringLiteral("d/f.dpv");
    QTest::newRow("dot segment") << QStringLiteral("d/./f.dpv");
    QTest::newRow("parent segment") << QStringLiteral("d/sub/../f.dpv");
    QTest::newRow("link") << QStringLiteral("d/link.dpv");
}

void TestFileCopy::sameFileIsLeftAlone()
{
    QFETCH(QString, target);
    Write(QStringLiteral("d/f.dpv"), "program");
    // The link gets an absolute path because a relative one would be resolved from the link's own
    // folder, giving d/d/f.dpv.
    QVERIFY(QFile::link(QFileInfo(QStringLiteral("d/f.dpv")).absoluteFilePath(), QStringLiteral("d/link.dpv")));
    // Copying a file onto itself counts as success, and the contents must remain.
    QVERIFY(CopyFileReplace(QStringLiteral("d/f.dpv"), target));
    QCOMPARE(Read(QStringLiteral("d/f.dpv")), QByteArray("program"));
}

void TestFileCopy::failureKeepsTheOldTarget_data()
{
    QTest::addColumn<bool>("diskFull"); // else the disk goes away after the first block
    QTest::newRow("the disk gone") << false;
    // The write cut short can still report every byte taken.
    QTest::newRow("the disk full") << true;
}

void TestFileCopy::failureKeepsTheOldTarget()
{
    QFETCH(bool, diskFull);
    // Written before any limit is set, as the source itself is larger than the limit used below.
    Write(QStringLiteral("d/src"), QByteArray(200 * 1024, 'n'));
    Write(QStringLiteral("d/target"), "the old file");
    if (!diskFull)
        FileCopyTest::SetBlockHook([](qint64 copied) { return copied == 0; });
    bool copied = true;
    {
        // Stays empty in the other row. The block ends the limit's life before the results are
        // checked.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            QVERIFY(limit.emplace(200 * 1024 - 100).IsSet()); // the last bytes
        copied = CopyFileReplace(QStringLiteral("d/src"), QStringLiteral("d/target"));
    }
    QVERIFY(!copied);
    QCOMPARE(Read(QStringLiteral("d/target")), QByteArray("the old file"));
    QCOMPARE(QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({"src", "target"}));
}

void TestFileCopy::missingSourceOrFolder()
{
    Write(QStringLiteral("d/target"), "kept");
    QVERIFY(!CopyFileReplace(QStringLiteral("d/none"), QStringLiteral("d/target")));
    QCOMPARE(Read(QStringLiteral("d/target")), QByteArray("kept"));
    // A folder as the source and a target folder that does not exist are both reported as
    // failures.
    QVERIFY(!CopyFileReplace(QStringLiteral("d/sub"), QStringLiteral("d/target"))); // a folder
    QVERIFY(!CopyFileReplace(QStringLiteral("d/target"), QStringLiteral("d/gone/target")));
}

// Two dots are refused only as the whole name or as part of a path, so "a..b.dpv" passes. A
// backslash is refused even though it is an ordinary character in Linux names.
void TestFileCopy::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("program") << QStringLiteral("board.dpv") << true;
    QTest::newRow("percent") << QStringLiteral("a%1.dpv") << true;
    QTest::newRow("dots inside") << QStringLiteral("a..b.dpv") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("separator") << QStringLiteral("../x.dpv") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\x.dpv") << false;
}

void TestFileCopy::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainFileName(name), plain);
}

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
